// The facts of the connected controller beside its standard set of functions:
// the axis count, and the compiler's axis names in both directions. Every
// layer asks these instead of keeping a list of its own.
#include <cstring>

#include "QelPlatform.h"
#include "core/convert.hpp"
#include "core/last_error.hpp"

using namespace zelto;

namespace {

// The compiler instance of a connection; 0 with the last error stored when the
// system library has none to give.
int32_t CompilerOf(ZeltoHandle handle, QelCompilerHandle& compiler) {
  compiler = nullptr;
  return StoreLastError(QelSysGetStoredCompilerHandle(ToQel(handle), &compiler));
}

// The compiler's name of axis into name (ZELTO_AXIS_NAME_SIZE bytes,
// terminated whatever the compiler wrote).
int32_t CompilerName(QelCompilerHandle compiler, AxisIndex axis,
                     char (&name)[ZELTO_AXIS_NAME_SIZE]) {
  name[0] = '\0';
  if (!StoreLastError(
          QelCompilerGetAxisNameFromAxisIndex(compiler, axis, name, ZELTO_AXIS_NAME_SIZE))) {
    return 0;
  }
  name[ZELTO_AXIS_NAME_SIZE - 1] = '\0';
  return 1;
}

}  // namespace

extern "C" {

ZELTO_API int32_t ZeltoInformationGetAxisCount(ZeltoHandle handle, uint32_t* count) {
  if (handle == nullptr || count == nullptr) return Fail(kInvalidArgument);
  uint32_t local = 0;
  if (!StoreLastError(QelSysGetAxisCount(ToQel(handle), &local))) return 0;
  *count = local;
  return 1;
}

ZELTO_API int32_t ZeltoInformationGetAxisName(ZeltoHandle handle, AxisIndex axis, char* name,
                                              uint32_t size) {
  if (name != nullptr && size != 0) name[0] = '\0';
  if (handle == nullptr || name == nullptr || size == 0) return Fail(kInvalidArgument);
  QelCompilerHandle compiler = nullptr;
  char scratch[ZELTO_AXIS_NAME_SIZE];
  if (!CompilerOf(handle, compiler) || !CompilerName(compiler, axis, scratch)) return 0;
  const size_t length = std::strlen(scratch);
  if (length >= size) return Fail(kInvalidArgument);
  std::memcpy(name, scratch, length + 1);
  return 1;
}

ZELTO_API int32_t ZeltoInformationGetAxisIndex(ZeltoHandle handle, const char* name,
                                               AxisIndex* axis) {
  if (handle == nullptr || name == nullptr || axis == nullptr) return Fail(kInvalidArgument);
  uint32_t count = 0;
  if (!StoreLastError(QelSysGetAxisCount(ToQel(handle), &count))) return 0;
  QelCompilerHandle compiler = nullptr;
  if (!CompilerOf(handle, compiler)) return 0;
  char scratch[ZELTO_AXIS_NAME_SIZE];
  for (AxisIndex index = 0; index < count; ++index) {
    if (!CompilerName(compiler, index, scratch)) return 0;
    if (std::strcmp(scratch, name) == 0) {
      *axis = index;
      return 1;
    }
  }
  return Fail(kInvalidArgument);
}

}  // extern "C"
