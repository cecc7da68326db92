// Gateway ZeltoGetLastBuildResults_internal: handle; out: 1-by-n struct FilePath, LineNumber,
// Kind, Message (ZeltoGetLastBuildResultCount, then ZeltoGetLastBuildResults).
#include "matlab/runtime_services.hpp"

namespace {

// Returns the entries of the last build as a struct array whose fields follow this table. The
// gateway hands the library's count and fetch functions to RecordList uncalled, so sizing and
// filling happen there, and Place runs only after it returns.
const zmex::RecordField kFields[] = {
    ZMEX_TEXT_FIELD(BuildResultEntry, FilePath),
    ZMEX_INT_FIELD(BuildResultEntry, LineNumber, UInt32),
    ZMEX_INT_FIELD(BuildResultEntry, Kind, Int32),
    ZMEX_TEXT_FIELD(BuildResultEntry, Message),
};

}  // namespace

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoGetLastBuildResults_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle] = call.Inputs(zmex::Connection{"handle"});
  call.Place(
      0, zmex::RecordList(handle, ZeltoGetLastBuildResultCount, ZeltoGetLastBuildResults, kFields));
}
