// The names the simulated controller gives its axes until a test renames one:
// X, Y, Z, U, A, B, C, D, then "AX<n>" from index 8 on. Written here once, for
// the controller and for the do-nothing platform of the benchmarks, which
// answers the compiler's axis names the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace qelsim {

inline constexpr const char* kFirstAxisNames[] = {"X", "Y", "Z", "U", "A", "B", "C", "D"};
inline constexpr uint32_t kFirstAxisNameCount = 8;

// Writes the default name of axis into name (size bytes, terminated, cut to
// fit) and returns its length; nothing is written when size is 0.
// The first names are copied, not formatted: the do-nothing platform answers
// this on every command line the benchmarks compose, where a formatted write
// would cost more than the library's own work.
inline size_t DefaultAxisName(uint32_t axis, char* name, size_t size) {
  if (size == 0) return 0;
  if (axis < kFirstAxisNameCount) {
    const char* first = kFirstAxisNames[axis];
    const size_t length = std::strlen(first) < size ? std::strlen(first) : size - 1;
    std::memcpy(name, first, length);
    name[length] = '\0';
    return length;
  }
  const int length = std::snprintf(name, size, "AX%u", static_cast<unsigned>(axis));
  const size_t written = length < 0 ? 0 : static_cast<size_t>(length);
  return written < size ? written : size - 1;
}

}  // namespace qelsim
