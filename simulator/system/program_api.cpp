// The system library's program, task and variable functions, each recorded in
// the journal and open to injected faults.
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>

#include "QelSim.h"
#include "simulator/system/controller.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/journal.hpp"
#include "simulator/include/sim_errors.hpp"
#include "simulator/system/sys_calls.hpp"

using namespace qelsim;
using calltext::List;

namespace {

// A null text becomes an empty string, so the text handed to the journal is never null. Callers
// with a text argument also pass the pointer itself as a const void*, which keeps a null argument
// distinct from an empty string.
const char* TextOf(const char* text) { return text != nullptr ? text : ""; }

// Compiles a file with the connection's compiler, which keeps its build
// messages, and puts it on the task.
QelErrorValue LoadFile(QelHandle handle, uint32_t task, const char* path, bool run) {
  // The path is checked before the compiler and std::string-like uses see it, and the task before
  // any compiling, so a bad call costs no build and leaves the connection's build messages alone.
  if (path == nullptr) return kBadArgument;
  if (task >= kTaskCount) return RaiseBadTask(task);
  // The file goes through two steps: this build reports errors and leaves its messages with the
  // connection, and the next line makes the image the task will hold. An error returns here,
  // before LoadProgram, so a file that does not build leaves the task as it was.
  if (QelErrorValue error = QelSimCompilerBuild(ConnectionCompiler(handle), path)) return error;
  // The image is const behind a shared pointer, so whoever holds it can share it but not change
  // it. The pointer is moved on, and this function keeps no reference of its own.
  auto program = std::make_shared<const ProgramImage>(CompileProgramFile(path));
  return Controller::Instance().Programs().LoadProgram(task, std::move(program), path, run);
}

// Display names of the task states.
constexpr const char* kStateNames[] = {"Unavailable",    "Inactive",         "Idle",
                                       "Program Ready",  "Program Running",  "Program Feedheld",
                                       "Program Paused", "Program Complete", "Error",
                                       "Queue"};

// A null buffer counts as an output the caller does not want and gives success. A text that does
// not fit leaves the buffer untouched instead of being cut short.
QelErrorValue CopyText(const std::string& text, char* buffer, uint32_t size) {
  if (buffer == nullptr) return 0;
  // The comparison is >= because the terminating null needs a place too: "Idle" has 4 characters,
  // so size 4 is refused and size 5 is enough. Size 0 refuses even an empty text.
  if (text.size() >= size) return kStringOverflow;
  // The added 1 copies the terminator along with the text.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

}  // namespace

extern "C" {

// ---- Programs and tasks ----------------------------------------------------

QEL_API QelErrorValue QelTaskProgramRunFile(QelHandle handle, uint32_t task, const char* path,
                                            uint32_t mode) try {
  QEL_CONNECTION_CALL("QelTaskProgramRunFile", TextOf(path), handle, task,
                      static_cast<const void*>(path), mode);
  if (mode > 1) return kBadArgument;
  return LoadFile(handle, task, path, true);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskProgramLoadFile(QelHandle handle, uint32_t task,
                                             const char* path) try {
  QEL_CONNECTION_CALL("QelTaskProgramLoadFile", TextOf(path), handle, task,
                      static_cast<const void*>(path));
  return LoadFile(handle, task, path, false);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskProgramAssociate(QelHandle handle, uint32_t task,
                                              uintptr_t program) try {
  QEL_CONNECTION_CALL("QelTaskProgramAssociate", "", handle, task, static_cast<uint64_t>(program));
  return Controller::Instance().Programs().Associate(task, program);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelProgramAddFile(QelHandle handle, const char* path) try {
  QEL_CONNECTION_CALL("QelProgramAddFile", TextOf(path), handle, static_cast<const void*>(path));
  if (path == nullptr) return kBadArgument;
  if (QelErrorValue error = QelSimCompilerBuild(ConnectionCompiler(handle), path)) return error;
  return Controller::Instance().Programs().AddProgram(
      std::make_shared<const ProgramImage>(CompileProgramFile(path)), path);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelSysProgramFree(QelHandle handle, uintptr_t program) try {
  QEL_CONNECTION_CALL("QelSysProgramFree", "", handle, static_cast<uint64_t>(program));
  return Controller::Instance().Programs().FreeProgram(program);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelSysProgramGetInfoFromNumber(QelHandle handle, uint32_t number,
                                                     QelProgramInfo* info) try {
  QEL_CONNECTION_CALL("QelSysProgramGetInfoFromNumber", "", handle, number,
                      static_cast<const void*>(info));
  if (info == nullptr) return kBadArgument;
  return Controller::Instance().Programs().ProgramInfo(number, *info);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskProgramExecute(QelHandle handle, uint32_t task, int32_t mode) try {
  QEL_CONNECTION_CALL("QelTaskProgramExecute", "", handle, task, mode);
  return Controller::Instance().Programs().ExecuteProgram(task, mode);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskProgramStop(QelHandle handle, uint32_t task) try {
  QEL_CONNECTION_CALL("QelTaskProgramStop", "", handle, task);
  return Controller::Instance().Programs().StopProgram(task);
}
QEL_SIM_GUARD

// Programs stop and pause at once here, so the waits never run out of time.
QEL_API QelErrorValue QelTaskProgramStopWait(QelHandle handle, uint32_t task,
                                             uint32_t timeout) try {
  QEL_CONNECTION_CALL("QelTaskProgramStopWait", "", handle, task, timeout);
  return Controller::Instance().Programs().StopProgram(task);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskProgramPause(QelHandle handle, uint32_t task) try {
  QEL_CONNECTION_CALL("QelTaskProgramPause", "", handle, task);
  return Controller::Instance().Programs().PauseProgram(task);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskProgramPauseWait(QelHandle handle, uint32_t task,
                                              uint32_t timeout) try {
  QEL_CONNECTION_CALL("QelTaskProgramPauseWait", "", handle, task, timeout);
  return Controller::Instance().Programs().PauseProgram(task);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskSetRetraceMode(QelHandle handle, uint32_t task, int32_t on) try {
  QEL_CONNECTION_CALL("QelTaskSetRetraceMode", "", handle, task, on);
  return Controller::Instance().Programs().SetRetrace(task, on);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelMoveFeedhold(QelHandle handle, uint32_t task) try {
  QEL_CONNECTION_CALL("QelMoveFeedhold", "", handle, task);
  return Controller::Instance().Programs().SetFeedhold(task, true);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelMoveRelease(QelHandle handle, uint32_t task) try {
  QEL_CONNECTION_CALL("QelMoveRelease", "", handle, task);
  return Controller::Instance().Programs().SetFeedhold(task, false);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskProgramSetLineUser(QelHandle handle, uint32_t task,
                                                uint32_t line) try {
  QEL_CONNECTION_CALL("QelTaskProgramSetLineUser", "", handle, task, line);
  return Controller::Instance().Programs().SetLine(task, line);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskProgramSetQueueMode(QelHandle handle, uint32_t task, uint32_t on,
                                                 uint32_t size) try {
  QEL_CONNECTION_CALL("QelTaskProgramSetQueueMode", "", handle, task, on, size);
  return Controller::Instance().Programs().SetQueueMode(task, on, size);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskGetTaskState(QelHandle handle, uint32_t task, uint32_t* state) try {
  QEL_CONNECTION_CALL("QelTaskGetTaskState", "", handle, task, static_cast<const void*>(state));
  if (state == nullptr) return kBadArgument;
  return Controller::Instance().Programs().GetTaskState(task, *state);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskGetTaskStateName(QelHandle handle, uint32_t state, char* buffer,
                                              uint32_t size) try {
  QEL_CONNECTION_CALL("QelTaskGetTaskStateName", "", handle, state,
                      static_cast<const void*>(buffer), size);
  if (buffer == nullptr || state >= std::size(kStateNames)) return kBadArgument;
  return CopyText(kStateNames[state], buffer, size);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelProgramGetStatusEx(QelHandle handle, QelCompilerHandle compiler,
                                            uint32_t task, uint32_t* state, uint32_t* line,
                                            uint32_t* lineCount, uint32_t* program,
                                            uint32_t* statusWord, uint32_t* queueSize,
                                            uint32_t* variableSlots, char* name, uint32_t nameSize,
                                            char* file, uint32_t fileSize, char* label,
                                            uint32_t labelSize, uint32_t options) try {
  QEL_CONNECTION_CALL("QelProgramGetStatusEx", "", handle, static_cast<const void*>(compiler), task,
                      static_cast<const void*>(state), static_cast<const void*>(line),
                      static_cast<const void*>(lineCount), static_cast<const void*>(program),
                      static_cast<const void*>(statusWord), static_cast<const void*>(queueSize),
                      static_cast<const void*>(variableSlots), static_cast<const void*>(name),
                      nameSize, static_cast<const void*>(file), fileSize,
                      static_cast<const void*>(label), labelSize, options);
  if (compiler != ConnectionCompiler(handle)) return kBadCompiler;
  Tasks::ProgramStatus status;
  if (QelErrorValue error = Controller::Instance().Programs().GetProgramStatus(task, status))
    return error;
  // Every text must fit before anything is written.
  if ((name != nullptr && status.name.size() >= nameSize) ||
      (file != nullptr && status.file.size() >= fileSize) || (label != nullptr && labelSize == 0)) {
    return kStringOverflow;
  }
  const uint32_t values[] = {status.state,        status.line,       status.lineCount,
                             status.program,      status.statusWord, status.queueSize,
                             status.variableSlots};
  uint32_t* outputs[] = {state, line, lineCount, program, statusWord, queueSize, variableSlots};
  for (size_t i = 0; i < std::size(outputs); ++i) {
    if (outputs[i] != nullptr) *outputs[i] = values[i];
  }
  CopyText(status.name, name, nameSize);
  CopyText(status.file, file, fileSize);
  CopyText("", label, labelSize);
  return 0;
}
QEL_SIM_GUARD

// ---- Variables -------------------------------------------------------------

QEL_API QelErrorValue QelVarGlobalGetDouble(QelHandle handle, uint32_t index, double* value) try {
  QEL_CONNECTION_CALL("QelVarGlobalGetDouble", "", handle, index, static_cast<const void*>(value));
  return Controller::Instance().GetGlobalNumbers(index, value, 1);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarGlobalGetDoubleArray(QelHandle handle, uint32_t first, double* values,
                                                 uint32_t count) try {
  QEL_CONNECTION_CALL("QelVarGlobalGetDoubleArray", "", handle, first,
                      static_cast<const void*>(values), count);
  return Controller::Instance().GetGlobalNumbers(first, values, count);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarGlobalGetString(QelHandle handle, uint32_t index, char* buffer,
                                            uint32_t size) try {
  QEL_CONNECTION_CALL("QelVarGlobalGetString", "", handle, index, static_cast<const void*>(buffer),
                      size);
  return Controller::Instance().GetString(Controller::kNoTask, index, buffer, size);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarGlobalSetDouble(QelHandle handle, uint32_t index, double value) try {
  QEL_CONNECTION_CALL("QelVarGlobalSetDouble", "", handle, index, value);
  return Controller::Instance().SetGlobalNumbers(index, &value, 1);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarGlobalSetDoubleArray(QelHandle handle, uint32_t first,
                                                 const double* values, uint32_t count) try {
  QEL_CONNECTION_CALL("QelVarGlobalSetDoubleArray", "", handle, first,
                      static_cast<const void*>(values), count);
  return Controller::Instance().SetGlobalNumbers(first, values, count);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarGlobalSetString(QelHandle handle, uint32_t index,
                                            const char* text) try {
  QEL_CONNECTION_CALL("QelVarGlobalSetString", TextOf(text), handle, index,
                      static_cast<const void*>(text));
  return Controller::Instance().SetString(Controller::kNoTask, index, text);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarTaskGetDouble(QelHandle handle, uint32_t task, uint32_t index,
                                          double* value) try {
  QEL_CONNECTION_CALL("QelVarTaskGetDouble", "", handle, task, index,
                      static_cast<const void*>(value));
  return Controller::Instance().GetTaskNumbers(task, index, value, 1);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarTaskGetDoubleArray(QelHandle handle, uint32_t task, uint32_t first,
                                               double* values, uint32_t count) try {
  QEL_CONNECTION_CALL("QelVarTaskGetDoubleArray", "", handle, task, first,
                      static_cast<const void*>(values), count);
  return Controller::Instance().GetTaskNumbers(task, first, values, count);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarTaskGetString(QelHandle handle, uint32_t task, uint32_t index,
                                          char* buffer, uint32_t size) try {
  QEL_CONNECTION_CALL("QelVarTaskGetString", "", handle, task, index,
                      static_cast<const void*>(buffer), size);
  if (task >= kTaskCount) return RaiseBadTask(task);
  return Controller::Instance().GetString(task, index, buffer, size);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarTaskSetDouble(QelHandle handle, uint32_t task, uint32_t index,
                                          double value) try {
  QEL_CONNECTION_CALL("QelVarTaskSetDouble", "", handle, task, index, value);
  return Controller::Instance().SetTaskNumbers(task, index, &value, 1);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarTaskSetDoubleArray(QelHandle handle, uint32_t task, uint32_t first,
                                               const double* values, uint32_t count) try {
  QEL_CONNECTION_CALL("QelVarTaskSetDoubleArray", "", handle, task, first,
                      static_cast<const void*>(values), count);
  return Controller::Instance().SetTaskNumbers(task, first, values, count);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelVarTaskSetString(QelHandle handle, uint32_t task, uint32_t index,
                                          const char* text) try {
  QEL_CONNECTION_CALL("QelVarTaskSetString", TextOf(text), handle, task, index,
                      static_cast<const void*>(text));
  if (task >= kTaskCount) return RaiseBadTask(task);
  return Controller::Instance().SetString(task, index, text);
}
QEL_SIM_GUARD

QEL_API QelErrorValue qelPtrDblGetValue(QelHandle handle, const QelVariablePointer* pointer,
                                        double* value) try {
  QEL_CONNECTION_CALL("qelPtrDblGetValue", "", handle, static_cast<const void*>(pointer),
                      static_cast<const void*>(value));
  if (pointer == nullptr || value == nullptr) return kBadArgument;
  return Controller::Instance().GetPointerNumber(*pointer, *value);
}
QEL_SIM_GUARD

QEL_API QelErrorValue qelPtrDblSetValue(QelHandle handle, const QelVariablePointer* pointer,
                                        double value) try {
  QEL_CONNECTION_CALL("qelPtrDblSetValue", "", handle, static_cast<const void*>(pointer), value);
  if (pointer == nullptr) return kBadArgument;
  return Controller::Instance().SetPointerNumber(*pointer, value);
}
QEL_SIM_GUARD

QEL_API QelErrorValue qelPtrStrGetValueBuffer(QelHandle handle, const QelVariablePointer* pointer,
                                              char* buffer, uint32_t size) try {
  QEL_CONNECTION_CALL("qelPtrStrGetValueBuffer", "", handle, static_cast<const void*>(pointer),
                      static_cast<const void*>(buffer), size);
  if (pointer == nullptr) return kBadArgument;
  return Controller::Instance().GetPointerString(*pointer, buffer, size);
}
QEL_SIM_GUARD

QEL_API QelErrorValue qelPtrStrSetValue(QelHandle handle, const QelVariablePointer* pointer,
                                        const char* text) try {
  QEL_CONNECTION_CALL("qelPtrStrSetValue", TextOf(text), handle, static_cast<const void*>(pointer),
                      static_cast<const void*>(text));
  if (pointer == nullptr) return kBadArgument;
  return Controller::Instance().SetPointerString(*pointer, text);
}
QEL_SIM_GUARD

// ---- Test controls ---------------------------------------------------------

QEL_API int32_t QelSimAddProgram(uint32_t number, const char* name) try {
  if (name == nullptr) return 0;
  return Controller::Instance().Programs().PlaceProgram(number, name) ? 1 : 0;
}
QEL_SIM_GUARD_RETURN(0)

}  // extern "C"

// Callers share this record's memory layout. A changed field, array length or packing stops the
// build here, before a caller could read fields at the wrong offsets.
static_assert(sizeof(QelProgramInfo) == 944);
static_assert(offsetof(QelProgramInfo, Name) == 420);
