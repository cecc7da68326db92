// Tuning of one axis's servo loop, and task signals that name no axis.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

ZELTO_API int32_t ZeltoTuningLoopTrans(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       int32_t int1, double real1, double real2, int32_t int2) {
  // LOOPTRANS puts a comma after the axis too: 1, 0.5, 20 and 4 on axis X give "LOOPTRANS X, 1,
  // 0.5, 20, 4". The integers stand first and last, with the doubles between them.
  return Command(handle, task, "LOOPTRANS ", Axis{axis}, ", ", Integer{int1}, ", ", Number{real1},
                 ", ", Number{real2}, ", ", Integer{int2});
}

ZELTO_API int32_t ZeltoTuningMComm(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                   double real1) {
  // The command word is MC, shorter than the function's name, and a space rather than a comma
  // precedes the value: "MC X 1.5".
  return Command(handle, task, "MC ", Axis{axis}, " ", Number{real1});
}

ZELTO_API int32_t ZeltoTuningMSet(ZeltoHandle handle, TaskIndex task, AxisIndex axis, double real1,
                                  int32_t int1) {
  // Spaces alone part the values here, unlike the comma lists around it: "MSET X 1.5 90".
  return Command(handle, task, "MSET ", Axis{axis}, " ", Number{real1}, " ", Integer{int1});
}

ZELTO_API int32_t ZeltoTuningOscillate(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       double real1, double real2, int32_t int1, int32_t int2) {
  // Both doubles come before both integers, an order that differs from LOOPTRANS.
  return Command(handle, task, "OSCILLATE ", Axis{axis}, ", ", Number{real1}, ", ", Number{real2},
                 ", ", Integer{int1}, ", ", Integer{int2});
}

ZELTO_API int32_t ZeltoTuningSetGain(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     double real1, double real2, double real3, double real4) {
  // The axis stands between SET and GAIN, and commas part only the gains: "SET X GAIN 1, 2, 3, 4".
  return Command(handle, task, "SET ", Axis{axis}, " GAIN ", Number{real1}, ", ", Number{real2},
                 ", ", Number{real3}, ", ", Number{real4});
}

ZELTO_API int32_t ZeltoTuningSetGainAdvanced(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                             double real1, double real2, double real3, double real4,
                                             double real5, double real6, double real7, double real8,
                                             double real9, double real10) {
  // The command words match the four-gain form and only the length of the list differs. Each gain
  // is known by its position alone, so the order of the pieces must follow the parameters exactly.
  return Command(handle, task, "SET ", Axis{axis}, " GAIN ", Number{real1}, ", ", Number{real2},
                 ", ", Number{real3}, ", ", Number{real4}, ", ", Number{real5}, ", ", Number{real6},
                 ", ", Number{real7}, ", ", Number{real8}, ", ", Number{real9}, ", ",
                 Number{real10});
}

ZELTO_API int32_t ZeltoTasksMFO(ZeltoHandle handle, TaskIndex task, int32_t int1, double real1) {
  // No Axis piece is used, so this line needs no axis name lookup, which could otherwise fail
  // before sending.
  return Command(handle, task, "MFO ", Integer{int1}, ", ", Number{real1});
}

ZELTO_API int32_t ZeltoTasksUserTaskError(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                          int32_t int2) {
  // task says where the line is sent and is not part of its text; int1 and int2 are: 2 and 7 give
  // "USERTASKERROR 2, 7".
  return Command(handle, task, "USERTASKERROR ", Integer{int1}, ", ", Integer{int2});
}

ZELTO_API int32_t ZeltoTasksUserTaskWarning(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                            int32_t int2) {
  // The arguments match those of ZeltoTasksUserTaskError, so the command word alone makes this a
  // warning.
  return Command(handle, task, "USERTASKWARNING ", Integer{int1}, ", ", Integer{int2});
}

}  // extern "C"
