// Gateway ZeltoParameterFileGetDefaults_internal: no inputs; out: the uint64 parameter file
// handle.
#include "matlab/gateway.hpp"

namespace {

void Close(uint64_t value) {
  ZeltoParameterFileClose(reinterpret_cast<ParameterFileHandle>(static_cast<uintptr_t>(value)));
}

}  // namespace

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterFileGetDefaults_internal", 1, nlhs, plhs, nrhs, prhs};
  call.Inputs();
  const auto out = zmex::MakeScalarOutput<uint64_t>();
  // Without an output array the library gets a null pointer and refuses it.
  ParameterFileHandle file = nullptr;
  zmex::RaiseLibraryError(ZeltoParameterFileGetDefaults(out.data != nullptr ? &file : nullptr));
  zmex::PlaceNewHandle(call, 0, out, zmex::HandleBits(file), zmex::HandleKind::ParameterFile,
                       Close);
}
