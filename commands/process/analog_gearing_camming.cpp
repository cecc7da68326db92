// How an axis follows something else: analog tracking and control, gearing to
// a master axis and cam tables; and the controller's password check.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

// ---- Analog tracking and control.

ZELTO_API int32_t ZeltoAdvancedAnalogTrack(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           int32_t int1, int32_t int2, double scale,
                                           double offset) {
  // Commas part the axis and the two integers, while SCALE and OFFSET are introduced by blanks
  // alone: axis X with 0, 1, 2.5 and 0.5 gives "ANALOG TRACK X, 0, 1 SCALE 2.5 OFFSET 0.5".
  return Command(handle, task, "ANALOG TRACK ", Axis{axis}, ", ", Integer{int1}, ", ",
                 Integer{int2}, " SCALE ", Number{scale}, " OFFSET ", Number{offset});
}

// Repeats the unlimited form and appends the two limits, so limits of -10 and 10 add " LIMIT -10,
// 10" at the end. A change to the common part has to be made in both exports.
ZELTO_API int32_t ZeltoAdvancedAnalogTrackLimit(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                int32_t int1, int32_t int2, double scale,
                                                double offset, double real1, double real2) {
  return Command(handle, task, "ANALOG TRACK ", Axis{axis}, ", ", Integer{int1}, ", ",
                 Integer{int2}, " SCALE ", Number{scale}, " OFFSET ", Number{offset}, " LIMIT ",
                 Number{real1}, ", ", Number{real2});
}

// Here a blank, not a comma, follows the axis, because the switch word comes next: axis X with 0,
// 1.5 and 2 gives "ANALOG CONTROL X ON 0, 1.5, 2".
ZELTO_API int32_t ZeltoAdvancedAnalogControlOn(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                               int32_t int1, double real1, double real2) {
  return Command(handle, task, "ANALOG CONTROL ", Axis{axis}, " ", "ON ", Integer{int1}, ", ",
                 Number{real1}, ", ", Number{real2});
}

// No extra keyword marks the speed form. It differs from ZeltoAdvancedAnalogControlOn only by a
// third real value at the end, so that value must stay last.
ZELTO_API int32_t ZeltoAdvancedAnalogControlOnSpeed(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, int32_t int1, double real1,
                                                    double real2, double real3) {
  return Command(handle, task, "ANALOG CONTROL ", Axis{axis}, " ", "ON ", Integer{int1}, ", ",
                 Number{real1}, ", ", Number{real2}, ", ", Number{real3});
}

// Switching off names only the axis; none of the values given when switching on are repeated.
ZELTO_API int32_t ZeltoAdvancedAnalogControlOff(ZeltoHandle handle, TaskIndex task,
                                                AxisIndex axis) {
  return Command(handle, task, "ANALOG CONTROL ", Axis{axis}, " ", "OFF");
}

// ---- Password check: the text stands between double quotes, so one that
// could end the string is refused.

ZELTO_API int32_t ZeltoAdvancedCheckPassword(ZeltoHandle handle, TaskIndex task,
                                             const char* password) {
  // QuotedText supplies the double quotes, which is why the keyword piece ends in a blank and no
  // quote is written here.
  return Command(handle, task, "CHECKPASSWORD ", QuotedText{password});
}

// ---- Gearing.

ZELTO_API int32_t ZeltoGearingGearSetup(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        AxisIndex master, int32_t int1) {
  // The following axis comes first and the master after MASTERCONFIG: axis X, master Y and 1 give
  // "GEAR X MASTERCONFIG Y 1". Swapping the two axis arguments still composes a well-formed line,
  // but with the roles reversed.
  return Command(handle, task, "GEAR ", Axis{axis}, " MASTERCONFIG ", Axis{master}, " ",
                 Integer{int1});
}

// The ratio travels as two integers with a blank between them, so 3 and 2 give "GEAR X RATIO 3 2".
// No division takes place here, so nothing is rounded and a zero in either place is passed on.
ZELTO_API int32_t ZeltoGearingGearRatio(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t int1, int32_t int2) {
  return Command(handle, task, "GEAR ", Axis{axis}, " RATIO ", Integer{int1}, " ", Integer{int2});
}

ZELTO_API int32_t ZeltoGearingGearOn(ZeltoHandle handle, TaskIndex task, AxisIndex axis) {
  return Command(handle, task, "GEAR ", Axis{axis}, " ON");
}

// FILTERED is added to the plain ON line, giving "GEAR X ON FILTERED". ZeltoGearingGearOff serves
// both ways of switching on, as its line has no filtered variant.
ZELTO_API int32_t ZeltoGearingGearOnFiltered(ZeltoHandle handle, TaskIndex task, AxisIndex axis) {
  return Command(handle, task, "GEAR ", Axis{axis}, " ON", " FILTERED");
}

ZELTO_API int32_t ZeltoGearingGearOff(ZeltoHandle handle, TaskIndex task, AxisIndex axis) {
  return Command(handle, task, "GEAR ", Axis{axis}, " OFF");
}

// ---- Camming.

ZELTO_API int32_t ZeltoCammingLoadCamTable(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           int32_t int1, AxisIndex master, int32_t int2,
                                           int32_t int3, const char* text, int32_t wrap) {
  // Commas part the arguments up to the quoted text, then a single blank leads to the wrap
  // keyword. The text is composed by QuotedText, as the password is, so one that could end the
  // string is refused here too.
  return Command(handle, task, "LOADCAMTABLE ", Axis{axis}, ", ", Integer{int1}, ", ", Axis{master},
                 ", ", Integer{int2}, ", ", Integer{int3}, ", ", QuotedText{text}, " ",
                 WrapKeyword(wrap));
}

// The data is named by its place in the controller's $global array, so no values cross this
// interface. With 0 and 10 as range, index 5 and 100 as the last integer, the middle of the line
// reads " RANGE 0, 10, $global[5], 100 UNITS", followed by the wrap keyword.
ZELTO_API int32_t ZeltoCammingLoadCamVariablesUnits(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, int32_t int1, AxisIndex master,
                                                    int32_t int2, int32_t int3, double real1,
                                                    double real2, int32_t globalIndex, int32_t int4,
                                                    int32_t wrap) {
  return Command(handle, task, "LOADCAMVAR ", Axis{axis}, ", ", Integer{int1}, ", ", Axis{master},
                 ", ", Integer{int2}, ", ", Integer{int3}, " RANGE ", Number{real1}, ", ",
                 Number{real2}, ", $global[", Integer{globalIndex}, "], ", Integer{int4}, " UNITS",
                 " ", WrapKeyword(wrap));
}

// Identical to the units form except for the word COUNTS, so any change to the argument order has
// to be made in both.
ZELTO_API int32_t ZeltoCammingLoadCamVariablesCounts(ZeltoHandle handle, TaskIndex task,
                                                     AxisIndex axis, int32_t int1, AxisIndex master,
                                                     int32_t int2, int32_t int3, double real1,
                                                     double real2, int32_t globalIndex,
                                                     int32_t int4, int32_t wrap) {
  return Command(handle, task, "LOADCAMVAR ", Axis{axis}, ", ", Integer{int1}, ", ", Axis{master},
                 ", ", Integer{int2}, ", ", Integer{int3}, " RANGE ", Number{real1}, ", ",
                 Number{real2}, ", $global[", Integer{globalIndex}, "], ", Integer{int4}, " COUNTS",
                 " ", WrapKeyword(wrap));
}

// All arguments are parted by commas: axis X with 1 and 2 gives "CAMSYNC X, 1, 2".
ZELTO_API int32_t ZeltoCammingCamSync(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                      int32_t int1, int32_t int2) {
  return Command(handle, task, "CAMSYNC ", Axis{axis}, ", ", Integer{int1}, ", ", Integer{int2});
}

// The one camming command here without an axis: 3 gives "FREECAMTABLE 3".
ZELTO_API int32_t ZeltoCammingFreeCamTable(ZeltoHandle handle, TaskIndex task, int32_t int1) {
  return Command(handle, task, "FREECAMTABLE ", Integer{int1});
}

}  // extern "C"
