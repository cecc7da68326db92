// Gateway ZeltoCallbackArgsGetType_internal: handle, task, argument index (int); out: int32
// CallbackArgumentType.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCallbackArgsGetType_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, index] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<uint32_t>{"argument index"});
  const auto out = zmex::MakeScalarOutput<int32_t>();
  // The library writes a CallbackArgumentType; the array holds it as int32.
  CallbackArgumentType type{};
  zmex::RaiseLibraryError(
      ZeltoCallbackArgsGetType(handle, task, index, out.data != nullptr ? &type : nullptr));
  *out.data = static_cast<int32_t>(type);
  call.Place(0, out.array);
}
