// Gateway ZeltoProgramRun_internal (companion): handle, task, path (text); calls ZeltoProgramRun.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoProgramRun_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, path] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Text{"path"});
  zmex::RaiseLibraryError(ZeltoProgramRun(handle, task, path));
}
