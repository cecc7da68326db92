// Gateway ZeltoVariableSetValueByName_internal: handle (handle), task (int), name (text), value
// (double).
#include "matlab/gateway.hpp"

// Sets a variable from a double, found by name and task. It is the counterpart of
// ZeltoVariableGetValueByName_internal and places no output.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoVariableSetValueByName_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, name, value] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Text{"name"},
                  zmex::Double{"value"});
  zmex::RaiseLibraryError(ZeltoVariableSetValueByName(handle, task, name, value));
}
