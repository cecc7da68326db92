// Gateway ZeltoStatusGetItem_internal: handle (handle), index (short), item (int), argument
// (int); out: double.
#include "matlab/gateway.hpp"

// Reads one status item as a double, chosen by index, item and argument. The index is read as a
// short, not as an AxisIndex.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoStatusGetItem_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, index, item, argument] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Short{"index"}, zmex::Int<uint32_t>{"item"},
                  zmex::Int<uint32_t>{"argument"});
  // One double is enough here; ZeltoStatusGetItems_internal makes a column for several items.
  const auto value = zmex::MakeScalarOutput<double>();
  zmex::RaiseLibraryError(ZeltoStatusGetItem(handle, index, item, argument, value.data));
  call.Place(0, value.array);
}
