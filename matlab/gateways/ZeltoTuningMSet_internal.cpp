// Gateway ZeltoTuningMSet_internal: handle (handle), task (int), axis (int), real1 (double), int1
// (int).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoTuningMSet_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, real1, int1] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<AxisIndex>{"axis"}, zmex::Double{"real1"}, zmex::Int<int32_t>{"int1"});
  zmex::RaiseLibraryError(ZeltoTuningMSet(handle, task, axis, real1, int1));
}
