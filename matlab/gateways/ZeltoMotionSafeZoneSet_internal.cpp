// Gateway ZeltoMotionSafeZoneSet_internal: handle, task, zone (int), axis, bound 1, bound 2
// (doubles).
#include "matlab/gateway.hpp"

// Passes one axis and its pair of bounds for a numbered zone to the library, with no output. The
// bounds go on in the order the caller gave them; nothing here compares or swaps them.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionSafeZoneSet_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, zone, axis, bound1, bound2] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<int32_t>{"zone"},
      zmex::Int<AxisIndex>{"axis"}, zmex::Double{"bound 1"}, zmex::Double{"bound 2"});
  zmex::RaiseLibraryError(ZeltoMotionSafeZoneSet(handle, task, zone, axis, bound1, bound2));
}
