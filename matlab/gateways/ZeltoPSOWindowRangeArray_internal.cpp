// Gateway ZeltoPSOWindowRangeArray_internal: handle (handle), task (int), axis (int), window
// (int), real1 (double), real2 (double), real3 (double).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoPSOWindowRangeArray_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, window, real1, real2, real3] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<AxisIndex>{"axis"}, zmex::Int<int32_t>{"window"}, zmex::Double{"real1"},
                  zmex::Double{"real2"}, zmex::Double{"real3"});
  zmex::RaiseLibraryError(
      ZeltoPSOWindowRangeArray(handle, task, axis, window, real1, real2, real3));
}
