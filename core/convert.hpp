// Conversions between the library's public types and the controller libraries'.
#pragma once

#include <cmath>
#include <cstdint>

#include "QelPlatform.h"
#include "ZeltoC.h"

namespace zelto {

// The connection handle is the system library's own; the library passes it on.
inline QelHandle ToQel(ZeltoHandle handle) noexcept { return reinterpret_cast<QelHandle>(handle); }
inline ZeltoHandle FromQel(QelHandle handle) noexcept {
  return reinterpret_cast<ZeltoHandle>(handle);
}

// Truncates toward zero like a C cast, but is defined for every double: NaN
// gives 0, values beyond the int32 range give the nearest end of the range.
constexpr int32_t TruncateToInt32(double value) noexcept {
  if (value != value) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace zelto
