// Gateway ZeltoInformationGetLibraryVersion_internal: out: 1-by-1 struct Major, Minor, Patch,
// Build.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoInformationGetLibraryVersion_internal", 1, nlhs, plhs, nrhs, prhs};
  call.Inputs();
  mxArray* out = zmex::StructOutput({"Major", "Minor", "Patch", "Build"});
  LibraryVersion version{};
  zmex::RaiseLibraryError(ZeltoInformationGetLibraryVersion(&version));
  // The first four words, read as unsigned 32-bit values.
  zmex::SetDoubleField(out, "Major", static_cast<uint32_t>(version.Major));
  zmex::SetDoubleField(out, "Minor", static_cast<uint32_t>(version.Minor));
  zmex::SetDoubleField(out, "Patch", static_cast<uint32_t>(version.Patch));
  zmex::SetDoubleField(out, "Build", static_cast<uint32_t>(version.Build));
  call.Place(0, out);
}
