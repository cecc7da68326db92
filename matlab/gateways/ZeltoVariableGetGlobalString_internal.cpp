// Gateway ZeltoVariableGetGlobalString_internal: handle (handle), index (int), size (int); out:
// text.
#include "matlab/gateway.hpp"

// Reads a global string by index through a buffer of the size the caller asks for.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoVariableGetGlobalString_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, index, size] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<uint32_t>{"index"}, zmex::Int<uint32_t>{"buffer size"});
  // The buffer is a working area, not the output: TextResult makes the array that is placed.
  const auto text = zmex::MakeTextOutput(size);
  zmex::RaiseLibraryError(ZeltoVariableGetGlobalString(handle, index, text.data, text.size));
  call.Place(0, zmex::TextResult(text));
}
