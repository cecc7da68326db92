// The callback exchange of the simulated controller: the callbacks programs
// raise and hosts answer, a part the controller owns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QelPlatform.h"
#include "QelSimMachine.h"

namespace qelsim {

// A host's answer to a callback.
struct CallbackReply {
  int32_t kind = 0;  // 0 void, 1 double, 2 string
  double value = 0.0;
  std::string text;
  QelErrorValue error = 0;
  double extra = 0.0;
  uint64_t reserved = 0;
};

// One argument of a callback: a number or a text.
struct CallbackArgument {
  bool text = false;
  double number = 0.0;
  std::string string;
};

// The tasks a callback can be raised on.
inline constexpr uint32_t kCallbackTasks = QEL_SIM_TASK_COUNT;
// The callback bits of the task status word (status item 108).
inline constexpr uint32_t kStatusCallbackHold = 1u << 12;
inline constexpr uint32_t kStatusCallbackResponding = 1u << 13;

// What the callbacks need of the programs that raise them, given when the
// exchange is made: letting the controller's time pass while a host waits
// (a program still moving may raise a callback later), and running the
// programs on once a reply came. The exchange never calls these while it
// holds its own lock, so they may call into it.
class CallbackPrograms {
 public:
  struct Passing {
    bool virtualClock;  // time moves only when something moves it
    bool busy;          // a program runs with motion in progress
  };
  virtual Passing PassTime() = 0;
  // Brings the controller to the clock's time; called before a reply is
  // stored, so that no servo tick before it sees the reply.
  virtual void CatchUp() = 0;
  // Runs the programs on at once (a reply is a host command).
  virtual void ResumePrograms() = 0;

 protected:
  ~CallbackPrograms() = default;
};

// The callbacks in flight and the hosts' registrations for them. A program
// (or a test, through the test controls) raises a numbered callback on its
// task and waits; a host that registered the number on that task takes it
// with a wait, reads its arguments and replies, which releases the program.
// The controller may call the program side under its own lock.
class CallbackExchange {
 public:
  explicit CallbackExchange(CallbackPrograms& programs);
  ~CallbackExchange();
  CallbackExchange(const CallbackExchange&) = delete;
  CallbackExchange& operator=(const CallbackExchange&) = delete;

  // Back to the start state (no registrations, no callbacks); ends every wait.
  void Reset();

  // The host's side.
  QelErrorValue Register(QelHandle handle, uint32_t task, uint32_t number, bool add);
  // Waits until a callback the connection registered is raised (timeout ms).
  QelErrorValue Wait(QelHandle handle, int32_t& task, uint32_t& number, int32_t timeout);
  void Cancel(QelHandle handle);
  QelErrorValue Count(uint32_t task, uint32_t& count);
  QelErrorValue Get(uint32_t task, uint32_t index, CallbackArgument& argument);
  // The arguments from first on as one text, for the connection's last callback.
  QelErrorValue MakeString(QelHandle handle, uint32_t first, std::string& text, int32_t option);
  QelErrorValue Reply(uint32_t task, const CallbackReply& reply);

  // Raises callback number on task (fromProgram: for the task's program);
  // false when a callback already waits on the task.
  bool Raise(uint32_t task, uint32_t number, std::vector<CallbackArgument> arguments,
             bool fromProgram);
  // The callback bits of a task's status word: Callback Hold Active while a
  // callback raised on the task waits for its reply, Callback Responding while
  // a host has taken it and not yet replied.
  uint32_t StatusBits(uint32_t task) const;
  // The test controls' side: the reply to a callback they raised, and
  // whether a host took it.
  bool TakeReply(uint32_t task, int32_t timeout, CallbackReply& reply);
  bool AwaitTaken(uint32_t task, int32_t timeout);
  // Whether the host has replied to the program's callback on task.
  bool Answered(uint32_t task) const;
  // The reply to the program's callback on task once the host has given one,
  // which ends the callback; nothing while it still waits.
  std::optional<CallbackReply> TakeProgramReply(uint32_t task);
  // Ends the program's callback on task unanswered (the program was stopped).
  void Withdraw(uint32_t task);

 private:
  class State;
  std::unique_ptr<State> state_;
};

}  // namespace qelsim
