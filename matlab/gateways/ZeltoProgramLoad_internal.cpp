// Gateway ZeltoProgramLoad_internal (companion): handle, task, path (text); calls ZeltoProgramLoad.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoProgramLoad_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, path] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Text{"path"});
  zmex::RaiseLibraryError(ZeltoProgramLoad(handle, task, path));
}
