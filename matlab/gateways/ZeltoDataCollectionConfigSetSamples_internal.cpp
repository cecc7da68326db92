// Gateway ZeltoDataCollectionConfigSetSamples_internal (companion): config, sample count (int).
#include "matlab/runtime_services.hpp"

// Sets how many samples a configuration asks for. The count is read as an unsigned 32-bit integer,
// as the data retrieval gateway does with its own.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoDataCollectionConfigSetSamples_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [config, samples] =
      call.Inputs(zmex::DataCollection{"config"}, zmex::Int<uint32_t>{"sample count"});
  zmex::RaiseLibraryError(ZeltoDataCollectionConfigSetSamples(config, samples));
}
