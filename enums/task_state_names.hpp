// Display names of the task states, which the library's enumeration exports
// hand out; the list is shared with the simulated controller's live view.
#pragma once

#include "ZeltoC.h"
#include "enums/name_lookup.hpp"
#include "platform/task_state_names.hpp"

namespace zelto::enums {

#define ZELTO_TASK_STATE_ENTRY(value, name) {value, name},
inline constexpr NameEntry kTaskStateNames[] = {ZELTO_TASK_STATE_NAMES(ZELTO_TASK_STATE_ENTRY)};
#undef ZELTO_TASK_STATE_ENTRY

}  // namespace zelto::enums
