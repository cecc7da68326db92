// Gateway ZeltoDisconnect_internal: handle (handle); the released handle leaves the registry.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoDisconnect_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle] = call.Inputs(zmex::Connection{"handle"});
  zmex::RaiseLibraryError(ZeltoDisconnect(handle));
  zmex::ForgetHandle(zmex::HandleBits(handle), zmex::HandleKind::Connection);
}
