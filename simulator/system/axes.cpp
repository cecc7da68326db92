// The axes of the simulated controller and their names (see axes.hpp).
#include "simulator/system/axes.hpp"

#include "simulator/include/sim_axis_names.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {
namespace {

std::string DefaultName(uint32_t axis) {
  char name[16];
  return std::string(name, DefaultAxisName(axis, name, sizeof name));
}

}  // namespace

void Axes::Reset() {
  count_ = kDefaultAxisCount;
  // Names past the count are reset too, so a later SetCount that raises it finds them ready.
  for (uint32_t i = 0; i < kMaxAxes; ++i) names_[i] = DefaultName(i);
}

void Axes::SetCount(uint32_t count) { count_ = count < kMaxAxes ? count : kMaxAxes; }

void Axes::SetName(uint32_t axis, const char* name) {
  if (axis < kMaxAxes && name != nullptr) names_[axis] = name;
}

// With duplicate names the lowest axis wins.
std::optional<uint32_t> Axes::Find(std::string_view name) const {
  for (uint32_t i = 0; i < count_; ++i) {
    if (names_[i] == name) return i;
  }
  return std::nullopt;
}

QelErrorValue Axes::MaskError(uint32_t mask) const {
  // Shifting a 32-bit value by 32 is undefined, and with 32 axes every bit is valid anyway. With 4
  // axes, mask 0x13 >> 4 leaves 1, an error.
  if (count_ < 32 && (mask >> count_) != 0) return kBadAxis;
  return 0;
}

std::string Axes::NotEnabledText(uint32_t axis) const {
  return "Axis " + names_[axis] + " must be enabled first.";
}

}  // namespace qelsim
