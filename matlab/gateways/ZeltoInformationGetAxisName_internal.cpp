// Gateway ZeltoInformationGetAxisName_internal (companion): handle, axis; out: the axis's name,
// from a buffer of ZELTO_AXIS_NAME_SIZE bytes.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoInformationGetAxisName_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, axis] = call.Inputs(zmex::Connection{"handle"}, zmex::Int<AxisIndex>{"axis"});
  const zmex::TextOutput name = zmex::MakeTextOutput(ZELTO_AXIS_NAME_SIZE);
  zmex::RaiseLibraryError(ZeltoInformationGetAxisName(handle, axis, name.data, name.size));
  call.Place(0, zmex::TextResult(name));
}
