// Gateway ZeltoMotionRapid_internal: handle, task, axes, positions and speeds (double arrays,
// one per axis each).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionRapid_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axes, positions, speeds] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisMask>{"axes"},
      zmex::PerAxisDoubles{"positions", 2}, zmex::PerAxisDoubles{"speeds", 2});
  zmex::RaiseLibraryError(ZeltoMotionRapid(handle, task, axes, positions, speeds));
}
