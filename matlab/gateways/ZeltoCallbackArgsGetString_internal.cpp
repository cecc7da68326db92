// Gateway ZeltoCallbackArgsGetString_internal: handle, task, argument index, buffer size (ints;
// size at most 512); out: text from a 512-byte buffer.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCallbackArgsGetString_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, index, size] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<uint32_t>{"argument index"}, zmex::Int<uint32_t>{"buffer size"});
  const zmex::TextOutput text = zmex::MakeFixedTextOutput(size);
  zmex::RaiseLibraryError(ZeltoCallbackArgsGetString(handle, task, index, text.data, text.size));
  call.Place(0, zmex::TextResult(text));
}
