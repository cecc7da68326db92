// Gateway ZeltoMotionAbort_internal (companion): handle, axis mask; calls ZeltoMotionAbort.
#include "matlab/gateway.hpp"

// Aborts motion on the axes given by a mask; one AxisMask value can cover several axes, so a
// single library call serves them.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoMotionAbort_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, axes] = call.Inputs(zmex::Connection{"handle"}, zmex::Int<AxisMask>{"axes"});
  zmex::RaiseLibraryError(ZeltoMotionAbort(handle, axes));
}
