// Gateway ZeltoDataCollectionConfigGetSignalCount_internal: config; out: uint16 signal count.
#include "matlab/runtime_services.hpp"

// Reads how many signals a configuration holds; the configuration handle is enough, without a
// connection, and the library writes the uint16 count directly into the output scalar.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{
      "ZeltoDataCollectionConfigGetSignalCount_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [config] = call.Inputs(zmex::DataCollection{"config"});
  const auto out = zmex::MakeScalarOutput<uint16_t>();
  zmex::RaiseLibraryError(ZeltoDataCollectionConfigGetSignalCount(config, out.data));
  call.Place(0, out.array);
}
