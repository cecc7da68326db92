// Gateway ZeltoParameterFileGetData_internal: file (handle), key (text), size (int); out: text.
#include "matlab/gateway.hpp"

// Looks up a text in an open parameter file by key, using a buffer whose size the caller chooses.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterFileGetData_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [file, key, size] = call.Inputs(zmex::ParameterFile{"file handle"}, zmex::Text{"text"},
                                             zmex::Int<uint32_t>{"buffer size"});
  const auto text = zmex::MakeTextOutput(size);
  // The limit passed is text.size, the size recorded with the buffer, so pointer and length stay a
  // pair.
  zmex::RaiseLibraryError(ZeltoParameterFileGetData(file, key, text.data, text.size));
  call.Place(0, zmex::TextResult(text));
}
