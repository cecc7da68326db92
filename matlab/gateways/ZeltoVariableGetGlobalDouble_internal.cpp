// Gateway ZeltoVariableGetGlobalDouble_internal: handle (handle), index (int); out: double.
#include "matlab/gateway.hpp"

// Reads a single global double by its unsigned index; the gateway for several takes a first index
// and a count instead.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoVariableGetGlobalDouble_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, index] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<uint32_t>{"index"});
  // The library writes directly into this array, which is then the output itself.
  const auto value = zmex::MakeScalarOutput<double>();
  zmex::RaiseLibraryError(ZeltoVariableGetGlobalDouble(handle, index, value.data));
  call.Place(0, value.array);
}
