// Gateway ZeltoParameterFileSave_internal: file (handle), fileName (text).
#include "matlab/gateway.hpp"

// Saves an open parameter file under the given name. Unlike the close gateway it does not call
// ForgetHandle, so the handle stays registered.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterFileSave_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [file, fileName] =
      call.Inputs(zmex::ParameterFile{"file handle"}, zmex::Text{"file name"});
  zmex::RaiseLibraryError(ZeltoParameterFileSave(file, fileName));
}
