// Gateway ZeltoTuningOscillate_internal: handle (handle), task (int), axis (int), real1 (double),
// real2 (double), int1 (int), int2 (int).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoTuningOscillate_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, real1, real2, int1, int2] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<AxisIndex>{"axis"}, zmex::Double{"real1"}, zmex::Double{"real2"},
                  zmex::Int<int32_t>{"int1"}, zmex::Int<int32_t>{"int2"});
  zmex::RaiseLibraryError(ZeltoTuningOscillate(handle, task, axis, real1, real2, int1, int2));
}
