// Gateway ZeltoMotionLinearVelocity_internal: handle, task, axes, positions (double array, one
// per axis), feed rate (double).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionLinearVelocity_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axes, positions, feedRate] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisMask>{"axes"},
      zmex::PerAxisDoubles{"positions", 2}, zmex::Double{"feed rate"});
  zmex::RaiseLibraryError(ZeltoMotionLinearVelocity(handle, task, axes, positions, feedRate));
}
