// The simulated controller's state and its command interpreter.
#include "controller.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "sim_errors.hpp"

namespace qelsim {
namespace {

constexpr const char* kFirstAxisNames[] = {"X", "Y", "Z", "U", "A", "B", "C", "D"};

// The first eight axes have letters and later ones a numbered name: axis 7 is "D", axis 8 is
// "AX8".
std::string DefaultAxisName(uint32_t axis) {
  if (axis < std::size(kFirstAxisNames)) return kFirstAxisNames[axis];
  return "AX" + std::to_string(axis);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  // Line ends are dropped only at the back, so a command may arrive with its newline.
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& text) {
  // Trimming first means an empty word can only mean that the text is used up; callers use that as
  // their end test.
  text = Trim(text);
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

// A recursive-descent evaluator for the arithmetic the host sends: numbers,
// + - * / ** and parentheses, and the functions POSITION(axis) and ENABLED(axis).
class Evaluator {
 public:
  using AxisLookup = std::optional<uint32_t> (*)(const void*, std::string_view);

  // Keeps a view of the text and a reference to the axes, so both must outlive the evaluator. The
  // caller must also hold the controller's mutex while it runs.
  Evaluator(std::string_view text, const std::array<AxisState, kMaxAxes>& axes,
            std::optional<uint32_t> (*find)(const void*, std::string_view), const void* context)
      : text_(text), axes_(axes), find_(find), context_(context) {}

  QelErrorValue Run(double& value) {
    value = Sum();
    SkipBlanks();
    // A complete expression must use up the text: "2 3" parses 2, stops before the 3 and is a
    // syntax error.
    if (error_ == 0 && pos_ != text_.size()) error_ = kSyntaxError;
    return error_;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }
  // Skips blanks even when the token does not match, and otherwise advances only on a match, so
  // callers can try one token after another.
  bool Take(std::string_view token) {
    SkipBlanks();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  // Handles the loosest operators and groups from the left: 8-3-2 is (8-3)-2 = 3. Each operand
  // comes from Product, which is why 2+3*4 gives 14.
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
          error_ = kDivideByZero;
          return 0.0;
        }
        value /= divisor;
      } else {
        break;
      }
    }
    return value;
  }
  // Recursing on the right operand groups powers from the right: 2**3**2 is 2**9 = 512. The base
  // comes from Unary, so a sign binds tighter than the power and -2**2 gives 4.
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
      const double value = Sum();
      if (!Take(")")) error_ = kSyntaxError;
      return value;
    }
    // Signs are consumed in Unary, and requiring a digit or point here keeps from_chars from
    // accepting words such as "inf".
    if (pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '.')) {
      double value = 0.0;
      const char* first = text_.data() + pos_;
      const auto parsed = std::from_chars(first, text_.data() + text_.size(), value);
      // Covers a lone "." as well as a number too large for a double.
      if (parsed.ec != std::errc()) {
        error_ = kSyntaxError;
        return 0.0;
      }
      pos_ += static_cast<size_t>(parsed.ptr - first);
      return value;
    }
    // The parenthesis is part of the token, so "POSITION (X)" with a blank before it is a syntax
    // error.
    const bool position = Take("POSITION(");
    if (position || Take("ENABLED(")) {
      SkipBlanks();
      const size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] != ')' && !IsBlank(text_[pos_])) ++pos_;
      const auto axis = find_(context_, text_.substr(start, pos_ - start));
      if (!Take(")")) {
        error_ = kSyntaxError;
        return 0.0;
      }
      // Must precede the indexing below, since an unknown name leaves the optional empty.
      if (!axis) {
        error_ = kBadAxis;
        return 0.0;
      }
      return position ? axes_[*axis].position : (axes_[*axis].enabled ? 1.0 : 0.0);
    }
    error_ = kSyntaxError;
    return 0.0;
  }

  std::string_view text_;
  size_t pos_ = 0;
  QelErrorValue error_ = 0;
  const std::array<AxisState, kMaxAxes>& axes_;
  AxisLookup find_;
  const void* context_;
};

}  // namespace

Controller& Controller::Instance() {
  static Controller controller;
  return controller;
}

// Runs without the lock, as no other thread can reach the object until it is constructed.
Controller::Controller() { ResetLocked(); }

void Controller::Reset() {
  std::lock_guard lock(mutex_);
  ResetLocked();
}

// Expects the mutex to be held already; std::mutex is not recursive, so locking again here would
// be an error.
void Controller::ResetLocked() {
  initialized_ = false;
  axisCount_ = kDefaultAxisCount;
  for (uint32_t i = 0; i < kMaxAxes; ++i) axes_[i] = AxisState{DefaultAxisName(i)};
  tasks_.fill(TaskState{});
  preset_.reset();
}

bool Controller::Initialized() {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void Controller::SetInitialized(bool initialized) {
  std::lock_guard lock(mutex_);
  initialized_ = initialized;
}

uint32_t Controller::AxisCount() {
  std::lock_guard lock(mutex_);
  return axisCount_;
}

void Controller::SetAxisCount(uint32_t count) {
  std::lock_guard lock(mutex_);
  // Capping at kMaxAxes keeps FindAxis inside axes_ and its result small enough for the 32-bit
  // mask of ExecuteLocked.
  axisCount_ = count < kMaxAxes ? count : kMaxAxes;
}

void Controller::SetAxisName(uint32_t axis, const char* name) {
  std::lock_guard lock(mutex_);
  // Accepts axes beyond the current count, so a name can be set before SetAxisCount makes the axis
  // visible.
  if (axis < kMaxAxes && name != nullptr) axes_[axis].name = name;
}

QelErrorValue Controller::AxisName(uint32_t axis, char* name, uint32_t size) {
  std::lock_guard lock(mutex_);
  if (axis >= axisCount_) return kBadAxis;
  const std::string& text = axes_[axis].name;
  // The size must also cover the terminator: "X" needs 2 bytes. A name that does not fit is
  // refused, not cut.
  if (text.size() >= size) return kBadArgument;
  std::memcpy(name, text.c_str(), text.size() + 1);
  return 0;
}

void Controller::SetTaskError(uint32_t task, double code, double location) {
  std::lock_guard lock(mutex_);
  if (task < kTaskCount) tasks_[task] = TaskState{code, location};
}

bool Controller::StatusItem(uint16_t index, uint16_t item, uint32_t, double& value) {
  constexpr uint16_t kTaskErrorCodeItem = 79;
  constexpr uint16_t kTaskErrorLocationItem = 152;
  std::lock_guard lock(mutex_);
  if (index >= kTaskCount) return false;
  switch (item) {
    case kTaskErrorCodeItem:
      value = tasks_[index].errorCode;
      return true;
    case kTaskErrorLocationItem:
      value = tasks_[index].errorLocation;
      return true;
    default:
      return false;
  }
}

void Controller::PresetCommandResult(bool hasResult, double value) {
  std::lock_guard lock(mutex_);
  // Replaces a preset still waiting; only one is held.
  preset_ = CommandOutcome{0, hasResult, value};
}

CommandOutcome Controller::Execute(uint32_t task, std::string_view line) {
  std::lock_guard lock(mutex_);
  if (task >= kTaskCount) return {kBadTask};
  // A preset answers exactly one call on a valid task. The line is then neither parsed nor run,
  // and the task's error stays as it was.
  if (preset_) {
    const CommandOutcome outcome = *preset_;
    preset_.reset();
    return outcome;
  }
  CommandOutcome outcome = ExecuteLocked(line);
  // Splits the error into the two numbers StatusItem reads back. Success leaves an earlier error
  // in place until ACKNOWLEDGEALL, SetTaskError or a reset replaces it.
  if (outcome.error != 0) {
    tasks_[task].errorCode = static_cast<double>(static_cast<uint32_t>(outcome.error));
    tasks_[task].errorLocation = static_cast<double>(outcome.error >> 32);
  }
  return outcome;
}

// Matches exactly, including case, among the first axisCount_ axes. If two share a name, the lower
// index wins.
std::optional<uint32_t> Controller::FindAxis(std::string_view name) const {
  for (uint32_t i = 0; i < axisCount_; ++i) {
    if (axes_[i].name == name) return i;
  }
  return std::nullopt;
}

QelErrorValue Controller::Evaluate(std::string_view expression, double& value) const {
  // The lambda captures nothing, so it converts to the plain function pointer Evaluator takes; the
  // controller travels separately as the context.
  auto find = [](const void* self, std::string_view name) {
    return static_cast<const Controller*>(self)->FindAxis(name);
  };
  return Evaluator(expression, axes_, find, this).Run(value);
}

CommandOutcome Controller::ExecuteLocked(std::string_view line) {
  line = Trim(line);
  if (line.empty()) return {kEmptyLine};

  constexpr std::string_view kReturn = "$return";
  if (line.substr(0, kReturn.size()) == kReturn) {
    std::string_view rest = Trim(line.substr(kReturn.size()));
    if (rest.empty() || rest.front() != '=') return {kSyntaxError};
    CommandOutcome outcome;
    // For "$return = 2*3" the text after the sign is " 2*3", which gives 6.
    outcome.error = Evaluate(rest.substr(1), outcome.result);
    outcome.hasResult = outcome.error == 0;
    return outcome;
  }

  std::string_view rest = line;
  const std::string_view keyword = NextWord(rest);
  for (char c : keyword) {
    // Lower-case letters and digits are refused, so "enable X" is a syntax error and does not fall
    // through to the commands accepted unchanged.
    if (!IsUpper(c)) return {kSyntaxError};
  }

  if (keyword == "ACKNOWLEDGEALL") {
    if (!Trim(rest).empty()) return {kSyntaxError};
    tasks_.fill(TaskState{});
    return {};
  }

  // Axis-list commands: a list of axis names, perhaps followed by CONDITIONAL.
  const bool enable = keyword == "ENABLE";
  if (enable || keyword == "DISABLE" || keyword == "FAULTACK" || keyword == "HOME" ||
      keyword == "HOMEASYNC") {
    uint32_t mask = 0;
    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
      // The word counts as a modifier only when it comes last and follows at least one axis;
      // elsewhere it is looked up as an axis name.
      if (word == "CONDITIONAL" && Trim(rest).empty() && mask != 0) break;
      const auto axis = FindAxis(word);
      if (!axis) return {kBadAxis};
      // Collecting a mask first means an unknown name returns before any axis changes. "ENABLE X
      // Y" gives 1 | 2 = 3 with the default names, and a repeated axis sets the same bit again.
      mask |= 1u << *axis;
    }
    if (mask == 0) return {kSyntaxError};
    for (uint32_t i = 0; i < kMaxAxes; ++i) {
      if ((mask & (1u << i)) == 0) continue;
      if (enable || keyword == "DISABLE") axes_[i].enabled = enable;
      // The prefix covers HOME and HOMEASYNC. FAULTACK matches neither test, so it only has its
      // axis names checked.
      if (keyword.substr(0, 4) == "HOME") {
        if (!axes_[i].enabled) return {kAxisNotEnabled};
        axes_[i].position = 0.0;
      }
    }
    return {};
  }

  // Point-to-point moves: axis, target or distance, speed. Motion is immediate.
  if (keyword == "MOVEABS" || keyword == "MOVEINC") {
    const auto axis = FindAxis(NextWord(rest));
    if (!axis) return {kBadAxis};
    double target = 0.0;
    double speed = 0.0;
    // Each expression is a single word and cannot contain blanks: "MOVEABS X 2*5 10" moves X to
    // 10, while in "MOVEABS X 2 * 5" the speed is "*", a syntax error.
    if (QelErrorValue error = Evaluate(NextWord(rest), target)) return {error};
    // The speed must be a valid expression but has no effect on the position.
    if (QelErrorValue error = Evaluate(NextWord(rest), speed)) return {error};
    if (!Trim(rest).empty()) return {kSyntaxError};
    if (!axes_[*axis].enabled) return {kAxisNotEnabled};
    // With the axis at 10, a target of 5 ends at 5 for MOVEABS and at 15 for MOVEINC.
    axes_[*axis].position = keyword == "MOVEABS" ? target : axes_[*axis].position + target;
    return {};
  }

  // Every other command of the language is accepted as it stands.
  return {};
}

}  // namespace qelsim
