// Gateway ZeltoMotionMoveAbs_internal: handle, task, axis, position (double), speed (double).
#include "matlab/gateway.hpp"

// Hands a move of one axis to ZeltoMotionMoveAbs and places no output. The axis is a single index,
// not a mask as in the linear and rapid gateways, so position and speed are plain scalars.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionMoveAbs_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, position, speed] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<AxisIndex>{"axis"}, zmex::Double{"position"}, zmex::Double{"speed"});
  zmex::RaiseLibraryError(ZeltoMotionMoveAbs(handle, task, axis, position, speed));
}
