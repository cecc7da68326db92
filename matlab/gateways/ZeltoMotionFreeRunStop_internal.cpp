// Gateway ZeltoMotionFreeRunStop_internal (companion): handle, task, axis; calls
// ZeltoMotionFreeRunStop.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionFreeRunStop_internal", 0, nlhs, plhs, nrhs, prhs};
  // The names bind by position, so they must stay in step with the descriptors; axis is a single
  // AxisIndex here, not the AxisMask that enabling takes.
  const auto [handle, task, axis] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis"});
  zmex::RaiseLibraryError(ZeltoMotionFreeRunStop(handle, task, axis));
}
