// Gateway ZeltoMotionDisable_internal (companion): handle, task, axes; calls ZeltoMotionDisable.
#include "matlab/gateway.hpp"

// Unpacks the three inputs in order and hands them to the library; the 0 given to Call is the
// output count, so nothing is placed in plhs.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionDisable_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axes] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisMask>{"axes"});
  zmex::RaiseLibraryError(ZeltoMotionDisable(handle, task, axes));
}
