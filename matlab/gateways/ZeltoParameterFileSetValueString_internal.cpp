// Gateway ZeltoParameterFileSetValueString_internal: file (handle), identifier (int), index
// (int), text (text).
#include "matlab/gateway.hpp"

// Stores a text as one parameter of an open parameter file. The identifier and index have the same
// types as in the matching get gateway, so one pair serves for writing and reading.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterFileSetValueString_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [file, identifier, index, text] =
      call.Inputs(zmex::ParameterFile{"file handle"}, zmex::Int<int32_t>{"identifier"},
                  zmex::Int<uint32_t>{"index"}, zmex::Text{"text"});
  zmex::RaiseLibraryError(ZeltoParameterFileSetValueString(file, identifier, index, text));
}
