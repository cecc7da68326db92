// Gateway ZeltoAdvancedAnalogTrack_internal: handle (handle), task (int), axis (int), int1 (int),
// int2 (int), scale (double), offset (double).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoAdvancedAnalogTrack_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, int1, int2, scale, offset] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<AxisIndex>{"axis"}, zmex::Int<int32_t>{"int1"},
                  zmex::Int<int32_t>{"int2"}, zmex::Double{"scale"}, zmex::Double{"offset"});
  zmex::RaiseLibraryError(ZeltoAdvancedAnalogTrack(handle, task, axis, int1, int2, scale, offset));
}
