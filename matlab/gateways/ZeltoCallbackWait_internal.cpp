// Gateway ZeltoCallbackWait_internal: handle, timeout (int); out: int32 task, uint32 callback
// number.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCallbackWait_internal", 2, nlhs, plhs, nrhs, prhs};
  const auto [handle, timeout] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<int32_t>{"timeout"});
  const auto task = zmex::MakeScalarOutput<int32_t>();
  const auto number = zmex::MakeScalarOutput<uint32_t>();
  zmex::RaiseLibraryError(ZeltoCallbackWait(handle, task.data, number.data, timeout));
  call.Place(0, task.array);
  // The second output goes where the caller asked for it (a first slot always exists).
  if (call.OutputsRequested() >= 2) call.Place(1, number.array);
}
