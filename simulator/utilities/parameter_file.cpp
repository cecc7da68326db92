// Parameter files: every parameter of the controller, its tasks and its axes,
// free-form data by key, and the mask of the axes the file describes, kept in
// a text file of sections and Name=value lines (see simulator/README.md).
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "simulator/utilities/common.hpp"
#include "simulator/include/sim_parameters.hpp"

// Holds a set of parameter values in memory behind an opaque handle and moves it to and from text.
// A new object starts with the defaults from kParameters; opening a file runs Parser over its
// lines and overwrites what it finds, while saving runs Serialize and writes the result. Handles
// are raw pointers recorded in one shared set, and the functions that take one look it up there
// with Live before touching the file. Value access goes through Locate, which turns an identifier
// and index into a slot. Nothing reaches disk until QelParameterFileSave is called.
struct QelParameterFile {
  // The parameter's definition decides which member counts: text for those whose definition has
  // text set, number for the others.
  struct Value {
    double number = 0.0;
    std::string text;
  };
  std::string path;  // where it was opened from or last saved; empty for defaults
  // Bit n stands for axis n, so the default 0xFFFF covers axes 0 to 15. The mask decides which
  // axis sections are written and which ones an opened file must contain.
  uint32_t axisMask = 0xFFFF;
  // The outer index is the position in kParameters, the inner one the task or axis number, or 0
  // for the controller. The constructor fixes the inner sizes to ElementCount of the type, and the
  // index checks elsewhere rely on that.
  std::vector<Value> values[qelsim::kParameterCount];  // per parameter, per element
  // The transparent comparator lets lookups take a string_view without building a std::string. The
  // map's ordering also fixes the order of the lines under [Data].
  std::map<std::string, std::string, std::less<>> data;

  // Filling in the defaults here is what lets Parser accept a section that leaves out some
  // parameters: whatever the file does not name keeps its default.
  QelParameterFile() {
    for (size_t i = 0; i < qelsim::kParameterCount; ++i) {
      const qelsim::ParameterDefinition& definition = qelsim::kParameters[i];
      values[i].assign(qelsim::ElementCount(definition.type),
                       Value{definition.defaultValue, std::string(definition.defaultText)});
    }
  }
};

namespace qelutil {
namespace {

using qelsim::ElementCount;
using qelsim::Find;
using qelsim::kAxisParameter;
using qelsim::kControllerParameter;
using qelsim::kParameterAxes;
using qelsim::kParameterCount;
using qelsim::kParameterNotFound;
using qelsim::kParameters;
using qelsim::kParameterTasks;
using qelsim::kParameterTypeInvalid;
using qelsim::kTaskParameter;
using qelsim::ParameterDefinition;

constexpr QelErrorValue kFileNotFound = ZELTO_ERROR_CODE(ParameterFileNotFound);
constexpr QelErrorValue kAccessDenied = ZELTO_ERROR(FileAccessDenied, ParameterFileAccessDenied);

// InvalidParameterFileFormat and its locations.
constexpr QelErrorValue Format(uint32_t location) {
  // One error code covers all malformed content, and the location says which rule was broken.
  // Section, Entry and Parameter return bare locations, with 0 for success, and Parse wraps them
  // here.
  return Error(ZeltoErrorCode_InvalidParameterFileFormat, location);
}
// Pastes the short name onto the long enumerator prefix, so FORMAT_LOCATION(EmptyValue) becomes
// ZeltoErrorLocation_InvalidParameterFileFormat_ParameterFileEmptyValue.
#define FORMAT_LOCATION(Name) ZeltoErrorLocation_InvalidParameterFileFormat_ParameterFile##Name
// The general location, used for malformed lines, unknown or repeated sections, bad indexes and
// values that do not parse.
constexpr uint32_t kErrorLoadingFile = FORMAT_LOCATION(ErrorLoadingFile);
constexpr uint32_t kMissingParametersSection = FORMAT_LOCATION(MissingParametersSection);
constexpr uint32_t kMissingAxesSection = FORMAT_LOCATION(MissingAxesSection);
constexpr uint32_t kMissingAxisSection = FORMAT_LOCATION(MissingAxisSection);
constexpr uint32_t kMissingControllerSection = FORMAT_LOCATION(MissingControllerSection);
constexpr uint32_t kMissingTasksSection = FORMAT_LOCATION(MissingTasksSection);
constexpr uint32_t kMissingTaskSection = FORMAT_LOCATION(MissingTaskSection);
constexpr uint32_t kEmptyValue = FORMAT_LOCATION(EmptyValue);
constexpr uint32_t kMissingConfigurationSection = FORMAT_LOCATION(MissingConfigurationSection);
constexpr uint32_t kMissingDataSection = FORMAT_LOCATION(MissingDataSection);
constexpr uint32_t kMissingCompatibleVersionSection =
    FORMAT_LOCATION(MissingCompatibleVersionSection);
constexpr uint32_t kUnsupportedVersion = FORMAT_LOCATION(UnsupportedVersion);
#undef FORMAT_LOCATION

// Serialize writes this number and Entry accepts only an exact match, so changing it makes files
// saved with the previous number fail to open.
constexpr uint32_t kVersion = 1;

// A function-local static is built on first use, so the set exists whenever the first handle is
// registered, whatever the order in which other static objects are initialized.
std::set<QelParameterFile*>& LiveFiles() {
  static std::set<QelParameterFile*> files;
  return files;
}

// Compares the pointer value only and never dereferences it, so null or a handle that has been
// closed and erased from the set can be passed in and yields nullptr.
QelParameterFile* Live(QelParameterFileHandle file) {
  return LiveFiles().count(file) != 0 ? file : nullptr;
}

// The value an identifier and index name in a file; 0 or the error to report.
QelErrorValue Locate(QelParameterFile& file, int32_t identifier, uint32_t index, bool text,
                     QelParameterFile::Value*& value) {
  // The top byte of an identifier is the parameter type and the low 24 bits its number: 0x02000005
  // splits into type 2, number 5.
  const int32_t type = identifier >> 24;
  const int which = Find(type, static_cast<uint32_t>(identifier) & 0xFFFFFF);
  if (which < 0) return kParameterNotFound;
  // This check must come before the element access below, since operator[] on the vector does no
  // bounds checking. The order also decides which error wins when an index is out of range and the
  // kind is wrong too.
  if (index >= ElementCount(type)) return kIndexOutOfRange;
  if (kParameters[which].text != text) return kParameterTypeInvalid;
  value = &file.values[which][index];
  return 0;
}

// The narrow character set keeps a data line readable by Parser: a key with '=' would be split in
// the wrong place, one starting with '[' would be taken for a section and one starting with '#'
// for a comment.
bool IsKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '.' || c == '-';
    if (!word) return false;
  }
  return true;
}

// ---- The file format --------------------------------------------------------

void WriteParameters(std::string& out, const QelParameterFile& file, int32_t type, uint32_t index) {
  // Walks the whole table and keeps the parameters of one type, so lines come out in table order.
  // The caller must keep index below ElementCount(type), because it is used unchecked.
  for (size_t i = 0; i < kParameterCount; ++i) {
    const ParameterDefinition& definition = kParameters[i];
    if (definition.type != type) continue;
    const QelParameterFile::Value& value = file.values[i][index];
    out += definition.name;
    out += '=';
    // Quoting makes an empty text come out as two quote characters, which matters because Entry
    // refuses a line with nothing after the '='.
    out += definition.text ? '"' + value.text + '"' : NumberText(value.number);
    out += '\n';
  }
}

// The output has to satisfy Parser: [Parameters] comes first, [Tasks] and [Axes] come before their
// numbered sections, and each section that Complete asks for is written even when it has no
// entries.
std::string Serialize(const QelParameterFile& file) {
  std::string out =
      "# Parameter file of the controller. [Section] lines, then Name=value lines;\n"
      "# text values stand in double quotes.\n"
      "[Parameters]\n[CompatibleVersion]\nVersion=" +
      std::to_string(kVersion) + "\n[Configuration]\n";
  char mask[16];
  // Ten characters and the terminator fit the 16-byte buffer; the default mask comes out as
  // 0x0000FFFF.
  std::snprintf(mask, sizeof mask, "0x%08X", static_cast<unsigned>(file.axisMask));
  out += "AxisMask=";
  out += mask;
  out += "\n[Controller]\n";
  WriteParameters(out, file, kControllerParameter, 0);
  out += "[Tasks]\n";
  for (uint32_t task = 0; task < kParameterTasks; ++task) {
    out += "[Task " + std::to_string(task) + "]\n";
    WriteParameters(out, file, kTaskParameter, task);
  }
  out += "[Axes]\n";
  for (uint32_t axis = 0; axis < kParameterAxes; ++axis) {
    // Values of an axis outside the mask are left out, so after saving and reopening that axis is
    // back at its defaults. With mask 0x5 only [Axis 0] and [Axis 2] are written.
    if ((file.axisMask & (1u << axis)) == 0) continue;
    out += "[Axis " + std::to_string(axis) + "]\n";
    WriteParameters(out, file, kAxisParameter, axis);
  }
  out += "[Data]\n";
  for (const auto& [key, value] : file.data) out += key + "=\"" + value + "\"\n";
  return out;
}

// Reads line by line, with the current section held in kind_ and index_. One instance serves one
// parse: seen_ is not cleared, so a second pass would report its sections as repeated. Values go
// straight into the file, which may be partly filled when an error is returned.
class Parser {
 public:
  explicit Parser(QelParameterFile& file) : file_(file) {}

  QelErrorValue Parse(std::string_view content) {
    bool first = true;
    for (std::string_view line : Lines(content)) {
      if (line.empty() || line[0] == '#') continue;
      // Only blank lines and comments may come before [Parameters]. The line itself still goes on
      // to Section, which records it like the other headings.
      if (first && line != "[Parameters]") return Format(kMissingParametersSection);
      first = false;
      const uint32_t location = line[0] == '[' ? Section(line) : Entry(line);
      if (location != 0) return Format(location);
    }
    // Reached with first still set when the content is empty or holds nothing but comments.
    if (first) return Format(kMissingParametersSection);
    return Complete();
  }

 private:
  enum Kind {
    kNone,
    kRoot,
    kVersionSection,
    kConfiguration,
    kController,
    kTasks,
    kTask,
    kAxes,
    kAxis,
    kData
  };

  // Reads a "[...]" line; 0 or the location of the error.
  uint32_t Section(std::string_view line) {
    // The line is known to start with '[' and so is not empty. A lone "[" fails here, which keeps
    // size() - 2 below from wrapping around.
    if (line.back() != ']') return kErrorLoadingFile;
    const std::string_view name = line.substr(1, line.size() - 2);
    static constexpr std::pair<std::string_view, Kind> kNames[] = {
        {"Parameters", kRoot},
        {"CompatibleVersion", kVersionSection},
        {"Configuration", kConfiguration},
        {"Controller", kController},
        {"Tasks", kTasks},
        {"Axes", kAxes},
        {"Data", kData}};
    for (const auto& [text, kind] : kNames) {
      if (name != text) continue;
      // insert reports false for a name already present, so a repeated section is an error and
      // does not merge with the earlier one.
      if (!seen_.insert(std::string(name)).second) return kErrorLoadingFile;
      kind_ = kind;
      // Resetting the index makes entries under [Controller] land in element 0, even after a
      // numbered section has been read.
      index_ = 0;
      return 0;
    }
    // "Task n" and "Axis n" stand inside "Tasks" and "Axes".
    for (const auto& [prefix, kind, group, missing] :
         {std::tuple{std::string_view("Task "), kTask, "Tasks", kMissingTasksSection},
          std::tuple{std::string_view("Axis "), kAxis, "Axes", kMissingAxesSection}}) {
      // The prefix includes the space, so "Task 3" matches and leaves "3" to be parsed as the
      // index.
      if (name.substr(0, prefix.size()) != prefix) continue;
      uint32_t index = 0;
      // Parameter later uses index_ without a check of its own, so the range has to be enforced
      // here.
      if (!ParseUnsigned(name.substr(prefix.size()), index) ||
          index >= ElementCount(kind == kTask ? kTaskParameter : kAxisParameter)) {
        return kErrorLoadingFile;
      }
      // The group heading only has to have appeared somewhere earlier; it need not be the section
      // directly before this one.
      if (seen_.count(group) == 0) return missing;
      if (!seen_.insert(std::string(name)).second) return kErrorLoadingFile;
      kind_ = kind;
      index_ = index;
      return 0;
    }
    return kErrorLoadingFile;
  }

  // Reads a "Name=value" line of the current section.
  uint32_t Entry(std::string_view line) {
    // Splits at the first '=', so the value may contain more of them: A="b=c" gives the name A and
    // the value "b=c" with its quotes.
    const size_t equals = line.find('=');
    if (equals == line.npos) return kErrorLoadingFile;
    const std::string_view name = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (value.empty()) return kEmptyValue;
    switch (kind_) {
      case kVersionSection: {
        uint32_t version = 0;
        if (name != "Version" || !ParseUnsigned(value, version)) return kErrorLoadingFile;
        if (version != kVersion) return kUnsupportedVersion;
        version_ = true;
        return 0;
      }
      case kConfiguration:
        // Replaces the default mask directly. If the line is absent, 0xFFFF stays in force and
        // Complete asks for the axis sections it covers.
        if (name != "AxisMask" || !ParseUnsigned(value, file_.axisMask)) return kErrorLoadingFile;
        return 0;
      case kController:
        return Parameter(kControllerParameter, name, value);
      case kTask:
        return Parameter(kTaskParameter, name, value);
      case kAxis:
        return Parameter(kAxisParameter, name, value);
      case kData: {
        std::string_view text;
        if (!IsKey(name) || !Unquote(value, text)) return kErrorLoadingFile;
        // Assignment through operator[] means that the last of several lines with the same key
        // wins.
        file_.data[std::string(name)] = std::string(text);
        return 0;
      }
      default:
        return kErrorLoadingFile;  // a section that holds no values
    }
  }

  uint32_t Parameter(int32_t type, std::string_view name, std::string_view value) {
    const int which = Find(name);
    // The type must match the section, so an axis parameter under [Controller] is refused. The
    // match also keeps index_ within the element vector, since Section checked it against the same
    // type.
    if (which < 0 || kParameters[which].type != type) return kErrorLoadingFile;
    QelParameterFile::Value& target = file_.values[which][index_];
    if (kParameters[which].text) {
      std::string_view text;
      if (!Unquote(value, text)) return kErrorLoadingFile;
      target.text = std::string(text);
    } else if (!ParseNumber(value, target.number)) {
      return kErrorLoadingFile;
    }
    return 0;
  }

  // Every section the file must have, in the order they stand.
  QelErrorValue Complete() const {
    // These checks look at presence only, as seen_ keeps no positions. When several sections are
    // missing, the first one tested is reported.
    if (seen_.count("CompatibleVersion") == 0) return Format(kMissingCompatibleVersionSection);
    // The heading alone is not enough: a [CompatibleVersion] section without a Version line ends
    // up here.
    if (!version_) return Format(kUnsupportedVersion);
    if (seen_.count("Configuration") == 0) return Format(kMissingConfigurationSection);
    if (seen_.count("Controller") == 0) return Format(kMissingControllerSection);
    if (seen_.count("Tasks") == 0) return Format(kMissingTasksSection);
    for (uint32_t task = 0; task < kParameterTasks; ++task) {
      if (seen_.count("Task " + std::to_string(task)) == 0) return Format(kMissingTaskSection);
    }
    if (seen_.count("Axes") == 0) return Format(kMissingAxesSection);
    for (uint32_t axis = 0; axis < kParameterAxes; ++axis) {
      // Sections are required only for axes in the mask. A section for another axis is still
      // accepted, and its values are stored.
      if ((file_.axisMask & (1u << axis)) != 0 &&
          seen_.count("Axis " + std::to_string(axis)) == 0) {
        return Format(kMissingAxisSection);
      }
    }
    if (seen_.count("Data") == 0) return Format(kMissingDataSection);
    return 0;
  }

  QelParameterFile& file_;
  std::set<std::string, std::less<>> seen_;
  Kind kind_ = kNone;
  uint32_t index_ = 0;
  bool version_ = false;
};

// Ownership passes from the unique_ptr to the handle, and QelParameterFileClose is what deletes
// the object again.
QelParameterFileHandle Register(std::unique_ptr<QelParameterFile> file) {
  QelParameterFile* raw = file.release();
  LiveFiles().insert(raw);
  return raw;
}

}  // namespace
}  // namespace qelutil

using namespace qelutil;

extern "C" {

QEL_UTIL_API QelErrorValue QelParameterFileGetDefaults(QelParameterFileHandle* file) try {
  UTIL_ENTER("QelParameterFileGetDefaults", {}, static_cast<const void*>(file));
  if (file == nullptr) return kBadArgument;
  auto created = std::make_unique<QelParameterFile>();
  *file = Register(std::move(created));
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelParameterFileOpen(const char* fileName,
                                                QelParameterFileHandle* file) try {
  UTIL_ENTER("QelParameterFileOpen", fileName != nullptr ? fileName : "",
             static_cast<const void*>(fileName), static_cast<const void*>(file));
  if (fileName == nullptr || file == nullptr) return kBadArgument;
  std::string content;
  switch (ReadTextFile(fileName, content)) {
    case ReadResult::kMissing:
      return kFileNotFound;
    case ReadResult::kUnreadable:
      return kAccessDenied;
    case ReadResult::kRead:
      break;
  }
  auto opened = std::make_unique<QelParameterFile>();
  if (QelErrorValue error = Parser(*opened).Parse(content)) return error;
  opened->path = fileName;
  *file = Register(std::move(opened));
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelParameterFileClose(QelParameterFileHandle file) try {
  UTIL_ENTER("QelParameterFileClose", {}, static_cast<const void*>(file));
  if (Live(file) == nullptr) return kBadArgument;
  LiveFiles().erase(file);
  delete file;
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelParameterFileSave(QelParameterFileHandle file,
                                                const char* fileName) try {
  UTIL_ENTER("QelParameterFileSave", fileName != nullptr ? fileName : "",
             static_cast<const void*>(file), static_cast<const void*>(fileName));
  if (Live(file) == nullptr) return kBadArgument;
  const std::string path = fileName != nullptr ? std::string(fileName) : file->path;
  if (path.empty()) return kBadArgument;
  if (!WriteTextFile(path, Serialize(*file))) return kAccessDenied;
  file->path = path;
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelParameterFileGetValue(QelParameterFileHandle file, int32_t identifier,
                                                    uint32_t index, double* value) try {
  UTIL_ENTER("QelParameterFileGetValue", {}, static_cast<const void*>(file), identifier, index,
             static_cast<const void*>(value));
  if (Live(file) == nullptr || value == nullptr) return kBadArgument;
  QelParameterFile::Value* found = nullptr;
  if (QelErrorValue error = Locate(*file, identifier, index, false, found)) return error;
  *value = found->number;
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelParameterFileGetValueString(QelParameterFileHandle file,
                                                          int32_t identifier, uint32_t index,
                                                          char* buffer, uint32_t size) try {
  UTIL_ENTER("QelParameterFileGetValueString", {}, static_cast<const void*>(file), identifier,
             index, static_cast<const void*>(buffer), size);
  if (Live(file) == nullptr || buffer == nullptr || size == 0) return kBadArgument;
  QelParameterFile::Value* found = nullptr;
  if (QelErrorValue error = Locate(*file, identifier, index, true, found)) return error;
  return CopyOut(found->text, buffer, size) ? 0 : kBadArgument;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelParameterFileSetValue(QelParameterFileHandle file, int32_t identifier,
                                                    uint32_t index, double value) try {
  UTIL_ENTER("QelParameterFileSetValue", {}, static_cast<const void*>(file), identifier, index,
             value);
  if (Live(file) == nullptr) return kBadArgument;
  QelParameterFile::Value* found = nullptr;
  if (QelErrorValue error = Locate(*file, identifier, index, false, found)) return error;
  found->number = value;
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelParameterFileSetValueString(QelParameterFileHandle file,
                                                          int32_t identifier, uint32_t index,
                                                          const char* text) try {
  UTIL_ENTER("QelParameterFileSetValueString", text != nullptr ? text : "",
             static_cast<const void*>(file), identifier, index, static_cast<const void*>(text));
  if (Live(file) == nullptr || text == nullptr || !FitsOnALine(text)) return kBadArgument;
  QelParameterFile::Value* found = nullptr;
  if (QelErrorValue error = Locate(*file, identifier, index, true, found)) return error;
  found->text = text;
  return 0;
}
QEL_SIM_GUARD

// Data by key: "Key=value" sets, "Key=" removes.
QEL_UTIL_API QelErrorValue QelParameterFileGetData(QelParameterFileHandle file, const char* key,
                                                   char* buffer, uint32_t size) try {
  UTIL_ENTER("QelParameterFileGetData", key != nullptr ? key : "", static_cast<const void*>(file),
             static_cast<const void*>(key), static_cast<const void*>(buffer), size);
  if (Live(file) == nullptr || key == nullptr || buffer == nullptr || size == 0) {
    return kBadArgument;
  }
  const auto found = file->data.find(std::string_view(key));
  if (found == file->data.end()) return kParameterNotFound;
  return CopyOut(found->second, buffer, size) ? 0 : kBadArgument;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelParameterFileSetData(QelParameterFileHandle file,
                                                   const char* text) try {
  UTIL_ENTER("QelParameterFileSetData", text != nullptr ? text : "", static_cast<const void*>(file),
             static_cast<const void*>(text));
  if (Live(file) == nullptr || text == nullptr || !FitsOnALine(text)) return kBadArgument;
  const std::string_view entry(text);
  const size_t equals = entry.find('=');
  if (equals == entry.npos || !IsKey(entry.substr(0, equals))) return kBadArgument;
  std::string key(entry.substr(0, equals));
  const std::string_view value = entry.substr(equals + 1);
  if (value.empty()) {
    file->data.erase(key);
  } else {
    file->data[std::move(key)] = std::string(value);
  }
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelParameterFileGetAxisMask(QelParameterFileHandle file,
                                                       uint32_t* mask) try {
  UTIL_ENTER("QelParameterFileGetAxisMask", {}, static_cast<const void*>(file),
             static_cast<const void*>(mask));
  if (Live(file) == nullptr || mask == nullptr) return kBadArgument;
  *mask = file->axisMask;
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelParameterFileSetAxisMask(QelParameterFileHandle file,
                                                       uint32_t mask) try {
  UTIL_ENTER("QelParameterFileSetAxisMask", {}, static_cast<const void*>(file), mask);
  if (Live(file) == nullptr) return kBadArgument;
  file->axisMask = mask;
  return 0;
}
QEL_SIM_GUARD

QEL_UTIL_API QelErrorValue QelSimParameterFileImport(QelParameterFileHandle file, uint32_t axisMask,
                                                     uint32_t count,
                                                     const QelSimParameterValue* values) try {
  std::lock_guard lock(Lock());
  if (Live(file) == nullptr || (count != 0 && values == nullptr)) return kBadArgument;
  for (uint32_t i = 0; i < count; ++i) {
    const QelSimParameterValue& value = values[i];
    const int which = Find(value.type, value.number);
    if (which < 0 || value.index >= ElementCount(value.type)) return kParameterNotFound;
    QelParameterFile::Value& target = file->values[which][value.index];
    if (kParameters[which].text) {
      if (value.text == nullptr || !FitsOnALine(value.text)) return kBadArgument;
      target.text = value.text;
    } else {
      target.number = value.value;
    }
  }
  file->axisMask = axisMask;
  return 0;
}
QEL_SIM_GUARD

}  // extern "C"
