// Immediate commands: a command line as the caller wrote it, and the acknowledge.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

ZELTO_API int32_t ZeltoCommandExecute(ZeltoHandle handle, TaskIndex task, const char* command,
                                      double* result) {
  if (command == nullptr) return Fail(kInvalidArgument);
  return ExecuteCommand(handle, task, command, result);
}

ZELTO_API int32_t ZeltoAcknowledgeAll(ZeltoHandle handle, TaskIndex task) {
  return Command(handle, task, "ACKNOWLEDGEALL");
}

}  // extern "C"
