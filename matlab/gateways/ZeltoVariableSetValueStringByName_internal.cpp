// Gateway ZeltoVariableSetValueStringByName_internal: handle (handle), task (int), name (text),
// text (text).
#include "matlab/gateway.hpp"

// Sets a variable from text, found by name and task. Both texts are inputs, so no buffer size is
// needed, unlike in the matching get gateway.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoVariableSetValueStringByName_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, name, text] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Text{"name"},
                  zmex::Text{"value"});
  zmex::RaiseLibraryError(ZeltoVariableSetValueStringByName(handle, task, name, text));
}
