// What the system library's live parameters share with the rest of it:
// their reset and the read of one parameter.
#pragma once

#include <cstdint>
#include <string>

#include "QelPlatform.h"
#include "simulator/system/sys_calls.hpp"

namespace qelsim {

// Back to the start state; called by QelSimReset.
void ResetParameters();

// Reads a live numeric parameter; false when there is no such parameter.
bool ReadParameter(int32_t type, uint32_t index, uint32_t number, double& value);
// The same for any element slot the parameters keep (axes 0 to 31), without
// asking the controller its axis count: for its parts, under its lock.
bool ReadParameterSlot(int32_t type, uint32_t index, uint32_t number, double& value);
// Changes with every write of a live parameter and every reset, so that a
// part that keeps values it read knows when to read them again.
uint64_t ParameterGeneration();

}  // namespace qelsim
