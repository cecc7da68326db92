/* The first session: connect, enable X, move it, wait, read where it is, and
 * see an error: Y is not enabled, so its move is refused. */
#include <stdio.h>

#include "QelSimMachine.h"
#include "ZeltoC.h"

int main(void) {
  ZeltoHandle h = NULL;
  int32_t timedOut = 0;
  double x = 0.0;
  char text[512];
  if (!ZeltoConnect(&h)) return 1;
  ZeltoMotionEnable(h, 1, 0x1);            /* task 1, the axes of mask 0x1: X */
  ZeltoMotionMoveAbs(h, 1, 0, 10.0, 20.0); /* axis 0 (X) to 10 at 20 units/s */
  ZeltoMotionWaitForMotionDone(h, 0x1, WaitOption_MoveDone, 5000, &timedOut);
  ZeltoStatusGetItem(h, 0, QelSimItem_PositionFeedback, 0, &x);
  printf("X is at %g\n", x);
  if (!ZeltoMotionMoveAbs(h, 1, 1, 10.0, 20.0)) { /* Y is not enabled */
    ZeltoGetLastErrorString(text, sizeof text);
    printf("error %u: %s\n", (unsigned)(ZeltoGetLastError() & 0xFFFFFFFF), text);
  }
  return ZeltoDisconnect(h) ? 0 : 1;
}
