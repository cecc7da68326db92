// Gateway ZeltoMotionCCWAxisRadius_internal: handle, task, axis 1, end 1, axis 2, end 2,
// radius, feed rate (doubles apart from the axes).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionCCWAxisRadius_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis1, end1, axis2, end2, radius, feedRate] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis 1"},
      zmex::Double{"end 1"}, zmex::Int<AxisIndex>{"axis 2"}, zmex::Double{"end 2"},
      zmex::Double{"radius"}, zmex::Double{"feed rate"});
  zmex::RaiseLibraryError(
      ZeltoMotionCCWAxisRadius(handle, task, axis1, end1, axis2, end2, radius, feedRate));
}
