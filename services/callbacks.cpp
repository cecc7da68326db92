// Callbacks: forwarders to the system library's callback functions. The
// library keeps no state of its own; each outcome is the thread's last error.
#include <cstdint>

#include "QelPlatform.h"
#include "core/convert.hpp"
#include "core/last_error.hpp"

using namespace zelto;

extern "C" {

// Passes calls of the callback interface on to the system library, converting the handle with
// ToQel and turning the returned error into the int32_t result through StoreLastError. A caller
// registers a task and number, waits, reads the arguments by index, answers with one of the return
// functions and finally unregisters; ZeltoCallbackHandleMessageCallbacks runs this order for
// messages. Indexes, buffers and sizes go on as given.
ZELTO_API int32_t ZeltoCallbackRegistrationAdd(ZeltoHandle handle, TaskIndex task,
                                               uint32_t number) {
  return StoreLastError(QelCallbackRegister(ToQel(handle), task, number));
}

ZELTO_API int32_t ZeltoCallbackRegistrationRemove(ZeltoHandle handle, TaskIndex task,
                                                  uint32_t number) {
  return StoreLastError(QelCallbackUnregister(ToQel(handle), task, number));
}

// The wait is for the handle, not for one task: task and number come back through the pointers, so
// a caller that serves a single registration has to compare both.
ZELTO_API int32_t ZeltoCallbackWait(ZeltoHandle handle, int32_t* task, uint32_t* number,
                                    int32_t timeout) {
  return StoreLastError(QelCallbackWait(ToQel(handle), task, number, timeout));
}

ZELTO_API int32_t ZeltoCallbackWaitCancel(ZeltoHandle handle) {
  return StoreLastError(QelCallbackWaitCancel(ToQel(handle)));
}

ZELTO_API int32_t ZeltoCallbackArgsGetCount(ZeltoHandle handle, TaskIndex task, uint32_t* count) {
  return StoreLastError(QelCallbackArgsGetCount(ToQel(handle), task, count));
}

ZELTO_API int32_t ZeltoCallbackArgsGetType(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                           CallbackArgumentType* type) {
  // The system library writes an integer; a null result goes on for it to refuse.
  int32_t value = 0;
  const ErrorValue error =
      QelCallbackArgsGetType(ToQel(handle), task, index, type != nullptr ? &value : nullptr);
  // A failed call leaves *type as it was, and the null test keeps the store from running without a
  // target whatever the library answered.
  if (error == 0 && type != nullptr) StoreInEnum(type, value);
  return StoreLastError(error);
}

ZELTO_API int32_t ZeltoCallbackArgsGetInteger(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                              int32_t* value) {
  return StoreLastError(QelCallbackArgsGetInteger(ToQel(handle), task, index, value));
}

ZELTO_API int32_t ZeltoCallbackArgsGetDouble(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             double* value) {
  return StoreLastError(QelCallbackArgsGetDouble(ToQel(handle), task, index, value));
}

ZELTO_API int32_t ZeltoCallbackArgsGetString(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             char* buffer, uint32_t size) {
  return StoreLastError(QelCallbackArgsGetString(ToQel(handle), task, index, buffer, size));
}

// The system call takes no task, so the one given here has no effect. The text starts at argument
// first; the message service passes 2, which keeps its kind and number out of the text.
ZELTO_API int32_t ZeltoCallbackArgsMakeString(ZeltoHandle handle, TaskIndex /*task*/,
                                              uint32_t first, char* buffer, uint32_t size,
                                              int32_t option) {
  return StoreLastError(QelCallbackArgsMakeString(ToQel(handle), first, buffer, size, option));
}

// The message service puts the handler's error in error, the number of the pressed button, where
// there is one, in extra, and 0 in reserved.
ZELTO_API int32_t ZeltoCallbackReturnVoid(ZeltoHandle handle, TaskIndex task, ErrorValue error,
                                          double extra, uint64_t reserved) {
  return StoreLastError(QelCallbackReturnVoid(ToQel(handle), task, error, extra, reserved));
}

ZELTO_API int32_t ZeltoCallbackReturnDouble(ZeltoHandle handle, TaskIndex task, double value,
                                            ErrorValue error, double extra, uint64_t reserved) {
  return StoreLastError(
      QelCallbackReturnDouble(ToQel(handle), task, value, error, extra, reserved));
}

ZELTO_API int32_t ZeltoCallbackReturnString(ZeltoHandle handle, TaskIndex task, const char* value,
                                            ErrorValue error, double extra, uint64_t reserved) {
  return StoreLastError(
      QelCallbackReturnString(ToQel(handle), task, value, error, extra, reserved));
}

}  // extern "C"
