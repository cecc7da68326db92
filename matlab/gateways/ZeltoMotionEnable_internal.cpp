// Gateway ZeltoMotionEnable_internal (companion): handle, task, axes; calls ZeltoMotionEnable.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionEnable_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axes] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisMask>{"axes"});
  // A return of 0 means failure and raises the library's last error, so keep other library calls
  // from coming between the export and this check.
  zmex::RaiseLibraryError(ZeltoMotionEnable(handle, task, axes));
}
