// Gateway ZeltoStatusGetItems_internal: handle (handle), count (int), indexes (uint16 array),
// items (uint32 array), arguments (uint32 array); out: count-by-1 double column.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoStatusGetItems_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, count, indexes, items, arguments] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<uint32_t>{"count"},
                  zmex::Elements<uint16_t>{"indexes", 1, "count"},
                  zmex::Elements<uint32_t>{"items", 1, "count"},
                  zmex::Elements<uint32_t>{"arguments", 1, "count"});
  const auto values = zmex::MakeColumnOutput(count);
  zmex::RaiseLibraryError(
      ZeltoStatusGetItems(handle, count, indexes, items, arguments, values.data));
  call.Place(0, values.array);
}
