// Gateway ZeltoVariableGetValueStringByName_internal: handle (handle), task (int), name (text),
// size (int); out: text.
#include "matlab/gateway.hpp"

// Reads a variable as text, found by name and task, through a buffer of the size the caller gives.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoVariableGetValueStringByName_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, name, size] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Text{"name"},
                  zmex::Int<uint32_t>{"buffer size"});
  const auto text = zmex::MakeTextOutput(size);
  // The name goes in and the text comes out through separate buffers, and text.size bounds only
  // the second one.
  zmex::RaiseLibraryError(
      ZeltoVariableGetValueStringByName(handle, task, name, text.data, text.size));
  call.Place(0, zmex::TextResult(text));
}
