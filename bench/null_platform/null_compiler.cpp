// The compiler library's axis names (X Y Z U A B C D, then AX8 ...), the one
// output of the compiler the host library needs on every command; the rest of
// the library is generated (every other function returns 0).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QelPlatform.h"

extern "C" QEL_CMPLR_API QelErrorValue QelCompilerGetAxisNameFromAxisIndex(QelCompilerHandle,
                                                                           uint32_t axis,
                                                                           char* name,
                                                                           uint32_t size) {
  static const char* const kNames[] = {"X", "Y", "Z", "U", "A", "B", "C", "D"};
  if (size == 0) return 0;
  if (axis < 8) {
    const size_t length = std::min<size_t>(std::strlen(kNames[axis]), size - 1);
    std::memcpy(name, kNames[axis], length);
    name[length] = '\0';
  } else {
    std::snprintf(name, size, "AX%u", axis);
  }
  return 0;
}
