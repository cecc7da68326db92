// Gateway ZeltoParameterSetValue_internal (companion): handle, identifier (int), index (int),
// value (double); calls ZeltoParameterSetValue.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterSetValue_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, identifier, index, value] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<int32_t>{"identifier"},
                  zmex::Int<uint32_t>{"index"}, zmex::Double{"value"});
  zmex::RaiseLibraryError(ZeltoParameterSetValue(handle, identifier, index, value));
}
