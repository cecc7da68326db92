// The axes the simulated controller has: how many, and the name by which
// command lines and the host name each one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "QelPlatform.h"
#include "QelSimMachine.h"

namespace qelsim {

inline constexpr uint32_t kMaxAxes = 32;
inline constexpr uint32_t kDefaultAxisCount = QEL_SIM_DEFAULT_AXIS_COUNT;

class Axes {
 public:
  Axes() { Reset(); }

  // The default count, every axis with its default name
  // (simulator/include/sim_axis_names.hpp).
  void Reset();

  uint32_t Count() const { return count_; }
  // At most kMaxAxes.
  void SetCount(uint32_t count);
  // Renames an axis the controller may have (below kMaxAxes); null keeps the name.
  void SetName(uint32_t axis, const char* name);
  const std::string& Name(uint32_t axis) const { return names_[axis]; }

  // The axis of a name, among those the controller has.
  std::optional<uint32_t> Find(std::string_view name) const;
  // 0, or the error of a mask that names an axis the controller does not have.
  QelErrorValue MaskError(uint32_t mask) const;
  // The sentence of an axis that must be enabled before it moves.
  std::string NotEnabledText(uint32_t axis) const;

 private:
  uint32_t count_ = kDefaultAxisCount;
  std::array<std::string, kMaxAxes> names_;
};

}  // namespace qelsim
