// Gateway ZeltoParameterIdentifier_internal (companion): type, number (ints); out: int32, the
// parameter identifier ZELTO_PARAMETER_IDENTIFIER of ZeltoC.h makes of them.
#include <bit>

#include "matlab/gateway.hpp"

namespace {

// The macro packs each part into a field of its own, cut to the field's bits:
// a part it keeps whole keeps every bit it has set.
bool KeptWhole(uint32_t part, int32_t packed) {
  return std::popcount(part) == std::popcount(static_cast<uint32_t>(packed));
}

}  // namespace

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoParameterIdentifier_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [type, number] =
      call.Inputs(zmex::Int<uint32_t>{"type"}, zmex::Int<uint32_t>{"number"});
  if (!KeptWhole(type, ZELTO_PARAMETER_IDENTIFIER(type, 0u))) {
    call.RefuseValue(0, "type", "does not fit the type bits of a parameter identifier");
  }
  if (!KeptWhole(number, ZELTO_PARAMETER_IDENTIFIER(0u, number))) {
    call.RefuseValue(1, "number", "does not fit the number bits of a parameter identifier");
  }
  const auto identifier = zmex::MakeScalarOutput<int32_t>();
  if (identifier.data == nullptr) zmex::RaiseOutOfMemory("making an output");
  *identifier.data = ZELTO_PARAMETER_IDENTIFIER(type, number);
  call.Place(0, identifier.array);
}
