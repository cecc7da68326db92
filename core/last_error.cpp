// The last-error exports: read the thread's last error as a value or as text,
// and read the error a controller task currently holds.
#include "core/last_error.hpp"

#include "QelPlatform.h"
#include "core/convert.hpp"

namespace zelto {

int32_t StoreLastError(ErrorValue value) noexcept {
  ErrorValue* slot = LastErrorSlot();
  if (slot == nullptr) return 0;
  *slot = value;
  return ErrorCode(value) == 0 ? 1 : 0;
}

}  // namespace zelto

using namespace zelto;

extern "C" {

ZELTO_API ErrorValue ZeltoGetLastError(void) {
  const ErrorValue* slot = LastErrorSlot();
  return slot != nullptr ? *slot : kInvalidArgument;
}

ZELTO_API int32_t ZeltoGetLastErrorString(char* buffer, uint32_t size) {
  QelNewErrGetMessage(ZeltoGetLastError(), 0, buffer, size, nullptr);
  return 1;
}

ZELTO_API int32_t ZeltoGetTaskErrorString(ZeltoHandle handle, TaskIndex task, char* buffer,
                                          uint32_t size) {
  // Without a buffer the message function would write nothing and the call
  // would look like a success: refused before the controller is asked.
  if (handle == nullptr || buffer == nullptr || size == 0) return Fail(kInvalidArgument);
  // The status items take the task as a 16-bit index: a larger one would name
  // another task once narrowed.
  if (task > UINT16_MAX) return Fail(kInvalidArgument);
  constexpr uint16_t kTaskErrorCodeItem = 79;
  constexpr uint16_t kTaskErrorLocationItem = 152;
  const uint16_t task16 = static_cast<uint16_t>(task);
  const uint16_t indices[2] = {task16, task16};
  const uint16_t items[2] = {kTaskErrorCodeItem, kTaskErrorLocationItem};
  const uint32_t extras[2] = {0, 0};
  double values[2] = {0.0, 0.0};
  if (!StoreLastError(QelStatusGetItems(ToQel(handle), 2, indices, items, extras, values))) {
    return 0;
  }
  const ErrorValue taskError = MakeError(static_cast<uint32_t>(TruncateToInt32(values[0])),
                                         static_cast<uint32_t>(TruncateToInt32(values[1])));
  QelNewErrGetMessage(taskError, 0, buffer, size, nullptr);
  return 1;
}

}  // extern "C"
