// Gateway ZeltoParameterFileGetValueString_internal: file (handle), identifier (int), index
// (int), size (int); out: text.
#include "matlab/gateway.hpp"

// Reads one parameter of an open parameter file as text, picked by a signed identifier and an
// unsigned index.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterFileGetValueString_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [file, identifier, index, size] =
      call.Inputs(zmex::ParameterFile{"file handle"}, zmex::Int<int32_t>{"identifier"},
                  zmex::Int<uint32_t>{"index"}, zmex::Int<uint32_t>{"buffer size"});
  const auto text = zmex::MakeTextOutput(size);
  // The buffer is filled here first; TextResult turns it into the MATLAB text only after the
  // result code has been checked.
  zmex::RaiseLibraryError(
      ZeltoParameterFileGetValueString(file, identifier, index, text.data, text.size));
  call.Place(0, zmex::TextResult(text));
}
