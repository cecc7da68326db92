// Gateway ZeltoDataCollectionStop_internal (companion): handle; stops collecting.
#include "matlab/runtime_services.hpp"

// Stops data collection on a connection; no configuration is passed, so the connection alone tells
// the library what to stop.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoDataCollectionStop_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle] = call.Inputs(zmex::Connection{"handle"});
  zmex::RaiseLibraryError(ZeltoDataCollectionStop(handle));
}
