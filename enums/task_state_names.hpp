// Display names of the task states, which the library's enumeration exports
// hand out and the simulated controller's live view shows.
#pragma once

#include "ZeltoC.h"
#include "enums/name_lookup.hpp"

namespace zelto::enums {

inline constexpr NameEntry kTaskStateNames[] = {
    {TaskState_Unavailable, "Unavailable"},
    {TaskState_Inactive, "Inactive"},
    {TaskState_Idle, "Idle"},
    {TaskState_ProgramReady, "Program Ready"},
    {TaskState_ProgramRunning, "Program Running"},
    {TaskState_ProgramFeedheld, "Program Feedheld"},
    {TaskState_ProgramPaused, "Program Paused"},
    {TaskState_ProgramComplete, "Program Complete"},
    {TaskState_Error, "Error"},
    {TaskState_Queue, "Queue"},
};

}  // namespace zelto::enums
