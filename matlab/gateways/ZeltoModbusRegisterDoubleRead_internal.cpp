// Gateway ZeltoModbusRegisterDoubleRead_internal: handle (handle), task (int), int1 (int), type
// (int), registerNumber (int); out: double.
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoModbusRegisterDoubleRead_internal", 1, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, int1, type, registerNumber] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<int32_t>{"int1"},
      zmex::Int<RegisterType>{"type"}, zmex::Int<int32_t>{"register"});
  const auto value = zmex::MakeScalarOutput<double>();
  // A null result pointer would mean "no value wanted" to the command path.
  if (value.data == nullptr) zmex::RaiseOutOfMemory("making the output");
  zmex::RaiseLibraryError(
      ZeltoModbusRegisterDoubleRead(handle, task, int1, type, registerNumber, value.data));
  call.Place(0, value.array);
}
