// Gateway ZeltoProgramStart_internal (companion): handle, task; calls ZeltoProgramStart.
#include "matlab/gateway.hpp"

// Starts a task by its index alone. Unlike the load and run gateways it takes no program path, and
// it places no output.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoProgramStart_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task] = call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"});
  zmex::RaiseLibraryError(ZeltoProgramStart(handle, task));
}
