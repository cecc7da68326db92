// Octave module bench_empty_gateway: takes a gateway's inputs and does
// nothing, so that timing it measures the host's own cost of a module call.
#include "mex.h"

extern "C" __attribute__((visibility("default"))) void mexFunction(int, mxArray*[], int,
                                                                   const mxArray*[]) {}
