// Gateway ZeltoCallbackReturnVoid_internal: handle, task, error (error struct), double, last
// value (double, passed as its 8 bytes).
#include "matlab/runtime_services.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCallbackReturnVoid_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, error, extra, last] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::ErrorStruct{"error"}, zmex::Double{"double"}, zmex::Double{"last value"});
  zmex::RaiseLibraryError(
      ZeltoCallbackReturnVoid(handle, task, error, extra, zmex::DoubleBits(last)));
}
