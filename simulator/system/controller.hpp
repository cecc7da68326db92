// The simulated controller: one per process, shared by every connection.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <thread>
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
#include "simulator/system/sample_collection.hpp"
#include "simulator/system/clock.hpp"
#include "simulator/system/motion.hpp"
#include "simulator/system/process.hpp"
#include "simulator/system/tasks.hpp"
#include "simulator/system/variable_memory.hpp"
#include "simulator/compiler/program_file.hpp"
#include "simulator/language/expression.hpp"
#include "simulator/language/keywords.hpp"

namespace qelsim {

// Whether the controller runs a thread of its own: unless ZELTO_SIM_OWN_THREAD
// is "0" (then programs move on only when a host calls).
bool OwnThreadFromEnvironment();

class Controller : private ExpressionContext,
                   private Evaluator,
                   private CallbackPrograms,
                   private SampledController,
                   private TaskHost {
 public:
  static Controller& Instance();

  void Reset();

  bool Initialized();
  void SetInitialized(bool initialized);

  uint32_t AxisCount();
  void SetAxisCount(uint32_t count);
  void SetAxisName(uint32_t axis, const char* name);
  QelErrorValue AxisName(uint32_t axis, char* name, uint32_t size);
  // The same under the lock, for an axis the controller has.
  uint32_t AxisCountLocked() const { return axes_.Count(); }
  const std::string& AxisNameLocked(uint32_t axis) const { return axes_.Name(axis); }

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
  double TimeLocked() const override { return time_; }
  double Time();
  // Lets milliseconds pass (a jump of the real clock, or the virtual one).
  void AdvanceTime(double milliseconds);
  void AdvanceTimeLocked(double milliseconds) override;
  // 0: virtual clock; else real time that many times faster.
  void SetSpeed(double factor);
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
  // Wires an input to an output, both in command syntax (see CellMemory::Wire).
  bool WireInput(std::string_view input, std::string_view output);

  // ---- Programs and tasks: each call takes the controller's lock itself.
  Tasks& Programs() { return tasks_; }
  // Runs on every program that waits (a callback was answered or ended).
  void CatchUp() override;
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
  ~Controller();
  void ResetLocked();
  // The controller's own thread (running.cpp): in real time, while a program
  // runs, it brings the controller to the clock's time every millisecond of
  // wall time, so that what programs do (a callback raised, a variable set, a
  // move started) happens on time when no host calls; otherwise it sleeps
  // until a program starts, the clock's speed changes or the controller ends.
  void Run();
  // Under the lock: wakes the thread when a program runs and it sleeps.
  void ProgramsMayRunLocked() override;
  // What expressions read of the controller (ExpressionContext).
  std::optional<uint32_t> FindAxis(std::string_view name) const override;
  double AxisPosition(uint32_t axis) const override;
  bool AxisEnabled(uint32_t axis) const override;
  double CellValue(const Cell& cell) const override;
  QelErrorValue ReadNumber(uint32_t task, const VariableReference& reference,
                           double& value) const override;
  QelErrorValue RaiseDetail(QelErrorValue error, std::string_view detail) const override;
  QelErrorValue RaiseUnknownAxis(std::string_view name) const override;
  CommandOutcome ExecuteLocked(uint32_t task, std::string_view line) override;
  QelErrorValue Evaluate(std::string_view expression, double& value,
                         uint32_t task = kNoTask) const override;
  CommandOutcome Assign(uint32_t task, std::string_view line);
  CommandOutcome AssignVariable(uint32_t task, std::string_view line);
  // Brings motion, data collection and programs to the clock's time, or to
  // controller time to; programs are looked at on every 1 ms servo tick.
  void CatchUpLocked();
  void AdvanceToLocked(double to);
  // The handler of a command id: one of the motion part's, or one of the
  // controller's own for the simulated family.
  using SimulatedHandler = CommandOutcome (Controller::*)(uint32_t task, CommandId id,
                                                          std::string_view rest);
  struct CommandRoute {
    CommandId id;
    Motion::Handler motion;
    SimulatedHandler simulated;
  };
  static const CommandRoute kCommandRoutes[];
  // Whether every keyword of the simulated and motion families has a handler.
  static constexpr bool RoutesEveryCommand();
  // A task's status item (StatusItemLocked: the item is one of the task's).
  bool TaskItemLocked(uint16_t index, uint16_t item, double& value);
  CommandOutcome AcknowledgeAll(uint32_t task, CommandId id, std::string_view rest);
  CommandOutcome ModbusCommand(uint32_t task, CommandId id, std::string_view rest);
  // PSO, DATAACQ, ARRAY and ANALOG: the process units' lines.
  CommandOutcome ProcessCommand(uint32_t task, CommandId id, std::string_view rest);
  // USERTASKERROR / USERTASKWARNING <code>, <location>: the task's own.
  CommandOutcome UserTaskSignal(uint32_t task, CommandId id, std::string_view rest);
  // Lets controller time pass until the motion of the axes is over (true) or
  // the deadline (controller time, ms) comes first: on the virtual clock by
  // moving it on, in real time by sleeping with the lock released, so that
  // other threads' calls (an abort, a disable) get through meanwhile.
  bool WaitDoneLocked(std::unique_lock<std::mutex>& lock, uint32_t axes, double deadline);
  // Holds an immediate HOME until its axes are home: 0, or the error of what
  // ended the home first (see Motion::HomeResult).
  QelErrorValue HoldCommandLocked(std::unique_lock<std::mutex>& lock, uint32_t axes);

  std::mutex mutex_;
  Clock clock_;
  double time_ = 0.0;  // controller time (ms) that everything has been brought to
  Axes axes_;
  Motion motion_{axes_, *this};
  bool initialized_ = false;
  std::optional<CommandOutcome> preset_;
  CellMemory cells_{*this};
  CallbackExchange callbacks_{*this};
  DataCollection collection_{*this};
  VariableMemory variables_;
  ProcessUnits process_{*this, motion_, axes_, *this, variables_};
  Tasks tasks_{*this, *this, axes_, motion_, variables_, callbacks_};
  // The thread of Run, and what it waits on (both under mutex_).
  std::condition_variable wake_;
  bool sleeping_ = false;
  bool ending_ = false;
  std::thread runner_;
  std::vector<std::string_view>
      signalParts_;  // the arguments of a task signal, kept for their memory
};

}  // namespace qelsim
