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
#include "simulator/system/controller.hpp"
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
inline constexpr QelErrorValue kWrongArgumentType =
    ZELTO_ERROR(CallbackArgumentError, CallbackArgInvalidArg);  // number read as text or back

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

class Callbacks {
 public:
  static Callbacks& Instance() {
    static Callbacks instance;
    return instance;
  }

  void Reset() {
    std::lock_guard lock(mutex_);
    registered_.clear();
    cancelled_.clear();
    for (std::optional<Raised>& raised : raised_) raised.reset();
    ++generation_;
    changed_.notify_all();
  }

  QelErrorValue Register(QelHandle handle, uint32_t task, uint32_t number, bool add) {
    if (task >= kTaskCount) return RaiseBadTask(task);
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
      const Controller::Passing passing = Controller::Instance().PassTime();
      lock.lock();
      if (generation != generation_ || cancelled_.count(handle) != 0) {
        cancelled_.erase(handle);
        return kWaitCancelled;
      }
      for (uint32_t t = 0; t < kTaskCount; ++t) {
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
    if (raised == nullptr) return task < kTaskCount ? kNoCallback : RaiseBadTask(task);
    count = static_cast<uint32_t>(raised->arguments.size());
    return 0;
  }

  // Copies argument index of the callback waiting on task.
  QelErrorValue Get(uint32_t task, uint32_t index, Argument& argument) {
    std::lock_guard lock(mutex_);
    const Raised* raised = Find(task);
    if (raised == nullptr) return task < kTaskCount ? kNoCallback : RaiseBadTask(task);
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
    if (task >= kTaskCount) return RaiseBadTask(task);
    {
      std::lock_guard lock(mutex_);
      std::optional<Raised>& raised = raised_[task];
      if (!raised || raised->replied) return kNoCallback;
      raised->replied = true;
      raised->reply = reply;
      changed_.notify_all();
      if (!raised->fromProgram) return 0;
    }
    Controller::Instance().ResumePrograms();
    return 0;
  }

  bool Raise(uint32_t task, uint32_t number, std::vector<Argument> arguments, bool fromProgram) {
    std::lock_guard lock(mutex_);
    if (task >= kTaskCount || raised_[task]) return false;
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
    if (task >= kTaskCount) return false;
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
      reply = raised_[task]->reply;
      raised_[task].reset();
      changed_.notify_all();
    }
    Controller::Instance().ResumePrograms();
    return true;
  }

  // The reply to the program's callback on task, which ends the callback.
  std::optional<CallbackReply> TakeProgramReply(uint32_t task) {
    std::lock_guard lock(mutex_);
    if (task >= kTaskCount) return std::nullopt;
    std::optional<Raised>& raised = raised_[task];
    if (!raised || !raised->fromProgram || !raised->replied) return std::nullopt;
    CallbackReply reply = std::move(raised->reply);
    raised.reset();
    changed_.notify_all();
    return reply;
  }

  void Withdraw(uint32_t task) {
    std::lock_guard lock(mutex_);
    if (task >= kTaskCount || !raised_[task] || !raised_[task]->fromProgram) return;
    raised_[task].reset();
    changed_.notify_all();
  }

  bool AwaitTaken(uint32_t task, int32_t timeout) {
    if (task >= kTaskCount) return false;
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeout),
                             [&] { return raised_[task] && !raised_[task]->takenBy.empty(); });
  }

 private:
  // The callback a host can still read and answer on task, or null.
  const Raised* Find(uint32_t task) const {
    if (task >= kTaskCount || !raised_[task] || raised_[task]->replied) return nullptr;
    return &*raised_[task];
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t generation_ = 0;  // moves on each reset, which ends every wait
  std::set<std::tuple<QelHandle, uint32_t, uint32_t>> registered_;
  std::set<QelHandle> cancelled_;
  std::array<std::optional<Raised>, kTaskCount> raised_;
  std::map<std::pair<QelHandle, std::thread::id>, uint32_t> lastTaken_;
};

}  // namespace

void ResetCallbacks() { Callbacks::Instance().Reset(); }

uint32_t CallbackStatusBits(uint32_t task) { return Callbacks::Instance().StatusBits(task); }

bool RaiseProgramCallback(uint32_t task, uint32_t number, std::vector<CallbackArgument> arguments) {
  return Callbacks::Instance().Raise(task, number, std::move(arguments), true);
}

std::optional<CallbackReply> TakeProgramReply(uint32_t task) {
  return Callbacks::Instance().TakeProgramReply(task);
}

void WithdrawProgramCallback(uint32_t task) { Callbacks::Instance().Withdraw(task); }

}  // namespace qelsim

using namespace qelsim;
using calltext::List;

namespace {

int32_t ToInteger(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

CallbackReply MakeReply(int32_t kind, double value, const char* text, QelErrorValue error,
                        double extra, uint64_t reserved) {
  CallbackReply reply;
  reply.kind = kind;
  reply.value = value;
  reply.text = text != nullptr ? text : "";
  reply.error = error;
  reply.extra = extra;
  reply.reserved = reserved;
  return reply;
}

// Argument index of the callback waiting on task, which must be a number.
QelErrorValue GetNumber(uint32_t task, uint32_t index, double& number) {
  Argument argument;
  if (QelErrorValue error = Callbacks::Instance().Get(task, index, argument)) return error;
  if (argument.text) return kWrongArgumentType;
  number = argument.number;
  return 0;
}

}  // namespace

extern "C" {

QEL_API QelErrorValue QelCallbackRegister(QelHandle handle, uint32_t task, uint32_t number) {
  QEL_CONNECTION_CALL("QelCallbackRegister", {}, handle, task, number);
  return Callbacks::Instance().Register(handle, task, number, true);
}

QEL_API QelErrorValue QelCallbackUnregister(QelHandle handle, uint32_t task, uint32_t number) {
  QEL_CONNECTION_CALL("QelCallbackUnregister", {}, handle, task, number);
  return Callbacks::Instance().Register(handle, task, number, false);
}

QEL_API QelErrorValue QelCallbackWait(QelHandle handle, int32_t* task, uint32_t* number,
                                      int32_t timeout) {
  QEL_CONNECTION_CALL("QelCallbackWait", {}, handle, static_cast<const void*>(task),
                      static_cast<const void*>(number), timeout);
  if (task == nullptr || number == nullptr) return kBadArgument;
  return Callbacks::Instance().Wait(handle, *task, *number, timeout);
}

QEL_API QelErrorValue QelCallbackWaitCancel(QelHandle handle) {
  QEL_CONNECTION_CALL("QelCallbackWaitCancel", {}, handle);
  Callbacks::Instance().Cancel(handle);
  return 0;
}

QEL_API QelErrorValue QelCallbackArgsGetCount(QelHandle handle, uint32_t task, uint32_t* count) {
  QEL_CONNECTION_CALL("QelCallbackArgsGetCount", {}, handle, task, static_cast<const void*>(count));
  if (count == nullptr) return kBadArgument;
  return Callbacks::Instance().Count(task, *count);
}

QEL_API QelErrorValue QelCallbackArgsGetType(QelHandle handle, uint32_t task, uint32_t index,
                                             int32_t* type) {
  QEL_CONNECTION_CALL("QelCallbackArgsGetType", {}, handle, task, index,
                      static_cast<const void*>(type));
  if (type == nullptr) return kBadArgument;
  Argument argument;
  if (QelErrorValue error = Callbacks::Instance().Get(task, index, argument)) return error;
  *type = argument.text ? 3 : 1;
  return 0;
}

QEL_API QelErrorValue QelCallbackArgsGetInteger(QelHandle handle, uint32_t task, uint32_t index,
                                                int32_t* value) {
  QEL_CONNECTION_CALL("QelCallbackArgsGetInteger", {}, handle, task, index,
                      static_cast<const void*>(value));
  if (value == nullptr) return kBadArgument;
  double number = 0.0;
  if (QelErrorValue error = GetNumber(task, index, number)) return error;
  *value = ToInteger(number);
  return 0;
}

QEL_API QelErrorValue QelCallbackArgsGetDouble(QelHandle handle, uint32_t task, uint32_t index,
                                               double* value) {
  QEL_CONNECTION_CALL("QelCallbackArgsGetDouble", {}, handle, task, index,
                      static_cast<const void*>(value));
  if (value == nullptr) return kBadArgument;
  return GetNumber(task, index, *value);
}

QEL_API QelErrorValue QelCallbackArgsGetString(QelHandle handle, uint32_t task, uint32_t index,
                                               char* buffer, uint32_t size) {
  QEL_CONNECTION_CALL("QelCallbackArgsGetString", {}, handle, task, index,
                      static_cast<const void*>(buffer), size);
  if (buffer == nullptr || size == 0) return kBadArgument;
  Argument argument;
  if (QelErrorValue error = Callbacks::Instance().Get(task, index, argument)) return error;
  if (!argument.text) return kWrongArgumentType;
  if (argument.string.size() >= size) return kStringOverflow;
  std::memcpy(buffer, argument.string.c_str(), argument.string.size() + 1);
  return 0;
}

QEL_API QelErrorValue QelCallbackArgsMakeString(QelHandle handle, uint32_t first, char* buffer,
                                                uint32_t size, int32_t option) {
  QEL_CONNECTION_CALL("QelCallbackArgsMakeString", {}, handle, first,
                      static_cast<const void*>(buffer), size, option);
  if (buffer == nullptr || size == 0) return kBadArgument;
  std::string text;
  if (QelErrorValue error = Callbacks::Instance().MakeString(handle, first, text, option)) {
    return error;
  }
  // A longer text is cut to fit the buffer.
  const size_t length = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return 0;
}

QEL_API QelErrorValue QelCallbackReturnVoid(QelHandle handle, uint32_t task, QelErrorValue error,
                                            double extra, uint64_t reserved) {
  QEL_CONNECTION_CALL("QelCallbackReturnVoid", {}, handle, task, error, extra, reserved);
  return Callbacks::Instance().Reply(task, MakeReply(0, 0.0, nullptr, error, extra, reserved));
}

QEL_API QelErrorValue QelCallbackReturnDouble(QelHandle handle, uint32_t task, double value,
                                              QelErrorValue error, double extra,
                                              uint64_t reserved) {
  QEL_CONNECTION_CALL("QelCallbackReturnDouble", {}, handle, task, value, error, extra, reserved);
  return Callbacks::Instance().Reply(task, MakeReply(1, value, nullptr, error, extra, reserved));
}

QEL_API QelErrorValue QelCallbackReturnString(QelHandle handle, uint32_t task, const char* value,
                                              QelErrorValue error, double extra,
                                              uint64_t reserved) {
  if (QelErrorValue fault = Journal::Instance().Enter(
          "QelCallbackReturnString",
          List(handle, task, static_cast<const void*>(value), error, extra, reserved),
          value != nullptr ? value : "")) {
    return fault;
  }
  if (!IsOpenConnection(handle)) return kBadHandle;
  if (value == nullptr) return kBadArgument;
  return Callbacks::Instance().Reply(task, MakeReply(2, 0.0, value, error, extra, reserved));
}

// ---- Test controls -------------------------------------------------------

QEL_API int32_t QelSimCallbackRaise(uint32_t task, uint32_t number, uint32_t count,
                                    const QelSimCallbackArg* args) {
  if (count > 32 || (count != 0 && args == nullptr)) return 0;
  std::vector<Argument> arguments(count);
  for (uint32_t i = 0; i < count; ++i) {
    arguments[i].text = args[i].text != nullptr;
    arguments[i].number = args[i].number;
    if (args[i].text != nullptr) arguments[i].string = args[i].text;
  }
  return Callbacks::Instance().Raise(task, number, std::move(arguments), false) ? 1 : 0;
}

QEL_API int32_t QelSimCallbackTakeReply(uint32_t task, int32_t timeout,
                                        QelSimCallbackReply* reply) {
  if (reply == nullptr) return 0;
  CallbackReply taken;
  if (!Callbacks::Instance().TakeReply(task, timeout, taken)) return 0;
  *reply = QelSimCallbackReply{};
  reply->kind = taken.kind;
  reply->value = taken.value;
  const size_t length = std::min(taken.text.size(), sizeof reply->text - 1);
  std::memcpy(reply->text, taken.text.data(), length);
  reply->error = taken.error;
  reply->extra = taken.extra;
  reply->reserved = taken.reserved;
  return 1;
}

QEL_API int32_t QelSimCallbackAwaitTaken(uint32_t task, int32_t timeout) {
  return Callbacks::Instance().AwaitTaken(task, timeout) ? 1 : 0;
}

}  // extern "C"
