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
  Check(ZeltoCommandExecute(handle, task, "MOVEABS Z 5 10", NULL), "Move of a disabled axis");

  int ok = Check(ZeltoCommandExecute(handle, task, "ENABLE X Y", NULL), "Enable") &&
           Check(ZeltoCommandExecute(handle, task, "MOVEABS X 12.5 100", NULL), "Move X") &&
           Check(ZeltoCommandExecute(handle, task, "MOVEINC Y -2.5E-3 50", NULL), "Move Y") &&
           Check(ZeltoMotionWaitForMotionDone(handle, 0x3, WaitOption_MoveDone, 1000, &timedOut),
                 "Wait") &&
           Check(ZeltoCommandExecute(handle, task, "$return = POSITION(X)", &position),
                 "Read position");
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
