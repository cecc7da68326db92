// Position-synchronised output (PSO) of an axis: control, firing distance,
// output forms, pulse shape, and writes into the axis's array memory.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

// ---- Control and distance.

ZELTO_API int32_t ZeltoPSOControl(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                  PsoMode mode) {
  // The mode selects a word by its position in kPsoControlWords: position 2 is ARM, and position 5
  // is FIRE CONTINUOUS, which counts as one keyword although it has two words. Append(Keyword)
  // refuses a value past the end of the table, so the table's order must stay in step with
  // PsoMode.
  return Command(handle, task, "PSOCONTROL ", Axis{axis}, " ", PsoControlKeyword(mode));
}

// C linkage allows no overloads, so each form of PSODISTANCE needs a function name of its own.
ZELTO_API int32_t ZeltoPSODistanceFixed(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        double distance) {
  // Number writes up to 15 significant digits: 0.5 on an axis named X gives "PSODISTANCE X FIXED
  // 0.5". Below 10^-4 the exponent is spelled out, so 0.00001 becomes "(1*(10**(-05)))".
  return Command(handle, task, "PSODISTANCE ", Axis{axis}, " ", "FIXED ", Number{distance});
}

ZELTO_API int32_t ZeltoPSODistanceArray(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t int1, int32_t int2) {
  // A space, not a comma, separates the two integers: 0 and 100 on axis X give "PSODISTANCE X
  // ARRAY 0 100".
  return Command(handle, task, "PSODISTANCE ", Axis{axis}, " ", "ARRAY ", Integer{int1}, " ",
                 Integer{int2});
}

ZELTO_API int32_t ZeltoPSODistanceOff(ZeltoHandle handle, TaskIndex task, AxisIndex axis) {
  // OFF stands where FIXED or ARRAY would and takes no values.
  return Command(handle, task, "PSODISTANCE ", Axis{axis}, " ", "OFF");
}

// ---- Output forms.

ZELTO_API int32_t ZeltoPSOOutputPulse(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                      int32_t int1) {
  // The integer stands between the axis and the output word: 1 on axis X gives "PSOOUTPUT X 1
  // PULSE". Append(Axis) adds no space after the name, so the separate " " piece keeps "X" and "1"
  // from running together.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " ", Integer{int1}, " PULSE");
}

ZELTO_API int32_t ZeltoPSOOutputPulseExtSync(ZeltoHandle handle, TaskIndex task, AxisIndex axis) {
  // The EXTSYNC form carries no integer before PULSE, which is why this function has no int1.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " PULSE EXTSYNC");
}

ZELTO_API int32_t ZeltoPSOOutputPulse2WindowMask(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                 int32_t int1) {
  // PULSE2 is a single word; a space before the 2 would turn it into a separate value.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " ", Integer{int1}, " PULSE2 WINDOW MASK");
}

ZELTO_API int32_t ZeltoPSOOutputPulseBitMask(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                             int32_t int1, int32_t int2, int32_t int3) {
  // int1 goes ahead of PULSE and the other two follow MASK, parted by a space: 1, 2, 3 on axis X
  // give "PSOOUTPUT X 1 PULSE BIT MASK 2 3".
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " ", Integer{int1}, " PULSE BIT MASK ",
                 Integer{int2}, " ", Integer{int3});
}

ZELTO_API int32_t ZeltoPSOOutputPulseBitMaskExtSync(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, int32_t int1, int32_t int2) {
  // With no integer ahead of PULSE, int1 and int2 here fill the places that int2 and int3 fill in
  // ZeltoPSOOutputPulseBitMask: 2 and 3 give "PSOOUTPUT X PULSE BIT MASK 2 3 EXTSYNC".
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " PULSE BIT MASK ", Integer{int1}, " ",
                 Integer{int2}, " EXTSYNC");
}

ZELTO_API int32_t ZeltoPSOOutputToggle(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       int32_t int1) {
  // Same layout as the plain pulse form, with the integer before the word.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " ", Integer{int1}, " TOGGLE");
}

ZELTO_API int32_t ZeltoPSOOutputPulseLaserMask(ZeltoHandle handle, TaskIndex task, AxisIndex axis) {
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " PULSE LASER MASK");
}

ZELTO_API int32_t ZeltoPSOOutputPulseLaserMaskExtSync(ZeltoHandle handle, TaskIndex task,
                                                      AxisIndex axis) {
  // EXTSYNC closes the line, as it does in the other forms that use it.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " PULSE LASER MASK EXTSYNC");
}

ZELTO_API int32_t ZeltoPSOOutputWindow(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       int32_t int1) {
  // WINDOW without PULSE or MASK is a form of its own, not a shortened window mask.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " ", Integer{int1}, " WINDOW");
}

ZELTO_API int32_t ZeltoPSOOutputPulseWindowMask(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                int32_t int1, int32_t edge) {
  // int1 and edge are both plain integers, so only their order tells them apart: 1 and 2 on axis X
  // give "PSOOUTPUT X 1 PULSE WINDOW MASK EDGE 2".
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " ", Integer{int1}, " PULSE WINDOW MASK",
                 " EDGE ", Integer{edge});
}

ZELTO_API int32_t ZeltoPSOOutputPulseWindowMaskHard(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, int32_t int1, int32_t edge) {
  // HARD belongs between MASK and EDGE. Each piece brings its own leading space, so a piece can be
  // added or left out without doubling or losing a separator.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " ", Integer{int1}, " PULSE WINDOW MASK",
                 " HARD", " EDGE ", Integer{edge});
}

ZELTO_API int32_t ZeltoPSOOutputPulseWindowMaskExtSync(ZeltoHandle handle, TaskIndex task,
                                                       AxisIndex axis, int32_t edge) {
  // The edge number comes before EXTSYNC: 2 on axis X gives "PSOOUTPUT X PULSE WINDOW MASK EDGE 2
  // EXTSYNC".
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " PULSE WINDOW MASK", " EDGE ",
                 Integer{edge}, " EXTSYNC");
}

ZELTO_API int32_t ZeltoPSOOutputPulseWindowMaskExtSyncHard(ZeltoHandle handle, TaskIndex task,
                                                           AxisIndex axis, int32_t edge) {
  // Both options apply here, each in its own place: HARD ahead of EDGE, EXTSYNC after the edge
  // number.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " PULSE WINDOW MASK", " HARD", " EDGE ",
                 Integer{edge}, " EXTSYNC");
}

ZELTO_API int32_t ZeltoPSOOutputPulseWindowBitMask(ZeltoHandle handle, TaskIndex task,
                                                   AxisIndex axis, int32_t int1, int32_t int2,
                                                   int32_t edge) {
  // The mask numbers are parted by a comma here, whereas PULSE BIT MASK parts them by a space: 1,
  // 2 and edge 3 give "PULSE WINDOW BIT MASK 1, 2 EDGE 3" after the axis.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " PULSE WINDOW BIT MASK ", Integer{int1},
                 ", ", Integer{int2}, " EDGE ", Integer{edge});
}

ZELTO_API int32_t ZeltoPSOOutputPulseWindowBitMaskExtSync(ZeltoHandle handle, TaskIndex task,
                                                          AxisIndex axis, int32_t int1,
                                                          int32_t int2, int32_t edge) {
  // This is the line of ZeltoPSOOutputPulseWindowBitMask with EXTSYNC added, so a change to the
  // shared part must be made in both.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " PULSE WINDOW BIT MASK ", Integer{int1},
                 ", ", Integer{int2}, " EDGE ", Integer{edge}, " EXTSYNC");
}

ZELTO_API int32_t ZeltoPSOOutputControl(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t int1, int32_t int2) {
  // CONTROL parts its two integers by a space, with no comma.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " CONTROL ", Integer{int1}, " ",
                 Integer{int2});
}

ZELTO_API int32_t ZeltoPSOOutputBitMap(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       int32_t int1, int32_t int2, int32_t int3) {
  // int1 precedes BIT MAP and only the last two values form the comma list: 1, 2, 3 on axis X give
  // "PSOOUTPUT X 1 BIT MAP 2, 3".
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " ", Integer{int1}, " BIT MAP ",
                 Integer{int2}, ", ", Integer{int3});
}

ZELTO_API int32_t ZeltoPSOOutputBitMapMode(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           int32_t int1, int32_t int2, int32_t int3) {
  // All three values follow BIT MAP, so the same 1, 2, 3 give "PSOOUTPUT X BIT MAP 1, 2, 3". The
  // position of the first integer is what separates the two forms.
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " BIT MAP ", Integer{int1}, ", ",
                 Integer{int2}, ", ", Integer{int3});
}

ZELTO_API int32_t ZeltoPSOOutputCombine(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t int1) {
  return Command(handle, task, "PSOOUTPUT ", Axis{axis}, " COMBINE ", Integer{int1});
}

// ---- Pulse shape.

ZELTO_API int32_t ZeltoPSOPulseCyclesOnly(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                          double time1, double time2, double cycles) {
  // cycles is a double and is written as a Number, so a fraction is kept: 2.5 goes out as "CYCLES
  // 2.5", while 3.0 goes out as "CYCLES 3".
  return Command(handle, task, "PSOPULSE ", Axis{axis}, " TIME ", Number{time1}, ", ",
                 Number{time2}, " CYCLES ", Number{cycles});
}

ZELTO_API int32_t ZeltoPSOPulseDelayOnly(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                         double time1, double time2, double delay) {
  // Only the last keyword differs from the CYCLES form, and both take three doubles, so choosing
  // the wrong function still yields a well-formed line.
  return Command(handle, task, "PSOPULSE ", Axis{axis}, " TIME ", Number{time1}, ", ",
                 Number{time2}, " DELAY ", Number{delay});
}

ZELTO_API int32_t ZeltoPSOPulseCyclesAndDelay(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                              double time1, double time2, double cycles,
                                              double delay) {
  // CYCLES comes before DELAY: 10, 5, 3 and 20 on axis X give "PSOPULSE X TIME 10, 5 CYCLES 3
  // DELAY 20".
  return Command(handle, task, "PSOPULSE ", Axis{axis}, " TIME ", Number{time1}, ", ",
                 Number{time2}, " CYCLES ", Number{cycles}, " DELAY ", Number{delay});
}

// ---- Array memory: the text names, in the controller's language, where the
// values come from; a line break in it is refused.

ZELTO_API int32_t ZeltoPSOArray(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                const char* text, int32_t int1, int32_t int2) {
  // CodeText goes in without quotes, so the controller reads it as code; quotation marks inside it
  // are kept, and a null text is refused. This command starts with ARRAY and names the axis before
  // WRITE, unlike the PSO words above.
  return Command(handle, task, "ARRAY ", Axis{axis}, " WRITE ", CodeText{text}, " ", Integer{int1},
                 " ", Integer{int2});
}

}  // extern "C"
