// Gateway ZeltoModbusRegisterFloatWriteDrive_internal: handle (handle), task (int), axis (int),
// type (int), registerNumber (int), value (single).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoModbusRegisterFloatWriteDrive_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, type, registerNumber, value] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis"},
      zmex::Int<RegisterType>{"type"}, zmex::Int<int32_t>{"register"}, zmex::Single{"value"});
  zmex::RaiseLibraryError(
      ZeltoModbusRegisterFloatWriteDrive(handle, task, axis, type, registerNumber, value));
}
