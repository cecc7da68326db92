// Gateway ZeltoProgramGetTaskState_internal: handle, task; out: int32 TaskState.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoProgramGetTaskState_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task] = call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"});
  const auto out = zmex::MakeScalarOutput<int32_t>();
  // The library writes a TaskState; the array holds it as int32.
  TaskState state{};
  zmex::RaiseLibraryError(
      ZeltoProgramGetTaskState(handle, task, out.data != nullptr ? &state : nullptr));
  *out.data = static_cast<int32_t>(state);
  call.Place(0, out.array);
}
