// Gateway ZeltoCallbackArgsMakeString_internal: handle, task, first argument index, buffer size,
// option (ints; size at most 512); out: text from a 512-byte buffer.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCallbackArgsMakeString_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, first, size, option] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<uint32_t>{"first argument index"}, zmex::Int<uint32_t>{"buffer size"},
                  zmex::Int<int32_t>{"option"});
  const zmex::TextOutput text = zmex::MakeFixedTextOutput(size);
  zmex::RaiseLibraryError(
      ZeltoCallbackArgsMakeString(handle, task, first, text.data, text.size, option));
  call.Place(0, zmex::TextResult(text));
}
