// The test control of the I/O points that wires an input to an output (see
// QelSim.h); the points themselves are the controller's cell memory.
#include "QelSim.h"
#include "simulator/include/sim_errors.hpp"
#include "simulator/system/controller.hpp"

using qelsim::Controller;

extern "C" {

QEL_API int32_t QelSimWireInput(const char* input, const char* output) try {
  if (input == nullptr) return 0;
  return Controller::Instance().WireInput(input, output != nullptr ? output : "") ? 1 : 0;
}
QEL_SIM_GUARD_RETURN(0)

}  // extern "C"
