// Gateway ZeltoModbusRegisterDoubleWriteDrive_internal: handle (handle), task (int), axis (int),
// type (int), registerNumber (int), value (double).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoModbusRegisterDoubleWriteDrive_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, type, registerNumber, value] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis"},
      zmex::Int<RegisterType>{"type"}, zmex::Int<int32_t>{"register"}, zmex::Double{"value"});
  zmex::RaiseLibraryError(
      ZeltoModbusRegisterDoubleWriteDrive(handle, task, axis, type, registerNumber, value));
}
