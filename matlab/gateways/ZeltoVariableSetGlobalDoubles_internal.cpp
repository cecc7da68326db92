// Gateway ZeltoVariableSetGlobalDoubles_internal: handle (handle), first (int), values (double
// array), count (int).
#include "matlab/gateway.hpp"

// Writes a run of global doubles starting at a first index.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoVariableSetGlobalDoubles_internal", 0, nlhs, plhs, nrhs, prhs};
  // The 3 is the zero-based position of count among the inputs: handle 0, first 1, values 2, count
  // 3. It must change if the inputs are reordered.
  const auto [handle, first, values, count] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<uint32_t>{"first index"},
                  zmex::Elements<double>{"values", 3, "count"}, zmex::Int<uint32_t>{"count"});
  zmex::RaiseLibraryError(ZeltoVariableSetGlobalDoubles(handle, first, values, count));
}
