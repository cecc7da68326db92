// Gateway ZeltoVariableGetTaskDoubles_internal: handle (handle), task (int), first (int), count
// (int); out: count-by-1 double column.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoVariableGetTaskDoubles_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, first, count] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<uint32_t>{"first index"}, zmex::Int<uint32_t>{"count"});
  const auto values = zmex::MakeColumnOutput(count);
  zmex::RaiseLibraryError(ZeltoVariableGetTaskDoubles(handle, task, first, values.data, count));
  call.Place(0, values.array);
}
