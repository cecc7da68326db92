// Gateway ZeltoDataCollectionConfigCreate_internal: handle; out: uint64 DataCollectionConfig.
#include "matlab/runtime_services.hpp"

namespace {

// Creates a data collection configuration on a connection and hands it to MATLAB as a uint64,
// passing Free along as its release function. Free turns the uint64 back into the library's handle
// type by way of uintptr_t.
void Free(uint64_t value) {
  ZeltoDataCollectionConfigFree(
      reinterpret_cast<DataCollectionConfig>(static_cast<uintptr_t>(value)));
}

}  // namespace

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoDataCollectionConfigCreate_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle] = call.Inputs(zmex::Connection{"handle"});
  const auto out = zmex::MakeScalarOutput<uint64_t>();
  // The library fills this typed local, and HandleBits converts it for the uint64 output.
  DataCollectionConfig config = nullptr;
  zmex::RaiseLibraryError(
      ZeltoDataCollectionConfigCreate(handle, out.data != nullptr ? &config : nullptr));
  zmex::PlaceNewHandle(call, 0, out, zmex::HandleBits(config),
                       zmex::HandleKind::DataCollectionConfig, Free);
}
