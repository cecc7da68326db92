// Gateway ZeltoInformationGetAxisCount_internal (companion): handle; out: uint32, the number of
// axes of the controller.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoInformationGetAxisCount_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle] = call.Inputs(zmex::Connection{"handle"});
  const auto count = zmex::MakeScalarOutput<uint32_t>();
  zmex::RaiseLibraryError(ZeltoInformationGetAxisCount(handle, count.data));
  call.Place(0, count.array);
}
