// Immediate commands and the motion wait.
#include "QelPlatform.h"
#include "core/compose.hpp"
#include "core/convert.hpp"

using namespace zelto;

extern "C" {

ZELTO_API int32_t ZeltoCommandExecute(ZeltoHandle handle, TaskIndex task, const char* command,
                                      double* result) {
  if (command == nullptr) return Fail(kInvalidArgument);
  return ExecuteCommand(handle, task, command, result);
}

ZELTO_API int32_t ZeltoAcknowledgeAll(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "ACKNOWLEDGEALL");
}

ZELTO_API int32_t ZeltoMotionAbort(ZeltoHandle handle, AxisMask axes) {
  return StoreLastError(QelMoveMAbort(ToQel(handle), axes));
}

ZELTO_API int32_t ZeltoMotionWaitForMotionDone(ZeltoHandle handle, AxisMask axes,
                                               WaitOption waitOption, uint32_t timeout,
                                               int32_t* timedOut) {
  // The system library takes the time-out before the wait option.
  const ErrorValue outcome =
      QelMoveMWaitDone(ToQel(handle), axes, timeout, static_cast<uint32_t>(waitOption));
  if (ErrorCode(outcome) == 0 || outcome == kWaitMoveTimeout) {
    // Neither completion nor a time-out is recorded in the last error.
    if (timedOut != nullptr) *timedOut = ErrorCode(outcome) == 0 ? 0 : 1;
    return 1;
  }
  return StoreLastError(outcome);
}

}  // extern "C"
