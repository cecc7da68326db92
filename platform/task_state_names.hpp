// Display names of the task states (status item 110, `TaskState` of ZeltoC.h):
// one list that the host library's enumeration names and the simulated
// controller's live view both expand, so the two never disagree. Header only,
// included by both sides as "platform/task_state_names.hpp".
#pragma once

#include "ZeltoC.h"

// X(value, name) for every task state, in value order.
#define ZELTO_TASK_STATE_NAMES(X)                  \
  X(TaskState_Unavailable, "Unavailable")          \
  X(TaskState_Inactive, "Inactive")                \
  X(TaskState_Idle, "Idle")                        \
  X(TaskState_ProgramReady, "Program Ready")       \
  X(TaskState_ProgramRunning, "Program Running")   \
  X(TaskState_ProgramFeedheld, "Program Feedheld") \
  X(TaskState_ProgramPaused, "Program Paused")     \
  X(TaskState_ProgramComplete, "Program Complete") \
  X(TaskState_Error, "Error")                      \
  X(TaskState_Queue, "Queue")
