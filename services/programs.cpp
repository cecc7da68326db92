// Programs and tasks: thin forwarding to the system library, with absolute
// paths, the fixed execute and queue constants, the state as text and the
// enumeration of added programs.
#include <algorithm>
#include <cstring>

#include "QelPlatform.h"
#include "core/convert.hpp"
#include "services/full_path.hpp"
#include "core/last_error.hpp"

using namespace zelto;

namespace {

// Execute modes of QelTaskProgramExecute.
constexpr int32_t kRunFromCurrentLine = -1;
constexpr int32_t kStepInto = 1;
constexpr int32_t kStepOver = 2;
// The controller holds added programs under these numbers only.
constexpr uint32_t kProgramNumbers = 100;

static_assert(sizeof(TaskState) == sizeof(uint32_t), "TaskState is written as a 32-bit word");
static_assert(sizeof(QelProgramInfo) == 944 && offsetof(QelProgramInfo, AssociatedTasks) == 0 &&
                  offsetof(QelProgramInfo, Name) == 420,
              "the system library's program record");

// Calls send(absolute path) and records its outcome. A null path, or one whose
// absolute form does not fit, fails with kInvalidArgument before anything is called.
template <class Send>
int32_t WithFullPath(const char* path, Send send) {
  char full[kMaxPath];
  if (!MakeFullPath(path, full)) return Fail(kInvalidArgument);
  return StoreLastError(send(static_cast<const char*>(full)));
}

// Counts the added programs and, when programs is given, copies up to *count
// of them in number order. See ZeltoProgramGetAddedPrograms for the outcome.
int32_t ListAddedPrograms(ZeltoHandle handle, AddedProgramInfo* programs, uint32_t* count) {
  if (handle == nullptr || count == nullptr) return Fail(kInvalidArgument);
  uint32_t found = 0;
  for (uint32_t number = 0; number < kProgramNumbers; ++number) {
    QelProgramInfo info;
    if (!StoreLastError(QelSysProgramGetInfoFromNumber(ToQel(handle), number, &info))) return 0;
    // The name field need not hold a terminator; nothing past it is read.
    const size_t length =
        static_cast<size_t>(std::find(info.Name, info.Name + sizeof info.Name, '\0') - info.Name);
    if (length == 0) continue;
    if (programs != nullptr && found < *count) {
      AddedProgramInfo& entry = programs[found];
      entry = AddedProgramInfo{};
      entry.AssociatedTasks = info.AssociatedTasks;
      std::memcpy(entry.Name, info.Name, std::min(length, sizeof entry.Name - 1));
    }
    ++found;
  }
  if (programs != nullptr && found < *count) return Fail(kInvalidArgument);
  *count = found;
  return 1;
}

}  // namespace

extern "C" {

ZELTO_API int32_t ZeltoProgramRun(ZeltoHandle handle, TaskIndex task, const char* path) {
  return WithFullPath(
      path, [&](const char* full) { return QelTaskProgramRunFile(ToQel(handle), task, full, 0); });
}

ZELTO_API int32_t ZeltoProgramBufferedRun(ZeltoHandle handle, TaskIndex task, const char* path) {
  return StoreLastError(QelTaskProgramRunFile(ToQel(handle), task, path, 1));
}

ZELTO_API int32_t ZeltoProgramLoad(ZeltoHandle handle, TaskIndex task, const char* path) {
  return WithFullPath(
      path, [&](const char* full) { return QelTaskProgramLoadFile(ToQel(handle), task, full); });
}

ZELTO_API int32_t ZeltoProgramAssociate(ZeltoHandle handle, TaskIndex task, uintptr_t program) {
  return StoreLastError(QelTaskProgramAssociate(ToQel(handle), task, program));
}

ZELTO_API int32_t ZeltoProgramAdd(ZeltoHandle handle, const char* path) {
  return WithFullPath(path,
                      [&](const char* full) { return QelProgramAddFile(ToQel(handle), full); });
}

ZELTO_API int32_t ZeltoProgramRemove(ZeltoHandle handle, uintptr_t program) {
  return StoreLastError(QelSysProgramFree(ToQel(handle), program));
}

ZELTO_API int32_t ZeltoProgramStart(ZeltoHandle handle, TaskIndex task) {
  return StoreLastError(QelTaskProgramExecute(ToQel(handle), task, kRunFromCurrentLine));
}

ZELTO_API int32_t ZeltoProgramStepInto(ZeltoHandle handle, TaskIndex task) {
  return StoreLastError(QelTaskProgramExecute(ToQel(handle), task, kStepInto));
}

ZELTO_API int32_t ZeltoProgramStepOver(ZeltoHandle handle, TaskIndex task) {
  return StoreLastError(QelTaskProgramExecute(ToQel(handle), task, kStepOver));
}

ZELTO_API int32_t ZeltoProgramStop(ZeltoHandle handle, TaskIndex task) {
  return StoreLastError(QelTaskProgramStop(ToQel(handle), task));
}

ZELTO_API int32_t ZeltoProgramStopAndWait(ZeltoHandle handle, TaskIndex task, uint32_t timeout) {
  return StoreLastError(QelTaskProgramStopWait(ToQel(handle), task, timeout));
}

ZELTO_API int32_t ZeltoProgramPause(ZeltoHandle handle, TaskIndex task) {
  return StoreLastError(QelTaskProgramPause(ToQel(handle), task));
}

ZELTO_API int32_t ZeltoProgramPauseAndWait(ZeltoHandle handle, TaskIndex task, uint32_t timeout) {
  return StoreLastError(QelTaskProgramPauseWait(ToQel(handle), task, timeout));
}

ZELTO_API int32_t ZeltoProgramRetrace(ZeltoHandle handle, TaskIndex task, int32_t on) {
  return StoreLastError(QelTaskSetRetraceMode(ToQel(handle), task, on));
}

ZELTO_API int32_t ZeltoProgramFeedhold(ZeltoHandle handle, TaskIndex task, int32_t on) {
  return StoreLastError(on == 1 ? QelMoveFeedhold(ToQel(handle), task)
                                : QelMoveRelease(ToQel(handle), task));
}

ZELTO_API int32_t ZeltoProgramSetLineNumber(ZeltoHandle handle, TaskIndex task, uint32_t line) {
  return StoreLastError(QelTaskProgramSetLineUser(ToQel(handle), task, line));
}

ZELTO_API int32_t ZeltoProgramInitializeQueue(ZeltoHandle handle, TaskIndex task) {
  constexpr uint32_t kQueueOn = 1;
  constexpr uint32_t kQueueSize = 30000;
  return StoreLastError(QelTaskProgramSetQueueMode(ToQel(handle), task, kQueueOn, kQueueSize));
}

ZELTO_API int32_t ZeltoProgramGetTaskState(ZeltoHandle handle, TaskIndex task, TaskState* state) {
  // The system library writes an integer; a null result goes on for it to refuse.
  uint32_t value = 0;
  const ErrorValue error =
      QelTaskGetTaskState(ToQel(handle), task, state != nullptr ? &value : nullptr);
  if (error == 0 && state != nullptr) StoreInEnum(state, value);
  return StoreLastError(error);
}

ZELTO_API int32_t ZeltoProgramGetTaskStateString(ZeltoHandle handle, TaskIndex task, char* buffer,
                                                 uint32_t size) {
  uint32_t state = 0;
  if (!StoreLastError(QelTaskGetTaskState(ToQel(handle), task, &state))) return 0;
  // The text is the controller's, not the library's own enumeration name.
  return StoreLastError(QelTaskGetTaskStateName(ToQel(handle), state, buffer, size));
}

ZELTO_API int32_t ZeltoProgramGetAddedProgramCount(ZeltoHandle handle, uint32_t* count) {
  return ListAddedPrograms(handle, nullptr, count);
}

ZELTO_API int32_t ZeltoProgramGetAddedPrograms(ZeltoHandle handle, AddedProgramInfo* programs,
                                               uint32_t count) {
  if (programs == nullptr) return Fail(kInvalidArgument);
  return ListAddedPrograms(handle, programs, &count);
}

}  // extern "C"
