// Gateway ZeltoConnect_internal: connects to the controller; out: the uint64 connection handle.
#include <cstring>

#include "matlab/gateway.hpp"

namespace {

void Disconnect(uint64_t value) {
  ZeltoDisconnect(reinterpret_cast<ZeltoHandle>(static_cast<uintptr_t>(value)));
}

}  // namespace

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoConnect_internal", 1, nlhs, plhs, nrhs, prhs};
  call.Inputs();
  ZeltoHandle handle = nullptr;
  zmex::RaiseLibraryError(ZeltoConnect(&handle));
  // Zero-extended: a 32-bit build hands out handles with a zero high half.
  const uint64_t value = reinterpret_cast<uintptr_t>(handle);
  void* element = nullptr;
  mxArray* array = zmex::NumericScalar(mxUINT64_CLASS, &element);
  if (element == nullptr) {
    ZeltoDisconnect(handle);
    zmex::RaiseWithoutIdentifier("Unexpected NULL pointer");
  }
  zmex::RegisterHandle(value, zmex::HandleKind::Connection, Disconnect);
  std::memcpy(element, &value, sizeof value);
  call.Place(0, array);
}
