// Axis state and point-to-point motion: enabling, fault acknowledge, homing and
// the single-axis moves, each sending one command line to the task; and the
// abort and the motion wait, which ask the system library directly.
#include "QelPlatform.h"
#include "core/compose.hpp"
#include "core/convert.hpp"

using namespace zelto;

extern "C" {

// ---- Axis lists: every name carries its own trailing blank, so the
// conditional forms end in two blanks before "CONDITIONAL".

ZELTO_API int32_t ZeltoMotionEnable(ZeltoHandle handle, TaskIndex task, AxisMask axes) {
  return Command(handle, task, "ENABLE ", AxisList{axes});
}

ZELTO_API int32_t ZeltoMotionDisable(ZeltoHandle handle, TaskIndex task, AxisMask axes) {
  return Command(handle, task, "DISABLE ", AxisList{axes});
}

ZELTO_API int32_t ZeltoMotionFaultAck(ZeltoHandle handle, TaskIndex task, AxisMask axes) {
  return Command(handle, task, "FAULTACK ", AxisList{axes});
}

ZELTO_API int32_t ZeltoMotionHome(ZeltoHandle handle, TaskIndex task, AxisMask axes) {
  return Command(handle, task, "HOME ", AxisList{axes});
}

ZELTO_API int32_t ZeltoMotionHomeConditional(ZeltoHandle handle, TaskIndex task, AxisMask axes) {
  return Command(handle, task, "HOME ", AxisList{axes}, " CONDITIONAL");
}

ZELTO_API int32_t ZeltoMotionAdvancedHomeAsync(ZeltoHandle handle, TaskIndex task, AxisMask axes) {
  return Command(handle, task, "HOMEASYNC ", AxisList{axes});
}

ZELTO_API int32_t ZeltoMotionAdvancedHomeAsyncConditional(ZeltoHandle handle, TaskIndex task,
                                                          AxisMask axes) {
  return Command(handle, task, "HOMEASYNC ", AxisList{axes}, " CONDITIONAL");
}

// ---- One axis.

ZELTO_API int32_t ZeltoMotionMoveAbs(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     double position, double speed) {
  return Command(handle, task, "MOVEABS ", Axis{axis}, " ", Number{position}, " ", Number{speed});
}

ZELTO_API int32_t ZeltoMotionMoveInc(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     double distance, double speed) {
  return Command(handle, task, "MOVEINC ", Axis{axis}, " ", Number{distance}, " ", Number{speed});
}

ZELTO_API int32_t ZeltoMotionFreeRun(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     double speed) {
  return Command(handle, task, "FREERUN ", Axis{axis}, " ", Number{speed});
}

ZELTO_API int32_t ZeltoMotionFreeRunStop(ZeltoHandle handle, TaskIndex task, AxisIndex axis) {
  return Command(handle, task, "FREERUN ", Axis{axis}, " ", "STOP");
}

ZELTO_API int32_t ZeltoMotionSlaveOffset(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                         double offset) {
  return Command(handle, task, "SLAVEOFFSET ", Axis{axis}, " ", Number{offset});
}

ZELTO_API int32_t ZeltoMotionAutoFocus(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       int32_t on) {
  return Command(handle, task, "AUTOFOCUS ", Axis{axis}, " ", OnOffKeyword(on));
}

// ---- Abort and the motion wait: no command line, and no task.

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
