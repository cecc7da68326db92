// Programs and tasks of the simulated controller (see tasks.hpp): loading,
// the added programs, and running a program's lines on its task.
#include <algorithm>
#include <cstring>

#include "simulator/system/tasks.hpp"
#include "simulator/language/lexer.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/include/sim_errors.hpp"
#include "simulator/include/sim_parameters.hpp"
#include "simulator/system/services.hpp"

namespace qelsim {

// Keeps the state of each task and runs its program line by line. Calls from the host change that
// state under the lock taken by host_.Enter(), which first brings the controller up to date; the
// functions named Locked expect it to be held. At each tick the line budgets are refilled and
// RunLocked goes round the tasks; RunTaskLocked takes lines through RunLineLocked, whose LineStep
// says whether the line is done, waits or holds for motion. Added programs sit in numbered slots,
// and the task bits kept there must agree with the added number in each TaskState.
uint32_t TaskState::StatusWord() const {
  uint32_t word = 0;
  if (program) word |= kStatusProgramAssociated;
  if (stepMode == 1) word |= kStatusSingleStepInto;
  if (stepMode == 2) word |= kStatusSingleStepOver;
  if (feedhold) word |= kStatusFeedholdActive;
  if (retrace) word |= kStatusRetrace;
  return word;
}

void TaskState::SetError(QelErrorValue error, std::string detail) {
  // One 64-bit error carries both parts: the low 32 bits are the code, the high 32 bits the
  // location. 0x0000000500000007 gives code 7 and location 5.
  errorCode = static_cast<double>(static_cast<uint32_t>(error));
  errorLocation = static_cast<double>(error >> 32);
  errorDetail = std::move(detail);
}

namespace {

// A feedheld program still counts as executing, so it cannot be replaced or freed under the
// feedhold. A paused one does not count.
bool Executing(const TaskState& task) {
  return task.state == kTaskProgramRunning || task.state == kTaskProgramFeedheld;
}

}  // namespace

QelErrorValue RaiseBadTask(uint32_t task) {
  return Raise(kBadTask, "There is no task " + std::to_string(task) + "; the tasks are 0 to " +
                             std::to_string(kTaskCount - 1) + ".");
}

QelErrorValue RaiseBadAxisIndex(uint32_t axis, uint32_t axisCount) {
  return Raise(kBadAxis, "There is no axis " + std::to_string(axis) + "; the axes are 0 to " +
                             std::to_string(axisCount - 1) + ".");
}

// Has to pass before a task number is used as an index. It compares with a constant and so needs
// no lock.
QelErrorValue CheckTask(uint32_t task) { return task < kTaskCount ? 0 : RaiseBadTask(task); }

void Tasks::ResetLocked() {
  // Must come before the fill, which clears callbackRaised: the callbacks would then stay raised
  // with no task knowing to withdraw them.
  for (uint32_t task = 0; task < kTaskCount; ++task) DropCallbackLocked(task);
  tasks_.fill(TaskState{});
  added_.fill(std::nullopt);
  lineBudget_.fill(QEL_SIM_LINES_PER_TICK);  // the lines of the tick at time 0
}

uint32_t Tasks::StatusWordLocked(uint32_t task) const {
  return tasks_[task].StatusWord() | callbacks_.StatusBits(task);
}

void Tasks::DropCallbackLocked(uint32_t task) {
  // The flag stands for a callback raised by the task's own program, so one that a test control
  // raised on the task is left alone.
  if (!tasks_[task].callbackRaised) return;
  tasks_[task].callbackRaised = false;
  callbacks_.Withdraw(task);
}

void Tasks::UnloadLocked(TaskState& task) {
  // The number comes from the position in the array, so the reference must be to an element of
  // tasks_, not to a copy.
  const auto index = static_cast<uint32_t>(&task - tasks_.data());
  DropCallbackLocked(index);
  // Takes the task out of the program's mask; for task 3 this clears the bit of value 8. It has to
  // happen before added is set to -1, which forgets the slot.
  if (task.added >= 0 && added_[task.added]) added_[task.added]->tasks &= ~(1u << index);
  task.program.reset();
  task.file.clear();
  task.added = -1;
  task.next = 0;
  task.stepMode = 0;
  task.holdAxes = 0;
  variables_.UnloadProgram(index);
  // Feedhold, retrace and the last error are not touched and carry over to the next program.
  task.state = kTaskIdle;
}

QelErrorValue Tasks::LoadProgram(uint32_t task, std::shared_ptr<const ProgramImage> program,
                                 std::string file, bool run) {
  if (QelErrorValue error = CheckTask(task)) return error;
  // A program that comes with an error is refused before anything is unloaded, so the task keeps
  // the one it has.
  if (program->error != 0) return program->error;
  const auto lock = host_.Enter();
  TaskState& state = tasks_[task];
  // Ready, paused, completed and failed programs may be replaced; a running or feedheld one, or a
  // task in queue mode, may not.
  if (Executing(state) || state.state == kTaskQueue) return kTaskBusy;
  UnloadLocked(state);
  // Has to follow UnloadLocked, which drops the task's program variables, and precede the move
  // that empties the pointer.
  variables_.LoadProgram(task, program);
  state.program = std::move(program);
  state.file = std::move(file);
  state.state = kTaskProgramReady;
  if (run) {
    state.state = kTaskProgramRunning;
    // Starts at once on what is left of this tick's line budget, so a short program may already be
    // complete when the call returns.
    RunLocked();
  }
  return 0;
}

QelErrorValue Tasks::AddProgram(std::shared_ptr<const ProgramImage> program, std::string file) {
  if (program->error != 0) return program->error;
  // Taken before file is moved into the slot below.
  std::string name = ProgramName(file);
  const auto lock = host_.Enter();
  // A program of the same name is replaced under its number.
  std::optional<AddedProgram>* slot = nullptr;
  // The whole array is searched for the name before a free slot is considered. Otherwise a free
  // slot ahead of the old program would leave two programs with one name.
  for (auto& entry : added_) {
    if (entry && entry->name == name) slot = &entry;
  }
  for (auto it = added_.begin(); slot == nullptr && it != added_.end(); ++it) {
    if (!*it) slot = &*it;
  }
  if (slot == nullptr) return kProgramNumber;
  // The task bits are kept across the replacement. Those tasks hold their own pointer to the old
  // program and go on with it until they are associated again.
  const uint32_t tasks = *slot ? (*slot)->tasks : 0;
  *slot = AddedProgram{std::move(name), std::move(file), std::move(program), tasks};
  return 0;
}

bool Tasks::PlaceProgram(uint32_t number, std::string name) {
  if (number >= kAddedPrograms) return false;
  // The program placed here has a name but no lines. It takes the slot even when another program
  // is in it.
  auto program = std::make_shared<ProgramImage>();
  program->file = name;
  const auto lock = host_.Enter();
  for (TaskState& task : tasks_) {
    // Tasks that ran the slot's former program keep it but lose the link, matching the empty task
    // mask of the new entry.
    if (task.added == static_cast<int32_t>(number)) task.added = -1;
  }
  added_[number] = AddedProgram{name, name, std::move(program), 0};
  return true;
}

QelErrorValue Tasks::Associate(uint32_t task, uint64_t program) {
  if (QelErrorValue error = CheckTask(task)) return error;
  // Checked at the full 64 bits, before the number is used as an index or narrowed.
  if (program >= kAddedPrograms) return kProgramNumber;
  const auto lock = host_.Enter();
  std::optional<AddedProgram>& entry = added_[program];
  if (!entry) return kNoProgram;
  TaskState& state = tasks_[task];
  if (Executing(state) || state.state == kTaskQueue) return kTaskBusy;
  // Has to come before the bit is set at the end: when the task is associated with the same
  // program again, unloading clears that very bit.
  UnloadLocked(state);
  variables_.LoadProgram(task, entry->program);
  state.program = entry->program;
  state.file = entry->file;
  state.added = static_cast<int32_t>(program);
  state.state = kTaskProgramReady;
  entry->tasks |= 1u << task;
  return 0;
}

QelErrorValue Tasks::FreeProgram(uint64_t program) {
  if (program >= kAddedPrograms) return kProgramNumber;
  const auto lock = host_.Enter();
  std::optional<AddedProgram>& entry = added_[program];
  if (!entry) return kNoProgram;
  for (TaskState& task : tasks_) {
    // All tasks are checked before the first is unloaded, so a refusal leaves every task as it
    // was.
    if (task.added == static_cast<int32_t>(program) && Executing(task)) return kTaskBusy;
  }
  for (TaskState& task : tasks_) {
    // Unloading needs the entry still in place to clear the task's bit, so the slot is emptied
    // afterwards.
    if (task.added == static_cast<int32_t>(program)) UnloadLocked(task);
  }
  entry.reset();
  return 0;
}

QelErrorValue Tasks::ProgramInfo(uint32_t number, QelProgramInfo& info) {
  if (number >= kAddedPrograms) return kProgramNumber;
  const auto lock = host_.Enter();
  info = QelProgramInfo{};
  const std::optional<AddedProgram>& entry = added_[number];
  // An empty slot is no error: the caller gets 0 and a description that is all zeros.
  if (!entry) return 0;
  info.AssociatedTasks = entry->tasks;
  info.LineCount = static_cast<uint32_t>(entry->program->lines.size());
  info.VariableSlots = entry->program->slotCount;
  // A name that fills the field keeps no terminator.
  std::memcpy(info.Name, entry->name.data(), std::min(entry->name.size(), sizeof info.Name));
  return 0;
}

QelErrorValue Tasks::ExecuteProgram(uint32_t task, int32_t mode) {
  if (QelErrorValue error = CheckTask(task)) return error;
  // Mode -1 runs freely; 1 and 2 are the two single-step modes, and RunTaskLocked pauses after one
  // finished line in both.
  if (mode != -1 && mode != 1 && mode != 2) return kBadArgument;
  const auto lock = host_.Enter();
  TaskState& state = tasks_[task];
  if (!state.program) return kNoProgram;
  // Asking a running program to run changes nothing and succeeds, while a step is refused.
  if (Executing(state)) return mode == -1 ? 0 : kTaskBusy;
  // A failed task has to be brought back first, for example by StopProgram, which makes it ready
  // again.
  if (state.state == kTaskError || state.state == kTaskQueue) return kTaskBusy;
  // A completed program stands past its last line and starts over. A paused one goes on from where
  // it stopped.
  if (state.state == kTaskProgramComplete) state.next = 0;
  state.stepMode = mode == -1 ? 0 : mode;
  state.state = kTaskProgramRunning;
  RunLocked();
  return 0;
}

QelErrorValue Tasks::StopProgram(uint32_t task) {
  if (QelErrorValue error = CheckTask(task)) return error;
  const auto lock = host_.Enter();
  TaskState& state = tasks_[task];
  if (state.state == kTaskQueue) state.queueSize = 0;
  // The program goes back to its first line, so the answer to a raised callback is no longer
  // wanted. Motion already started is not stopped here; the task just no longer waits on it.
  DropCallbackLocked(task);
  state.state = state.program ? kTaskProgramReady : kTaskIdle;
  state.next = 0;
  state.stepMode = 0;
  state.holdAxes = 0;
  return 0;
}

QelErrorValue Tasks::PauseProgram(uint32_t task) {
  if (QelErrorValue error = CheckTask(task)) return error;
  const auto lock = host_.Enter();
  TaskState& state = tasks_[task];
  if (Executing(state)) {
    // The position, a held motion and a raised callback are kept, so that running again continues
    // the same line. A task that is not executing is left alone, without an error.
    state.state = kTaskProgramPaused;
    state.stepMode = 0;
  }
  return 0;
}

QelErrorValue Tasks::SetRetrace(uint32_t task, int32_t on) {
  if (QelErrorValue error = CheckTask(task)) return error;
  if (on != 0 && on != 1) return kBadArgument;
  const auto lock = host_.Enter();
  tasks_[task].retrace = on == 1;
  return 0;
}

QelErrorValue Tasks::SetFeedhold(uint32_t task, bool on) {
  if (QelErrorValue error = CheckTask(task)) return error;
  const auto lock = host_.Enter();
  TaskState& state = tasks_[task];
  // Remembered whatever the task's state: set before a program starts, it makes RunTaskLocked hold
  // that program before its first line.
  state.feedhold = on;
  if (on && state.state == kTaskProgramRunning) state.state = kTaskProgramFeedheld;
  if (!on && state.state == kTaskProgramFeedheld) {
    state.state = kTaskProgramRunning;
    RunLocked();
  }
  return 0;
}

QelErrorValue Tasks::SetLine(uint32_t task, uint32_t line) {
  if (QelErrorValue error = CheckTask(task)) return error;
  const auto lock = host_.Enter();
  TaskState& state = tasks_[task];
  if (!state.program) return kNoProgram;
  if (Executing(state) || state.state == kTaskQueue) return kTaskBusy;
  // The first executable line at or after the line asked for.
  const std::vector<ProgramLine>& lines = state.program->lines;
  const auto found = std::find_if(lines.begin(), lines.end(),
                                  [line](const ProgramLine& l) { return l.number >= line; });
  if (line == 0 || found == lines.end()) return kBadLine;
  // A raised callback belongs to the line being left. Its answer must not be taken by another
  // CALLBACK line.
  DropCallbackLocked(task);
  state.next = static_cast<size_t>(found - lines.begin());
  // Left complete, the program would be rewound by ExecuteProgram and the chosen line lost.
  if (state.state == kTaskProgramComplete) state.state = kTaskProgramReady;
  return 0;
}

QelErrorValue Tasks::SetQueueMode(uint32_t task, uint32_t on, uint32_t size) {
  if (QelErrorValue error = CheckTask(task)) return error;
  if (on > 1) return kBadArgument;
  const auto lock = host_.Enter();
  TaskState& state = tasks_[task];
  if (on == 0) {
    // Switching off a queue that is not on succeeds and changes nothing; size is not looked at.
    if (state.state == kTaskQueue) {
      state.state = state.program ? kTaskProgramReady : kTaskIdle;
      state.queueSize = 0;
    }
    return 0;
  }
  if (size == 0) return kBadQueueSize;
  if (Executing(state)) return kTaskBusy;
  // A loaded program stays with the task and is ready again once queue mode ends.
  state.state = kTaskQueue;
  state.queueSize = size;
  return 0;
}

QelErrorValue Tasks::GetTaskState(uint32_t task, uint32_t& value) {
  if (QelErrorValue error = CheckTask(task)) return error;
  const auto lock = host_.Enter();  // a program that used its lines for the last call goes on
  value = tasks_[task].state;
  return 0;
}

QelErrorValue Tasks::GetProgramStatus(uint32_t task, ProgramStatus& status) {
  if (QelErrorValue error = CheckTask(task)) return error;
  const auto lock = host_.Enter();  // a program that used its lines for the last call goes on
  const TaskState& state = tasks_[task];
  if (!state.program) return kNoProgram;
  const std::vector<ProgramLine>& lines = state.program->lines;
  status.state = state.state;
  // Past the last line there is no line number, and 0 is reported.
  status.line = state.next < lines.size() ? lines[state.next].number : 0;
  status.lineCount = static_cast<uint32_t>(lines.size());
  // UINT32_MAX marks a program loaded directly, without a slot number.
  status.program = state.added >= 0 ? static_cast<uint32_t>(state.added) : UINT32_MAX;
  status.statusWord = StatusWordLocked(task);
  status.queueSize = state.queueSize;
  status.variableSlots = state.program->slotCount;
  // Reading the slot relies on the rule that a task's added number names a filled slot.
  // FreeProgram and PlaceProgram keep it by unloading or unlinking the tasks first.
  status.name = state.added >= 0 ? added_[state.added]->name : ProgramName(state.file);
  status.file = state.file;
  return 0;
}

void Tasks::TickLocked() {
  for (uint32_t task = 0; task < kTaskCount; ++task) {
    double lines = QEL_SIM_LINES_PER_TICK;
    ReadParameter(kTaskParameter, task, QelSimTaskParameter_LinesPerTick, lines);
    // The budget is set, not added to, so unused lines do not carry over. A fraction is dropped:
    // 2.5 allows 2 lines.
    lineBudget_[task] = static_cast<uint32_t>(lines);
  }
  RunLocked();
}

void Tasks::RunLocked() {
  // Each pass runs every task until it waits, ends or has used its lines for
  // this tick; a pass in which nothing moves ends it. A program that loops
  // without waiting goes on at the next tick.
  for (bool moved = true; moved;) {
    moved = false;
    for (uint32_t task = 0; task < kTaskCount; ++task) {
      // Written with |= because || would skip the remaining tasks once one had moved. The budget
      // is passed by reference, so further passes in the same tick draw on the same lines.
      moved |= RunTaskLocked(task, lineBudget_[task]);
    }
  }
  // Programs still able to move need time to pass, so the host is told.
  if (ProgramsRunningLocked()) host_.ProgramsMayRunLocked();
}

bool Tasks::RunTaskLocked(uint32_t task, uint32_t& budget) {
  TaskState& state = tasks_[task];
  bool moved = false;
  while (state.state == kTaskProgramRunning && budget != 0) {
    // Catches a feedhold that was set before the program began to run.
    if (state.feedhold) {
      state.state = kTaskProgramFeedheld;
      return moved;
    }
    const std::vector<ProgramLine>& lines = state.program->lines;
    if (state.next >= lines.size()) {
      // Completing uses no budget but counts as movement, so the other tasks are looked at once
      // more.
      state.state = kTaskProgramComplete;
      state.stepMode = 0;
      return true;
    }
    const ProgramLine& line = lines[state.next];
    const LineStep step = RunLineLocked(task, line);
    // The line costs nothing and next stays where it is, so the same line is tried again in a
    // later pass or tick.
    if (step.kind == LineStep::kWaits) return moved;
    // Counts as movement without using budget; the line is charged once its motion is over.
    if (step.kind == LineStep::kHolds) return true;
    moved = true;
    --budget;
    if (step.error != 0) {
      // The position is not moved on, so the task's status keeps naming the line that failed.
      StopOnErrorLocked(state, line, step.error);
      return true;
    }
    state.next = step.next;
    // A single step ends when a line is finished. One that waits or holds keeps the step going
    // until then.
    if (state.stepMode != 0) {
      state.stepMode = 0;
      state.state = kTaskProgramPaused;
    }
  }
  return moved;
}

Tasks::LineStep Tasks::RunLineLocked(uint32_t task, const ProgramLine& line) {
  TaskState& state = tasks_[task];
  // Must be asked before the kind of line: running the command again would start its motion a
  // second time.
  if (state.holdAxes != 0) return HeldLineLocked(state);
  switch (line.kind) {
    case ProgramLine::kJump:
      // A jump costs a line like any other, so a loop of jumps alone still ends with the tick's
      // budget.
      return {LineStep::kDone, 0, line.target};
    case ProgramLine::kBranch:
      return BranchLineLocked(task, line);
    case ProgramLine::kWait:
      return WaitLineLocked(task, line);
    case ProgramLine::kCallback:
      return CallbackStepLocked(task, line);
    default:
      return CommandLineLocked(task, line);
  }
}

// A coordinated move or HOME holds its line until the motion is over; a HOME
// stopped short of home fails its line.
Tasks::LineStep Tasks::HeldLineLocked(TaskState& state) {
  if (!motion_.Done(state.holdAxes, host_.TimeLocked())) return {LineStep::kWaits};
  const QelErrorValue error = state.holdHome ? motion_.HomeResult(state.holdAxes) : 0;
  // Cleared even when the homing failed, but after HomeResult has used it; a mask left set would
  // make the next line look held.
  state.holdAxes = 0;
  return {LineStep::kDone, error, state.next + 1};
}

// IF, ELSEIF and WHILE: on to the next line when the condition holds, else to
// the line the branch names.
Tasks::LineStep Tasks::BranchLineLocked(uint32_t task, const ProgramLine& line) {
  double value = 0.0;
  const QelErrorValue error = evaluator_.Evaluate(line.text, value, task);
  // After an error the value does not matter, since RunTaskLocked stops before using the next
  // line.
  return {LineStep::kDone, error, value == 0.0 ? line.target : tasks_[task].next + 1};
}

// WAIT on motion or on a condition: the line runs again until it is over.
Tasks::LineStep Tasks::WaitLineLocked(uint32_t task, const ProgramLine& line) {
  bool done = false;
  QelErrorValue error = 0;
  // No value means the text is not a wait on motion, and it is evaluated as an expression, where
  // any value but 0 ends the wait.
  if (const auto motion = MotionWaitLocked(line.text, done)) {
    error = *motion;
  } else {
    double value = 0.0;
    error = evaluator_.Evaluate(line.text, value, task);
    done = value != 0.0;
  }
  // An error also ends the wait, so a faulty condition stops the program and does not hang it.
  if (error == 0 && !done) return {LineStep::kWaits};
  return {LineStep::kDone, error, tasks_[task].next + 1};
}

// CALLBACK: waits on the line for the host's answer, whose error is the line's.
Tasks::LineStep Tasks::CallbackStepLocked(uint32_t task, const ProgramLine& line) {
  bool answered = false;
  const QelErrorValue error = CallbackLineLocked(task, line, answered);
  if (error == 0 && !answered) return {LineStep::kWaits};
  return {LineStep::kDone, error, tasks_[task].next + 1};
}

// Any other line is a command line; one that starts motion the line waits on
// (a coordinated move, a HOME) holds the program until the motion is over.
Tasks::LineStep Tasks::CommandLineLocked(uint32_t task, const ProgramLine& line) {
  TaskState& state = tasks_[task];
  const CommandOutcome outcome = host_.ExecuteLocked(task, line.text);
  // Motion that is already over, such as a move to the present position, needs no hold and the
  // line is done at once.
  if (outcome.error == 0 && outcome.hold != 0 && !motion_.Done(outcome.hold, host_.TimeLocked())) {
    state.holdAxes = outcome.hold;
    state.holdHome = outcome.home;
    return {LineStep::kHolds};
  }
  return {LineStep::kDone, outcome.error, state.next + 1};
}

void Tasks::StopOnErrorLocked(TaskState& state, const ProgramLine& line, QelErrorValue error) {
  // The error names the program line it stopped on, then what the line knew.
  std::string detail = "The program stopped on line " + std::to_string(line.number) + " of " +
                       ProgramName(state.program->file) + ".";
  // Read before Raise below records the longer text for the same error.
  if (const char* known = DetailText(error); *known != '\0') detail += std::string(" ") + known;
  state.SetError(error, std::move(detail));
  // Uses the stored text, because detail has been moved from.
  Raise(error, state.errorDetail);
  state.state = kTaskError;
  state.stepMode = 0;
}

bool Tasks::ProgramsRunningLocked() const {
  for (uint32_t task = 0; task < kTaskCount; ++task) {
    const TaskState& state = tasks_[task];
    if (state.state != kTaskProgramRunning) continue;
    // A program waiting on an unanswered callback is not counted: passing time cannot move it on,
    // so the clock need not go tick by tick for it.
    if (!state.callbackRaised || callbacks_.Answered(task)) return true;
  }
  return false;
}

std::optional<QelErrorValue> Tasks::MotionWaitLocked(std::string_view condition, bool& done) const {
  std::string_view rest = condition;
  const auto word = [&rest]() { return lexer::NextWord(rest); };
  const std::string_view kind = word();
  // Any other first word leaves the condition to the evaluator.
  if (kind != "MOVEDONE" && kind != "INPOS") return std::nullopt;
  uint32_t axes = 0;
  for (std::string_view name = word(); !name.empty(); name = word()) {
    const auto axis = axes_.Find(name);
    if (!axis) return kBadAxis;
    // Naming axes 0 and 2 gives the mask 5. An axis named twice sets the same bit again and does
    // no harm.
    axes |= 1u << *axis;
  }
  if (axes == 0) return kSyntaxError;
  // The feedback follows the command, so an axis is in position once it is done.
  done = motion_.Done(axes, host_.TimeLocked());
  return QelErrorValue{0};
}

QelErrorValue Tasks::CallbackLineLocked(uint32_t task, const ProgramLine& line, bool& answered) {
  TaskState& state = tasks_[task];
  // The line comes here repeatedly: first to raise the callback, then to look for its reply.
  // Without one it returns 0 and leaves answered false, which makes the line wait.
  if (state.callbackRaised) {
    std::optional<CallbackReply> reply = callbacks_.TakeProgramReply(task);
    if (!reply) return 0;
    // Cleared so that the next CALLBACK line raises its own callback and does not look for a
    // reply.
    state.callbackRaised = false;
    answered = true;
    // A failure that says why (the host's handler replied with a text) keeps the
    // text as the error's detail, so that the task's error message carries it.
    if (reply->error != 0 && !reply->text.empty()) return Raise(reply->error, reply->text);
    return reply->error;
  }
  std::vector<CallbackArgument> arguments(line.arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    // Every argument is worked out before the callback is raised, so a faulty one stops the line
    // with nothing sent to the host.
    if (QelErrorValue error = CallbackArgumentLocked(task, line.arguments[i], arguments[i])) {
      return error;
    }
  }
  // A callback a test control raised on the task holds this one back.
  state.callbackRaised = callbacks_.Raise(task, line.callbackNumber, std::move(arguments), true);
  return 0;
}

// "text" in quotes, a string variable, or else a number expression.
QelErrorValue Tasks::CallbackArgumentLocked(uint32_t task, std::string_view text,
                                            CallbackArgument& argument) {
  std::string_view quoted;
  const lexer::Quoted kind = lexer::QuotedText(text, quoted);
  if (kind != lexer::Quoted::kNone) {
    argument.string = quoted;
    argument.text = true;
    if (kind == lexer::Quoted::kBadText) return kSyntaxError;
    // The length must stay below kStringCapacity; a text of exactly that length is already too
    // long.
    return argument.string.size() < kStringCapacity ? 0 : kStringOverflow;
  }
  VariableReference reference;
  QelErrorValue error = 0;
  // The variable has to take up the whole text. A name followed by "+ 1" is an expression and goes
  // to the evaluator.
  if (ScanVariable(text, reference, error) == text.size() && error == 0) {
    VariableMemory::Slot slot;
    // A number variable has no string in its slot and falls through to the evaluator, as does a
    // name that is not found.
    if (variables_.Find(task, reference, slot) == 0 && slot.string != nullptr) {
      argument.string = *slot.string;
      argument.text = true;
      return 0;
    }
  }
  return evaluator_.Evaluate(text, argument.number, task);
}

}  // namespace qelsim
