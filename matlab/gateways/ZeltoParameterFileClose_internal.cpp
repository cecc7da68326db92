// Gateway ZeltoParameterFileClose_internal: file (handle); the released handle leaves the
// registry.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterFileClose_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [file] = call.Inputs(zmex::ParameterFile{"file handle"});
  zmex::RaiseLibraryError(ZeltoParameterFileClose(file));
  zmex::ForgetHandle(zmex::HandleBits(file), zmex::HandleKind::ParameterFile);
}
