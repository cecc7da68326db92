// Gateway ZeltoVariableSetTaskDoubles_internal: handle (handle), task (int), first (int), values
// (double array), count (int).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoVariableSetTaskDoubles_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, first, values, count] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<uint32_t>{"first index"},
      zmex::Elements<double>{"values", 4, "count"}, zmex::Int<uint32_t>{"count"});
  zmex::RaiseLibraryError(ZeltoVariableSetTaskDoubles(handle, task, first, values, count));
}
