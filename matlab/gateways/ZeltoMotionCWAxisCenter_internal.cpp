// Gateway ZeltoMotionCWAxisCenter_internal: handle, task, axis 1, end 1, axis 2, end 2,
// centre I, centre J, feed rate (doubles apart from the axes).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionCWAxisCenter_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis1, end1, axis2, end2, centerI, centerJ, feedRate] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis 1"},
      zmex::Double{"end 1"}, zmex::Int<AxisIndex>{"axis 2"}, zmex::Double{"end 2"},
      zmex::Double{"centre I"}, zmex::Double{"centre J"}, zmex::Double{"feed rate"});
  zmex::RaiseLibraryError(
      ZeltoMotionCWAxisCenter(handle, task, axis1, end1, axis2, end2, centerI, centerJ, feedRate));
}
