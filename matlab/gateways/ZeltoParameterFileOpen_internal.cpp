// Gateway ZeltoParameterFileOpen_internal: fileName (text); out: the uint64 parameter file
// handle.
#include "matlab/gateway.hpp"

namespace {

void Close(uint64_t value) {
  ZeltoParameterFileClose(reinterpret_cast<ParameterFileHandle>(static_cast<uintptr_t>(value)));
}

}  // namespace

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterFileOpen_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [fileName] = call.Inputs(zmex::Text{"file name"});
  const auto out = zmex::MakeScalarOutput<uint64_t>();
  // Without an output array the library gets a null pointer and refuses it.
  ParameterFileHandle file = nullptr;
  zmex::RaiseLibraryError(ZeltoParameterFileOpen(fileName, out.data != nullptr ? &file : nullptr));
  zmex::PlaceNewHandle(call, 0, out, zmex::HandleBits(file), zmex::HandleKind::ParameterFile,
                       Close);
}
