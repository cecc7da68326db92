// Gateway ZeltoCallbackRegistrationRemove_internal (companion): handle, task, callback number
// (int).
#include "matlab/gateway.hpp"

// Asks the library to remove the registration identified by a task and callback number; there is
// no output, so the returned status is all there is to report.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCallbackRegistrationRemove_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, number] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<uint32_t>{"callback number"});
  zmex::RaiseLibraryError(ZeltoCallbackRegistrationRemove(handle, task, number));
}
