// Gateway ZeltoCallbackArgsGetCount_internal: handle, task; out: uint32 argument count.
#include "matlab/gateway.hpp"

// Has the library write a task's callback argument count straight into the storage of a uint32
// MATLAB scalar, which becomes the output once the returned status has been checked.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCallbackArgsGetCount_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task] = call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"});
  const auto out = zmex::MakeScalarOutput<uint32_t>();
  zmex::RaiseLibraryError(ZeltoCallbackArgsGetCount(handle, task, out.data));
  call.Place(0, out.array);
}
