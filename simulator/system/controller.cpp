// The simulated controller's state and its command interpreter.
#include "simulator/system/controller.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "simulator/system/error_detail.hpp"
#include "simulator/compiler/language.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {
namespace {

constexpr const char* kFirstAxisNames[] = {"X", "Y", "Z", "U", "A", "B", "C", "D"};

std::string DefaultAxisName(uint32_t axis) {
  if (axis < std::size(kFirstAxisNames)) return kFirstAxisNames[axis];
  return "AX" + std::to_string(axis);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& text) {
  text = Trim(text);
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

bool IsNameEnd(char c) { return IsBlank(c) || std::strchr(",()[]=+-*/<>!", c) != nullptr; }
bool IsWordPart(char c) { return IsUpper(c) || IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z'); }

// The comparison operators, longer spellings before their prefixes.
enum class Comparison : uint8_t {
  kLess,
  kLessOrEqual,
  kGreater,
  kGreaterOrEqual,
  kEqual,
  kUnequal
};
struct ComparisonOperator {
  std::string_view token;
  Comparison comparison;
};
constexpr ComparisonOperator kComparisons[] = {
    {"<=", Comparison::kLessOrEqual}, {">=", Comparison::kGreaterOrEqual},
    {"<>", Comparison::kUnequal},     {"!=", Comparison::kUnequal},
    {"==", Comparison::kEqual},       {"<", Comparison::kLess},
    {">", Comparison::kGreater}};

bool Compare(Comparison comparison, double left, double right) {
  switch (comparison) {
    case Comparison::kLess:
      return left < right;
    case Comparison::kLessOrEqual:
      return left <= right;
    case Comparison::kGreater:
      return left > right;
    case Comparison::kGreaterOrEqual:
      return left >= right;
    case Comparison::kEqual:
      return left == right;
    case Comparison::kUnequal:
      return left != right;
  }
  return false;
}

// The arrays of I/O points, each element an index in brackets and an axis name.
struct IoArray {
  std::string_view opening;
  Cell::Family family;
};
constexpr IoArray kIoArrays[] = {{"$AI[", Cell::kAnalogIn}, {"$AO[", Cell::kAnalogOut},
                                 {"$WI[", Cell::kWordIn},   {"$WO[", Cell::kWordOut},
                                 {"$DI[", Cell::kBitIn},    {"$DO[", Cell::kBitOut}};

// The Modbus value kinds: a command of this name writes, a function reads.
struct ModbusKind {
  std::string_view name;
  Cell::Family family;
};
constexpr ModbusKind kModbusKinds[] = {{"MODBUSREGINT16", Cell::kModbusInt16},
                                       {"MODBUSREGINT32", Cell::kModbusInt32},
                                       {"MODBUSREGSINGLE", Cell::kModbusSingle},
                                       {"MODBUSREGDOUBLE", Cell::kModbusDouble},
                                       {"MODBUSBIT", Cell::kModbusBit}};

constexpr std::string_view kRegisterTypes[] = {
    "MASTERINPUTWORDS", "SLAVEINPUTWORDS", "MASTEROUTPUTWORDS", "SLAVEOUTPUTWORDS",
    "MASTERINPUTBITS",  "SLAVEINPUTBITS",  "MASTEROUTPUTBITS",  "SLAVEOUTPUTBITS"};

}  // namespace

// A recursive-descent parser for what the host sends: arithmetic with numbers,
// + - * / ** and parentheses, the functions POSITION(axis) and ENABLED(axis),
// the I/O points and the Modbus read functions, comparisons and NOT, AND, OR
// (each 1 or 0); and the addresses that assignments and Modbus writes name.
// From the lowest precedence up: OR, AND, NOT, comparisons, + -, * /, **,
// unary signs.
class Parser {
 public:
  Parser(const Controller& controller, std::string_view text, uint32_t task = Controller::kNoTask)
      : controller_(controller), text_(text), task_(task) {}

  QelErrorValue Error() const { return error_; }

  // True when everything was read without error.
  bool Finish() {
    SkipBlanks();
    if (pos_ != text_.size()) Fail(kSyntaxError);
    return error_ == 0;
  }

  bool Take(std::string_view token) {
    SkipBlanks();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }

  double Expression() { return Or(); }

  // A whole word: "AND" but not the start of "ANDX".
  bool TakeWord(std::string_view word) {
    SkipBlanks();
    if (text_.substr(pos_, word.size()) != word) return false;
    const size_t end = pos_ + word.size();
    if (end < text_.size() && IsWordPart(text_[end])) return false;
    pos_ = end;
    return true;
  }

  // The I/O point or Modbus register named at the current position. Without
  // one it reads nothing and sets no error; a malformed one sets the error.
  std::optional<Cell> Reference() {
    for (const IoArray& array : kIoArrays) {
      if (!Take(array.opening)) continue;
      Cell cell{array.family};
      cell.index = Count();
      if (error_ == 0 && !Take("].")) Fail(kSyntaxError);
      if (error_ == 0) cell.unit = AxisName();
      return Done(cell);
    }
    for (const ModbusKind& kind : kModbusKinds) {
      if (!Take(kind.name)) continue;
      if (!Take("(")) Fail(kSyntaxError);
      const std::optional<Cell> cell = ModbusAddress(kind.family);
      if (error_ == 0 && !Take(")")) Fail(kSyntaxError);
      return error_ == 0 ? cell : std::nullopt;
    }
    return std::nullopt;
  }

  // "<unit number or axis name>, <register type>, <register number>".
  std::optional<Cell> ModbusAddress(Cell::Family family) {
    if (error_ != 0) return std::nullopt;
    Cell cell{family};
    SkipBlanks();
    if (pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '-')) {
      cell.unit = Count();
    } else {
      cell.drive = true;
      cell.unit = AxisName();
    }
    if (error_ == 0 && !Take(",")) Fail(kSyntaxError);
    if (error_ == 0) cell.type = RegisterType();
    if (error_ == 0 && !Take(",")) Fail(kSyntaxError);
    if (error_ == 0) cell.index = Count();
    return Done(cell);
  }

 private:
  void Fail(QelErrorValue error) {
    if (error_ != 0) return;
    error_ = error;
    // A syntax error names where reading stopped; other errors raise their own detail.
    if (error == kSyntaxError) {
      Raise(error, pos_ < text_.size() ? "Reading stopped at: " + std::string(text_.substr(pos_))
                                       : "The text ended too early.");
    }
  }
  std::optional<Cell> Done(const Cell& cell) const {
    return error_ == 0 ? std::optional<Cell>(cell) : std::nullopt;
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }

  // A whole number naming an element, unit or register: negative ones are
  // refused as arguments, anything else that is not a number is a syntax error.
  int64_t Count() {
    SkipBlanks();
    const bool negative = Take("-");
    int64_t value = 0;
    const char* first = text_.data() + pos_;
    const auto parsed = std::from_chars(first, text_.data() + text_.size(), value);
    if (parsed.ec != std::errc() || value < 0) {
      Fail(kSyntaxError);
      return 0;
    }
    pos_ += static_cast<size_t>(parsed.ptr - first);
    if (negative && value != 0) Fail(kBadArgument);
    return value;
  }

  // An axis name, as its index.
  int64_t AxisName() {
    SkipBlanks();
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsNameEnd(text_[pos_])) ++pos_;
    if (pos_ == start) {
      Fail(kSyntaxError);
      return 0;
    }
    const std::string_view name = text_.substr(start, pos_ - start);
    const auto axis = controller_.FindAxis(name);
    if (!axis) Fail(Raise(kBadAxis, UnknownAxisText(name)));
    return axis.value_or(0);
  }

  int64_t RegisterType() {
    SkipBlanks();
    const size_t start = pos_;
    while (pos_ < text_.size() && IsUpper(text_[pos_])) ++pos_;
    const std::string_view word = text_.substr(start, pos_ - start);
    for (size_t type = 0; type < std::size(kRegisterTypes); ++type) {
      if (word == kRegisterTypes[type]) return static_cast<int64_t>(type);
    }
    Fail(kSyntaxError);
    return 0;
  }

  double Or() {
    double value = And();
    while (error_ == 0 && TakeWord("OR")) {
      const double right = And();
      value = value != 0.0 || right != 0.0 ? 1.0 : 0.0;
    }
    return value;
  }
  double And() {
    double value = Not();
    while (error_ == 0 && TakeWord("AND")) {
      const double right = Not();
      value = value != 0.0 && right != 0.0 ? 1.0 : 0.0;
    }
    return value;
  }
  double Not() {
    if (TakeWord("NOT")) return Not() == 0.0 ? 1.0 : 0.0;
    return Comparisons();
  }
  double Comparisons() {
    double value = Sum();
    while (error_ == 0) {
      SkipBlanks();
      const ComparisonOperator* found = nullptr;
      for (const ComparisonOperator& op : kComparisons) {
        if (text_.substr(pos_, op.token.size()) == op.token) {
          found = &op;
          break;
        }
      }
      if (found == nullptr) break;
      pos_ += found->token.size();
      const double right = Sum();
      value = Compare(found->comparison, value, right) ? 1.0 : 0.0;
    }
    return value;
  }

  double Sum() {
    double value = Product();
    while (error_ == 0) {
      if (Take("+")) {
        value += Product();
      } else if (Take("-")) {
        value -= Product();
      } else {
        break;
      }
    }
    return value;
  }
  double Product() {
    double value = Power();
    while (error_ == 0) {
      SkipBlanks();
      if (text_.substr(pos_, 2) == "**") break;
      if (Take("*")) {
        value *= Power();
      } else if (Take("/")) {
        const double divisor = Power();
        if (divisor == 0.0) {
          Fail(kDivideByZero);
          return 0.0;
        }
        value /= divisor;
      } else {
        break;
      }
    }
    return value;
  }
  double Power() {
    const double base = Unary();
    if (error_ == 0 && Take("**")) return std::pow(base, Power());
    return base;
  }
  double Unary() {
    if (Take("-")) return -Unary();
    if (Take("+")) return Unary();
    return Primary();
  }
  double Primary() {
    SkipBlanks();
    if (Take("(")) {
      const double value = Or();
      if (!Take(")")) Fail(kSyntaxError);
      return value;
    }
    if (pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '.')) {
      double value = 0.0;
      const char* first = text_.data() + pos_;
      const auto parsed = std::from_chars(first, text_.data() + text_.size(), value);
      if (parsed.ec != std::errc()) {
        Fail(kSyntaxError);
        return 0.0;
      }
      pos_ += static_cast<size_t>(parsed.ptr - first);
      return value;
    }
    const bool position = Take("POSITION(");
    if (position || Take("ENABLED(")) {
      SkipBlanks();
      const size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] != ')' && !IsBlank(text_[pos_])) ++pos_;
      const std::string_view name = text_.substr(start, pos_ - start);
      const auto axis = controller_.FindAxis(name);
      if (!Take(")")) {
        Fail(kSyntaxError);
        return 0.0;
      }
      if (!axis) {
        Fail(Raise(kBadAxis, UnknownAxisText(name)));
        return 0.0;
      }
      const Motion& motion = controller_.motion_;
      if (position) return motion.Position(*axis, controller_.time_);
      return motion.Enabled(*axis) ? 1.0 : 0.0;
    }
    if (const std::optional<Cell> cell = Reference()) return controller_.Value(*cell);
    if (error_ == 0 && pos_ < text_.size() && text_[pos_] == '$') return Variable();
    Fail(kSyntaxError);
    return 0.0;
  }

  // A number variable: a global, a task variable or one of the program's.
  double Variable() {
    VariableReference reference;
    QelErrorValue error = 0;
    const size_t used = ScanVariable(text_.substr(pos_), reference, error);
    if (used == 0) {
      Fail(error != 0 ? error : kSyntaxError);
      return 0.0;
    }
    pos_ += used;
    double value = 0.0;
    if (QelErrorValue failure = controller_.ReadNumber(task_, reference, value)) Fail(failure);
    return value;
  }

  const Controller& controller_;
  std::string_view text_;
  uint32_t task_;
  size_t pos_ = 0;
  QelErrorValue error_ = 0;
};

Controller& Controller::Instance() {
  static Controller controller;
  return controller;
}

Controller::Controller() { ResetLocked(); }

void Controller::Reset() {
  std::lock_guard reset(mutex_);
  ResetLocked();
}

void Controller::ResetLocked() {
  for (uint32_t task = 0; task < kTaskCount; ++task) DropCallbackLocked(task);
  initialized_ = false;
  axisCount_ = kDefaultAxisCount;
  for (uint32_t i = 0; i < kMaxAxes; ++i) axes_[i] = AxisState{DefaultAxisName(i)};
  tasks_.fill(TaskState{});
  preset_.reset();
  memory_.clear();
  globalNumbers_.fill(0.0);
  globalStrings_.fill(std::string());
  added_.fill(std::nullopt);
  clock_.Reset();
  time_ = 0.0;
  motion_.Reset();
}

bool Controller::Initialized() {
  const auto lock = Enter();
  return initialized_;
}

void Controller::SetInitialized(bool initialized) {
  const auto lock = Enter();
  initialized_ = initialized;
}

uint32_t Controller::AxisCount() {
  const auto lock = Enter();
  return axisCount_;
}

void Controller::SetAxisCount(uint32_t count) {
  const auto lock = Enter();
  axisCount_ = count < kMaxAxes ? count : kMaxAxes;
}

void Controller::SetAxisName(uint32_t axis, const char* name) {
  const auto lock = Enter();
  if (axis < kMaxAxes && name != nullptr) axes_[axis].name = name;
}

QelErrorValue Controller::AxisName(uint32_t axis, char* name, uint32_t size) {
  const auto lock = Enter();
  if (axis >= axisCount_) return RaiseBadAxisIndex(axis, axisCount_);
  const std::string& text = axes_[axis].name;
  if (text.size() >= size) return kBadArgument;
  std::memcpy(name, text.c_str(), text.size() + 1);
  return 0;
}

void Controller::SetTaskError(uint32_t task, double code, double location) {
  const auto lock = Enter();
  if (task < kTaskCount) {
    tasks_[task].errorCode = code;
    tasks_[task].errorLocation = location;
    tasks_[task].errorDetail.clear();
  }
}

// The status items the controller serves (simulator/README.md lists them). The
// argument selects nothing in any of them.
bool Controller::StatusItem(uint16_t index, uint16_t item, uint32_t argument, double& value) {
  const auto lock = Enter();
  return StatusItemLocked(index, item, argument, time_, value);
}

bool Controller::StatusItemLocked(uint16_t index, uint16_t item, uint32_t, double t,
                                  double& value) {
  // Per task: the index is the task.
  constexpr uint16_t kTaskErrorCodeItem = QelSimItem_TaskErrorCode;
  constexpr uint16_t kTaskStatus0Item = QelSimItem_TaskStatus0;
  constexpr uint16_t kTaskStateItem = QelSimItem_TaskState;
  constexpr uint16_t kTaskLineItem = QelSimItem_TaskProgramLine;
  constexpr uint16_t kTaskErrorLocationItem = QelSimItem_TaskErrorLocation;

  switch (item) {
    case kTaskErrorCodeItem:
    case kTaskStatus0Item:
    case kTaskStateItem:
    case kTaskLineItem:
    case kTaskErrorLocationItem: {
      if (index >= kTaskCount) {
        Raise(kBadStatusItem, "Status item " + std::to_string(item) + " names task " +
                                  std::to_string(index) + "; the tasks are 0 to " +
                                  std::to_string(kTaskCount - 1) + ".");
        return false;
      }
      const TaskState& task = tasks_[index];
      if (item == kTaskErrorCodeItem) {
        value = task.errorCode;
        if (!task.errorDetail.empty()) {
          Raise(Error(static_cast<uint32_t>(task.errorCode),
                      static_cast<uint32_t>(task.errorLocation)),
                task.errorDetail);
        }
      } else if (item == kTaskErrorLocationItem) {
        value = task.errorLocation;
      } else if (item == kTaskStatus0Item) {
        value = StatusWordLocked(index);
      } else if (item == kTaskStateItem) {
        value = task.state;
      } else {
        value = task.program && task.next < task.program->lines.size()
                    ? task.program->lines[task.next].number
                    : 0;
      }
      return true;
    }
    default: {
      // Per axis: the index is the axis.
      if (index < axisCount_ && motion_.StatusItem(index, item, t, value)) return true;
      double ignored = 0.0;
      if (index >= axisCount_ && motion_.StatusItem(0, item, t, ignored)) {
        Raise(kBadStatusItem, "Status item " + std::to_string(item) + " names axis " +
                                  std::to_string(index) + "; the axes are 0 to " +
                                  std::to_string(axisCount_ - 1) + ".");
      } else {
        Raise(kBadStatusItem, "Item " + std::to_string(item) + " was asked for.");
      }
      return false;
    }
  }
}

void Controller::PresetCommandResult(bool hasResult, double value) {
  const auto lock = Enter();
  preset_ = CommandOutcome{0, hasResult, value};
}

CommandOutcome Controller::Execute(uint32_t task, std::string_view line) {
  const auto lock = Enter();
  if (task >= kTaskCount) return {RaiseBadTask(task)};
  if (preset_) {
    const CommandOutcome outcome = *preset_;
    preset_.reset();
    return outcome;
  }
  CommandOutcome outcome = ExecuteLocked(task, line);
  if (outcome.error != 0) tasks_[task].SetError(outcome.error, DetailText(outcome.error));
  // The line may have changed what a waiting program waits for.
  AdvanceLocked();
  return outcome;
}

std::string Controller::AxisNotEnabledText(uint32_t axis) const {
  return "Axis " + axes_[axis].name + " must be enabled first.";
}

std::optional<uint32_t> Controller::FindAxis(std::string_view name) const {
  for (uint32_t i = 0; i < axisCount_; ++i) {
    if (axes_[i].name == name) return i;
  }
  return std::nullopt;
}

QelErrorValue Controller::Evaluate(std::string_view expression, double& value,
                                   uint32_t task) const {
  Parser parser(*this, expression, task);
  value = parser.Expression();
  parser.Finish();
  return parser.Error();
}

double Controller::Value(const Cell& cell) const {
  const auto found = memory_.find(cell);
  return found == memory_.end() ? 0.0 : found->second;
}

bool Controller::SetValue(std::string_view reference, double value) {
  const auto lock = Enter();
  Parser parser(*this, reference);
  const std::optional<Cell> cell = parser.Reference();
  if (!cell || !parser.Finish()) return false;
  memory_[*cell] = value;
  return true;
}

// "<I/O point> = <expression>": writes an output; inputs cannot be written.
// "<variable> = <expression>" writes a number variable, and
// "<variable> = "<text>"" or "<variable> = <string variable>" a string one.
CommandOutcome Controller::Assign(uint32_t task, std::string_view line) {
  Parser parser(*this, line, task);
  const std::optional<Cell> cell = parser.Reference();
  if (!cell && parser.Error() == 0) return AssignVariable(task, line);
  if (!cell) return {parser.Error()};
  if (cell->IsInput()) return {kBadArgument};
  if (!parser.Take("=")) return {kSyntaxError};
  const double value = parser.Expression();
  if (!parser.Finish()) return {parser.Error()};
  memory_[*cell] = value;
  return {};
}

// "<kind> <unit or axis>, <register type>, <register>, <expression>".
CommandOutcome Controller::ModbusWrite(uint32_t task, Cell::Family family,
                                       std::string_view arguments) {
  Parser parser(*this, arguments, task);
  const std::optional<Cell> cell = parser.ModbusAddress(family);
  if (!cell) return {parser.Error()};
  if (!parser.Take(",")) return {kSyntaxError};
  const double value = parser.Expression();
  if (!parser.Finish()) return {parser.Error()};
  memory_[*cell] = value;
  return {};
}

CommandOutcome Controller::AssignVariable(uint32_t task, std::string_view line) {
  VariableReference target;
  QelErrorValue error = 0;
  const size_t used = ScanVariable(line, target, error);
  if (used == 0) return {error != 0 ? error : kSyntaxError};
  std::string_view rest = Trim(line.substr(used));
  if (rest.empty() || rest.front() != '=') return {kSyntaxError};
  rest = Trim(rest.substr(1));
  VariableSlot slot;
  if (QelErrorValue failure = FindVariable(task, target, slot)) return {failure};
  if (slot.number != nullptr) {
    double value = 0.0;
    if (QelErrorValue failure = Evaluate(rest, value, task)) return {failure};
    *slot.number = value;
    return {};
  }
  std::string text;
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
    text = rest.substr(1, rest.size() - 2);
    if (text.find('"') != std::string::npos) return {kSyntaxError};
  } else {
    VariableReference source;
    if (ScanVariable(rest, source, error) != rest.size() || error != 0) return {kSyntaxError};
    VariableSlot from;
    if (QelErrorValue failure = FindVariable(task, source, from)) return {failure};
    if (from.string == nullptr) return {kBadPointerType};
    text = *from.string;
  }
  if (text.size() >= kStringCapacity) return {kStringOverflow};
  *slot.string = std::move(text);
  return {};
}

CommandOutcome Controller::ExecuteLocked(uint32_t task, std::string_view line) {
  line = Trim(line);
  if (line.empty()) return {kEmptyLine};

  constexpr std::string_view kReturn = "$return";
  if (line.substr(0, kReturn.size()) == kReturn) {
    std::string_view rest = Trim(line.substr(kReturn.size()));
    if (rest.empty() || rest.front() != '=') return {kSyntaxError};
    CommandOutcome outcome;
    outcome.error = Evaluate(rest.substr(1), outcome.result, task);
    outcome.hasResult = outcome.error == 0;
    return outcome;
  }

  if (line.front() == '$') return Assign(task, line);

  std::string_view rest = line;
  const std::string_view keyword = NextWord(rest);
  // Every first word is looked up in the language's one table.
  const Keyword* known = FindKeyword(keyword);
  if (known == nullptr) return {Raise(kSyntaxError, UnknownWordText(keyword))};
  switch (known->family) {
    case KeywordFamily::kStatement:
      return {Raise(kSyntaxError, StatementOnlyText(keyword))};
    case KeywordFamily::kJournaled:
      return {};  // accepted, journaled by the caller, no effect on the machine
    case KeywordFamily::kSimulated:
    case KeywordFamily::kMotion:
      break;
  }

  for (const ModbusKind& kind : kModbusKinds) {
    if (keyword == kind.name) return ModbusWrite(task, kind.family, rest);
  }
  if (auto outcome = motion_.Execute(task, keyword, rest, time_)) return *outcome;

  if (keyword == "ACKNOWLEDGEALL") {
    if (!Trim(rest).empty()) return {kSyntaxError};
    // A task stopped by an error is ready to run its program again from the top.
    for (TaskState& state : tasks_) {
      state.SetError(0, {});
      if (state.state == kTaskError) {
        state.state = kTaskProgramReady;
        state.next = 0;
      }
    }
    return {};
  }

  // Every keyword of the simulated and motion families has its handler above.
  return {Raise(kSyntaxError, UnknownWordText(keyword))};
}

}  // namespace qelsim
