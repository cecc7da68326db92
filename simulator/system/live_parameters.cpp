// The controller's live parameters: per axis, per task and controller-wide,
// read and written through the QelParm calls and copied into a parameter file
// of the utilities library on request.
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "QelSim.h"
#include "ZeltoC.h"
#include "simulator/system/controller.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/journal.hpp"
#include "simulator/system/services.hpp"
#include "simulator/include/sim_errors.hpp"
#include "simulator/include/sim_parameters.hpp"

namespace qelsim {
namespace {

// The longest text parameter with its terminator: what a host reading it, or a
// parameter file retrieved from here, is sure to find room for.
constexpr size_t kTextSize = ZELTO_PARAMETER_TEXT_SIZE;

// One value of one parameter for one element (axis, task or the controller).
struct ParameterValue {
  // Filled from the definition's default for text parameters as well; the definition's text flag
  // decides which of the two members Get and Set use.
  double number = 0.0;
  std::string text;
};

class ParameterTable {
 public:
  static ParameterTable& Instance() {
    // Built on first use, which C++ makes safe between threads; the constructor fills in the
    // defaults.
    static ParameterTable table;
    return table;
  }

  void Reset() {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < kParameterCount; ++i) {
      const ParameterDefinition& definition = kParameters[i];
      values_[i].assign(
          ElementCount(definition.type),
          ParameterValue{definition.defaultValue, std::string(definition.defaultText)});
    }
    ++generation_;
  }

  // A numeric value of any element slot the table keeps, without asking the
  // controller how many axes it has (its parts read under its lock).
  bool GetSlot(int32_t type, uint32_t index, uint32_t number, double& value) {
    const int which = Find(type, number);
    if (which < 0 || kParameters[which].text || index >= ElementCount(type)) return false;
    std::lock_guard lock(mutex_);
    value = values_[which][index].number;
    return true;
  }

  uint64_t Generation() const { return generation_; }

  // Finds the value of a parameter for an element; 0 or the error to report.
  QelErrorValue Locate(int32_t type, uint32_t index, uint32_t number, int& which) const {
    // The result of Find must be tested before which is used as an index, as it is negative for an
    // unknown type and number.
    which = Find(type, number);
    if (which < 0) return kParameterNotFound;
    if (index >= Elements(type)) return kBadArgument;
    return 0;
  }

  QelErrorValue Get(int32_t type, uint32_t index, uint32_t number, double& value) {
    int which = 0;
    // Locate may ask the controller for its axis count, so it runs before mutex_ is taken, in the
    // lock order that Snapshot describes.
    if (QelErrorValue error = Locate(type, index, number, which)) return error;
    if (kParameters[which].text) return kParameterTypeInvalid;
    std::lock_guard lock(mutex_);
    value = values_[which][index].number;
    return 0;
  }

  QelErrorValue Get(int32_t type, uint32_t index, uint32_t number, std::string& text) {
    int which = 0;
    if (QelErrorValue error = Locate(type, index, number, which)) return error;
    if (!kParameters[which].text) return kParameterTypeInvalid;
    std::lock_guard lock(mutex_);
    text = values_[which][index].text;
    return 0;
  }

  // checked: the range check of the host's writes; test controls skip it.
  QelErrorValue Set(int32_t type, uint32_t index, uint32_t number, double value, bool checked) {
    int which = 0;
    if (QelErrorValue error = Locate(type, index, number, which)) return error;
    const ParameterDefinition& definition = kParameters[which];
    if (definition.text) return kParameterTypeInvalid;
    if (checked && !(value >= definition.minimum && value <= definition.maximum)) {
      return kParameterOutOfRange;
    }
    std::lock_guard lock(mutex_);
    values_[which][index].number = value;
    ++generation_;
    return 0;
  }

  QelErrorValue Set(int32_t type, uint32_t index, uint32_t number, std::string text) {
    int which = 0;
    if (QelErrorValue error = Locate(type, index, number, which)) return error;
    if (!kParameters[which].text) return kParameterTypeInvalid;
    // A text it could not hand back whole is refused when it is written.
    if (text.size() >= kTextSize) {
      return Raise(kStringOverflow, "A text parameter holds at most " +
                                        std::to_string(kTextSize - 1) + " characters; " +
                                        std::string(kParameters[which].name) + " was given " +
                                        std::to_string(text.size()) + ".");
    }
    std::lock_guard lock(mutex_);
    values_[which][index].text = std::move(text);
    ++generation_;
    return 0;
  }

  // Every value of the types whose bit is set in types, for the elements the
  // controller has. texts keeps the text values the result points to.
  std::vector<QelSimParameterValue> Snapshot(int32_t types, std::deque<std::string>& texts) {
    std::vector<QelSimParameterValue> snapshot;
    // The controller is asked before the lock: the controller reads
    // parameters under its own lock, so this lock never waits for it.
    const uint32_t axes = Elements(kAxisParameter);
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < kParameterCount; ++i) {
      const ParameterDefinition& definition = kParameters[i];
      // Each type is selected by the bit of its own number, so type 1 is wanted when types has the
      // value 2 set. The cast keeps the test on unsigned bits, and -1 selects every type.
      if ((static_cast<uint32_t>(types) & (1u << definition.type)) == 0) continue;
      const uint32_t elements =
          definition.type == kAxisParameter ? axes : ElementCount(definition.type);
      for (uint32_t index = 0; index < elements; ++index) {
        const ParameterValue& value = values_[i][index];
        const char* text = nullptr;
        // A deque leaves its existing elements in place when it grows at the end, so the pointers
        // handed out earlier stay valid. A vector could move short strings and leave them
        // dangling.
        if (definition.text) text = texts.emplace_back(value.text).c_str();
        snapshot.push_back({definition.type, index, definition.number, value.number, text});
      }
    }
    return snapshot;
  }

 private:
  ParameterTable() { Reset(); }

  // The elements of a type the controller has: its axes, tasks, or the controller.
  static uint32_t Elements(int32_t type) {
    // Only axes depend on the running controller; the other types have a fixed count.
    if (type == kAxisParameter) return Controller::Instance().AxisCount();
    return ElementCount(type);
  }

  std::mutex mutex_;
  std::atomic<uint64_t> generation_{0};
  std::vector<ParameterValue> values_[kParameterCount];
};

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

}  // namespace

void ResetParameters() { ParameterTable::Instance().Reset(); }

// False covers an unknown parameter, an index out of range and a text parameter alike, and value
// then keeps what the caller put there.
bool ReadParameter(int32_t type, uint32_t index, uint32_t number, double& value) {
  return ParameterTable::Instance().Get(type, index, number, value) == 0;
}

bool ReadParameterSlot(int32_t type, uint32_t index, uint32_t number, double& value) {
  return ParameterTable::Instance().GetSlot(type, index, number, value);
}

uint64_t ParameterGeneration() { return ParameterTable::Instance().Generation(); }

}  // namespace qelsim

using namespace qelsim;

extern "C" {

QEL_API QelErrorValue QelParmGetValue(QelHandle handle, int32_t type, uint32_t index,
                                      uint32_t number, double* value) try {
  QEL_JOURNAL_ENTER("QelParmGetValue", {}, handle, type, index, number,
                    static_cast<const void*>(value));
  if (!IsOpenConnection(handle)) return kBadHandle;
  if (value == nullptr) return kBadArgument;
  return ParameterTable::Instance().Get(type, index, number, *value);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelParmGetValueString(QelHandle handle, int32_t type, uint32_t index,
                                            uint32_t number, char* buffer, uint32_t size) try {
  QEL_JOURNAL_ENTER("QelParmGetValueString", {}, handle, type, index, number,
                    static_cast<const void*>(buffer), size);
  if (!IsOpenConnection(handle)) return kBadHandle;
  if (buffer == nullptr || size == 0) return kBadArgument;
  std::string text;
  if (QelErrorValue error = ParameterTable::Instance().Get(type, index, number, text)) {
    return error;
  }
  if (text.size() >= size) return kBadArgument;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelParmSetValue(QelHandle handle, int32_t type, uint32_t index,
                                      uint32_t number, double value) try {
  QEL_JOURNAL_ENTER("QelParmSetValue", {}, handle, type, index, number, value);
  if (!IsOpenConnection(handle)) return kBadHandle;
  return ParameterTable::Instance().Set(type, index, number, value, true);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelParmSetValueString(QelHandle handle, int32_t type, uint32_t index,
                                            uint32_t number, const char* text,
                                            uint32_t length) try {
  // length counts the terminator: the text is the length - 1 bytes before it.
  const char* terminator = text != nullptr && length != 0
                               ? static_cast<const char*>(std::memchr(text, 0, length))
                               : nullptr;
  const std::string_view value =
      terminator != nullptr ? std::string_view(text, terminator - text) : std::string_view();
  QEL_JOURNAL_ENTER("QelParmSetValueString", std::string(value), handle, type, index, number,
                    static_cast<const void*>(text), length);
  if (!IsOpenConnection(handle)) return kBadHandle;
  if (terminator == nullptr || value.size() + 1 != length || HasLineBreak(value)) {
    return kBadArgument;
  }
  return ParameterTable::Instance().Set(type, index, number, std::string(value));
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelParmFileRetrieveFromController(QelHandle handle,
                                                        QelParameterFileHandle destination,
                                                        int32_t types) try {
  QEL_JOURNAL_ENTER("QelParmFileRetrieveFromController", {}, handle,
                    static_cast<const void*>(destination), types);
  if (!IsOpenConnection(handle)) return kBadHandle;
  if (destination == nullptr) return kBadArgument;
  std::deque<std::string> texts;
  const std::vector<QelSimParameterValue> values =
      ParameterTable::Instance().Snapshot(types, texts);
  const uint32_t axes = Controller::Instance().AxisCount();
  const uint32_t mask = axes >= 32 ? 0xFFFFFFFFu : (1u << axes) - 1;
  return QelSimParameterFileImport(destination, mask, static_cast<uint32_t>(values.size()),
                                   values.data());
}
QEL_SIM_GUARD

QEL_API int32_t QelSimSetParameter(int32_t type, uint32_t index, uint32_t number,
                                   double value) try {
  return ParameterTable::Instance().Set(type, index, number, value, false) == 0 ? 1 : 0;
}
QEL_SIM_GUARD_RETURN(0)

}  // extern "C"
