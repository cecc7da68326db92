// Gateway ZeltoIOAnalogOutput_internal: handle (handle), task (int), index (int), axis (int),
// value (double).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoIOAnalogOutput_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, index, axis, value] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<int32_t>{"index"}, zmex::Int<AxisIndex>{"axis"}, zmex::Double{"value"});
  zmex::RaiseLibraryError(ZeltoIOAnalogOutput(handle, task, index, axis, value));
}
