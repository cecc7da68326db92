// Gateway ZeltoDataCollectionConfigFree_internal (companion): config; releases it, and the
// gateways refuse it from then on.
#include "matlab/runtime_services.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoDataCollectionConfigFree_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [config] = call.Inputs(zmex::DataCollection{"config"});
  zmex::RaiseLibraryError(ZeltoDataCollectionConfigFree(config));
  zmex::ForgetHandle(zmex::HandleBits(config), zmex::HandleKind::DataCollectionConfig);
}
