// Gateway ZeltoMotionFreeRun_internal (companion): handle, task, axis, speed (double); calls
// ZeltoMotionFreeRun.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionFreeRun_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, speed] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<AxisIndex>{"axis"}, zmex::Double{"speed"});
  // The freeRun entry in ZeltoToolboxCall_internal calls this same export with the same four
  // arguments, so a change to the export's signature has to be made in both places.
  zmex::RaiseLibraryError(ZeltoMotionFreeRun(handle, task, axis, speed));
}
