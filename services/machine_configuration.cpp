// The machine configuration: which files and programs the controller software
// uses, kept by the utilities library. The library checks handles, bounds the
// file names of list entries and converts the program automation entry
// between its own layout and the utilities' one.
#include <cstddef>
#include <cstring>

#include "QelPlatform.h"
#include "core/last_error.hpp"

// Lets callers open a configuration, read or change its entries through the handle, save it and
// close it. Calls that only forward go through WithHandle, which does the null check and stores
// the outcome. The calls that get, set or add a list entry test the handle themselves, because
// they have a file name to check and copy through CopyName around the utilities call. Failures
// return 0 with the reason in the thread's last error.
static_assert(sizeof(QelProgramAutomationEntry) == 268);
// Two four-byte settings and a 260-byte name make up the 268 bytes. The utilities read and fill
// this record directly, so a header with another layout has to stop the build.
static_assert(offsetof(QelProgramAutomationEntry, Mode) == 0);
static_assert(offsetof(QelProgramAutomationEntry, Task) == 4);
static_assert(offsetof(QelProgramAutomationEntry, FileName) == 8);

namespace zelto {
namespace {

// Counts the terminator, so the longest name has 259 characters. CopyName takes arrays of exactly
// this size, and a name field of another length does not compile.
constexpr size_t kNameCapacity = 260;

// Changes only the pointer's type. Null passes through as null, which is why callers test the
// handle first.
QelMachineConfigurationHandle ToQel(MachineConfigurationHandle handle) noexcept {
  return reinterpret_cast<QelMachineConfigurationHandle>(handle);
}

// Copies a file name that must end within the 260 bytes of source, with its
// terminator, into destination. Without one, destination is left empty and
// the copy fails with kInvalidArgument; nothing past the 260 bytes is read.
bool CopyName(char (&destination)[kNameCapacity], const char (&source)[kNameCapacity]) noexcept {
  const void* terminator = std::memchr(source, 0, kNameCapacity);
  if (terminator == nullptr) {
    destination[0] = '\0';
    Fail(kInvalidArgument);
    return false;
  }
  std::memcpy(destination, source,
              static_cast<size_t>(static_cast<const char*>(terminator) - source) + 1);
  return true;
}

// The utilities' layout of an entry; false (kInvalidArgument) when its name has no terminator.
bool ToUtilities(const ProgramAutomationEntry& entry, QelProgramAutomationEntry& program) {
  // The name goes first, so an entry that is refused has no settings converted; the last error is
  // already set when this returns false.
  if (!CopyName(program.FileName, entry.FileName)) return false;
  // The settings cross over: SettingA 2 and SettingB 1 become Task 2 and Mode 1.
  // ZeltoConfigurationProgramAutomationGet crosses them back, so the two must change together, or
  // reading an entry and writing it again would swap its settings.
  program.Mode = entry.SettingB;
  program.Task = entry.SettingA;
  return true;
}

// A null configuration handle fails with kInvalidArgument before anything else.
template <class Call>
int32_t WithHandle(MachineConfigurationHandle handle, Call call) noexcept {
  if (handle == nullptr) return Fail(kInvalidArgument);
  // The call receives a converted handle that is not null and must return an error value. It runs
  // before this function returns, which is what lets the lambdas below capture their parameters by
  // reference.
  return StoreLastError(call(ToQel(handle)));
}

}  // namespace
}  // namespace zelto

using namespace zelto;

extern "C" {

ZELTO_API int32_t ZeltoConfigurationOpen(MachineConfigurationHandle* handle) {
  if (handle == nullptr) return Fail(kInvalidArgument);
  // Opened into a local, so that *handle is written only on success. After a failure it still
  // holds its former value, and the caller has to go by the result.
  QelMachineConfigurationHandle opened = nullptr;
  const ErrorValue outcome = UtilMachineConfOpen(&opened, 0);
  if (ErrorCode(outcome) == 0) *handle = reinterpret_cast<MachineConfigurationHandle>(opened);
  return StoreLastError(outcome);
}

ZELTO_API int32_t ZeltoConfigurationSave(MachineConfigurationHandle handle) {
  return WithHandle(handle, [](auto h) { return UtilMachineConfSave(h); });
}

ZELTO_API int32_t ZeltoConfigurationClose(MachineConfigurationHandle handle) {
  if (handle == nullptr) return Fail(kInvalidArgument);
  // Closing cannot fail for the caller: the utilities' outcome is not kept.
  UtilMachineConfClose(ToQel(handle));
  // Success leaves the last error untouched here, so a later look at it may show the outcome of an
  // earlier call.
  return 1;
}

ZELTO_API int32_t ZeltoConfigurationParameterFileSet(MachineConfigurationHandle handle,
                                                     const char* fileName) {
  return WithHandle(handle, [&](auto h) { return UtilMachineConfParamFileSet(h, fileName); });
}

ZELTO_API int32_t ZeltoConfigurationParameterFileGet(MachineConfigurationHandle handle,
                                                     char* buffer, uint32_t size) {
  // The utilities fill the caller's buffer directly, with size as its capacity. Unlike the names
  // of list entries, this text does not pass through CopyName.
  return WithHandle(handle, [&](auto h) { return UtilMachineConfParamFileGet(h, buffer, size); });
}

ZELTO_API int32_t ZeltoConfigurationDistanceLoggingFileSet(MachineConfigurationHandle handle,
                                                           const char* fileName) {
  return WithHandle(handle,
                    [&](auto h) { return UtilMachineConfDistanceLoggingFileSet(h, fileName); });
}

ZELTO_API int32_t ZeltoConfigurationDistanceLoggingFileGet(MachineConfigurationHandle handle,
                                                           char* buffer, uint32_t size) {
  return WithHandle(handle,
                    [&](auto h) { return UtilMachineConfDistanceLoggingFileGet(h, buffer, size); });
}

ZELTO_API int32_t ZeltoConfigurationCompilerOutputDirectorySet(MachineConfigurationHandle handle,
                                                               const char* directory) {
  return WithHandle(
      handle, [&](auto h) { return UtilMachineConfCompilerOutputDirectorySet(h, directory); });
}

ZELTO_API int32_t ZeltoConfigurationCompilerOutputDirectoryGet(MachineConfigurationHandle handle,
                                                               char* buffer, uint32_t size) {
  return WithHandle(
      handle, [&](auto h) { return UtilMachineConfCompilerOutputDirectoryGet(h, buffer, size); });
}

ZELTO_API int32_t ZeltoConfigurationCalibrationFileSet(MachineConfigurationHandle handle,
                                                       uint32_t which, const char* fileName) {
  // Here which picks the calibration file; it goes on without a range check, so the utilities'
  // outcome decides about an unknown value.
  return WithHandle(handle, [&](auto h) { return UtilMachineConfCalFileSet(h, which, fileName); });
}

ZELTO_API int32_t ZeltoConfigurationCalibrationFileGet(MachineConfigurationHandle handle,
                                                       uint32_t which, char* buffer,
                                                       uint32_t size) {
  return WithHandle(handle,
                    [&](auto h) { return UtilMachineConfCalFileGet(h, which, buffer, size); });
}

ZELTO_API int32_t ZeltoConfigurationCalibrationGCalGetCount(MachineConfigurationHandle handle,
                                                            uint32_t* count) {
  return WithHandle(handle, [&](auto h) { return UtilMachineConfGCalFileGetCount(h, count); });
}

ZELTO_API int32_t ZeltoConfigurationCalibrationGCalGet(MachineConfigurationHandle handle,
                                                       uint32_t index,
                                                       CalibrationFileEntry* entry) {
  // The entry is tested here as well because this function writes through it itself instead of
  // handing it to the utilities.
  if (handle == nullptr || entry == nullptr) return Fail(kInvalidArgument);
  // Read into a local first, so that a failed call leaves *entry as it was. The zero fill gives
  // CopyName a terminator even if nothing is written.
  char name[kNameCapacity] = {};
  uint32_t setting = 0;
  if (!StoreLastError(
          UtilMachineConfGCalFileGet(ToQel(handle), index, name, kNameCapacity, &setting))) {
    return 0;
  }
  // A name without a terminator turns the successful read into a failure: the entry's name is
  // emptied, kInvalidArgument replaces the stored success and Setting keeps its old value.
  if (!CopyName(entry->FileName, name)) return 0;
  entry->Setting = setting;
  return 1;
}

ZELTO_API int32_t ZeltoConfigurationCalibrationGCalSet(MachineConfigurationHandle handle,
                                                       uint32_t index, CalibrationFileEntry entry) {
  if (handle == nullptr) return Fail(kInvalidArgument);
  char name[kNameCapacity];
  // A name that fills all 260 bytes is refused before the utilities are called, so the list stays
  // unchanged.
  if (!CopyName(name, entry.FileName)) return 0;
  return StoreLastError(UtilMachineConfGCalFileSet(ToQel(handle), index, name, entry.Setting));
}

ZELTO_API int32_t ZeltoConfigurationCalibrationGCalAdd(MachineConfigurationHandle handle,
                                                       CalibrationFileEntry entry) {
  if (handle == nullptr) return Fail(kInvalidArgument);
  char name[kNameCapacity];
  if (!CopyName(name, entry.FileName)) return 0;
  // The new entry's index is not reported back; the caller gets only success or failure.
  return StoreLastError(UtilMachineConfGCalFileAdd(ToQel(handle), name, entry.Setting));
}

ZELTO_API int32_t ZeltoConfigurationCalibrationGCalRemove(MachineConfigurationHandle handle,
                                                          uint32_t index) {
  return WithHandle(handle, [&](auto h) { return UtilMachineConfGCalFileRemove(h, index); });
}

ZELTO_API int32_t ZeltoConfigurationProgramAutomationGetCount(MachineConfigurationHandle handle,
                                                              uint32_t* count) {
  return WithHandle(handle,
                    [&](auto h) { return UtilMachineConfProgAutoGetNumPrograms(h, count); });
}

ZELTO_API int32_t ZeltoConfigurationProgramAutomationGet(MachineConfigurationHandle handle,
                                                         uint32_t index,
                                                         ProgramAutomationEntry* entry) {
  if (handle == nullptr || entry == nullptr) return Fail(kInvalidArgument);
  QelProgramAutomationEntry program{};
  if (!StoreLastError(UtilMachineConfProgAutoGetProgram(ToQel(handle), index, &program))) {
    return 0;
  }
  // Copied before the settings, so a name without a terminator leaves both settings of *entry as
  // they were.
  if (!CopyName(entry->FileName, program.FileName)) return 0;
  // The utilities keep the settings the other way round.
  entry->SettingA = program.Task;
  entry->SettingB = program.Mode;
  return 1;
}

ZELTO_API int32_t ZeltoConfigurationProgramAutomationSet(MachineConfigurationHandle handle,
                                                         uint32_t index,
                                                         ProgramAutomationEntry entry) {
  if (handle == nullptr) return Fail(kInvalidArgument);
  // Zeroed because CopyName stops at the terminator: the rest of the name field then reaches the
  // utilities as zeros instead of leftover stack bytes.
  QelProgramAutomationEntry program{};
  if (!ToUtilities(entry, program)) return 0;
  return StoreLastError(UtilMachineConfProgAutoSetProgram(ToQel(handle), index, program));
}

ZELTO_API int32_t ZeltoConfigurationProgramAutomationAdd(MachineConfigurationHandle handle,
                                                         ProgramAutomationEntry entry) {
  if (handle == nullptr) return Fail(kInvalidArgument);
  QelProgramAutomationEntry program{};
  // ToUtilities has stored kInvalidArgument by the time it returns false, so a plain 0 completes
  // the failure.
  if (!ToUtilities(entry, program)) return 0;
  return StoreLastError(UtilMachineConfProgAutoAddProgram(ToQel(handle), program));
}

ZELTO_API int32_t ZeltoConfigurationProgramAutomationRemove(MachineConfigurationHandle handle,
                                                            uint32_t index) {
  return WithHandle(handle, [&](auto h) { return UtilMachineConfProgAutoRemoveProgram(h, index); });
}

}  // extern "C"
