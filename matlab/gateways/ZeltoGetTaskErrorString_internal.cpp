// Gateway ZeltoGetTaskErrorString_internal (companion): handle, task; out: the message text of
// the error the task holds, from a 512-byte buffer.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoGetTaskErrorString_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task] = call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"});
  const zmex::TextOutput text = zmex::MakeFixedTextOutput(512);
  zmex::RaiseLibraryError(ZeltoGetTaskErrorString(handle, task, text.data, text.size));
  call.Place(0, zmex::TextResult(text));
}
