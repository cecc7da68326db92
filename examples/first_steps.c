/* First steps with the library: connects to the controller, enables axis X,
 * moves it to 10 units, waits until the move is done, reads X's position
 * feedback and prints it, then disconnects. A call that fails prints the
 * calling thread's last error as text. Runs against the simulated controller,
 * whose status item numbers QelSimMachine.h names. */
#include <stdio.h>

#include "QelSimMachine.h"
#include "ZeltoC.h"

/* Prints what failed with the text of the calling thread's last error. */
static void PrintLastError(const char* what) {
  char text[512];
  ZeltoGetLastErrorString(text, sizeof text);
  printf("%s failed: %s\n", what, text);
}

int main(void) {
  ZeltoHandle handle = NULL;
  const TaskIndex task = 1;   /* the task the command lines run on */
  const AxisIndex x = 0;      /* axis 0 is X */
  const AxisMask xOnly = 0x1; /* the same axis as a mask: bit 0 */
  int32_t timedOut = 0;
  double position = 0.0;
  int ok = 0;

  if (!ZeltoConnect(&handle)) {
    PrintLastError("Connect");
    return 1;
  }
  if (!ZeltoMotionEnable(handle, task, xOnly)) {
    PrintLastError("Enable");
  } else if (!ZeltoMotionMoveAbs(handle, task, x, 10.0, 20.0)) {
    PrintLastError("Move");
  } else if (!ZeltoMotionWaitForMotionDone(handle, xOnly, WaitOption_MoveDone, 10000, &timedOut)) {
    PrintLastError("Wait");
  } else if (timedOut) {
    printf("X was still moving after 10 s\n");
  } else if (!ZeltoStatusGetItem(handle, x, QelSimItem_PositionFeedback, 0, &position)) {
    PrintLastError("Read position");
  } else {
    printf("X is at %g\n", position);
    ok = 1;
  }
  if (!ZeltoDisconnect(handle)) {
    PrintLastError("Disconnect");
    ok = 0;
  }
  return ok ? 0 : 1;
}
