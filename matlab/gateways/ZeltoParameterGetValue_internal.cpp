// Gateway ZeltoParameterGetValue_internal (companion): handle, identifier (int), index (int);
// out: double, the numeric parameter's value.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterGetValue_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, identifier, index] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<int32_t>{"identifier"}, zmex::Int<uint32_t>{"index"});
  const auto out = zmex::MakeScalarOutput<double>();
  if (out.data == nullptr) zmex::RaiseOutOfMemory("making the output");
  zmex::RaiseLibraryError(ZeltoParameterGetValue(handle, identifier, index, out.data));
  call.Place(0, out.array);
}
