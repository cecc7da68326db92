// Gateway ZeltoMotionMoveInc_internal (companion): handle, task, axis, distance (double), speed
// (double); calls ZeltoMotionMoveInc.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionMoveInc_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, distance, speed] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<AxisIndex>{"axis"}, zmex::Double{"distance"}, zmex::Double{"speed"});
  zmex::RaiseLibraryError(ZeltoMotionMoveInc(handle, task, axis, distance, speed));
}
