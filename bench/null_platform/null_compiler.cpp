// The compiler library's axis names, the one output of the compiler the host
// library needs on every command: the simulated controller's default names
// (simulator/include/sim_axis_names.hpp). The rest of the library is generated
// (every other function returns 0).
#include "QelPlatform.h"
#include "simulator/include/sim_axis_names.hpp"

extern "C" QEL_CMPLR_API QelErrorValue QelCompilerGetAxisNameFromAxisIndex(QelCompilerHandle,
                                                                           uint32_t axis,
                                                                           char* name,
                                                                           uint32_t size) {
  qelsim::DefaultAxisName(axis, name, size);
  return 0;
}
