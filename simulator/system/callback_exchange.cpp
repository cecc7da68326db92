// Callbacks of the simulated controller: a program (or a test, through the
// test controls) raises a numbered callback on its task and waits; a host that
// registered the number on that task takes it with QelCallbackWait, reads its
// arguments and replies, which releases the program with the reply's error.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <map>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "QelSim.h"
#include "simulator/system/callback_exchange.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/journal.hpp"
#include "simulator/include/sim_errors.hpp"
#include "simulator/system/sys_calls.hpp"

namespace qelsim {
namespace {

inline constexpr QelErrorValue kNoCallback =
    ZELTO_ERROR(LibraryCallbackError, CallbackNoSuchBlob);  // no callback waits on the task
inline constexpr QelErrorValue kWaitTimeout =
    ZELTO_ERROR(LibraryCallbackError, CallbackNotFound);  // the wait's time passed
inline constexpr QelErrorValue kWaitCancelled =
    ZELTO_ERROR(LibraryCallbackError, CallbackWaitCancel);
inline constexpr QelErrorValue kBadArgumentIndex =
    ZELTO_ERROR(CallbackArgumentError, CallbackArgInvalidData);  // no such argument

using Argument = CallbackArgument;

struct Raised {
  uint32_t number = 0;
  std::vector<Argument> arguments;
  bool fromProgram = false;     // raised by the task's program, not a test control
  std::set<QelHandle> takenBy;  // connections whose wait returned it
  bool replied = false;
  CallbackReply reply;
};

// The text of one argument: a string as it is; a number as an integer when it
// is one, else the shortest text that reads back as the same double.
std::string ArgumentText(const Argument& argument) {
  if (argument.text) return argument.string;
  char text[64];
  const double value = argument.number;
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    const auto result = std::to_chars(text, text + sizeof text, static_cast<long long>(value));
    return std::string(text, result.ptr);
  }
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

class CallbackExchange::State {
 public:
  explicit State(CallbackPrograms& programs) : programs_(programs) {}

  void Reset() {
    std::lock_guard lock(mutex_);
    registered_.clear();
    cancelled_.clear();
    for (std::optional<Raised>& raised : raised_) raised.reset();
    ++generation_;
    changed_.notify_all();
  }

  QelErrorValue Register(QelHandle handle, uint32_t task, uint32_t number, bool add) {
    if (task >= kCallbackTasks) return RaiseBadTask(task);
    std::lock_guard lock(mutex_);
    if (add) {
      registered_.insert({handle, task, number});
    } else {
      registered_.erase({handle, task, number});
    }
    changed_.notify_all();
    return 0;
  }

  QelErrorValue Wait(QelHandle handle, int32_t& task, uint32_t& number, int32_t timeout) {
    std::unique_lock lock(mutex_);
    const uint64_t generation = generation_;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    for (;;) {
      // A program still moving may raise a callback later: let its time pass
      // first. The controller is called without this lock (it calls in under
      // its own); everything below is looked at under the lock again, so no
      // change is missed before the wait.
      lock.unlock();
      const CallbackPrograms::Passing passing = programs_.PassTime();
      lock.lock();
      if (generation != generation_ || cancelled_.count(handle) != 0) {
        cancelled_.erase(handle);
        return kWaitCancelled;
      }
      for (uint32_t t = 0; t < kCallbackTasks; ++t) {
        std::optional<Raised>& raised = raised_[t];
        if (!raised || raised->replied || raised->takenBy.count(handle) != 0) continue;
        if (registered_.count({handle, t, raised->number}) == 0) continue;
        raised->takenBy.insert(handle);
        task = static_cast<int32_t>(t);
        number = raised->number;
        lastTaken_[{handle, std::this_thread::get_id()}] = t;
        changed_.notify_all();
        return 0;
      }
      if (passing.busy || !passing.virtualClock) {
        if (timeout >= 0 && std::chrono::steady_clock::now() >= deadline) return kWaitTimeout;
        // Real time runs on by itself: look again shortly (sooner while busy).
        if (!passing.virtualClock) {
          changed_.wait_for(lock, std::chrono::milliseconds(passing.busy ? 1 : 10));
        }
        continue;
      }
      if (timeout < 0) {
        changed_.wait(lock);
      } else if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
        return kWaitTimeout;
      }
    }
  }

  void Cancel(QelHandle handle) {
    std::lock_guard lock(mutex_);
    cancelled_.insert(handle);
    changed_.notify_all();
  }

  QelErrorValue Count(uint32_t task, uint32_t& count) {
    std::lock_guard lock(mutex_);
    const Raised* raised = Find(task);
    if (raised == nullptr) return task < kCallbackTasks ? kNoCallback : RaiseBadTask(task);
    count = static_cast<uint32_t>(raised->arguments.size());
    return 0;
  }

  // Copies argument index of the callback waiting on task.
  QelErrorValue Get(uint32_t task, uint32_t index, Argument& argument) {
    std::lock_guard lock(mutex_);
    const Raised* raised = Find(task);
    if (raised == nullptr) return task < kCallbackTasks ? kNoCallback : RaiseBadTask(task);
    if (index >= raised->arguments.size()) return kBadArgumentIndex;
    argument = raised->arguments[index];
    return 0;
  }

  QelErrorValue MakeString(QelHandle handle, uint32_t first, std::string& text, int32_t option) {
    if (option != 0 && option != 1) return kBadArgument;
    std::lock_guard lock(mutex_);
    const auto found = lastTaken_.find({handle, std::this_thread::get_id()});
    if (found == lastTaken_.end()) return kNoCallback;
    const Raised* raised = Find(found->second);
    if (raised == nullptr) return kNoCallback;
    text.clear();
    for (size_t i = first; i < raised->arguments.size(); ++i) {
      if (option == 1 && i > first) text += ' ';
      text += ArgumentText(raised->arguments[i]);
    }
    return 0;
  }

  // Answers the callback waiting on task. A program waiting for the answer
  // runs on once the lock is given back: the controller is called only then.
  QelErrorValue Reply(uint32_t task, const CallbackReply& reply) {
    if (task >= kCallbackTasks) return RaiseBadTask(task);
    // The controller first reaches the time of the reply, so that no servo
    // tick before it sees the reply; then the program takes it at once.
    programs_.CatchUp();
    {
      std::lock_guard lock(mutex_);
      std::optional<Raised>& raised = raised_[task];
      if (!raised || raised->replied) return kNoCallback;
      raised->replied = true;
      raised->reply = reply;
      changed_.notify_all();
      if (!raised->fromProgram) return 0;
    }
    programs_.ResumePrograms();
    return 0;
  }

  bool Answered(uint32_t task) {
    std::lock_guard lock(mutex_);
    return task < kCallbackTasks && raised_[task] && raised_[task]->fromProgram &&
           raised_[task]->replied;
  }

  bool Raise(uint32_t task, uint32_t number, std::vector<Argument> arguments, bool fromProgram) {
    std::lock_guard lock(mutex_);
    if (task >= kCallbackTasks || raised_[task]) return false;
    raised_[task] = Raised{number, std::move(arguments), fromProgram, {}, false, {}};
    changed_.notify_all();
    return true;
  }

  uint32_t StatusBits(uint32_t task) {
    std::lock_guard lock(mutex_);
    const Raised* raised = Find(task);
    if (raised == nullptr) return 0;
    return kStatusCallbackHold | (raised->takenBy.empty() ? 0 : kStatusCallbackResponding);
  }

  // Waits for the reply to the callback a test control raised on task and
  // ends the callback; a program waiting to raise one then runs on.
  bool TakeReply(uint32_t task, int32_t timeout, CallbackReply& reply) {
    if (task >= kCallbackTasks) return false;
    {
      std::unique_lock lock(mutex_);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
      const auto ready = [&] {
        return raised_[task] && !raised_[task]->fromProgram && raised_[task]->replied;
      };
      if (timeout < 0) {
        changed_.wait(lock, ready);
      } else if (!changed_.wait_until(lock, deadline, ready)) {
        return false;
      }
    }
    // As for a reply: a program waiting to raise its own callback on the task
    // raises it now, not at a tick before.
    programs_.CatchUp();
    {
      std::lock_guard lock(mutex_);
      reply = raised_[task]->reply;
      raised_[task].reset();
      changed_.notify_all();
    }
    programs_.ResumePrograms();
    return true;
  }

  // The reply to the program's callback on task, which ends the callback.
  std::optional<CallbackReply> TakeProgramReply(uint32_t task) {
    std::lock_guard lock(mutex_);
    if (task >= kCallbackTasks) return std::nullopt;
    std::optional<Raised>& raised = raised_[task];
    if (!raised || !raised->fromProgram || !raised->replied) return std::nullopt;
    CallbackReply reply = std::move(raised->reply);
    raised.reset();
    changed_.notify_all();
    return reply;
  }

  void Withdraw(uint32_t task) {
    std::lock_guard lock(mutex_);
    if (task >= kCallbackTasks || !raised_[task] || !raised_[task]->fromProgram) return;
    raised_[task].reset();
    changed_.notify_all();
  }

  bool AwaitTaken(uint32_t task, int32_t timeout) {
    if (task >= kCallbackTasks) return false;
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeout),
                             [&] { return raised_[task] && !raised_[task]->takenBy.empty(); });
  }

 private:
  CallbackPrograms& programs_;
  // The callback a host can still read and answer on task, or null.
  const Raised* Find(uint32_t task) const {
    if (task >= kCallbackTasks || !raised_[task] || raised_[task]->replied) return nullptr;
    return &*raised_[task];
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t generation_ = 0;  // moves on each reset, which ends every wait
  std::set<std::tuple<QelHandle, uint32_t, uint32_t>> registered_;
  std::set<QelHandle> cancelled_;
  std::array<std::optional<Raised>, kCallbackTasks> raised_;
  std::map<std::pair<QelHandle, std::thread::id>, uint32_t> lastTaken_;
};

CallbackExchange::CallbackExchange(CallbackPrograms& programs)
    : state_(std::make_unique<State>(programs)) {}

CallbackExchange::~CallbackExchange() = default;

void CallbackExchange::Reset() { state_->Reset(); }

QelErrorValue CallbackExchange::Register(QelHandle handle, uint32_t task, uint32_t number,
                                         bool add) {
  return state_->Register(handle, task, number, add);
}

QelErrorValue CallbackExchange::Wait(QelHandle handle, int32_t& task, uint32_t& number,
                                     int32_t timeout) {
  return state_->Wait(handle, task, number, timeout);
}

void CallbackExchange::Cancel(QelHandle handle) { state_->Cancel(handle); }

QelErrorValue CallbackExchange::Count(uint32_t task, uint32_t& count) {
  return state_->Count(task, count);
}

QelErrorValue CallbackExchange::Get(uint32_t task, uint32_t index, Argument& argument) {
  return state_->Get(task, index, argument);
}

QelErrorValue CallbackExchange::MakeString(QelHandle handle, uint32_t first, std::string& text,
                                           int32_t option) {
  return state_->MakeString(handle, first, text, option);
}

QelErrorValue CallbackExchange::Reply(uint32_t task, const CallbackReply& reply) {
  return state_->Reply(task, reply);
}

bool CallbackExchange::Raise(uint32_t task, uint32_t number, std::vector<Argument> arguments,
                             bool fromProgram) {
  return state_->Raise(task, number, std::move(arguments), fromProgram);
}

uint32_t CallbackExchange::StatusBits(uint32_t task) const { return state_->StatusBits(task); }

bool CallbackExchange::TakeReply(uint32_t task, int32_t timeout, CallbackReply& reply) {
  return state_->TakeReply(task, timeout, reply);
}

bool CallbackExchange::Answered(uint32_t task) const { return state_->Answered(task); }

std::optional<CallbackReply> CallbackExchange::TakeProgramReply(uint32_t task) {
  return state_->TakeProgramReply(task);
}

void CallbackExchange::Withdraw(uint32_t task) { state_->Withdraw(task); }

bool CallbackExchange::AwaitTaken(uint32_t task, int32_t timeout) {
  return state_->AwaitTaken(task, timeout);
}

}  // namespace qelsim
