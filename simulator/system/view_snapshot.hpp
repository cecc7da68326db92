// The live view's picture of the controller, as JSON.
#pragma once

#include <string>

namespace qelsim {

// The controller's time, every axis, every task and the last command lines
// sent, read at one instant under the controller's lock once the controller
// is brought to the clock's time (a look runs no program line); the text is
// made after the lock is given back.
std::string ViewSnapshot();

// Starts the live view when ZELTO_SIM_VIEW asks for it (once per process).
void StartViewFromEnvironment();

}  // namespace qelsim
