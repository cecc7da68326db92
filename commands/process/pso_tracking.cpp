// Position-synchronised output (PSO) of an axis: the inputs it tracks and the
// windows it ties its output to.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

// ---- Tracking.

ZELTO_API int32_t ZeltoPSOTrackInput(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     int32_t int1) {
  // Input 1 on axis X gives "PSOTRACK X INPUT 1"; the two- and three-input forms lengthen this
  // list.
  return Command(handle, task, "PSOTRACK ", Axis{axis}, " INPUT ", Integer{int1});
}

// The number of inputs is fixed by the function called, since C linkage allows neither overloads
// nor a varying list without a count.
ZELTO_API int32_t ZeltoPSOTrackInputInput2(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           int32_t int1, int32_t int2) {
  // INPUT is written once and the inputs follow as a comma list: "PSOTRACK X INPUT 1, 2".
  return Command(handle, task, "PSOTRACK ", Axis{axis}, " INPUT ", Integer{int1}, ", ",
                 Integer{int2});
}

ZELTO_API int32_t ZeltoPSOTrackInputInput2Input3(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                 int32_t int1, int32_t int2, int32_t int3) {
  // The inputs keep the caller's order and are not checked for repeats: 3, 1, 1 goes out as "INPUT
  // 3, 1, 1".
  return Command(handle, task, "PSOTRACK ", Axis{axis}, " INPUT ", Integer{int1}, ", ",
                 Integer{int2}, ", ", Integer{int3});
}

ZELTO_API int32_t ZeltoPSOTrackReset(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     int32_t int1) {
  // RESET needs its integer; there is no bare form here.
  return Command(handle, task, "PSOTRACK ", Axis{axis}, " RESET ", Integer{int1});
}

ZELTO_API int32_t ZeltoPSOTrackScale(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     int32_t int1, int32_t int2, int32_t int3) {
  // The scale values are int32_t, so they are written as whole numbers without a point: 1, -2, 4
  // give "SCALE 1, -2, 4".
  return Command(handle, task, "PSOTRACK ", Axis{axis}, " SCALE ", Integer{int1}, ", ",
                 Integer{int2}, ", ", Integer{int3});
}

ZELTO_API int32_t ZeltoPSOTrackDirection(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                         int32_t int1) {
  // The direction goes out as a number, not a keyword, so no table limits its range here.
  return Command(handle, task, "PSOTRACK ", Axis{axis}, " DIRECTION ", Integer{int1});
}

// ---- Windows: every command but the control names its window right after the axis.

ZELTO_API int32_t ZeltoPSOWindowOn(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                   int32_t window) {
  // The window number stands before the verb: window 1 on axis X gives "PSOWINDOW X 1 ON".
  return Command(handle, task, "PSOWINDOW ", Axis{axis}, " ", Integer{window}, " ON");
}

ZELTO_API int32_t ZeltoPSOWindowOnInvert(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                         int32_t window) {
  // INVERT qualifies ON and must follow it; the line reads "PSOWINDOW X 1 ON INVERT".
  return Command(handle, task, "PSOWINDOW ", Axis{axis}, " ", Integer{window}, " ON", " INVERT");
}

ZELTO_API int32_t ZeltoPSOWindowOff(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                    int32_t window) {
  // OFF has no INVERT variant, so this one form serves after either ON form.
  return Command(handle, task, "PSOWINDOW ", Axis{axis}, " ", Integer{window}, " OFF");
}

ZELTO_API int32_t ZeltoPSOWindowInput(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                      int32_t window, int32_t int1) {
  // Two integers surround the keyword, the window first and the input second: window 1 and input 3
  // give "PSOWINDOW X 1 INPUT 3". Swapping them still makes a well-formed line.
  return Command(handle, task, "PSOWINDOW ", Axis{axis}, " ", Integer{window}, " INPUT ",
                 Integer{int1});
}

ZELTO_API int32_t ZeltoPSOWindowInputInvert(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                            int32_t window, int32_t int1) {
  // INVERT comes after the input number rather than right after INPUT: "PSOWINDOW X 1 INPUT 3
  // INVERT".
  return Command(handle, task, "PSOWINDOW ", Axis{axis}, " ", Integer{window}, " INPUT ",
                 Integer{int1}, " INVERT");
}

ZELTO_API int32_t ZeltoPSOWindowReset(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                      int32_t window, int32_t int1) {
  // The value after RESET is separate from the window number before it, and both are required.
  return Command(handle, task, "PSOWINDOW ", Axis{axis}, " ", Integer{window}, " RESET ",
                 Integer{int1});
}

ZELTO_API int32_t ZeltoPSOWindowLoad(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     int32_t window, int32_t int1) {
  // LOAD takes a whole number, whereas the bounds of RANGE may have fractions.
  return Command(handle, task, "PSOWINDOW ", Axis{axis}, " ", Integer{window}, " LOAD ",
                 Integer{int1});
}

ZELTO_API int32_t ZeltoPSOWindowRange(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                      int32_t window, double real1, double real2) {
  // The bounds go out in the order given, without sorting: -0.5 and 10.25 for window 1 give
  // "PSOWINDOW X 1 RANGE -0.5, 10.25".
  return Command(handle, task, "PSOWINDOW ", Axis{axis}, " ", Integer{window}, " RANGE ",
                 Number{real1}, ", ", Number{real2});
}

ZELTO_API int32_t ZeltoPSOWindowRangeArray(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           int32_t window, double real1, double real2,
                                           double real3) {
  // real3 is the EDGE value, not a third member of the list. All three are doubles, yet a whole
  // value prints without a point: 0, 100 and 2 give "RANGE ARRAY 0, 100 EDGE 2".
  return Command(handle, task, "PSOWINDOW ", Axis{axis}, " ", Integer{window}, " RANGE ARRAY ",
                 Number{real1}, ", ", Number{real2}, " EDGE ", Number{real3});
}

ZELTO_API int32_t ZeltoPSOWindowControl(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t int1) {
  // The integer follows CONTROL and is no window number; putting one after the axis would turn
  // this into the layout of the other window commands.
  return Command(handle, task, "PSOWINDOW ", Axis{axis}, " CONTROL ", Integer{int1});
}

}  // extern "C"
