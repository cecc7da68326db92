// Gateway ZeltoMotionWaitForMotionDone_internal: handle, axes, wait option, time-out (ints);
// out: logical, true when the wait timed out.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionWaitForMotionDone_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, axes, waitOption, timeout] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<AxisMask>{"axes"},
                  zmex::Int<WaitOption>{"wait option"}, zmex::Int<uint32_t>{"time-out"});
  int32_t timedOut = 0;
  zmex::RaiseLibraryError(
      ZeltoMotionWaitForMotionDone(handle, axes, waitOption, timeout, &timedOut));
  call.Place(0, zmex::LogicalFlag(timedOut));
}
