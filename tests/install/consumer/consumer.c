/* A program built against an installed Zelto: connects to the simulated
 * controller, has it evaluate a line, and names an error value through
 * ErrorTags. Prints what it saw; exits non-zero on the first surprise. */
#include <stdio.h>
#include <string.h>

#include "ErrorTags.h"
#include "ZeltoC.h"

int main(void) {
  LibraryVersion version;
  if (!ZeltoInformationGetLibraryVersion(&version)) return 1;
  ZeltoHandle handle;
  if (!ZeltoConnect(&handle)) {
    fprintf(stderr, "connect failed: %d\n", (int)ZeltoGetLastError());
    return 2;
  }
  double value = 0;
  if (!ZeltoCommandExecute(handle, 1, "$return = 6 * 7", &value) || value != 42) {
    fprintf(stderr, "command failed: %d, value %g\n", (int)ZeltoGetLastError(), value);
    return 3;
  }
  char identifier[ERRORTAGS_IDENTIFIER_SIZE];
  GetErrorIdentifier(ZELTO_ERROR_CODE(CommunicationLost), 0, identifier);
  if (strstr(identifier, "CommunicationLost") == NULL) {
    fprintf(stderr, "identifier: %s\n", identifier);
    return 4;
  }
  ZeltoDisconnect(handle);
  printf("version %d.%d.%d, 6 * 7 = %g, %s\n", (int)version.Major, (int)version.Minor,
         (int)version.Patch, value, identifier);
  return 0;
}
