// Programs and tasks of the simulated controller, a part the controller
// owns: each task's state and program, the added programs, and running a
// program's lines on its task.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "QelPlatform.h"
#include "QelSimMachine.h"
#include "ZeltoC.h"
#include "simulator/compiler/program_file.hpp"
#include "simulator/language/expression.hpp"
#include "simulator/system/axes.hpp"
#include "simulator/system/callback_exchange.hpp"
#include "simulator/system/command_outcome.hpp"
#include "simulator/system/motion.hpp"
#include "simulator/system/variable_memory.hpp"

namespace qelsim {

inline constexpr uint32_t kTaskCount = QEL_SIM_TASK_COUNT;
// The host library's public task count is the controller's; the two headers
// cannot differ.
static_assert(QEL_SIM_TASK_COUNT == ZELTO_TASK_COUNT, "QelSimMachine.h and ZeltoC.h differ");

// The values of a task's state, as QelTaskGetTaskState reports them.
enum TaskStateValue : uint32_t {
  kTaskUnavailable = 0,
  kTaskInactive = 1,
  kTaskIdle = 2,
  kTaskProgramReady = 3,
  kTaskProgramRunning = 4,
  kTaskProgramFeedheld = 5,
  kTaskProgramPaused = 6,
  kTaskProgramComplete = 7,
  kTaskError = 8,
  kTaskQueue = 9,
};

// Bits of the task status word (status item 108).
inline constexpr uint32_t kStatusProgramAssociated = 1u << 0;
inline constexpr uint32_t kStatusSingleStepInto = 1u << 6;
inline constexpr uint32_t kStatusSingleStepOver = 1u << 7;
inline constexpr uint32_t kStatusFeedholdActive = 1u << 11;
inline constexpr uint32_t kStatusRetrace = 1u << 19;

struct TaskState {
  double errorCode = 0.0;
  double errorLocation = 0.0;
  // What the controller knew of the task's error (the axis, word, program
  // line); handed with the error to whoever reads it through status items.
  std::string errorDetail;

  void SetError(QelErrorValue error, std::string detail);

  TaskStateValue state = kTaskIdle;
  std::shared_ptr<const ProgramImage> program;  // the task's current program
  std::string file;                             // the file it came from
  int32_t added = -1;                           // its added-program number, or -1
  size_t next = 0;                              // index of the next line to run
  int32_t stepMode = 0;                         // 1 or 2 while a single step runs
  bool feedhold = false;
  bool retrace = false;
  // Set while the program's CALLBACK line has a callback out (see callback_exchange.hpp).
  bool callbackRaised = false;
  uint32_t queueSize = 0;
  uint32_t holdAxes = 0;  // the line holds the program until these axes stop
  bool holdHome = false;  // the line is a HOME: it fails unless they end homed

  uint32_t StatusWord() const;
};

// A program added to the controller under a number (0 to 99).
struct AddedProgram {
  std::string name;
  std::string file;
  std::shared_ptr<const ProgramImage> program;
  uint32_t tasks = 0;  // bit t: associated with task t
};
inline constexpr uint32_t kAddedPrograms = 100;

// 0, or the error of a task the controller does not have (its detail raised).
QelErrorValue CheckTask(uint32_t task);

// What the tasks need of the controller, given when they are made.
class TaskHost {
 public:
  // The controller's lock, with everything brought up to its clock's time.
  virtual std::unique_lock<std::mutex> Enter() = 0;
  virtual double TimeLocked() const = 0;
  // Runs a command line on a task, under the lock.
  virtual CommandOutcome ExecuteLocked(uint32_t task, std::string_view line) = 0;
  // Under the lock, after a host command left a program running: time must
  // now move the program on even when no host calls.
  virtual void ProgramsMayRunLocked() = 0;

 protected:
  ~TaskHost() = default;
};

class Tasks {
 public:
  // host: the controller's lock, time and command lines; evaluator: the
  // numbers of conditions and arguments; axes and motion: what a motion wait
  // and a held line look at; variables: the program variables a task loads;
  // callbacks: the exchange a CALLBACK line raises its callback on.
  Tasks(TaskHost& host, const Evaluator& evaluator, const Axes& axes, const Motion& motion,
        VariableMemory& variables, CallbackExchange& callbacks)
      : host_(host),
        evaluator_(evaluator),
        axes_(axes),
        motion_(motion),
        variables_(variables),
        callbacks_(callbacks) {}

  // Every task idle without a program, no added program; under the lock.
  void ResetLocked();

  TaskState& operator[](uint32_t task) { return tasks_[task]; }
  const TaskState& operator[](uint32_t task) const { return tasks_[task]; }
  auto begin() { return tasks_.begin(); }
  auto end() { return tasks_.end(); }

  // The host's calls, each taking the controller's lock; each returns the
  // error to report. A file is compiled beforehand by the caller (with the
  // connection's compiler) and handed over as its image.
  QelErrorValue LoadProgram(uint32_t task, std::shared_ptr<const ProgramImage> program,
                            std::string file, bool run);
  QelErrorValue AddProgram(std::shared_ptr<const ProgramImage> program, std::string file);
  bool PlaceProgram(uint32_t number, std::string name);
  QelErrorValue Associate(uint32_t task, uint64_t program);
  QelErrorValue FreeProgram(uint64_t program);
  QelErrorValue ProgramInfo(uint32_t number, QelProgramInfo& info);
  QelErrorValue ExecuteProgram(uint32_t task, int32_t mode);
  QelErrorValue StopProgram(uint32_t task);
  QelErrorValue PauseProgram(uint32_t task);
  QelErrorValue SetRetrace(uint32_t task, int32_t on);
  QelErrorValue SetFeedhold(uint32_t task, bool on);
  QelErrorValue SetLine(uint32_t task, uint32_t line);
  QelErrorValue SetQueueMode(uint32_t task, uint32_t on, uint32_t size);
  QelErrorValue GetTaskState(uint32_t task, uint32_t& state);
  // What QelProgramGetStatusEx reports of a task's current program.
  struct ProgramStatus {
    uint32_t state, line, lineCount, program, statusWord, queueSize, variableSlots;
    std::string name, file;
  };
  QelErrorValue GetProgramStatus(uint32_t task, ProgramStatus& status);

  // Under the lock, at a servo tick: gives each task the lines it runs in a
  // tick (its LinesPerTick parameter) and runs the programs.
  void TickLocked();
  // Under the lock: runs every running program until each one waits, ends,
  // fails or has used the lines left of its tick. The servo tick calls it,
  // and so does every host command that starts, releases or wakes a program
  // (a command line, a variable written, a reply), at the command's time; a
  // look at the controller never does, so what a program does depends on
  // the commands and their times alone.
  void RunLocked();
  // Whether a program runs that time may move on (not one waiting for a reply).
  bool ProgramsRunningLocked() const;
  uint32_t StatusWordLocked(uint32_t task) const;
  // Ends the task's program callback unanswered, when its program leaves the line.
  void DropCallbackLocked(uint32_t task);

 private:
  // A WAIT on motion ("MOVEDONE <axes>", "INPOS <axes>"): whether it is over;
  // nothing for any other condition.
  std::optional<QelErrorValue> MotionWaitLocked(std::string_view condition, bool& done) const;
  // Runs the task's program until it waits, ends or fails, or until it has run
  // budget lines (counted down).
  bool RunTaskLocked(uint32_t task, uint32_t& budget);
  // Runs a CALLBACK line: raises its callback, or takes the answer once there
  // is one (answered), whose error is the line's.
  QelErrorValue CallbackLineLocked(uint32_t task, const ProgramLine& line, bool& answered);
  QelErrorValue CallbackArgumentLocked(uint32_t task, std::string_view text,
                                       CallbackArgument& argument);
  void UnloadLocked(TaskState& task);

  TaskHost& host_;
  const Evaluator& evaluator_;
  const Axes& axes_;
  const Motion& motion_;
  VariableMemory& variables_;
  CallbackExchange& callbacks_;
  std::array<TaskState, kTaskCount> tasks_;
  std::array<std::optional<AddedProgram>, kAddedPrograms> added_;
  // Program lines each task may still run in the present tick.
  std::array<uint32_t, kTaskCount> lineBudget_{};
};

}  // namespace qelsim
