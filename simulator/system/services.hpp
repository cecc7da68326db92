// What the system library's parameter and data collection files share with
// each other and with the connection functions.
#pragma once

#include <cstdint>
#include <string>

#include "QelPlatform.h"
#include "simulator/system/sys_calls.hpp"

namespace qelsim {

// Back to the start state; called by QelSimReset.
void ResetParameters();
void ResetDataCollection();
// Lets data collection sample up to controller time to; called with the
// controller's lock held, as the controller's time moves on.
void AdvanceDataCollection(double to);

// Reads a live numeric parameter; false when there is no such parameter.
bool ReadParameter(int32_t type, uint32_t index, uint32_t number, double& value);

}  // namespace qelsim
