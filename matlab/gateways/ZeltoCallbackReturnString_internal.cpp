// Gateway ZeltoCallbackReturnString_internal: handle, task, value (text), error (error struct),
// double, last value (double, passed as its 8 bytes).
#include "matlab/runtime_services.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCallbackReturnString_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, value, error, extra, last] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Text{"value"},
                  zmex::ErrorStruct{"error"}, zmex::Double{"double"}, zmex::Double{"last value"});
  zmex::RaiseLibraryError(
      ZeltoCallbackReturnString(handle, task, value, error, extra, zmex::DoubleBits(last)));
}
