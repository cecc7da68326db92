// Gateway ZeltoIsInitialized_internal: out: logical, true when the controller is initialised.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoIsInitialized_internal", 1, nlhs, plhs, nrhs, prhs};
  call.Inputs();
  int32_t initialized = 0;
  zmex::RaiseLibraryError(ZeltoIsInitialized(&initialized));
  call.Place(0, zmex::LogicalFlag(initialized));
}
