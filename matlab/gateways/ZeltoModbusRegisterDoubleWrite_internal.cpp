// Gateway ZeltoModbusRegisterDoubleWrite_internal: handle (handle), task (int), int1 (int), type
// (int), registerNumber (int), value (double).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoModbusRegisterDoubleWrite_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, int1, type, registerNumber, value] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<int32_t>{"int1"},
      zmex::Int<RegisterType>{"type"}, zmex::Int<int32_t>{"register"}, zmex::Double{"value"});
  zmex::RaiseLibraryError(
      ZeltoModbusRegisterDoubleWrite(handle, task, int1, type, registerNumber, value));
}
