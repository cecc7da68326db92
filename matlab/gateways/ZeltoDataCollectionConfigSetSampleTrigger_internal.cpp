// Gateway ZeltoDataCollectionConfigSetSampleTrigger_internal: config, item (int), index (short),
// argument (int), condition (int).
#include "matlab/runtime_services.hpp"

// Sets the sample trigger of a configuration: item, index and argument go to the library together
// with a condition. The condition arrives from MATLAB as an integer and is typed as
// DataCollectionSampleTrigger for the call.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{
      "ZeltoDataCollectionConfigSetSampleTrigger_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [config, item, index, argument, condition] = call.Inputs(
      zmex::DataCollection{"config"}, zmex::Int<uint32_t>{"item"}, zmex::Short{"index"},
      zmex::Int<uint32_t>{"argument"}, zmex::Int<DataCollectionSampleTrigger>{"condition"});
  zmex::RaiseLibraryError(
      ZeltoDataCollectionConfigSetSampleTrigger(config, item, index, argument, condition));
}
