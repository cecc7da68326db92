/* Connects to the controller, enables two axes, moves them, reads a position
 * back, and prints the command lines the controller received. Any failure is
 * shown as text. Runs against the simulated controller. */
#include <stdio.h>
#include <string.h>

#include "QelSim.h"
#include "ZeltoC.h"

static int Check(int32_t ok, const char* what) {
  if (!ok) {
    char text[512];
    ZeltoGetLastErrorString(text, sizeof text);
    printf("%s failed: %s\n", what, text);
  }
  return ok;
}

int main(void) {
  ZeltoHandle handle = NULL;
  const TaskIndex task = 1;
  double position = 0.0;
  int32_t timedOut = 0;
  if (!Check(ZeltoConnect(&handle), "Connect")) return 1;

  /* Moving an axis that is not enabled is refused by the controller. */
  Check(ZeltoMotionMoveAbs(handle, task, 2, 5.0, 10.0), "Move of a disabled axis");

  const AxisMask xy = 0x3; /* axes 0 and 1 */
  int ok =
      Check(ZeltoMotionEnable(handle, task, xy), "Enable") &&
      Check(ZeltoMotionMoveAbs(handle, task, 0, 12.5, 100.0), "Move X") &&
      Check(ZeltoMotionMoveInc(handle, task, 1, -2.5e-3, 50.0), "Move Y") &&
      Check(ZeltoMotionWaitForMotionDone(handle, xy, WaitOption_MoveDone, 1000, &timedOut),
            "Wait") &&
      Check(ZeltoCommandExecute(handle, task, "$return = POSITION(X)", &position), "Read position");
  if (ok) printf("X is at %g%s\n", position, timedOut ? " (wait timed out)" : "");

  printf("The controller received:\n");
  for (uint32_t i = 0; i < QelSimJournalCount(); ++i) {
    char entry[256];
    char text[4096];
    if (QelSimJournalEntry(i, entry, sizeof entry) &&
        strncmp(entry, "QelTaskProgramSendCommand(", 26) == 0 &&
        QelSimJournalText(i, text, sizeof text)) {
      printf("  %s\n", text);
    }
  }
  Check(ZeltoDisconnect(handle), "Disconnect");
  return ok ? 0 : 1;
}
