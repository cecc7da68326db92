// Gateway ZeltoParameterFileGetAxisMask_internal: file (handle); out: uint32 axis mask.
#include "matlab/gateway.hpp"

// Reads the axis mask of an open parameter file into a MATLAB uint32 scalar.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterFileGetAxisMask_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [file] = call.Inputs(zmex::ParameterFile{"file handle"});
  // Made before the library call, because the library writes the mask straight into this array's
  // storage.
  const auto mask = zmex::MakeScalarOutput<uint32_t>();
  zmex::RaiseLibraryError(ZeltoParameterFileGetAxisMask(file, mask.data));
  call.Place(0, mask.array);
}
