// Variables: twelve direct calls by index, and four calls by name that let the
// compiler parse the name into a variable pointer, resolve a variable that
// only the task's program declares by compiling that program, and then read
// or write through the pointer.
#include <cstring>

#include "QelPlatform.h"
#include "services/bounded_text.hpp"
#include "core/convert.hpp"
#include "core/last_error.hpp"
#include "platform/variable_pointer.hpp"

using namespace zelto;

namespace {

// The compile option for finding a program's variables.
constexpr uint32_t kCompileForVariables = 96;
// A name with its terminator; a program file name with its terminator.
constexpr size_t kNameSize = 188;
constexpr size_t kFileNameSize = 261;

// A program variable's place: the task's current program is compiled so that
// the compiler knows its variables, and the element index is checked against
// the variable's size and moved by its first slot.
int32_t ResolveProgramVariable(ZeltoHandle handle, QelCompilerHandle compiler, TaskIndex task,
                               char (&name)[kNameSize], QelVariablePointer& pointer) {
  uint32_t scratch = 0;
  char file[kFileNameSize] = {};
  if (!StoreLastError(QelProgramGetStatusEx(ToQel(handle), compiler, task, &scratch, &scratch,
                                            &scratch, &scratch, &scratch, &scratch, &scratch,
                                            nullptr, 0, file, kFileNameSize, nullptr, 0, 0))) {
    return 0;
  }
  if (!StoreLastError(QelCompilerCompileFile(compiler, file, kCompileForVariables))) return 0;
  // The element index is in the pointer already; the compiler wants the bare name.
  if (char* bracket = std::strchr(name, '[')) *bracket = '\0';
  uint32_t base = 0;
  uint32_t count = 0;
  if (!StoreLastError(QelCompilerGetProgVarByName(compiler, name, &base, &count))) return 0;
  const uint32_t index = variable_pointer::ElementIndex(pointer);
  if (index >= count) return Fail(kInvalidArgument);
  variable_pointer::SetElementIndex(pointer, base + index);
  variable_pointer::MarkResolved(pointer);
  return 1;
}

// Parses name into pointer for the task; a number call (resolve) also finds a
// program variable's slot. 1 when the pointer is ready for the final call.
int32_t PointerByName(ZeltoHandle handle, TaskIndex task, const char* name, bool resolve,
                      QelVariablePointer& pointer) {
  if (name == nullptr) return Fail(kInvalidArgument);
  QelCompilerHandle compiler = nullptr;
  if (!StoreLastError(QelSysGetStoredCompilerHandle(ToQel(handle), &compiler))) return 0;
  pointer = QelVariablePointer{};
  if (!StoreLastError(QelCompilerParseVariableInfo(compiler, name, &pointer))) return 0;
  char buffer[kNameSize];
  if (!CopyBounded(buffer, kNameSize, name)) return 0;
  if (variable_pointer::KindOf(pointer) == variable_pointer::kUnrecognised) {
    // Retried once with a leading "$"; whatever that parse yields is used.
    buffer[0] = '$';
    if (!CopyBounded(buffer + 1, kNameSize - 1, name)) return 0;
    if (!StoreLastError(QelCompilerParseVariableInfo(compiler, buffer, &pointer))) return 0;
  }
  variable_pointer::SetTask(pointer, task);
  if (resolve && variable_pointer::KindOf(pointer) == variable_pointer::kProgramVariable) {
    return ResolveProgramVariable(handle, compiler, task, buffer, pointer);
  }
  return 1;
}

}  // namespace

extern "C" {

ZELTO_API int32_t ZeltoVariableGetGlobalDouble(ZeltoHandle handle, uint32_t index, double* value) {
  return StoreLastError(QelVarGlobalGetDouble(ToQel(handle), index, value));
}

ZELTO_API int32_t ZeltoVariableGetGlobalDoubles(ZeltoHandle handle, uint32_t first, double* values,
                                                uint32_t count) {
  return StoreLastError(QelVarGlobalGetDoubleArray(ToQel(handle), first, values, count));
}

ZELTO_API int32_t ZeltoVariableGetGlobalString(ZeltoHandle handle, uint32_t index, char* buffer,
                                               uint32_t size) {
  return StoreLastError(QelVarGlobalGetString(ToQel(handle), index, buffer, size));
}

ZELTO_API int32_t ZeltoVariableSetGlobalDouble(ZeltoHandle handle, uint32_t index, double value) {
  return StoreLastError(QelVarGlobalSetDouble(ToQel(handle), index, value));
}

ZELTO_API int32_t ZeltoVariableSetGlobalDoubles(ZeltoHandle handle, uint32_t first,
                                                const double* values, uint32_t count) {
  return StoreLastError(QelVarGlobalSetDoubleArray(ToQel(handle), first, values, count));
}

ZELTO_API int32_t ZeltoVariableSetGlobalString(ZeltoHandle handle, uint32_t index,
                                               const char* text) {
  return StoreLastError(QelVarGlobalSetString(ToQel(handle), index, text));
}

ZELTO_API int32_t ZeltoVariableGetTaskDouble(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             double* value) {
  return StoreLastError(QelVarTaskGetDouble(ToQel(handle), task, index, value));
}

ZELTO_API int32_t ZeltoVariableGetTaskDoubles(ZeltoHandle handle, TaskIndex task, uint32_t first,
                                              double* values, uint32_t count) {
  return StoreLastError(QelVarTaskGetDoubleArray(ToQel(handle), task, first, values, count));
}

ZELTO_API int32_t ZeltoVariableGetTaskString(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             char* buffer, uint32_t size) {
  return StoreLastError(QelVarTaskGetString(ToQel(handle), task, index, buffer, size));
}

ZELTO_API int32_t ZeltoVariableSetTaskDouble(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             double value) {
  return StoreLastError(QelVarTaskSetDouble(ToQel(handle), task, index, value));
}

ZELTO_API int32_t ZeltoVariableSetTaskDoubles(ZeltoHandle handle, TaskIndex task, uint32_t first,
                                              const double* values, uint32_t count) {
  return StoreLastError(QelVarTaskSetDoubleArray(ToQel(handle), task, first, values, count));
}

ZELTO_API int32_t ZeltoVariableSetTaskString(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             const char* text) {
  return StoreLastError(QelVarTaskSetString(ToQel(handle), task, index, text));
}

ZELTO_API int32_t ZeltoVariableGetValueByName(ZeltoHandle handle, TaskIndex task, const char* name,
                                              double* value) {
  if (value == nullptr) return Fail(kInvalidArgument);
  QelVariablePointer pointer;
  if (!PointerByName(handle, task, name, true, pointer)) return 0;
  return StoreLastError(qelPtrDblGetValue(ToQel(handle), &pointer, value));
}

ZELTO_API int32_t ZeltoVariableSetValueByName(ZeltoHandle handle, TaskIndex task, const char* name,
                                              double value) {
  QelVariablePointer pointer;
  if (!PointerByName(handle, task, name, true, pointer)) return 0;
  return StoreLastError(qelPtrDblSetValue(ToQel(handle), &pointer, value));
}

ZELTO_API int32_t ZeltoVariableGetValueStringByName(ZeltoHandle handle, TaskIndex task,
                                                    const char* name, char* buffer, uint32_t size) {
  QelVariablePointer pointer;
  if (!PointerByName(handle, task, name, false, pointer)) return 0;
  return StoreLastError(qelPtrStrGetValueBuffer(ToQel(handle), &pointer, buffer, size));
}

ZELTO_API int32_t ZeltoVariableSetValueStringByName(ZeltoHandle handle, TaskIndex task,
                                                    const char* name, const char* text) {
  QelVariablePointer pointer;
  if (!PointerByName(handle, task, name, false, pointer)) return 0;
  return StoreLastError(qelPtrStrSetValue(ToQel(handle), &pointer, text));
}

}  // extern "C"
