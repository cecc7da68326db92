// Advanced motion: limit switch moves, the slice move, the controller's fiber
// alignment searches and safe zones. The searches and zones run in the
// controller; each export sends one command line.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

// ---- Limits and slice.

ZELTO_API int32_t ZeltoMotionAdvancedMoveOutLim(ZeltoHandle handle, TaskIndex task,
                                                AxisIndex axis) {
  // This form carries no direction word, unlike the two moves to a limit below: for an axis named
  // X the line is just "MOVEOUTLIM X".
  return Command(handle, task, "MOVEOUTLIM ", Axis{axis});
}

// Both moves to a limit share one keyword and differ only in the last word: an axis named X gives
// "MOVETOLIM X CW" here and "MOVETOLIM X CCW" from the counterpart. The direction is fixed by the
// choice of export, so there is no argument to validate.
ZELTO_API int32_t ZeltoMotionAdvancedMoveToLimCW(ZeltoHandle handle, TaskIndex task,
                                                 AxisIndex axis) {
  return Command(handle, task, "MOVETOLIM ", Axis{axis}, " CW");
}

ZELTO_API int32_t ZeltoMotionAdvancedMoveToLimCCW(ZeltoHandle handle, TaskIndex task,
                                                  AxisIndex axis) {
  return Command(handle, task, "MOVETOLIM ", Axis{axis}, " CCW");
}

ZELTO_API int32_t ZeltoMotionAdvancedSlice(ZeltoHandle handle, TaskIndex task, AxisIndex axis1,
                                           AxisIndex axis2, double value1, double value2,
                                           double value3, double value4, double value5,
                                           double value6, double value7) {
  // Separators change along the line: blanks stand between the axes and before the first value,
  // commas only between the values. Axes X and Y with the values 1 to 7 give "SLICE X Y 1, 2, 3,
  // 4, 5, 6, 7". The seven values go out in parameter order, so swapping two of them still
  // composes a well-formed line with another meaning.
  return Command(handle, task, "SLICE ", Axis{axis1}, " ", Axis{axis2}, " ", Number{value1}, ", ",
                 Number{value2}, ", ", Number{value3}, ", ", Number{value4}, ", ", Number{value5},
                 ", ", Number{value6}, ", ", Number{value7});
}

// ---- Fiber alignment. The centroid keywords keep their trailing blank even
// without a value; the two-dimensional fast align has no "2D" in its keyword.

ZELTO_API int32_t ZeltoMotionFiberCentroid1D(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER CENTROID ");
}

// The value lands directly behind the keyword's trailing blank, so 3 gives "FIBER CENTROID 3". It
// is composed with Number because the parameter is a double, although the export's name speaks of
// a controller variable.
ZELTO_API int32_t ZeltoMotionFiberCentroid1DControllerVariable(ZeltoHandle handle, TaskIndex task,
                                                               double value) {
  return Command(handle, task, "FIBER CENTROID ", Number{value});
}

ZELTO_API int32_t ZeltoMotionFiberCentroid2D(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER CENTROID2D ");
}

// The dimension belongs to the keyword and the value follows after the blank: 3 gives "FIBER
// CENTROID2D 3". Without the blank the two would run together as "CENTROID2D3".
ZELTO_API int32_t ZeltoMotionFiberCentroid2DControllerVariable(ZeltoHandle handle, TaskIndex task,
                                                               double value) {
  return Command(handle, task, "FIBER CENTROID2D ", Number{value});
}

ZELTO_API int32_t ZeltoMotionFiberCentroid3D(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER CENTROID3D ");
}

ZELTO_API int32_t ZeltoMotionFiberCentroid3DControllerVariable(ZeltoHandle handle, TaskIndex task,
                                                               double value) {
  return Command(handle, task, "FIBER CENTROID3D ", Number{value});
}

ZELTO_API int32_t ZeltoMotionFiberFastAlign2D(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER FASTALIGN");
}

// From three dimensions up, the count is joined to the keyword without a blank, and the line takes
// no arguments.
ZELTO_API int32_t ZeltoMotionFiberFastAlign3D(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER FASTALIGN3D");
}

ZELTO_API int32_t ZeltoMotionFiberFastAlign4D(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER FASTALIGN4D");
}

ZELTO_API int32_t ZeltoMotionFiberFastAlign5D(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER FASTALIGN5D");
}

ZELTO_API int32_t ZeltoMotionFiberFastAlign6D(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER FASTALIGN6D");
}

ZELTO_API int32_t ZeltoMotionFiberGeoCenter(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER GEOCENTER");
}

ZELTO_API int32_t ZeltoMotionFiberHillClimb(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER HILLCLIMB");
}

// The rough and the fine spiral are separate keywords, SPROUGH and SPFINE, not one keyword with an
// option.
ZELTO_API int32_t ZeltoMotionFiberSpiralRough(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER SPROUGH");
}

ZELTO_API int32_t ZeltoMotionFiberSpiralFine(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "FIBER SPFINE");
}

// ---- Safe zones. Zone numbers are signed; the zone type is sent as a plain
// integer and checked by the controller.

ZELTO_API int32_t ZeltoMotionSafeZone(ZeltoHandle handle, TaskIndex task, int32_t zone,
                                      int32_t on) {
  // The flag becomes a keyword through OnOffKeyword instead of being sent as a number. It follows
  // the zone number directly, where the other zone exports put TYPE, SET or CLEAR.
  return Command(handle, task, "SAFEZONE ", Integer{zone}, " ", OnOffKeyword(on));
}

ZELTO_API int32_t ZeltoMotionSafeZoneType(ZeltoHandle handle, TaskIndex task, int32_t zone,
                                          SafeZoneType type) {
  // The cast turns the enumeration into the int32_t that Integer is given here, so the numeric
  // values of SafeZoneType are part of what the controller sees: zone 2 with a type of value 1
  // gives "SAFEZONE 2 TYPE 1". Renumbering the enumeration would change the command.
  return Command(handle, task, "SAFEZONE ", Integer{zone}, " TYPE ",
                 Integer{static_cast<int32_t>(type)});
}

// One call sets the bounds of one axis, so a zone over several axes takes one call for each. Zone
// 1, axis X and bounds -5 and 5 give "SAFEZONE 1 SET X -5, 5"; the bounds go out in the order
// given and are not sorted here.
ZELTO_API int32_t ZeltoMotionSafeZoneSet(ZeltoHandle handle, TaskIndex task, int32_t zone,
                                         AxisIndex axis, double bound1, double bound2) {
  return Command(handle, task, "SAFEZONE ", Integer{zone}, " SET ", Axis{axis}, " ", Number{bound1},
                 ", ", Number{bound2});
}

// Clears by zone and axis, the same pair that ZeltoMotionSafeZoneSet names, so the line needs no
// bounds.
ZELTO_API int32_t ZeltoMotionSafeZoneClear(ZeltoHandle handle, TaskIndex task, int32_t zone,
                                           AxisIndex axis) {
  return Command(handle, task, "SAFEZONE ", Integer{zone}, " CLEAR ", Axis{axis});
}

}  // extern "C"
