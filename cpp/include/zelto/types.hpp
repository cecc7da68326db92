// The C++ layer's names for what the C interface passes as bare integers:
// axis numbers and tasks. Part of <zelto.hpp>.
#ifndef ZELTO_TYPES_HPP
#define ZELTO_TYPES_HPP

#include <cstdint>

namespace zelto {

// An axis number, spelled out so that it cannot be mistaken for a mask.
struct AxisIndex {
  uint32_t value;
};

// A controller task.
struct Task {
  uint32_t value;
};

// The task a call runs on unless it is given one.
inline constexpr Task kDefaultTask{1};

}  // namespace zelto

#endif  // ZELTO_TYPES_HPP
