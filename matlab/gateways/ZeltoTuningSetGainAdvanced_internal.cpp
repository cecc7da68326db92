// Gateway ZeltoTuningSetGainAdvanced_internal: handle (handle), task (int), axis (int), real1
// (double), real2 (double), real3 (double), real4 (double), real5 (double), real6 (double), real7
// (double), real8 (double), real9 (double), real10 (double).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoTuningSetGainAdvanced_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, real1, real2, real3, real4, real5, real6, real7, real8, real9,
              real10] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<AxisIndex>{"axis"}, zmex::Double{"real1"}, zmex::Double{"real2"},
                  zmex::Double{"real3"}, zmex::Double{"real4"}, zmex::Double{"real5"},
                  zmex::Double{"real6"}, zmex::Double{"real7"}, zmex::Double{"real8"},
                  zmex::Double{"real9"}, zmex::Double{"real10"});
  zmex::RaiseLibraryError(ZeltoTuningSetGainAdvanced(handle, task, axis, real1, real2, real3, real4,
                                                     real5, real6, real7, real8, real9, real10));
}
