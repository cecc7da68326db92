// The machine configuration: which parameter file, distance-logging file,
// compiler output directory and calibration files the controller software
// uses, and which programs it loads or runs by itself. Kept in one text file
// per user; QEL_MACHINE_CONFIGURATION names another (see simulator/README.md).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "simulator/utilities/common.hpp"

// Holds one user's machine configuration in memory and exposes it through a C interface of
// handles. Opening finds the path, reads and parses the file, and registers the new object in a
// set of live handles; the getters, setters and list calls then work on that object alone until a
// save writes it all back. Each call takes the utilities' lock through UTIL_ENTER, which also
// guards the set, and checks the handle against the set before touching the object. The parser and
// the setters enforce matching rules for names, modes and tasks, so that what is saved can be
// opened again.
struct QelMachineConfiguration {
  // Stored entries have a non-empty name that no other entry of the list has. The setting is kept
  // as given, with no range check.
  struct CalibrationEntry {
    std::string name;
    uint32_t setting = 0;
  };
  // Stored programs have a non-empty, unique name, a mode that IsMode accepts and a task below
  // kTasks.
  struct Program {
    std::string name;
    uint32_t mode = 0;
    uint32_t task = 0;
  };
  // Fixed when the configuration is opened, so a later change of the environment does not redirect
  // a save.
  std::string path;
  std::string parameterFile;
  std::string distanceLoggingFile;
  std::string compilerOutputDirectory;
  // The array's size sets both the valid indexes of the calibration calls and the keys
  // CalibrationFile0 to CalibrationFile3 in the file. An empty string means no file is set.
  std::array<std::string, 4> calibrationFiles;
  // The position in this list and in programs is the index callers use, and a save and reopen
  // keeps the order.
  std::vector<CalibrationEntry> gCalibrationFiles;
  std::vector<Program> programs;
};

namespace qelutil {
namespace {

// MachineConfiguration and its locations.
constexpr QelErrorValue kInvalidPointer =
    ZELTO_ERROR(MachineConfiguration, InvalidMachineConfigurationPointer);
// The file was read, but Parse refused it.
constexpr QelErrorValue kInvalidFile =
    ZELTO_ERROR(MachineConfiguration, InvalidMachineConfigurationFile);
constexpr QelErrorValue kErrorSaving =
    ZELTO_ERROR(MachineConfiguration, ErrorSavingMachineConfigurationFile);
// Covers both a user without any configuration folder and a file that exists but cannot be read.
constexpr QelErrorValue kErrorOpening =
    ZELTO_ERROR(MachineConfiguration, ErrorOpeningMachineConfigurationFile);
constexpr QelErrorValue kDuplicateEntry = ZELTO_ERROR(MachineConfiguration, DuplicateEntry);

// The longest name is therefore 259 bytes. EntryName takes an array of exactly this size by
// reference, so this constant and the FileName field of QelProgramAutomationEntry must change
// together.
constexpr size_t kNameCapacity = 260;  // a name and its terminator
// Valid tasks are 0 to 7.
constexpr uint32_t kTasks = 8;
// Written by Serialize and demanded by ParseMain; raising it makes files with the old number fail
// to open.
constexpr uint32_t kVersion = 1;
constexpr const char* kLocationVariable = "QEL_MACHINE_CONFIGURATION";

// The handles that are open now. The set holds plain pointers: opening inserts them, and closing
// erases and deletes them. Use it only with the utilities' lock held.
std::set<QelMachineConfiguration*>& LiveConfigurations() {
  static std::set<QelMachineConfiguration*> configurations;
  return configurations;
}

// Looks the handle up by its address without reading through it, so null or an already closed
// handle can be tested and gives null.
QelMachineConfiguration* Live(QelMachineConfigurationHandle handle) {
  return LiveConfigurations().count(handle) != 0 ? handle : nullptr;
}

// The file: QEL_MACHINE_CONFIGURATION, else MachineConfiguration.ini in the
// user's configuration folder. Empty when there is none.
std::string Location() {
  // A variable that is set but empty counts as unset, here and for the folders below.
  if (const char* path = std::getenv(kLocationVariable); path != nullptr && *path != '\0') {
    return path;
  }
  std::filesystem::path folder;
#ifdef _WIN32
  if (const char* appData = std::getenv("APPDATA"); appData != nullptr && *appData != '\0') {
    folder = appData;
  }
#else
  // XDG_CONFIG_HOME wins over HOME. With only HOME=/home/user, the result is
  // /home/user/.config/QelUtilities/MachineConfiguration.ini.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folder = std::filesystem::path(home) / ".config";
  }
#endif
  if (folder.empty()) return {};
  return (folder / "QelUtilities" / "MachineConfiguration.ini").string();
}

// An empty name passes, because an empty file name is how a setting is cleared. The two lists need
// a real name, so their callers test for empty themselves. Line breaks are refused because the
// file keeps each name on one line.
bool IsName(std::string_view name) { return name.size() < kNameCapacity && FitsOnALine(name); }

// A program automation mode the controller software knows.
bool IsMode(uint32_t mode) { return mode <= 3 || mode == 5; }

// The name of an entry passed by value: its 260 bytes must hold a terminator.
bool EntryName(const char (&bytes)[kNameCapacity], std::string& name) {
  // The search is bounded by the array, so a name that fills all 260 bytes is refused instead of
  // being read past its end.
  const void* terminator = std::memchr(bytes, 0, kNameCapacity);
  if (terminator == nullptr) return false;
  name.assign(bytes, static_cast<const char*>(terminator));
  // The length needs no test here: a terminator within 260 bytes already limits the name to 259.
  return FitsOnALine(name);
}

// Compares names byte for byte, so case counts. The entry at index except is skipped, which lets
// an entry be replaced under its own name; SIZE_MAX, or the list's size, skips nothing.
template <class Entry>
bool NameTaken(const std::vector<Entry>& entries, std::string_view name, size_t except) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i != except && entries[i].name == name) return true;
  }
  return false;
}

// ---- The file format ---------------------------------------------------------

std::string Quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

// Writes the exact form Parse accepts, so a change here needs the same change there. The main
// section comes first because Parse refuses other content before it, and the list sections are
// written even when empty. Names go out without escaping; the parser copes with inner quotes by
// searching for the last one.
std::string Serialize(const QelMachineConfiguration& configuration) {
  std::string out =
      "# Machine configuration of the controller software. [Section] lines, then\n"
      "# Name=value lines; names stand in double quotes.\n"
      "[MachineConfiguration]\nVersion=" +
      std::to_string(kVersion) + "\nParameterFile=" + Quoted(configuration.parameterFile) +
      "\nDistanceLoggingFile=" + Quoted(configuration.distanceLoggingFile) +
      "\nCompilerOutputDirectory=" + Quoted(configuration.compilerOutputDirectory) + "\n";
  for (size_t i = 0; i < configuration.calibrationFiles.size(); ++i) {
    out += "CalibrationFile" + std::to_string(i) + "=" + Quoted(configuration.calibrationFiles[i]) +
           "\n";
  }
  out += "[GCalibrationFiles]\n";
  for (const auto& entry : configuration.gCalibrationFiles) {
    // ParseEntry expects exactly one space before each key, and the keys in this order.
    out += "File=" + Quoted(entry.name) + " Setting=" + std::to_string(entry.setting) + "\n";
  }
  out += "[ProgramAutomation]\n";
  for (const auto& program : configuration.programs) {
    out += "Program=" + Quoted(program.name) + " Mode=" + std::to_string(program.mode) +
           " Task=" + std::to_string(program.task) + "\n";
  }
  return out;
}

// Splits '"name" Key1=n1 Key2=n2' into the name and the numbers of the keys.
template <size_t N>
bool ParseEntry(std::string_view value, const std::array<std::string_view, N>& keys,
                std::string& name, std::array<uint32_t, N>& numbers) {
  // The last quote closes the name, since only numbers follow it. In '"a"b.cal" Setting=3' the
  // name is a"b.cal and the rest is ' Setting=3'.
  const size_t close = value.rfind('"');
  std::string_view inner;
  if (close == value.npos || !Unquote(value.substr(0, close + 1), inner) || !IsName(inner)) {
    return false;
  }
  name = inner;
  std::string_view rest = value.substr(close + 1);
  for (size_t i = 0; i < N; ++i) {
    // Keys must come in the given order, each after a single space; a missing, renamed or swapped
    // key fails.
    const std::string prefix = " " + std::string(keys[i]) + "=";
    if (rest.substr(0, prefix.size()) != prefix) return false;
    rest.remove_prefix(prefix.size());
    // The last number has no space after it, so find gives npos and min turns that into the
    // remaining length. For ' Mode=2 Task=1' the first pass takes "2" and leaves ' Task=1', and
    // the second takes "1" and leaves nothing.
    const size_t end = std::min(rest.find(' '), rest.size());
    if (!ParseUnsigned(rest.substr(0, end), numbers[i])) return false;
    rest.remove_prefix(end);
  }
  // Text after the last number, even one space, makes the entry invalid. The outputs may be partly
  // filled by then, so callers must drop them on false.
  return rest.empty();
}

// A line of [GCalibrationFiles]: File="<name>" Setting=<n>.
bool ParseCalibration(std::string_view key, std::string_view value,
                      QelMachineConfiguration& configuration) {
  // Built aside and moved into the list only after every check, so a bad line adds nothing.
  QelMachineConfiguration::CalibrationEntry entry;
  std::array<uint32_t, 1> numbers{};
  // The same demands as UtilMachineConfGCalFileAdd: a name that is not empty and not yet in the
  // list.
  if (key != "File" || !ParseEntry<1>(value, {"Setting"}, entry.name, numbers) ||
      entry.name.empty() || NameTaken(configuration.gCalibrationFiles, entry.name, SIZE_MAX)) {
    return false;
  }
  entry.setting = numbers[0];
  configuration.gCalibrationFiles.push_back(std::move(entry));
  return true;
}

// A line of [ProgramAutomation]: Program="<name>" Mode=<m> Task=<t>.
bool ParseProgram(std::string_view key, std::string_view value,
                  QelMachineConfiguration& configuration) {
  QelMachineConfiguration::Program program;
  std::array<uint32_t, 2> numbers{};
  // The same limits as PutProgram, though a file gets no separate error for each: any breach ends
  // as kInvalidFile from UtilMachineConfOpen.
  if (key != "Program" || !ParseEntry<2>(value, {"Mode", "Task"}, program.name, numbers) ||
      program.name.empty() || !IsMode(numbers[0]) || numbers[1] >= kTasks ||
      NameTaken(configuration.programs, program.name, SIZE_MAX)) {
    return false;
  }
  program.mode = numbers[0];
  program.task = numbers[1];
  configuration.programs.push_back(std::move(program));
  return true;
}

// A line of [MachineConfiguration]: the version or one of the file names.
bool ParseMain(std::string_view key, std::string_view value, QelMachineConfiguration& configuration,
               bool& version) {
  if (key == "Version") {
    uint32_t number = 0;
    // Any other version fails the whole file instead of being read in part.
    if (!ParseUnsigned(value, number) || number != kVersion) return false;
    version = true;
    return true;
  }
  // Stays null for an unknown key, which then fails the line below. A value of "" is accepted and
  // leaves the name unset; a repeated key overwrites the earlier value.
  std::string* target = nullptr;
  if (key == "ParameterFile") target = &configuration.parameterFile;
  if (key == "DistanceLoggingFile") target = &configuration.distanceLoggingFile;
  if (key == "CompilerOutputDirectory") target = &configuration.compilerOutputDirectory;
  for (size_t i = 0; i < configuration.calibrationFiles.size(); ++i) {
    if (key == "CalibrationFile" + std::to_string(i)) target = &configuration.calibrationFiles[i];
  }
  std::string_view name;
  if (target == nullptr || !Unquote(value, name) || !IsName(name)) return false;
  *target = name;
  return true;
}

// Fills configuration line by line and stops at the first line it does not accept. On false the
// configuration may hold the lines read so far, so the caller must discard it.
bool Parse(std::string_view content, QelMachineConfiguration& configuration) {
  enum { kNone, kMain, kCalibration, kPrograms } section = kNone;
  std::set<std::string, std::less<>> seen;
  bool version = false;
  for (std::string_view line : Lines(content)) {
    // Only a # in the first column starts a comment, as leading spaces are not trimmed.
    if (line.empty() || line[0] == '#') continue;
    // The first line that is neither blank nor a comment must open the main section. Past this
    // test a section is set, so the last branch of the choice below means the main section.
    if (section == kNone && line != "[MachineConfiguration]") return false;
    if (line[0] == '[') {
      if (line == "[MachineConfiguration]") {
        section = kMain;
      } else if (line == "[GCalibrationFiles]") {
        section = kCalibration;
      } else if (line == "[ProgramAutomation]") {
        section = kPrograms;
      } else {
        return false;
      }
      // A section may appear only once; a second heading of the same name fails the file.
      if (!seen.insert(std::string(line)).second) return false;
      continue;
    }
    // Splits at the first equals sign, so a name may contain one: 'File="a=b.cal" Setting=1' has
    // the key File, and the rest stays whole as the value.
    const size_t equals = line.find('=');
    if (equals == line.npos) return false;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    const bool parsed = section == kCalibration ? ParseCalibration(key, value, configuration)
                        : section == kPrograms  ? ParseProgram(key, value, configuration)
                                                : ParseMain(key, value, configuration, version);
    if (!parsed) return false;
  }
  // A file without a Version line is refused, and so is an empty file, unlike a missing one, which
  // opens as an empty configuration.
  return version;
}

}  // namespace
}  // namespace qelutil

using namespace qelutil;

namespace {

// Shared by the setters of the three single names; field says which member to change. The change
// stays in memory until UtilMachineConfSave. An empty text clears the name, while null is an
// error.
QelErrorValue SetText(std::string QelMachineConfiguration::*field,
                      QelMachineConfigurationHandle handle, const char* text) {
  // Must come before any use of handle, as a closed handle points to a deleted object.
  if (Live(handle) == nullptr) return kInvalidPointer;
  if (text == nullptr || !IsName(text)) return kBadArgument;
  handle->*field = text;
  return 0;
}

// Shared by the getters of the three single names. The size counts the terminator, so 260 bytes
// hold any stored name. If the text does not fit, the buffer gets an empty string, not a shortened
// name.
QelErrorValue GetText(std::string QelMachineConfiguration::*field,
                      QelMachineConfigurationHandle handle, char* buffer, uint32_t size) {
  if (Live(handle) == nullptr) return kInvalidPointer;
  return CopyOut(handle->*field, buffer, size) ? 0 : kBadArgument;
}

// UTIL_ENTER records the text before the arguments are checked, and a string_view must not be
// built from null. The setters still see the null pointer and refuse it.
const char* TextOf(const char* text) { return text != nullptr ? text : ""; }

// Checks an entry passed by value and stores it at index (an append at the end).
QelErrorValue PutProgram(QelMachineConfigurationHandle handle, size_t index,
                         const QelProgramAutomationEntry& entry) {
  // The caller must have checked the handle and that index is at most the list's size. The checks
  // run in the order name, mode, task, duplicate, which decides the error when several are wrong,
  // and the list is unchanged unless all pass.
  QelMachineConfiguration::Program program{{}, entry.Mode, entry.Task};
  if (!EntryName(entry.FileName, program.name) || program.name.empty()) return kBadArgument;
  if (!IsMode(entry.Mode)) return kValueOutOfRange;
  if (entry.Task >= kTasks) return kInvalidTask;
  // For a replacement, index skips the entry being replaced. For an append it equals the list's
  // size, so every entry is compared.
  if (NameTaken(handle->programs, program.name, index)) return kDuplicateEntry;
  if (index == handle->programs.size()) {
    handle->programs.push_back(std::move(program));
  } else {
    handle->programs[index] = std::move(program);
  }
  return 0;
}

// The name for the journal, taken before PutProgram has checked the entry. Without a terminator it
// gives an empty text, as reading on would leave the array.
std::string EntryText(const QelProgramAutomationEntry& entry) {
  const void* terminator = std::memchr(entry.FileName, 0, sizeof entry.FileName);
  return terminator != nullptr ? std::string(entry.FileName) : std::string();
}

}  // namespace

extern "C" {

// Gives the caller a handle that must be released with UtilMachineConfClose. The handle is written
// only on success. Each open makes a separate object, so two handles on the same file do not see
// each other's changes.
QEL_UTIL_API QelErrorValue UtilMachineConfOpen(QelMachineConfigurationHandle* handle,
                                               uint32_t flags) try {
  UTIL_ENTER("UtilMachineConfOpen", {}, static_cast<const void*>(handle), flags);
  // Tested after UTIL_ENTER, so that a call with null is recorded too.
  if (handle == nullptr) return kBadArgument;
  auto configuration = std::make_unique<QelMachineConfiguration>();
  configuration->path = Location();
  if (configuration->path.empty()) return kErrorOpening;
  std::string content;
  switch (ReadTextFile(configuration->path, content)) {
    case ReadResult::kMissing:
      break;  // nothing configured yet; a save creates the file
    case ReadResult::kUnreadable:
      return kErrorOpening;
    case ReadResult::kRead:
      // Returning here destroys the partly filled configuration, which the unique_ptr still owns.
      if (!Parse(content, *configuration)) return kInvalidFile;
      break;
  }
  QelMachineConfiguration* opened = configuration.release();
  LiveConfigurations().insert(opened);
  *handle = opened;
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfSave(QelMachineConfigurationHandle handle) try {
  UTIL_ENTER("UtilMachineConfSave", {}, static_cast<const void*>(handle));
  if (Live(handle) == nullptr) return kInvalidPointer;
  const std::filesystem::path path(handle->path);
  std::error_code error;
  // The first save may find no folder yet. The error is not looked at here, because without the
  // folder WriteTextFile cannot create its temporary file and the call reports kErrorSaving.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  // Replaces the whole file, so comments added to it by hand are lost, and of two open handles the
  // last to save wins. The handle stays open whether or not the save succeeds.
  return WriteTextFile(handle->path, Serialize(*handle)) ? 0 : kErrorSaving;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfClose(QelMachineConfigurationHandle handle) try {
  UTIL_ENTER("UtilMachineConfClose", {}, static_cast<const void*>(handle));
  if (Live(handle) == nullptr) return kInvalidPointer;
  // Taken out of the set before the delete, so that Live refuses the handle from now on. Changes
  // that were not saved are dropped.
  LiveConfigurations().erase(handle);
  delete handle;
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfParamFileSet(QelMachineConfigurationHandle handle,
                                                       const char* name) try {
  UTIL_ENTER("UtilMachineConfParamFileSet", TextOf(name), static_cast<const void*>(handle),
             static_cast<const void*>(name));
  // Only the name is checked; whether such a file exists is not.
  return SetText(&QelMachineConfiguration::parameterFile, handle, name);
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfParamFileGet(QelMachineConfigurationHandle handle,
                                                       char* buffer, uint32_t size) try {
  UTIL_ENTER("UtilMachineConfParamFileGet", {}, static_cast<const void*>(handle),
             static_cast<const void*>(buffer), size);
  return GetText(&QelMachineConfiguration::parameterFile, handle, buffer, size);
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue
UtilMachineConfDistanceLoggingFileSet(QelMachineConfigurationHandle handle, const char* name) try {
  UTIL_ENTER("UtilMachineConfDistanceLoggingFileSet", TextOf(name),
             static_cast<const void*>(handle), static_cast<const void*>(name));
  return SetText(&QelMachineConfiguration::distanceLoggingFile, handle, name);
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfDistanceLoggingFileGet(
    QelMachineConfigurationHandle handle, char* buffer, uint32_t size) try {
  UTIL_ENTER("UtilMachineConfDistanceLoggingFileGet", {}, static_cast<const void*>(handle),
             static_cast<const void*>(buffer), size);
  // As in the other getters, null or a size of 0 is a bad argument, so the needed length cannot be
  // asked for that way.
  return GetText(&QelMachineConfiguration::distanceLoggingFile, handle, buffer, size);
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfCompilerOutputDirectorySet(
    QelMachineConfigurationHandle handle, const char* directory) try {
  UTIL_ENTER("UtilMachineConfCompilerOutputDirectorySet", TextOf(directory),
             static_cast<const void*>(handle), static_cast<const void*>(directory));
  // Held to the same 259-byte, one-line rule as the file names.
  return SetText(&QelMachineConfiguration::compilerOutputDirectory, handle, directory);
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfCompilerOutputDirectoryGet(
    QelMachineConfigurationHandle handle, char* buffer, uint32_t size) try {
  UTIL_ENTER("UtilMachineConfCompilerOutputDirectoryGet", {}, static_cast<const void*>(handle),
             static_cast<const void*>(buffer), size);
  return GetText(&QelMachineConfiguration::compilerOutputDirectory, handle, buffer, size);
}
QEL_SIM_GUARD

// Calibration files 0 to 3: the axis calibration, the 2D calibration, the
// galvo power correction and the galvo calibration file.
QEL_UTIL_API QelErrorValue UtilMachineConfCalFileSet(QelMachineConfigurationHandle handle,
                                                     uint32_t which, const char* name) try {
  UTIL_ENTER("UtilMachineConfCalFileSet", TextOf(name), static_cast<const void*>(handle), which,
             static_cast<const void*>(name));
  if (Live(handle) == nullptr) return kInvalidPointer;
  // The array's index operator does not check its range: 3 is the last valid value, and 4 is
  // refused here.
  if (which >= handle->calibrationFiles.size()) return kIndexOutOfRange;
  if (name == nullptr || !IsName(name)) return kBadArgument;
  handle->calibrationFiles[which] = name;
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfCalFileGet(QelMachineConfigurationHandle handle,
                                                     uint32_t which, char* buffer,
                                                     uint32_t size) try {
  UTIL_ENTER("UtilMachineConfCalFileGet", {}, static_cast<const void*>(handle), which,
             static_cast<const void*>(buffer), size);
  if (Live(handle) == nullptr) return kInvalidPointer;
  if (which >= handle->calibrationFiles.size()) return kIndexOutOfRange;
  // An unset calibration file is no error: it gives an empty string as long as the buffer has at
  // least one byte.
  return CopyOut(handle->calibrationFiles[which], buffer, size) ? 0 : kBadArgument;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfGCalFileGetCount(QelMachineConfigurationHandle handle,
                                                           uint32_t* count) try {
  UTIL_ENTER("UtilMachineConfGCalFileGetCount", {}, static_cast<const void*>(handle),
             static_cast<const void*>(count));
  if (Live(handle) == nullptr) return kInvalidPointer;
  if (count == nullptr) return kBadArgument;
  *count = static_cast<uint32_t>(handle->gCalibrationFiles.size());
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfGCalFileGet(QelMachineConfigurationHandle handle,
                                                      uint32_t index, char* name, uint32_t size,
                                                      uint32_t* setting) try {
  UTIL_ENTER("UtilMachineConfGCalFileGet", {}, static_cast<const void*>(handle), index,
             static_cast<const void*>(name), size, static_cast<const void*>(setting));
  if (Live(handle) == nullptr) return kInvalidPointer;
  if (index >= handle->gCalibrationFiles.size()) return kIndexOutOfRange;
  // Checked before the copy, so a call without a place for the setting leaves the name buffer
  // alone.
  if (setting == nullptr) return kBadArgument;
  const auto& entry = handle->gCalibrationFiles[index];
  // When the name does not fit, the setting is not written.
  if (!CopyOut(entry.name, name, size)) return kBadArgument;
  *setting = entry.setting;
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfGCalFileSet(QelMachineConfigurationHandle handle,
                                                      uint32_t index, const char* name,
                                                      uint32_t setting) try {
  UTIL_ENTER("UtilMachineConfGCalFileSet", TextOf(name), static_cast<const void*>(handle), index,
             static_cast<const void*>(name), setting);
  if (Live(handle) == nullptr) return kInvalidPointer;
  if (index >= handle->gCalibrationFiles.size()) return kIndexOutOfRange;
  // An empty name must be refused here because ParseCalibration refuses it too: once saved, it
  // would keep the file from opening.
  if (name == nullptr || *name == '\0' || !IsName(name)) return kBadArgument;
  // Passing index allows a change of the setting alone. With a.cal at 0 and b.cal at 1, index 1
  // may be set to b.cal again, but a.cal gives kDuplicateEntry.
  if (NameTaken(handle->gCalibrationFiles, name, index)) return kDuplicateEntry;
  handle->gCalibrationFiles[index] = {name, setting};
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfGCalFileAdd(QelMachineConfigurationHandle handle,
                                                      const char* name, uint32_t setting) try {
  UTIL_ENTER("UtilMachineConfGCalFileAdd", TextOf(name), static_cast<const void*>(handle),
             static_cast<const void*>(name), setting);
  if (Live(handle) == nullptr) return kInvalidPointer;
  if (name == nullptr || *name == '\0' || !IsName(name)) return kBadArgument;
  // SIZE_MAX matches no index, so the new name is compared with the whole list.
  if (NameTaken(handle->gCalibrationFiles, name, SIZE_MAX)) return kDuplicateEntry;
  // The new entry's index is the count from before the call.
  handle->gCalibrationFiles.push_back({name, setting});
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfGCalFileRemove(QelMachineConfigurationHandle handle,
                                                         uint32_t index) try {
  UTIL_ENTER("UtilMachineConfGCalFileRemove", {}, static_cast<const void*>(handle), index);
  if (Live(handle) == nullptr) return kInvalidPointer;
  if (index >= handle->gCalibrationFiles.size()) return kIndexOutOfRange;
  // Later entries move down by one: after removing index 1 of three, the old index 2 is index 1.
  // To remove several, go from the highest index to the lowest.
  handle->gCalibrationFiles.erase(handle->gCalibrationFiles.begin() + index);
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue
UtilMachineConfProgAutoGetNumPrograms(QelMachineConfigurationHandle handle, uint32_t* count) try {
  UTIL_ENTER("UtilMachineConfProgAutoGetNumPrograms", {}, static_cast<const void*>(handle),
             static_cast<const void*>(count));
  if (Live(handle) == nullptr) return kInvalidPointer;
  if (count == nullptr) return kBadArgument;
  *count = static_cast<uint32_t>(handle->programs.size());
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfProgAutoGetProgram(QelMachineConfigurationHandle handle,
                                                             uint32_t index,
                                                             QelProgramAutomationEntry* entry) try {
  UTIL_ENTER("UtilMachineConfProgAutoGetProgram", {}, static_cast<const void*>(handle), index,
             static_cast<const void*>(entry));
  if (Live(handle) == nullptr) return kInvalidPointer;
  if (index >= handle->programs.size()) return kIndexOutOfRange;
  if (entry == nullptr) return kBadArgument;
  const auto& program = handle->programs[index];
  *entry = QelProgramAutomationEntry{};
  // The entry was cleared just before, so the bytes of FileName after the name are zero and keep
  // nothing of the caller's old content.
  entry->Mode = program.mode;
  entry->Task = program.task;
  // The result needs no test: stored names have at most 259 bytes and so fit with their
  // terminator.
  CopyOut(program.name, entry->FileName, sizeof entry->FileName);
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfProgAutoSetProgram(QelMachineConfigurationHandle handle,
                                                             uint32_t index,
                                                             QelProgramAutomationEntry entry) try {
  // The entry comes by value, so there is no pointer to test; its name, mode and task are recorded
  // even if they are refused later.
  UTIL_ENTER("UtilMachineConfProgAutoSetProgram", EntryText(entry),
             static_cast<const void*>(handle), index, entry.Mode, entry.Task);
  if (Live(handle) == nullptr) return kInvalidPointer;
  // PutProgram would take an index equal to the list's size as an append, so this test is what
  // limits the call to existing entries.
  if (index >= handle->programs.size()) return kIndexOutOfRange;
  return PutProgram(handle, index, entry);
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue UtilMachineConfProgAutoAddProgram(QelMachineConfigurationHandle handle,
                                                             QelProgramAutomationEntry entry) try {
  UTIL_ENTER("UtilMachineConfProgAutoAddProgram", EntryText(entry),
             static_cast<const void*>(handle), entry.Mode, entry.Task);
  if (Live(handle) == nullptr) return kInvalidPointer;
  // Passing the current size as the index makes PutProgram append.
  return PutProgram(handle, handle->programs.size(), entry);
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue
UtilMachineConfProgAutoRemoveProgram(QelMachineConfigurationHandle handle, uint32_t index) try {
  UTIL_ENTER("UtilMachineConfProgAutoRemoveProgram", {}, static_cast<const void*>(handle), index);
  if (Live(handle) == nullptr) return kInvalidPointer;
  if (index >= handle->programs.size()) return kIndexOutOfRange;
  // Moves the later programs down by one index, as in the calibration list.
  handle->programs.erase(handle->programs.begin() + index);
  return 0;
}
QEL_SIM_GUARD

}  // extern "C"
