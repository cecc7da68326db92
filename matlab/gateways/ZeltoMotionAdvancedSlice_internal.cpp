// Gateway ZeltoMotionAdvancedSlice_internal: handle, task, axis 1, axis 2, value 1 to value 7
// (doubles).
#include "matlab/gateway.hpp"

// Forwards two axes and seven doubles to the library in the order the caller gave them. The values
// share one type, so the compiler cannot catch a swap: bindings, input descriptors and call
// arguments must keep the same order.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionAdvancedSlice_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis1, axis2, v1, v2, v3, v4, v5, v6, v7] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis 1"},
      zmex::Int<AxisIndex>{"axis 2"}, zmex::Double{"value 1"}, zmex::Double{"value 2"},
      zmex::Double{"value 3"}, zmex::Double{"value 4"}, zmex::Double{"value 5"},
      zmex::Double{"value 6"}, zmex::Double{"value 7"});
  zmex::RaiseLibraryError(
      ZeltoMotionAdvancedSlice(handle, task, axis1, axis2, v1, v2, v3, v4, v5, v6, v7));
}
