/* Loaded before the console (LD_PRELOAD): renames axis 0 of the simulated
 * controller to "Gantry" before the console connects, so that the console's
 * test sees the controller's own name where X was. */
#include "QelSim.h"

__attribute__((constructor)) static void RenameAxisZero(void) { QelSimSetAxisName(0, "Gantry"); }
