// Gateway ZeltoIOAnalogInput_internal: handle (handle), task (int), index (int), axis (int); out:
// double.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoIOAnalogInput_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, index, axis] =
      call.Inputs(zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"},
                  zmex::Int<int32_t>{"index"}, zmex::Int<AxisIndex>{"axis"});
  const auto value = zmex::MakeScalarOutput<double>();
  // A null result pointer would mean "no value wanted" to the command path.
  if (value.data == nullptr) zmex::RaiseOutOfMemory("making the output");
  zmex::RaiseLibraryError(ZeltoIOAnalogInput(handle, task, index, axis, value.data));
  call.Place(0, value.array);
}
