// The simulated controller: one per process, shared by every connection.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QelPlatform.h"
#include "QelSimMachine.h"
#include "simulator/system/axes.hpp"
#include "simulator/system/callback_exchange.hpp"
#include "simulator/system/cell_memory.hpp"
#include "simulator/system/command_outcome.hpp"
#include "simulator/system/data_collection.hpp"
#include "simulator/system/clock.hpp"
#include "simulator/system/motion.hpp"
#include "simulator/system/variable_memory.hpp"
#include "simulator/compiler/program_file.hpp"
#include "simulator/language/expression.hpp"
#include "simulator/language/keywords.hpp"

namespace qelsim {

inline constexpr uint32_t kTaskCount = QEL_SIM_TASK_COUNT;
// Program lines one task runs at most in one call into the controller, so
// that a loop that never waits cannot hold the host's call.
inline constexpr uint32_t kLinesPerCall = 10000;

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

class Controller : private ExpressionContext,
                   private Evaluator,
                   private CallbackPrograms,
                   private SampledController {
 public:
  static Controller& Instance();

  void Reset();

  bool Initialized();
  void SetInitialized(bool initialized);

  uint32_t AxisCount();
  void SetAxisCount(uint32_t count);
  void SetAxisName(uint32_t axis, const char* name);
  QelErrorValue AxisName(uint32_t axis, char* name, uint32_t size);

  void SetTaskError(uint32_t task, double code, double location);
  // Reads one status item; false when the controller has no such item.
  bool StatusItem(uint16_t index, uint16_t item, uint32_t argument, double& value);
  // The same under the lock, as it was at controller time t (a sample's time,
  // not before the last catch-up).
  bool StatusItemLocked(uint16_t index, uint16_t item, uint32_t argument, double t,
                        double& value) override;

  // ---- Time. Every entry point takes the lock through Enter, which first
  // brings the controller to the clock's time.
  std::unique_lock<std::mutex> Enter() override;
  // The lock alone, for a look that changes nothing (the live view): the
  // controller stays at the time it reached, no program runs a line.
  std::unique_lock<std::mutex> Look() { return std::unique_lock(mutex_); }
  double TimeLocked() const override { return time_; }
  double Time();
  // Lets milliseconds pass (a jump of the real clock, or the virtual one).
  void AdvanceTime(double milliseconds);
  void AdvanceTimeLocked(double milliseconds) override;
  // 0: virtual clock; else real time that many times faster.
  void SetSpeed(double factor);
  // Program lines each task may run in one call (at least 1).
  void SetLinesPerCall(uint32_t lines);
  bool VirtualLocked() const override { return clock_.Virtual(); }
  // For a blocking wait that waits on what programs do: lets time pass (one
  // servo tick of the virtual clock, or up to now) and tells whether that may
  // still change something.
  using Passing = CallbackPrograms::Passing;
  Passing PassTime() override;

  // ---- Motion of the host's own calls.
  QelErrorValue AbortMotion(uint32_t axes);
  // Waits until the axes are done (option 0) or in position (1), or timeout
  // milliseconds of controller time have passed.
  QelErrorValue WaitMotion(uint32_t axes, uint32_t timeout, uint32_t option);

  // Runs one immediate command line on a task.
  CommandOutcome Execute(uint32_t task, std::string_view line);
  void PresetCommandResult(bool hasResult, double value);
  // Sets the value of the cell a reference in command syntax names ("$DI[1].Y",
  // "MODBUSBIT(X, SLAVEINPUTBITS, 3)"); false when it names none.
  bool SetValue(std::string_view reference, double value);

  // ---- Programs and tasks (task_programs.cpp). Each returns the error to report.
  // A file is compiled beforehand by the caller (with the connection's
  // compiler) and handed over as its image.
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
  // Runs on every program that waits (a callback was answered or ended).
  void ResumePrograms() override;

  // ---- Callbacks: the exchange of the callbacks programs raise and hosts
  // answer; it has a lock of its own and is called without the controller's.
  CallbackExchange& Callbacks() { return callbacks_; }

  // ---- Data collection: it takes the controller's lock itself.
  DataCollection& Collection() { return collection_; }

  // ---- Variables (variable_calls.cpp, on variable memory).
  QelErrorValue GetGlobalNumbers(uint32_t first, double* values, uint32_t count);
  QelErrorValue SetGlobalNumbers(uint32_t first, const double* values, uint32_t count);
  QelErrorValue GetTaskNumbers(uint32_t task, uint32_t first, double* values, uint32_t count);
  QelErrorValue SetTaskNumbers(uint32_t task, uint32_t first, const double* values, uint32_t count);
  // task is ignored for global strings (task == kNoTask).
  QelErrorValue GetString(uint32_t task, uint32_t index, char* buffer, uint32_t size);
  QelErrorValue SetString(uint32_t task, uint32_t index, const char* text);
  QelErrorValue GetPointerNumber(const QelVariablePointer& pointer, double& value);
  QelErrorValue SetPointerNumber(const QelVariablePointer& pointer, double value);
  QelErrorValue GetPointerString(const QelVariablePointer& pointer, char* buffer, uint32_t size);
  QelErrorValue SetPointerString(const QelVariablePointer& pointer, const char* text);
  static constexpr uint32_t kNoTask = UINT32_MAX;

 private:
  Controller();
  void ResetLocked();
  // What expressions read of the controller (ExpressionContext).
  std::optional<uint32_t> FindAxis(std::string_view name) const override;
  double AxisPosition(uint32_t axis) const override;
  bool AxisEnabled(uint32_t axis) const override;
  double CellValue(const Cell& cell) const override;
  QelErrorValue ReadNumber(uint32_t task, const VariableReference& reference,
                           double& value) const override;
  QelErrorValue RaiseDetail(QelErrorValue error, std::string_view detail) const override;
  QelErrorValue RaiseUnknownAxis(std::string_view name) const override;
  CommandOutcome ExecuteLocked(uint32_t task, std::string_view line);
  QelErrorValue Evaluate(std::string_view expression, double& value,
                         uint32_t task = kNoTask) const override;
  CommandOutcome Assign(uint32_t task, std::string_view line);
  CommandOutcome AssignVariable(uint32_t task, std::string_view line);
  // Runs every running program until each one waits, ends or fails.
  void AdvanceLocked();
  // Brings motion, data collection and programs to the clock's time, or to
  // controller time to; programs are looked at on every 1 ms servo tick.
  void CatchUpLocked();
  void AdvanceToLocked(double to);
  // Whether a program runs that time may move on (not one waiting for a reply).
  bool ProgramsRunningLocked() const;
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
  // Ends the task's program callback unanswered, when its program leaves the line.
  void DropCallbackLocked(uint32_t task);
  uint32_t StatusWordLocked(uint32_t task) const;
  void UnloadLocked(TaskState& task);
  QelErrorValue CheckTask(uint32_t task) const;
  // The handlers of the simulated family's keywords, by command id.
  using SimulatedHandler = CommandOutcome (Controller::*)(uint32_t task, CommandId id,
                                                          std::string_view rest);
  struct SimulatedCommand {
    CommandId id;
    SimulatedHandler handler;
  };
  static const SimulatedCommand kSimulatedCommands[];
  static constexpr bool HandlesEverySimulatedCommand();
  CommandOutcome AcknowledgeAll(uint32_t task, CommandId id, std::string_view rest);
  CommandOutcome ModbusCommand(uint32_t task, CommandId id, std::string_view rest);

  std::mutex mutex_;
  Clock clock_;
  double time_ = 0.0;  // controller time (ms) that everything has been brought to
  // Program lines each task may still run in the host's present call (Enter
  // refills them), however many servo ticks the call catches up.
  std::array<uint32_t, kTaskCount> lineBudget_{};
  uint32_t linesPerCall_ = kLinesPerCall;
  Axes axes_;
  Motion motion_{axes_, *this};
  bool initialized_ = false;
  std::array<TaskState, kTaskCount> tasks_;
  std::optional<CommandOutcome> preset_;
  CellMemory cells_{*this};
  CallbackExchange callbacks_{*this};
  DataCollection collection_{*this};
  VariableMemory variables_;
  std::array<std::optional<AddedProgram>, kAddedPrograms> added_;
};

}  // namespace qelsim
