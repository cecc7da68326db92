// Gateway ZeltoAdvancedAnalogControlOn_internal: handle (handle), task (int), axis (int), int1
// (int), real1 (double), real2 (double).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoAdvancedAnalogControlOn_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, int1, real1, real2] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis"},
      zmex::Int<int32_t>{"int1"}, zmex::Double{"real1"}, zmex::Double{"real2"});
  zmex::RaiseLibraryError(ZeltoAdvancedAnalogControlOn(handle, task, axis, int1, real1, real2));
}
