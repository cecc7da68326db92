// Gateway ZeltoDataAcquisitionArrayReadFast_internal: handle (handle), task (int), axis (int),
// text (text), int1 (int), int2 (int).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoDataAcquisitionArrayReadFast_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, text, int1, int2] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis"},
      zmex::Text{"text"}, zmex::Int<int32_t>{"int1"}, zmex::Int<int32_t>{"int2"});
  zmex::RaiseLibraryError(ZeltoDataAcquisitionArrayReadFast(handle, task, axis, text, int1, int2));
}
