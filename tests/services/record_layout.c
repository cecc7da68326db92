/* The public records as a C99 compiler lays them out: the header's own layout
 * checks fail this file's compilation when a C caller would see another
 * layout. The function reports the sizes to the C++ side. */
#include "ZeltoC.h"

unsigned long ServicesRecordSizeInC(int which) {
  return which == 0 ? (unsigned long)sizeof(AddedProgramInfo)
                    : (unsigned long)sizeof(BuildResultEntry);
}
