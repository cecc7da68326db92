// Gateway ZeltoVariableGetGlobalDoubles_internal: handle (handle), first (int), count (int); out:
// count-by-1 double column.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoVariableGetGlobalDoubles_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, first, count] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<uint32_t>{"first index"}, zmex::Int<uint32_t>{"count"});
  const auto values = zmex::MakeColumnOutput(count);
  zmex::RaiseLibraryError(ZeltoVariableGetGlobalDoubles(handle, first, values.data, count));
  call.Place(0, values.array);
}
