// I/O and brake: writes of analog and digital outputs, reads of inputs through
// "$return", and the brake of a group of axes.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

// The axis list already ends in a blank, so with the added one there are two before the value:
// axis X with 1 gives "BRAKE X  1".
ZELTO_API int32_t ZeltoIOBrake(ZeltoHandle handle, TaskIndex task, AxisMask axes, int32_t value) {
  return Command(handle, task, "BRAKE ", AxisList{axes}, " ", Integer{value});
}

ZELTO_API int32_t ZeltoIOAnalogInput(ZeltoHandle handle, TaskIndex task, int32_t index,
                                     AxisIndex axis, double* result) {
  // The controller evaluates an assignment to "$return", and Query fetches the value as a double:
  // index 0 on axis X reads $AI[0].X.
  return Query(handle, task, result, "$return", " = $AI[", Integer{index}, "].", Axis{axis});
}

// An output is written by a plain assignment, so index 0, axis X and 2.5 give "$AO[0].X = 2.5".
ZELTO_API int32_t ZeltoIOAnalogOutput(ZeltoHandle handle, TaskIndex task, int32_t index,
                                      AxisIndex axis, double value) {
  return Command(handle, task, "$AO[", Integer{index}, "].", Axis{axis}, " = ", Number{value});
}

ZELTO_API int32_t ZeltoIODigitalInput(ZeltoHandle handle, TaskIndex task, int32_t index,
                                      AxisIndex axis, int32_t* result) {
  // QueryInteger takes the place of Query because the caller's result is an int32_t.
  return QueryInteger(handle, task, result, "$return", " = $WI[", Integer{index}, "].", Axis{axis});
}

ZELTO_API int32_t ZeltoIODigitalOutput(ZeltoHandle handle, TaskIndex task, int32_t index,
                                       AxisIndex axis, int32_t value) {
  return Command(handle, task, "$WO[", Integer{index}, "].", Axis{axis}, " = ", Integer{value});
}

// Same shape as ZeltoIODigitalInput, but it reads $DI where that one reads $WI.
ZELTO_API int32_t ZeltoIODigitalInputBit(ZeltoHandle handle, TaskIndex task, int32_t index,
                                         AxisIndex axis, int32_t* result) {
  return QueryInteger(handle, task, result, "$return", " = $DI[", Integer{index}, "].", Axis{axis});
}

// The value goes out as the integer given; this function does not reduce it to 0 or 1.
ZELTO_API int32_t ZeltoIODigitalOutputBit(ZeltoHandle handle, TaskIndex task, int32_t index,
                                          AxisIndex axis, int32_t value) {
  return Command(handle, task, "$DO[", Integer{index}, "].", Axis{axis}, " = ", Integer{value});
}

}  // extern "C"
