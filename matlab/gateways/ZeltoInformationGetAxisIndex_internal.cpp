// Gateway ZeltoInformationGetAxisIndex_internal (companion): handle, name (text); out: uint32,
// the index of the axis of that name.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoInformationGetAxisIndex_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, name] = call.Inputs(zmex::Connection{"handle"}, zmex::Text{"name"});
  const auto axis = zmex::MakeScalarOutput<uint32_t>();
  zmex::RaiseLibraryError(ZeltoInformationGetAxisIndex(handle, name, axis.data));
  call.Place(0, axis.array);
}
