// Gateway ZeltoDataCollectionStart_internal (companion): handle, config; applies the
// configuration and starts a one-shot collection.
#include "matlab/runtime_services.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoDataCollectionStart_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, config] =
      call.Inputs(zmex::Connection{"handle"}, zmex::DataCollection{"config"});
  zmex::RaiseLibraryError(ZeltoDataCollectionStart(handle, config));
}
