// Gateway ZeltoDataCollectionGetStatus_internal: handle; out: 1-by-1 struct StatusFlags,
// SamplePointsAllocated, SamplePointsCollected, SamplePointsRetrieved.
#include "matlab/runtime_services.hpp"

namespace {

// Reports the state of data collection on a connection as a MATLAB struct. The table ties struct
// fields to members of DataCollectionStatus and is used twice: to create the struct and to copy
// the values the library filled in.
const zmex::RecordField kFields[] = {
    ZMEX_INT_FIELD(DataCollectionStatus, StatusFlags, Int32),
    ZMEX_INT_FIELD(DataCollectionStatus, SamplePointsAllocated, UInt32),
    ZMEX_INT_FIELD(DataCollectionStatus, SamplePointsCollected, UInt32),
    ZMEX_INT_FIELD(DataCollectionStatus, SamplePointsRetrieved, UInt32),
};

}  // namespace

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoDataCollectionGetStatus_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle] = call.Inputs(zmex::Connection{"handle"});
  mxArray* out = zmex::RecordOutput(kFields);
  DataCollectionStatus status{};
  zmex::RaiseLibraryError(ZeltoDataCollectionGetStatus(handle, &status));
  // The 4 is the number of entries in kFields and must change with the table; 0 picks the only
  // element.
  zmex::SetRecordFields(out, 0, &status, kFields, 4);
  call.Place(0, out);
}
