// Motion setup: ramps per axis and for coordinated motion, S-curve, absolute or
// incremental programming, position offsets, external position, servo and units.
// The settings live in the controller; each export sends one command line.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

// ---- Per-axis ramps and offsets. The ramp keyword is checked before the mask.

ZELTO_API int32_t ZeltoMotionSetupRampTypeAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                               RampType type) {
  // The line puts the keyword before the axes, the reverse of the parameter order. The axis list
  // is all that separates this command from ZeltoMotionSetupRampTypeCoordinated, whose line stops
  // after the keyword.
  return Command(handle, task, "RAMP TYPE ", RampTypeKeyword(type), " ", AxisList{axes});
}

// Built like the ramp type: the mode keyword, one blank, then the axis names, each with its own
// trailing blank.
ZELTO_API int32_t ZeltoMotionSetupRampModeAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                               RampMode mode) {
  return Command(handle, task, "RAMP MODE ", RampModeKeyword(mode), " ", AxisList{axes});
}

// Each selected axis is followed by its own rate, so axes X and Y with rates 100 and 200 give
// "RAMP RATE X 100 Y 200 ", closing blank included. No direction word appears, in contrast to the
// ACCEL and DECEL forms that follow.
ZELTO_API int32_t ZeltoMotionSetupRampRateAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                               const double* rates) {
  return Command(handle, task, "RAMP RATE ", AxisValueList{axes, rates});
}

// ACCEL stands between the ramp keyword and the pairs: axis X with rate 100 gives "RAMP RATE ACCEL
// X 100 ". The word carries its own trailing blank, which keeps it apart from the first axis name.
ZELTO_API int32_t ZeltoMotionSetupRampRateAccelAxis(ZeltoHandle handle, TaskIndex task,
                                                    AxisMask axes, const double* rates) {
  return Command(handle, task, "RAMP RATE ", "ACCEL ", AxisValueList{axes, rates});
}

ZELTO_API int32_t ZeltoMotionSetupRampRateDecelAxis(ZeltoHandle handle, TaskIndex task,
                                                    AxisMask axes, const double* rates) {
  return Command(handle, task, "RAMP RATE ", "DECEL ", AxisValueList{axes, rates});
}

// The same layout as the ramp rates, but the array holds times. The two differ only in the
// keyword, so passing rates here would still compose a valid-looking line.
ZELTO_API int32_t ZeltoMotionSetupRampTimeAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                               const double* times) {
  return Command(handle, task, "RAMP TIME ", AxisValueList{axes, times});
}

ZELTO_API int32_t ZeltoMotionSetupRampTimeAccelAxis(ZeltoHandle handle, TaskIndex task,
                                                    AxisMask axes, const double* times) {
  return Command(handle, task, "RAMP TIME ", "ACCEL ", AxisValueList{axes, times});
}

ZELTO_API int32_t ZeltoMotionSetupRampTimeDecelAxis(ZeltoHandle handle, TaskIndex task,
                                                    AxisMask axes, const double* times) {
  return Command(handle, task, "RAMP TIME ", "DECEL ", AxisValueList{axes, times});
}

// SET takes a value for each selected axis, so the mask and the array must describe the same axes:
// X with offset 2.5 gives "POSOFFSET SET X 2.5 ".
ZELTO_API int32_t ZeltoMotionSetupPosOffsetSet(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                               const double* offsets) {
  return Command(handle, task, "POSOFFSET ", "SET ", AxisValueList{axes, offsets});
}

// CLEAR needs only the names, so it uses AxisList where SET uses AxisValueList.
ZELTO_API int32_t ZeltoMotionSetupPosOffsetClear(ZeltoHandle handle, TaskIndex task,
                                                 AxisMask axes) {
  return Command(handle, task, "POSOFFSET ", "CLEAR ", AxisList{axes});
}

// ---- Task-wide ramps for coordinated motion.

ZELTO_API int32_t ZeltoMotionSetupRampTypeCoordinated(ZeltoHandle handle, TaskIndex task,
                                                      RampType type) {
  return Command(handle, task, "RAMP TYPE ", RampTypeKeyword(type));
}

ZELTO_API int32_t ZeltoMotionSetupRampModeCoordinated(ZeltoHandle handle, TaskIndex task,
                                                      RampMode mode) {
  return Command(handle, task, "RAMP MODE ", RampModeKeyword(mode));
}

// With no axis in the line, the number follows the keyword at once: 100 gives "RAMP RATE 100".
// That missing axis name is what makes it the task-wide setting.
ZELTO_API int32_t ZeltoMotionSetupRampRateCoordinated(ZeltoHandle handle, TaskIndex task,
                                                      double rate) {
  return Command(handle, task, "RAMP RATE ", Number{rate});
}

// The direction word comes first here too: 100 gives "RAMP RATE ACCEL 100".
ZELTO_API int32_t ZeltoMotionSetupRampRateAccelCoordinated(ZeltoHandle handle, TaskIndex task,
                                                           double rate) {
  return Command(handle, task, "RAMP RATE ", "ACCEL ", Number{rate});
}

ZELTO_API int32_t ZeltoMotionSetupRampRateDecelCoordinated(ZeltoHandle handle, TaskIndex task,
                                                           double rate) {
  return Command(handle, task, "RAMP RATE ", "DECEL ", Number{rate});
}

// DEPENDENT comes before the direction word: 50 gives "RAMP RATE DEPENDENT ACCEL 50". This setting
// is offered only per direction and only task-wide, so there is no plain or per-axis form beside
// it.
ZELTO_API int32_t ZeltoMotionSetupRampRateDependentAccel(ZeltoHandle handle, TaskIndex task,
                                                         double rate) {
  return Command(handle, task, "RAMP RATE DEPENDENT ", "ACCEL ", Number{rate});
}

ZELTO_API int32_t ZeltoMotionSetupRampRateDependentDecel(ZeltoHandle handle, TaskIndex task,
                                                         double rate) {
  return Command(handle, task, "RAMP RATE DEPENDENT ", "DECEL ", Number{rate});
}

// Time counterpart of the task-wide rate: 0.5 gives "RAMP TIME 0.5". The value is passed on
// without conversion.
ZELTO_API int32_t ZeltoMotionSetupRampTimeCoordinated(ZeltoHandle handle, TaskIndex task,
                                                      double time) {
  return Command(handle, task, "RAMP TIME ", Number{time});
}

ZELTO_API int32_t ZeltoMotionSetupRampTimeAccelCoordinated(ZeltoHandle handle, TaskIndex task,
                                                           double time) {
  return Command(handle, task, "RAMP TIME ", "ACCEL ", Number{time});
}

ZELTO_API int32_t ZeltoMotionSetupRampTimeDecelCoordinated(ZeltoHandle handle, TaskIndex task,
                                                           double time) {
  return Command(handle, task, "RAMP TIME ", "DECEL ", Number{time});
}

// The value is sent as given, with no range check in this function, and applies to the task
// because no axis is named.
ZELTO_API int32_t ZeltoMotionSetupScurve(ZeltoHandle handle, TaskIndex task, double value) {
  return Command(handle, task, "SCURVE ", Number{value});
}

// ---- Modes and single-axis settings.

ZELTO_API int32_t ZeltoMotionSetupAbsolute(ZeltoHandle handle, TaskIndex task) {
  // Absolute and incremental are two opposite bare keywords, not one command with a flag. No copy
  // of the chosen mode is kept here, so a caller that needs to know it must remember it.
  return Command(handle, task, "ABSOLUTE");
}

ZELTO_API int32_t ZeltoMotionSetupIncremental(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "INCREMENTAL");
}

// The external position is the one single-axis form with a comma after the name.
ZELTO_API int32_t ZeltoMotionSetupSetExtPos(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                            double position) {
  // For an axis named X and position 12.5 the line is "SETEXTPOS X, 12.5".
  return Command(handle, task, "SETEXTPOS ", Axis{axis}, ", ", Number{position});
}

// The axis comes before the switch word, parted by a blank, and the integer flag is turned into
// that word by OnOffKeyword.
ZELTO_API int32_t ZeltoMotionSetupServo(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t on) {
  return Command(handle, task, "SERVO ", Axis{axis}, " ", OnOffKeyword(on));
}

// ---- Units.

ZELTO_API int32_t ZeltoUnitsPrimary(ZeltoHandle handle, TaskIndex task) {
  // The four unit exports send a bare keyword without axis or value, so each choice is made for
  // the task given in the call.
  return Command(handle, task, "PRIMARY");
}

ZELTO_API int32_t ZeltoUnitsSecondary(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "SECONDARY");
}

ZELTO_API int32_t ZeltoUnitsMinutes(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "MINUTES");
}

ZELTO_API int32_t ZeltoUnitsSeconds(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "SECONDS");
}

}  // extern "C"
