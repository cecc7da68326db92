// Coordinated motion: straight lines, rapid positioning with per-axis speeds and
// circular arcs in the plane of two axes. The controller interpolates; each
// export sends one command line.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

// ---- Axis-value lists: each pair ends in a blank, so " F " after the list
// gives two blanks, and the rapid speed list follows after two blanks too.

ZELTO_API int32_t ZeltoMotionLinear(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                    const double* positions) {
  return Command(handle, task, "LINEAR ", AxisValueList{axes, positions});
}

ZELTO_API int32_t ZeltoMotionLinearVelocity(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                            const double* positions, double feedRate) {
  return Command(handle, task, "LINEAR ", AxisValueList{axes, positions}, " F ", Number{feedRate});
}

ZELTO_API int32_t ZeltoMotionRapid(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                   const double* positions, const double* speeds) {
  return Command(handle, task, "RAPID ", AxisValueList{axes, positions}, " ",
                 AxisSpeedList{axes, speeds});
}

// ---- Arcs. The two axes go to the compiler as given; nothing checks that they differ.

ZELTO_API int32_t ZeltoMotionCWAxisRadius(ZeltoHandle handle, TaskIndex task, AxisIndex axis1,
                                          double end1, AxisIndex axis2, double end2, double radius,
                                          double feedRate) {
  return Command(handle, task, "CW ", Axis{axis1}, " ", Number{end1}, " ", Axis{axis2}, " ",
                 Number{end2}, " R ", Number{radius}, " F ", Number{feedRate});
}

ZELTO_API int32_t ZeltoMotionCCWAxisRadius(ZeltoHandle handle, TaskIndex task, AxisIndex axis1,
                                           double end1, AxisIndex axis2, double end2, double radius,
                                           double feedRate) {
  return Command(handle, task, "CCW ", Axis{axis1}, " ", Number{end1}, " ", Axis{axis2}, " ",
                 Number{end2}, " R ", Number{radius}, " F ", Number{feedRate});
}

ZELTO_API int32_t ZeltoMotionCWAxisCenter(ZeltoHandle handle, TaskIndex task, AxisIndex axis1,
                                          double end1, AxisIndex axis2, double end2, double centerI,
                                          double centerJ, double feedRate) {
  return Command(handle, task, "CW ", Axis{axis1}, " ", Number{end1}, " ", Axis{axis2}, " ",
                 Number{end2}, " I ", Number{centerI}, " J ", Number{centerJ}, " F ",
                 Number{feedRate});
}

ZELTO_API int32_t ZeltoMotionCCWAxisCenter(ZeltoHandle handle, TaskIndex task, AxisIndex axis1,
                                           double end1, AxisIndex axis2, double end2,
                                           double centerI, double centerJ, double feedRate) {
  return Command(handle, task, "CCW ", Axis{axis1}, " ", Number{end1}, " ", Axis{axis2}, " ",
                 Number{end2}, " I ", Number{centerI}, " J ", Number{centerJ}, " F ",
                 Number{feedRate});
}

}  // extern "C"
