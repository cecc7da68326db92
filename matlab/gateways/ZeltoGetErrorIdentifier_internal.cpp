// Gateway ZeltoGetErrorIdentifier_internal (companion): code, location (ints); out: the
// identifier ErrorTags' GetErrorIdentifier gives that error value, as text.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoGetErrorIdentifier_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [code, location] =
      call.Inputs(zmex::Int<uint32_t>{"code"}, zmex::Int<uint32_t>{"location"});
  const zmex::TextOutput text = zmex::MakeTextOutput(ERRORTAGS_IDENTIFIER_SIZE);
  GetErrorIdentifier(code, location, text.data);
  call.Place(0, zmex::TextResult(text));
}
