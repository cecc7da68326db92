/* The public headers as a user's program sees them: compiled by the header tests
 * as C99, C11 and C++ with every warning an error. ZeltoErrors.h comes first to
 * show that it needs nothing before it. */
#include "ZeltoErrors.h"
#include "ZeltoC.h"
#include "ErrorTags.h"
/* The simulated controller's named numbers, which programs built against it use. */
#include "QelSimMachine.h"

/* Compares with named error values the way a program does. */
int ZeltoHeaderCheckIsRefusal(ErrorValue value);
int ZeltoHeaderCheckIsRefusal(ErrorValue value) {
  return value == ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument) ||
         value == ZELTO_ERROR_CODE(TaskMismatch) ||
         (uint32_t)value == (uint32_t)ZeltoErrorCode_CallbackArgumentError;
}
