// Gateway ZeltoCammingLoadCamTable_internal: handle (handle), task (int), axis (int), int1 (int),
// master (int), int2 (int), int3 (int), text (text), wrap (int).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCammingLoadCamTable_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, int1, master, int2, int3, text, wrap] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis"},
      zmex::Int<int32_t>{"int1"}, zmex::Int<AxisIndex>{"master"}, zmex::Int<int32_t>{"int2"},
      zmex::Int<int32_t>{"int3"}, zmex::Text{"text"}, zmex::Int<int32_t>{"wrap"});
  zmex::RaiseLibraryError(
      ZeltoCammingLoadCamTable(handle, task, axis, int1, master, int2, int3, text, wrap));
}
