// Gateway ZeltoParameterSetValueString_internal (companion): handle, identifier (int), index
// (int), text; calls ZeltoParameterSetValueString.
#include "matlab/gateway.hpp"

// Sets one parameter from text over a connection rather than in a parameter file. The text goes to
// the library as it is, with no conversion to a number; ZeltoParameterSetValue_internal is the
// gateway for doubles.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterSetValueString_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, identifier, index, text] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<int32_t>{"identifier"},
                  zmex::Int<uint32_t>{"index"}, zmex::Text{"text"});
  zmex::RaiseLibraryError(ZeltoParameterSetValueString(handle, identifier, index, text));
}
