// Gateway ZeltoTuningSetGain_internal: handle (handle), task (int), axis (int), real1 (double),
// real2 (double), real3 (double), real4 (double).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoTuningSetGain_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, real1, real2, real3, real4] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis"},
      zmex::Double{"real1"}, zmex::Double{"real2"}, zmex::Double{"real3"}, zmex::Double{"real4"});
  zmex::RaiseLibraryError(ZeltoTuningSetGain(handle, task, axis, real1, real2, real3, real4));
}
