// Data acquisition into an axis's array memory, and reads of that memory into
// controller variables.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

ZELTO_API int32_t ZeltoDataAcquisitionArraySetup(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                 int32_t int1, int32_t int2) {
  return Command(handle, task, "DATAACQ ", Axis{axis}, " 1 ARRAY ", Integer{int1}, ", ",
                 Integer{int2});
}

ZELTO_API int32_t ZeltoDataAcquisitionInput(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                            int32_t int1) {
  return Command(handle, task, "DATAACQ ", Axis{axis}, " 1 INPUT ", Integer{int1});
}

ZELTO_API int32_t ZeltoDataAcquisitionTrigger(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                              int32_t int1) {
  return Command(handle, task, "DATAACQ ", Axis{axis}, " 1 TRIGGER ", Integer{int1});
}

ZELTO_API int32_t ZeltoDataAcquisitionOff(ZeltoHandle handle, TaskIndex task, AxisIndex axis) {
  return Command(handle, task, "DATAACQ ", Axis{axis}, " 1 OFF");
}

// The text names, in the controller's language, where the values read go; a
// line break in it is refused.

ZELTO_API int32_t ZeltoDataAcquisitionArrayRead(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                const char* text, int32_t int1, int32_t int2) {
  return Command(handle, task, "ARRAY ", Axis{axis}, " READ ", CodeText{text}, " ", Integer{int1},
                 " ", Integer{int2});
}

ZELTO_API int32_t ZeltoDataAcquisitionArrayReadFast(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, const char* text, int32_t int1,
                                                    int32_t int2) {
  return Command(handle, task, "ARRAY ", Axis{axis}, " READ ", CodeText{text}, " ", Integer{int1},
                 " ", Integer{int2}, " FAST");
}

}  // extern "C"
