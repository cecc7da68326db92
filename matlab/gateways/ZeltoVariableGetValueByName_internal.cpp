// Gateway ZeltoVariableGetValueByName_internal: handle (handle), task (int), name (text); out:
// double.
#include "matlab/gateway.hpp"

// Reads a variable as a double, found by its name and a task index rather than by position. The
// name is text, and the result is written straight into the output scalar.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoVariableGetValueByName_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, name] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Text{"name"});
  const auto value = zmex::MakeScalarOutput<double>();
  zmex::RaiseLibraryError(ZeltoVariableGetValueByName(handle, task, name, value.data));
  call.Place(0, value.array);
}
