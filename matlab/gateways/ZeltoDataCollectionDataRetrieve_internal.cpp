// Gateway ZeltoDataCollectionDataRetrieve_internal: handle, signal count (short), sample count
// (int); out: (signal count x sample count)-by-1 double column, signal by signal.
#include "matlab/runtime_services.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoDataCollectionDataRetrieve_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, signals, samples] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Short{"signal count"}, zmex::Int<uint32_t>{"sample count"});
  // In 64 bits: a product wrapped in 32 would make a column far smaller than
  // what the library writes. One that the host cannot hold is refused with the
  // out-of-memory error before the library is called.
  const zmex::ColumnOutput out = zmex::MakeColumnOutput(uint64_t{signals} * samples);
  zmex::RaiseLibraryError(ZeltoDataCollectionDataRetrieve(handle, signals, samples, out.data));
  call.Place(0, out.array);
}
