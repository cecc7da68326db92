// Gateway ZeltoPSOPulseCyclesAndDelay_internal: handle (handle), task (int), axis (int), time1
// (double), time2 (double), cycles (double), delay (double).
#include "matlab/gateway.hpp"

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call call{"ZeltoPSOPulseCyclesAndDelay_internal", 0, nlhs, plhs, nrhs, prhs};
  const auto [handle, task, axis, time1, time2, cycles, delay] = call.Inputs(
      zmex::Connection{"handle"}, zmex::Int<TaskIndex>{"task"}, zmex::Int<AxisIndex>{"axis"},
      zmex::Double{"time1"}, zmex::Double{"time2"}, zmex::Double{"cycles"}, zmex::Double{"delay"});
  zmex::RaiseLibraryError(
      ZeltoPSOPulseCyclesAndDelay(handle, task, axis, time1, time2, cycles, delay));
}
