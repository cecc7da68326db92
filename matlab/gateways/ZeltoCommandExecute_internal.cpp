// Gateway ZeltoCommandExecute_internal: handle, task, command (text); out: double, only when
// asked for. With no output requested the library gets a null result pointer, so a command
// that hands back no value succeeds.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCommandExecute_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, command] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Text{"command"});
  if (call.OutputsRequested() == 0) {
    zmex::RaiseLibraryError(ZeltoCommandExecute(handle, task, command, nullptr));
    return;
  }
  const auto result = zmex::MakeScalarOutput<double>();
  // A null result pointer would mean "no value wanted" to the library.
  if (result.data == nullptr) zmex::RaiseOutOfMemory("making the output");
  zmex::RaiseLibraryError(ZeltoCommandExecute(handle, task, command, result.data));
  call.Place(0, result.array);
}
