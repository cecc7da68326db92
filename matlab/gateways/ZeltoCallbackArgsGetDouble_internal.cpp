// Gateway ZeltoCallbackArgsGetDouble_internal (companion): handle, task, argument index (int);
// out: double, the argument's value.
#include "matlab/gateway.hpp"

// Reads one callback argument as a double, which the library writes directly into the scalar that
// becomes the output.
ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoCallbackArgsGetDouble_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, index] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<uint32_t>{"argument index"});
  const auto out = zmex::MakeScalarOutput<double>();
  // Checked ahead of the library call, so the library is not handed a null destination for the
  // value.
  if (out.data == nullptr) zmex::RaiseOutOfMemory("making the output");
  zmex::RaiseLibraryError(ZeltoCallbackArgsGetDouble(handle, task, index, out.data));
  call.Place(0, out.array);
}
