// Gateway ZeltoParameterGetValueString_internal: handle (handle), identifier (int), index (int),
// size (int); out: text.
#include "matlab/gateway.hpp"

// Reads one parameter as text over a connection, where the similar parameter file gateway takes a
// file handle.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterGetValueString_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, identifier, index, size] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<int32_t>{"identifier"},
                  zmex::Int<uint32_t>{"index"}, zmex::Int<uint32_t>{"buffer size"});
  const auto text = zmex::MakeTextOutput(size);
  // This function takes the size before the buffer, the reverse of
  // ZeltoParameterFileGetValueString; keep that order when copying between the two.
  zmex::RaiseLibraryError(
      ZeltoParameterGetValueString(handle, identifier, index, text.size, text.data));
  call.Place(0, zmex::TextResult(text));
}
