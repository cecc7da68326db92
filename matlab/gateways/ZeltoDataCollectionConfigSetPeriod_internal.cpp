// Gateway ZeltoDataCollectionConfigSetPeriod_internal: config, period (double).
#include "matlab/runtime_services.hpp"

// Sets the period of an existing configuration. The double is forwarded unconverted, so the MATLAB
// caller must already use the library's unit.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoDataCollectionConfigSetPeriod_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [config, period] = call.Inputs(zmex::DataCollection{"config"}, zmex::Double{"period"});
  zmex::RaiseLibraryError(ZeltoDataCollectionConfigSetPeriod(config, period));
}
