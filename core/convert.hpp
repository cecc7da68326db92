// Conversions between the library's public types and the controller libraries'.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "QelPlatform.h"
#include "ZeltoC.h"

namespace zelto {

// The connection handle is the system library's own; the library passes it on.
inline QelHandle ToQel(ZeltoHandle handle) noexcept { return reinterpret_cast<QelHandle>(handle); }
inline ZeltoHandle FromQel(QelHandle handle) noexcept {
  return reinterpret_cast<ZeltoHandle>(handle);
}

// Stores an integer the controller reported into the caller's enumeration as
// a C caller reads it: the same 32 bits, also for a value outside the
// enumeration, which a C++ conversion to the enumeration would leave undefined.
template <class Enum, class Integer>
inline void StoreInEnum(Enum* out, Integer value) noexcept {
  static_assert(std::is_enum_v<Enum> && std::is_integral_v<Integer> &&
                sizeof(Enum) == sizeof(Integer));
  std::memcpy(out, &value, sizeof value);
}

// Truncates toward zero like a C cast, but is defined for every double: NaN
// gives 0, values beyond the int32 range give the nearest end of the range.
constexpr int32_t TruncateToInt32(double value) noexcept {
  if (value != value) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Truncates toward zero and keeps the low 32 bits of the whole number, as a cast
// to int64_t and then to 32 bits would: 4294967295 gives -1 (all bits set),
// 65535.9 gives 65535, -1.5 gives -1. Defined for every double: beyond the
// int64 range it keeps the low 32 bits of the whole number itself (2^63 gives
// 0), and NaN and the infinities give 0.
inline int32_t TruncateToLow32(double value) noexcept {
  constexpr double kTwo63 = 9223372036854775808.0;
  constexpr double kTwo32 = 4294967296.0;
  if (value >= -kTwo63 && value < kTwo63) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value)));
  }
  if (!std::isfinite(value)) return 0;
  // A double this large is a whole multiple of 2^11, so fmod is exact.
  double low = std::fmod(value, kTwo32);  // in (-2^32, 2^32), with the sign of value
  if (low < 0.0) low += kTwo32;
  return static_cast<int32_t>(static_cast<uint32_t>(low));
}

// The nearest single-precision value, rounding ties to even as the IEEE
// conversion does, defined for every double: beyond the largest float a value
// rounds to that float until halfway to the next power of two, and to infinity
// from there; NaN stays NaN.
inline float ToNearestSingle(double value) noexcept {
  constexpr double kLargest = std::numeric_limits<float>::max();  // 0x1.fffffep127
  constexpr double kHalfway = 0x1.ffffffp127;                     // rounds up to infinity
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (value != value) return std::numeric_limits<float>::quiet_NaN();
  if (value >= kHalfway) return kInfinity;
  if (value <= -kHalfway) return -kInfinity;
  if (value > kLargest) return std::numeric_limits<float>::max();
  if (value < -kLargest) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

}  // namespace zelto
