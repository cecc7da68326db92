// Gateway ZeltoProgramGetAddedPrograms_internal: handle; out: 1-by-n struct Name, AssociatedTasks
// (ZeltoProgramGetAddedProgramCount, then ZeltoProgramGetAddedPrograms).
#include "matlab/runtime_services.hpp"

namespace {

// Each entry ties a struct field name to a member of AddedProgramInfo. Int32 keeps the sign when
// the value becomes a double, so -1 stays -1 and is not read as 4294967295.
const zmex::RecordField kFields[] = {
    ZMEX_TEXT_FIELD(AddedProgramInfo, Name),
    ZMEX_INT_FIELD(AddedProgramInfo, AssociatedTasks, Int32),
};

}  // namespace

// Returns the added programs as a struct array by giving RecordList the count function, the fetch
// function and the field table.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoProgramGetAddedPrograms_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle] = call.Inputs(zmex::Connection{"handle"});
  call.Place(0, zmex::RecordList(handle, ZeltoProgramGetAddedProgramCount,
                                 ZeltoProgramGetAddedPrograms, kFields));
}
