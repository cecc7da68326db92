// The simulated controller: its state and the command interpreter that runs a
// command line by its keyword's id on the part that has its handler.
#include "simulator/system/controller.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "simulator/system/error_detail.hpp"
#include "simulator/language/keywords.hpp"
#include "simulator/language/lexer.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {
namespace {

using lexer::NextWord;
using lexer::Trim;

// Tests an inclusive range, so it relies on the process items being numbered without foreign items
// between these two ends.
bool IsProcessItem(uint16_t item) {
  return item >= kPsoPulseCountItem && item <= kDataAcqCountItem;
}

}  // namespace

// The one controller is built on the first call; the language makes that construction happen once
// even when several threads call together.
Controller& Controller::Instance() {
  static Controller controller;
  return controller;
}

// ResetLocked runs without the mutex because no other thread can reach the object yet. The runner
// thread starts last, so Run finds a complete start state.
Controller::Controller() {
  ResetLocked();
  if (OwnThreadFromEnvironment()) runner_ = std::thread([this] { Run(); });
}

// Takes the mutex directly instead of through Enter, so the controller is not first brought up to
// the clock's time for a state that is about to be dropped.
void Controller::Reset() {
  std::lock_guard reset(mutex_);
  ResetLocked();
}

// The caller holds mutex_, except in the constructor. Every part goes back to its start, and a
// preset result not yet used is dropped too. clock_ and time_ must go to 0 together, since time_
// is the clock time the controller has reached.
void Controller::ResetLocked() {
  tasks_.ResetLocked();
  initialized_ = false;
  axes_.Reset();
  preset_.reset();
  cells_.Reset();
  variables_.Reset();
  clock_.Reset();
  time_ = 0.0;
  motion_.Reset();
  process_.Reset();
}

// The work is done by Enter, which takes the lock and brings the controller to the clock's time;
// the lock is given back at once. CallbackExchange calls this before it stores a reply.
void Controller::CatchUp() { const auto lock = Enter(); }

// Runs the tasks under the controller's lock, and they may call into the callback exchange from
// there. The lock order is therefore controller first, exchange second, which is why the exchange
// must let go of its own lock before calling this.
void Controller::ResumePrograms() {
  const auto lock = Enter();
  tasks_.RunLocked();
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
  return axes_.Count();
}

void Controller::SetAxisCount(uint32_t count) {
  const auto lock = Enter();
  axes_.SetCount(count);
}

void Controller::SetAxisName(uint32_t axis, const char* name) {
  const auto lock = Enter();
  axes_.SetName(axis, name);
}

QelErrorValue Controller::AxisName(uint32_t axis, char* name, uint32_t size) {
  const auto lock = Enter();
  if (axis >= axes_.Count()) return RaiseBadAxisIndex(axis, axes_.Count());
  const std::string& text = axes_.Name(axis);
  // size counts the terminating zero: a name of 4 characters needs a size of 5, and a size of 4 is
  // refused. On refusal the buffer is left untouched, never filled with a shortened name.
  if (text.size() >= size) return kBadArgument;
  std::memcpy(name, text.c_str(), text.size() + 1);
  return 0;
}

// Only records the error; unlike USERTASKERROR it does not stop a running program. A task number
// out of range is ignored.
void Controller::SetTaskError(uint32_t task, double code, double location) {
  const auto lock = Enter();
  if (task < kTaskCount) {
    tasks_[task].errorCode = code;
    tasks_[task].errorLocation = location;
    // The old detail belongs to the old code. Left in place, TaskItemLocked would raise it
    // together with the new one.
    tasks_[task].errorDetail.clear();
  }
}

// The status items the controller serves (simulator/README.md lists them). The
// argument selects nothing in any of them.
bool Controller::StatusItem(uint16_t index, uint16_t item, uint32_t argument, double& value) {
  // Enter comes first, so time_ is current when it is handed on as the time of the sample.
  const auto lock = Enter();
  return StatusItemLocked(index, item, argument, time_, value);
}

// Needs the lock held. The axis and process items are read for time t, while the task items ignore
// t and show the present state. On false, value is not to be used.
bool Controller::StatusItemLocked(uint16_t index, uint16_t item, uint32_t argument, double t,
                                  double& value) {
  // Per task: the index is the task.
  constexpr uint16_t kTaskErrorCodeItem = QelSimItem_TaskErrorCode;
  constexpr uint16_t kTaskStatus0Item = QelSimItem_TaskStatus0;
  constexpr uint16_t kTaskStateItem = QelSimItem_TaskState;
  constexpr uint16_t kTaskLineItem = QelSimItem_TaskProgramLine;
  constexpr uint16_t kTaskErrorLocationItem = QelSimItem_TaskErrorLocation;
  constexpr uint16_t kTaskWarningCodeItem = QelSimItem_TaskWarningCode;
  constexpr uint16_t kTaskWarningLocationItem = QelSimItem_TaskWarningLocation;

  // Task items are named one by one and everything else is taken as an axis item. A new task item
  // must be added here and in TaskItemLocked, whose default answers with the program line.
  switch (item) {
    case kTaskErrorCodeItem:
    case kTaskStatus0Item:
    case kTaskStateItem:
    case kTaskLineItem:
    case kTaskErrorLocationItem:
    case kTaskWarningCodeItem:
    case kTaskWarningLocationItem:
      return TaskItemLocked(index, item, value);
    default: {
      // Per axis: the index is the axis.
      if (index < axes_.Count() && motion_.StatusItem(index, item, t, value)) return true;
      // Motion is asked first and process items come second. For a valid axis the answer of
      // process_ is final, and no detail is raised here when it is false.
      if (IsProcessItem(item)) {
        if (index < axes_.Count()) return process_.StatusItem(index, item, argument, t, value);
      }
      // Finds the better message for a failure. If the index is past the last axis, axis 0 is
      // asked for the same item: when that works, the item is known and the axis is at fault,
      // otherwise the item itself is. With 2 axes, a motion item asked for axis 5 is reported as
      // naming axis 5, with the axes being 0 to 1.
      double ignored = 0.0;
      if (index >= axes_.Count() &&
          (motion_.StatusItem(0, item, t, ignored) || IsProcessItem(item))) {
        Raise(kBadStatusItem, "Status item " + std::to_string(item) + " names axis " +
                                  std::to_string(index) + "; the axes are 0 to " +
                                  std::to_string(axes_.Count() - 1) + ".");
      } else {
        Raise(kBadStatusItem, "Item " + std::to_string(item) + " was asked for.");
      }
      return false;
    }
  }
}

// Per task: the index is the task.
bool Controller::TaskItemLocked(uint16_t index, uint16_t item, double& value) {
  // Checked before tasks_ is indexed; the last valid task is kTaskCount - 1.
  if (index >= kTaskCount) {
    Raise(kBadStatusItem, "Status item " + std::to_string(item) + " names task " +
                              std::to_string(index) + "; the tasks are 0 to " +
                              std::to_string(kTaskCount - 1) + ".");
    return false;
  }
  const TaskState& task = tasks_[index];
  switch (item) {
    case QelSimItem_TaskErrorCode:
      value = task.errorCode;
      // Reading the code also raises the stored detail again, under the error rebuilt from code
      // and location, so the reader can get its text. The read itself still succeeds. Without a
      // detail nothing is raised.
      if (!task.errorDetail.empty()) {
        Raise(
            Error(static_cast<uint32_t>(task.errorCode), static_cast<uint32_t>(task.errorLocation)),
            task.errorDetail);
      }
      return true;
    case QelSimItem_TaskErrorLocation:
      value = task.errorLocation;
      return true;
    case QelSimItem_TaskWarningCode:
      value = task.warningCode;
      return true;
    case QelSimItem_TaskWarningLocation:
      value = task.warningLocation;
      return true;
    case QelSimItem_TaskStatus0:
      value = tasks_.StatusWordLocked(index);
      return true;
    case QelSimItem_TaskState:
      value = task.state;
      return true;
    default:  // QelSimItem_TaskProgramLine
      // next is an index into lines, while the value is the number stored with that line. With no
      // program, or once next has moved past the last line, the item reads 0.
      value = task.program && task.next < task.program->lines.size()
                  ? task.program->lines[task.next].number
                  : 0;
      return true;
  }
}

// Sets the outcome of the next Execute on a valid task, whichever task that is. A second call
// before then replaces the first. hold and home keep their defaults, so a preset outcome never
// holds the task.
void Controller::PresetCommandResult(bool hasResult, double value) {
  const auto lock = Enter();
  preset_ = CommandOutcome{0, hasResult, value};
}

// Runs one immediate command under the lock: a preset outcome is handed out first, otherwise the
// line is run, its error is noted on the task, the waiting programs move on, and a HOME is waited
// for. The lock is a unique_lock because HoldCommandLocked is handed it.
CommandOutcome Controller::Execute(uint32_t task, std::string_view line) {
  std::unique_lock lock = Enter();
  // Comes before the preset is looked at, so a call with a bad task does not use it up.
  if (task >= kTaskCount) return {RaiseBadTask(task)};
  if (preset_) {
    const CommandOutcome outcome = *preset_;
    // A preset serves one command only. The line is not run, and neither the task's error nor the
    // programs are touched.
    preset_.reset();
    return outcome;
  }
  CommandOutcome outcome = ExecuteLocked(task, line);
  // ExecuteLocked only returns its error; storing it on the task with its detail text is done
  // here.
  if (outcome.error != 0) tasks_[task].SetError(outcome.error, DetailText(outcome.error));
  // The line may have changed what a waiting program waits for.
  tasks_.RunLocked();
  // A HOME holds its task until its axes are home, as it holds a program's line.
  if (outcome.home) {
    // The result of the hold replaces the outcome's error, so a HOME that was accepted can still
    // fail at its end. That error is then stored on the task as well.
    outcome.error = HoldCommandLocked(lock, outcome.hold);
    if (outcome.error != 0) tasks_[task].SetError(outcome.error, DetailText(outcome.error));
  }
  return outcome;
}

// Takes no lock, like the other const lookups below that serve expressions. The caller must
// already hold it, as Execute does while a line is evaluated.
std::optional<uint32_t> Controller::FindAxis(std::string_view name) const {
  return axes_.Find(name);
}

// Parses and computes in one pass. value is written even when the expression fails, so callers may
// use it only when the returned error is 0.
QelErrorValue Controller::Evaluate(std::string_view expression, double& value,
                                   uint32_t task) const {
  Parser parser(*this, expression, task);
  value = parser.Expression();
  // The bool is not needed, because Error() reports the outcome of the whole parse.
  parser.Finish();
  return parser.Error();
}

// Uses time_, the time the controller has reached, so two reads of an axis within one line agree
// even if real time runs on between them.
double Controller::AxisPosition(uint32_t axis) const { return motion_.Position(axis, time_); }

bool Controller::AxisEnabled(uint32_t axis) const { return motion_.Enabled(axis); }

QelErrorValue Controller::RaiseDetail(QelErrorValue error, std::string_view detail) const {
  return Raise(error, detail);
}

QelErrorValue Controller::RaiseUnknownAxis(std::string_view name) const {
  return Raise(kBadAxis, UnknownAxisText(name));
}

// Follows the wire first and asks the process part second, so an input wired to a tracked output
// shows the tracked value too. The stored value counts only when nothing tracks the source.
double Controller::CellValue(const Cell& cell) const {
  const Cell& source = cells_.Source(cell);
  double tracked = 0.0;
  return process_.Tracked(source, time_, tracked) ? tracked : cells_.Read(source);
}

QelErrorValue Controller::ReadNumber(uint32_t task, const VariableReference& reference,
                                     double& value) const {
  // Reading a variable changes nothing the controller shows (a task's string
  // memory is made on first use); the slot is only read.
  return const_cast<VariableMemory&>(variables_).ReadNumber(task, reference, value);
}

// Enter brings the controller up to date before the write, so whatever was due earlier still sees
// the old value. The same holds for WireInput.
bool Controller::SetValue(std::string_view reference, double value) {
  const auto lock = Enter();
  return cells_.Set(reference, value);
}

bool Controller::WireInput(std::string_view input, std::string_view output) {
  const auto lock = Enter();
  return cells_.Wire(input, output);
}

// "<I/O point> = <expression>" writes an output (see CellMemory);
// "<variable> = <expression>" writes a number variable, and
// "<variable> = "<text>"" or "<variable> = <string variable>" a string one.
CommandOutcome Controller::Assign(uint32_t task, std::string_view line) {
  // Cells are tried first. A line that names a cell ends here even if it fails; only a line that
  // names none goes on to the variables.
  if (std::optional<CommandOutcome> written = cells_.Assign(task, line)) return *written;
  return AssignVariable(task, line);
}

// The target is resolved to a slot that points at either a number or a string, and that decides
// how the right side is read. Every check comes before the store, so a failed assignment leaves
// the variable as it was.
CommandOutcome Controller::AssignVariable(uint32_t task, std::string_view line) {
  VariableReference target;
  QelErrorValue error = 0;
  // ScanVariable gives the count of characters the name takes up, and 0 when there is none. An
  // error it set itself is more exact than the plain syntax error and goes first.
  const size_t used = ScanVariable(line, target, error);
  if (used == 0) return {error != 0 ? error : kSyntaxError};
  std::string_view rest = Trim(line.substr(used));
  if (rest.empty() || rest.front() != '=') return {kSyntaxError};
  // For "<name> = 2 + 3", rest was "= 2 + 3" and is now "2 + 3".
  rest = Trim(rest.substr(1));
  VariableMemory::Slot slot;
  if (QelErrorValue failure = variables_.Find(task, target, slot)) return {failure};
  if (slot.number != nullptr) {
    // Evaluate writes its output even on failure, so the result goes to a local first and not
    // straight into the slot.
    double value = 0.0;
    if (QelErrorValue failure = Evaluate(rest, value, task)) return {failure};
    *slot.number = value;
    return {};
  }
  std::string text;
  std::string_view quoted;
  const lexer::Quoted kind = lexer::QuotedText(rest, quoted);
  if (kind == lexer::Quoted::kBadText) return {kSyntaxError};
  if (kind == lexer::Quoted::kText) {
    text = quoted;
  } else {
    VariableReference source;
    // The name must take up all of rest; anything after it, such as a second word, is a syntax
    // error. Strings are not joined or computed here.
    if (ScanVariable(rest, source, error) != rest.size() || error != 0) return {kSyntaxError};
    VariableMemory::Slot from;
    if (QelErrorValue failure = variables_.Find(task, source, from)) return {failure};
    // A number variable cannot be assigned to a string one; no conversion is made.
    if (from.string == nullptr) return {kBadPointerType};
    text = *from.string;
  }
  // The longest text that fits has kStringCapacity - 1 characters. Longer text is refused whole,
  // not cut off.
  if (text.size() >= kStringCapacity) return {kStringOverflow};
  *slot.string = std::move(text);
  return {};
}

// The system library's one table of command ids and their handlers: a
// simulated command's on the controller, a motion command's on the motion
// part.
constexpr Controller::CommandRoute Controller::kCommandRoutes[] = {
    {CommandId::kAcknowledgeAll, nullptr, &Controller::AcknowledgeAll},
    {CommandId::kModbusRegInt16, nullptr, &Controller::ModbusCommand},
    {CommandId::kModbusRegInt32, nullptr, &Controller::ModbusCommand},
    {CommandId::kModbusRegSingle, nullptr, &Controller::ModbusCommand},
    {CommandId::kModbusRegDouble, nullptr, &Controller::ModbusCommand},
    {CommandId::kModbusBit, nullptr, &Controller::ModbusCommand},
    {CommandId::kPsoControl, nullptr, &Controller::ProcessCommand},
    {CommandId::kPsoDistance, nullptr, &Controller::ProcessCommand},
    {CommandId::kPsoOutput, nullptr, &Controller::ProcessCommand},
    {CommandId::kPsoPulse, nullptr, &Controller::ProcessCommand},
    {CommandId::kPsoTrack, nullptr, &Controller::ProcessCommand},
    {CommandId::kPsoWindow, nullptr, &Controller::ProcessCommand},
    {CommandId::kDataAcq, nullptr, &Controller::ProcessCommand},
    {CommandId::kArray, nullptr, &Controller::ProcessCommand},
    {CommandId::kAnalog, nullptr, &Controller::ProcessCommand},
    {CommandId::kUserTaskError, nullptr, &Controller::UserTaskSignal},
    {CommandId::kUserTaskWarning, nullptr, &Controller::UserTaskSignal},
    {CommandId::kEnable, &Motion::AxisState, nullptr},
    {CommandId::kDisable, &Motion::AxisState, nullptr},
    {CommandId::kFaultAck, &Motion::AxisState, nullptr},
    {CommandId::kHome, &Motion::Home, nullptr},
    {CommandId::kHomeAsync, &Motion::Home, nullptr},
    {CommandId::kMoveAbs, &Motion::PointToPoint, nullptr},
    {CommandId::kMoveInc, &Motion::PointToPoint, nullptr},
    {CommandId::kFreeRun, &Motion::FreeRun, nullptr},
    {CommandId::kLinear, &Motion::Coordinated, nullptr},
    {CommandId::kRapid, &Motion::Coordinated, nullptr},
    {CommandId::kCw, &Motion::Arc, nullptr},
    {CommandId::kCcw, &Motion::Arc, nullptr},
    {CommandId::kRamp, &Motion::Ramp, nullptr},
    {CommandId::kScurve, &Motion::Scurve, nullptr},
    {CommandId::kAbsolute, &Motion::Mode, nullptr},
    {CommandId::kIncremental, &Motion::Mode, nullptr},
    {CommandId::kMinutes, &Motion::Mode, nullptr},
    {CommandId::kSeconds, &Motion::Mode, nullptr},
    {CommandId::kPrimary, &Motion::Mode, nullptr},
    {CommandId::kPosOffset, &Motion::PosOffset, nullptr},
    {CommandId::kSetExtPos, &Motion::SetExtPos, nullptr},
    {CommandId::kServo, &Motion::Servo, nullptr},
    {CommandId::kMoveToLim, &Motion::ToLimit, nullptr},
    {CommandId::kMoveOutLim, &Motion::OutOfLimit, nullptr},
    {CommandId::kSafeZone, &Motion::Zone, nullptr},
    {CommandId::kBrake, &Motion::Brake, nullptr},
    {CommandId::kGear, &Motion::Gear, nullptr},
    {CommandId::kLoadCamTable, &Motion::LoadCamTable, nullptr},
    {CommandId::kLoadCamVar, &Motion::LoadCamVar, nullptr},
    {CommandId::kCamSync, &Motion::CamSync, nullptr},
    {CommandId::kFreeCamTable, &Motion::FreeCamTable, nullptr},
    {CommandId::kMfo, &Motion::FeedrateOverride, nullptr},
    {CommandId::kSet, &Motion::SetGain, nullptr},
    {CommandId::kLoopTrans, &Motion::LoopTrans, nullptr},
    {CommandId::kOscillate, &Motion::Oscillate, nullptr},
    // Known to the controller, not simulated: refused with 79/0.
    {CommandId::kSecondary, &Motion::Refuse, nullptr},
    {CommandId::kFiber, &Motion::Refuse, nullptr},
    {CommandId::kSlice, &Motion::Refuse, nullptr},
    {CommandId::kAutoFocus, &Motion::Refuse, nullptr},
    {CommandId::kSlaveOffset, &Motion::Refuse, nullptr},
};

// Evaluated while compiling, by the static_assert in ExecuteLocked. Statement and journaled
// keywords are passed over, since they are answered before the table is used.
constexpr bool Controller::RoutesEveryCommand() {
  for (const Keyword& keyword : kKeywords) {
    const bool simulated = keyword.family == KeywordFamily::kSimulated;
    if (!simulated && keyword.family != KeywordFamily::kMotion) continue;
    bool routed = false;
    for (const CommandRoute& route : kCommandRoutes) {
      if (route.id != keyword.id) continue;
      // The handler must be of the keyword's own kind. A simulated keyword whose row holds only a
      // motion handler, as the row of kHome does, would not count as routed.
      routed = routed || (simulated ? route.simulated != nullptr : route.motion != nullptr);
    }
    if (!routed) return false;
  }
  return true;
}

// Runs one line with the lock held by the caller. Lines starting with '$' are a result or an
// assignment; all others are looked up by their first word. Errors are only returned here, not
// stored on the task.
CommandOutcome Controller::ExecuteLocked(uint32_t task, std::string_view line) {
  line = Trim(line);
  if (line.empty()) return {kEmptyLine};

  constexpr std::string_view kReturn = "$return";
  // Must come before the general '$' case, which would take $return for a variable. Only the
  // prefix is compared, so a longer name starting this way finds no '=' next and is a syntax
  // error.
  if (line.substr(0, kReturn.size()) == kReturn) {
    std::string_view rest = Trim(line.substr(kReturn.size()));
    if (rest.empty() || rest.front() != '=') return {kSyntaxError};
    CommandOutcome outcome;
    outcome.error = Evaluate(rest.substr(1), outcome.result, task);
    // On failure result may hold a leftover value; hasResult stays false so that nobody takes it
    // for an answer.
    outcome.hasResult = outcome.error == 0;
    return outcome;
  }

  if (line.front() == '$') return Assign(task, line);

  std::string_view rest = line;
  // NextWord takes the word off the front of rest, which then holds just the arguments for the
  // handler.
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

  // Stops the build when a simulated or motion keyword is added to kKeywords without a matching
  // row in kCommandRoutes.
  static_assert(RoutesEveryCommand(), "a simulated or motion keyword has no handler");
  for (const CommandRoute& route : kCommandRoutes) {
    if (route.id != known->id) continue;
    // Each row sets exactly one of the two handlers; with motion null, simulated is called
    // unchecked. The first row with the id wins, so an id belongs in the table once.
    if (route.motion != nullptr) return motion_.Execute(task, *known, route.motion, rest, time_);
    return (this->*route.simulated)(task, known->id, rest);
  }
  return {Raise(kSyntaxError, UnknownWordText(keyword))};
}

// MODBUSREGINT16 and the other Modbus words: a write of their kind.
CommandOutcome Controller::ModbusCommand(uint32_t task, CommandId id, std::string_view rest) {
  // Four of the five ids routed here are named, and kModbusBit is the default. A further Modbus
  // word needs its own case, or it would write bits.
  switch (id) {
    case CommandId::kModbusRegInt16:
      return cells_.ModbusWrite(task, Cell::kModbusInt16, rest);
    case CommandId::kModbusRegInt32:
      return cells_.ModbusWrite(task, Cell::kModbusInt32, rest);
    case CommandId::kModbusRegSingle:
      return cells_.ModbusWrite(task, Cell::kModbusSingle, rest);
    case CommandId::kModbusRegDouble:
      return cells_.ModbusWrite(task, Cell::kModbusDouble, rest);
    default:
      return cells_.ModbusWrite(task, Cell::kModbusBit, rest);
  }
}

CommandOutcome Controller::ProcessCommand(uint32_t task, CommandId id, std::string_view rest) {
  // The process part gets time_, so the command takes effect at the time the controller has
  // reached.
  return process_.Execute(task, id, rest, time_);
}

// USERTASKERROR sets the task's error as a failing line would (a program on
// the task stops in the Error state); USERTASKWARNING sets its warning, which
// stops nothing. Code 0 clears either.
CommandOutcome Controller::UserTaskSignal(uint32_t task, CommandId id, std::string_view rest) {
  double code = 0.0, location = 0.0;
  // A member reused from call to call, guarded by the controller's lock. It holds views into the
  // current line, so its contents mean nothing after the call and are cleared first.
  std::vector<std::string_view>& parts = signalParts_;
  parts.clear();
  if (!lexer::SplitArguments(rest, parts) || parts.size() != 2) return {kSyntaxError};
  // Both arguments are evaluated before the task is touched, so a bad location does not leave a
  // new code behind.
  if (QelErrorValue error = Evaluate(parts[0], code, task)) return {error};
  if (QelErrorValue error = Evaluate(parts[1], location, task)) return {error};
  // Fractions are cut off towards zero: 7.9 becomes 7, and 0.9 becomes 0 and so clears the error.
  code = std::trunc(code);
  location = std::trunc(location);
  TaskState& state = tasks_[task];
  if (id == CommandId::kUserTaskWarning) {
    state.warningCode = code;
    state.warningLocation = location;
    return {};
  }
  state.errorCode = code;
  state.errorLocation = location;
  state.errorDetail.clear();
  // Only a running or feedheld program is stopped. On a task in another state the code is recorded
  // and the state stays. The command itself returns no error, so Execute does not overwrite the
  // code set here.
  const bool running = state.state == kTaskProgramRunning || state.state == kTaskProgramFeedheld;
  if (code != 0.0 && running) {
    state.state = kTaskError;
    state.stepMode = 0;
  }
  return {};
}

// ACKNOWLEDGEALL: clears every task's error; a task stopped by an error is
// ready to run its program again from the top.
CommandOutcome Controller::AcknowledgeAll(uint32_t, CommandId, std::string_view rest) {
  if (!Trim(rest).empty()) return {kSyntaxError};
  // Goes over the tasks only and clears their warnings along with the errors. A task that is not
  // in the error state keeps its state and its place in the program.
  for (TaskState& state : tasks_) {
    state.SetError(0, {});
    state.warningCode = state.warningLocation = 0.0;
    if (state.state == kTaskError) {
      state.state = kTaskProgramReady;
      // Without this the program would go on from the line index it had when it stopped, instead
      // of from its first line.
      state.next = 0;
    }
  }
  return {};
}

}  // namespace qelsim
