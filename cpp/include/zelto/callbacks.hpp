// Answering controller programs from C++: the message service and numbered
// callbacks, each on a thread its object owns, with std::function handlers.
// A handler's exception becomes a failure reply to the program, carrying the
// exception's text where the reply can, and a line of the callback log; it
// never reaches the library. Header-only; part of <zelto.hpp>.
#ifndef ZELTO_CALLBACKS_HPP
#define ZELTO_CALLBACKS_HPP

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <stdexcept>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "zelto/capi.hpp"
#include "zelto/error.hpp"
#include "zelto/types.hpp"

namespace zelto {

class Controller;

// The reply a failing handler gives: the program stops with this error.
inline constexpr ErrorValue kHandlerFailed = ZELTO_ERROR_CODE(CallbackException);

namespace detail {

// The text of the exception being handled (inside a catch block only).
inline std::string currentExceptionText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

inline std::mutex& callbackLogMutex() {
  static std::mutex mutex;
  return mutex;
}
inline std::function<void(const std::string&)>& callbackLogSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

// Writes one line to the callback log; a sink that throws loses the line.
inline void logCallback(const std::string& line) noexcept {
  try {
    std::lock_guard<std::mutex> lock(callbackLogMutex());
    if (callbackLogSink()) {
      callbackLogSink()(line);
    } else {
      std::cerr << "zelto: " << line << std::endl;
    }
  } catch (...) {
  }
}

// A thread that runs serve() until stop(), which sets the flag and calls
// cancel() until the thread has ended (a cancel that comes before the wait
// began is repeated), then joins it.
class ServiceThread {
 public:
  ServiceThread() = default;
  ServiceThread(const ServiceThread&) = delete;
  ServiceThread& operator=(const ServiceThread&) = delete;
  ~ServiceThread() { stop(); }
  template <class Serve, class Cancel>
  void start(Serve serve, Cancel cancel) {
    cancel_ = cancel;
    stopping_ = false;
    done_ = false;
    thread_ = std::thread([this, serve]() {
      while (!stopping_.load()) serve();
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
      ended_.notify_all();
    });
  }
  bool stopping() const noexcept { return stopping_.load(); }
  void stop() noexcept {
    if (!thread_.joinable()) return;
    stopping_ = true;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
      cancel_();
      ended_.wait_for(lock, std::chrono::milliseconds(20));
    }
    lock.unlock();
    thread_.join();
  }

 private:
  std::function<void()> cancel_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

inline void copyText(char* to, std::size_t size, std::string_view text) noexcept {
  const std::size_t n = std::min(size - 1, text.size());
  std::memcpy(to, text.data(), n);
  to[n] = '\0';
}

}  // namespace detail

// Where the callback services report a handler that failed, one line each
// ("callback 7 on task 1: <the exception's text>"): standard error, unless
// sink is set (an empty sink puts standard error back).
inline void setCallbackLog(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> lock(detail::callbackLogMutex());
  detail::callbackLogSink() = std::move(sink);
}

// One message a program sent to the message service.
struct Message {
  TaskIndex task;
  uint32_t number;
  std::string_view text;
};

// Serves a task's message callbacks (callback 1001) with the handlers set
// before start(), on a thread of its own until it ends. Neither copied nor
// moved. One per connection: the library waits for a connection's callbacks
// in one wait, which hands each to the first waiter whatever its task.
class MessageService {
 public:
  MessageService(ZeltoHandle handle, TaskIndex task) : handle_(handle), task_(task) {}
  inline explicit MessageService(const Controller& controller, Task task = kDefaultTask);
  MessageService(const MessageService&) = delete;
  MessageService& operator=(const MessageService&) = delete;
  ~MessageService() {
    stop();
    if (detach_) detach_();
  }

  // A text to show.
  MessageService& onMessage(std::function<void(const Message&)> handler) {
    onMessage_ = std::move(handler);
    return *this;
  }
  // A number to give back.
  MessageService& onNumberQuery(std::function<uint32_t(const Message&)> handler) {
    onNumberQuery_ = std::move(handler);
    return *this;
  }
  // A text to give back (the query's first segment is the message's text).
  MessageService& onTextQuery(std::function<std::string(const Message&)> handler) {
    onTextQuery_ = std::move(handler);
    return *this;
  }

  void start() {
    capi::ZeltoCallbackInitializeMessageHandlers();  // throws if the library refuses
    registry().add(handle_, task_, this);
    thread_.start([this]() { serve(); }, [this]() { ZeltoCallbackWaitCancel(handle_); });
  }
  // Cancels the service's wait and joins its thread.
  void stop() noexcept {
    thread_.stop();
    registry().remove(handle_, task_);
  }
  uint64_t answered() const noexcept { return answered_.load(); }
  uint64_t failed() const noexcept { return failed_.load(); }
  // The error that ended a round of the service, if one did.
  ErrorValue lastServiceError() const noexcept { return serviceError_.load(); }

 private:
  // The services by connection and task: the library's handlers carry no
  // pointer of their own, only those two.
  class Registry {
   public:
    using Key = std::pair<ZeltoHandle, TaskIndex>;
    void add(ZeltoHandle h, TaskIndex task, MessageService* s) {
      std::lock_guard<std::mutex> lock(mutex_);
      services_[Key(h, task)] = s;
    }
    void remove(ZeltoHandle h, TaskIndex task) noexcept {
      std::lock_guard<std::mutex> lock(mutex_);
      services_.erase(Key(h, task));
    }
    MessageService* find(ZeltoHandle h, TaskIndex task) noexcept {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = services_.find(Key(h, task));
      return found == services_.end() ? nullptr : found->second;
    }

   private:
    std::mutex mutex_;
    std::map<Key, MessageService*> services_;
  };
  static Registry& registry() {
    static Registry instance;
    return instance;
  }

  void serve() noexcept {
    MessageHandlers handlers;
    if (ZeltoCallbackInitializeMessageHandlers(&handlers, sizeof handlers) == 0) {
      serviceError_ = ZeltoGetLastError();
      return;
    }
    handlers.OnMessage = &MessageService::message;
    handlers.OnNumberQuery = &MessageService::numberQuery;
    handlers.OnTextQuery = &MessageService::textQuery;
    if (ZeltoCallbackHandleMessageCallbacks(handle_, task_, &handlers) == 0) {
      const ErrorValue error = ZeltoGetLastError();
      if (error != ZELTO_ERROR(LibraryCallbackError, CallbackWaitCancel)) {
        serviceError_ = error;
        // An error that ends the service at once would spin: a pause first.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }

  // Runs a handler; any exception becomes the failure reply.
  template <class F>
  static ErrorValue answer(ZeltoHandle h, TaskIndex task, F&& f) noexcept {
    MessageService* service = registry().find(h, task);
    if (service == nullptr) return kHandlerFailed;
    try {
      f(*service);
      ++service->answered_;
      return 0;
    } catch (...) {
      ++service->failed_;
      // The message service's replies carry an error value only: the text goes to the log.
      try {
        detail::logCallback("message on task " + std::to_string(task) + ": " +
                            detail::currentExceptionText());
      } catch (...) {
      }
      return kHandlerFailed;
    }
  }
  static ErrorValue message(ZeltoHandle h, TaskIndex task, MessageData* data) {
    return answer(h, task, [&](MessageService& s) {
      if (s.onMessage_) s.onMessage_(Message{task, data->Number, data->Text});
    });
  }
  static ErrorValue numberQuery(ZeltoHandle h, TaskIndex task, NumberQueryData* data) {
    return answer(h, task, [&](MessageService& s) {
      if (s.onNumberQuery_)
        data->Answer = s.onNumberQuery_(Message{task, data->Number, data->Text});
      return true;
    });
  }
  static ErrorValue textQuery(ZeltoHandle h, TaskIndex task, TextQueryData* data) {
    return answer(h, task, [&](MessageService& s) {
      if (s.onTextQuery_) {
        const std::string reply = s.onTextQuery_(Message{task, data->Number, data->Segment1});
        detail::copyText(data->Answer, sizeof data->Answer, reply);
        data->Button = 1;
      }
    });
  }

  friend class Controller;
  ZeltoHandle handle_;
  TaskIndex task_;
  // Made on a Controller: the controller stops the service before it
  // disconnects, and this forgets the service there when it ends first.
  std::function<void()> detach_;
  std::function<void(const Message&)> onMessage_;
  std::function<uint32_t(const Message&)> onNumberQuery_;
  std::function<std::string(const Message&)> onTextQuery_;
  std::atomic<uint64_t> answered_{0};
  std::atomic<uint64_t> failed_{0};
  std::atomic<ErrorValue> serviceError_{0};
  detail::ServiceThread thread_;
};

// A numbered callback a program raised: its task, number and arguments.
struct Callback {
  TaskIndex task;
  uint32_t number;
  std::vector<std::variant<double, std::string>> arguments;
};

// What a callback handler replies: nothing, a number or a text.
using CallbackReply = std::variant<std::monostate, double, std::string>;
using CallbackHandler = std::function<CallbackReply(const Callback&)>;

// The numbered callbacks of one connection and the thread that answers them,
// waiting in slices of at most 100 ms.
class CallbackService {
 public:
  explicit CallbackService(ZeltoHandle handle) : handle_(handle) {}
  CallbackService(const CallbackService&) = delete;
  CallbackService& operator=(const CallbackService&) = delete;
  ~CallbackService() { stop(); }

  // Registers number on task (once) and answers it with handler from now on.
  void add(TaskIndex task, uint32_t number, CallbackHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    const uint64_t key = (uint64_t{task} << 32) | number;
    if (handlers_.find(key) == handlers_.end()) {
      capi::ZeltoCallbackRegistrationAdd(handle_, task, number);
    }
    handlers_[key] = std::move(handler);
    if (!started_) {
      started_ = true;
      thread_.start([this]() { serveOne(); }, [this]() { ZeltoCallbackWaitCancel(handle_); });
    }
  }
  void stop() noexcept { thread_.stop(); }
  uint64_t answered() const noexcept { return answered_.load(); }
  uint64_t failed() const noexcept { return failed_.load(); }

 private:
  void serveOne() noexcept {
    int32_t task = 0;
    uint32_t number = 0;
    if (ZeltoCallbackWait(handle_, &task, &number, 100) == 0) {
      const ErrorValue error = ZeltoGetLastError();
      if (error != ZELTO_ERROR(LibraryCallbackError, CallbackNotFound) &&
          error != ZELTO_ERROR(LibraryCallbackError, CallbackWaitCancel)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      return;
    }
    const auto taskIndex = static_cast<TaskIndex>(task);
    try {
      CallbackHandler handler;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = handlers_.find((uint64_t{taskIndex} << 32) | number);
        if (found == handlers_.end()) throw std::runtime_error("no handler");
        handler = found->second;
      }
      const CallbackReply reply = handler(Callback{taskIndex, number, arguments(taskIndex)});
      if (const double* value = std::get_if<double>(&reply)) {
        capi::ZeltoCallbackReturnDouble(handle_, taskIndex, *value, 0, 0.0, 0);
      } else if (const std::string* text = std::get_if<std::string>(&reply)) {
        capi::ZeltoCallbackReturnString(handle_, taskIndex, *text, 0, 0.0, 0);
      } else {
        capi::ZeltoCallbackReturnVoid(handle_, taskIndex, 0, 0.0, 0);
      }
      ++answered_;
    } catch (...) {
      ++failed_;
      // The failure reply carries the handler's text to the program, and the log keeps it.
      bool replied = false;
      try {
        const std::string text = detail::currentExceptionText();
        detail::logCallback("callback " + std::to_string(number) + " on task " +
                            std::to_string(taskIndex) + ": " + text);
        replied = ZeltoCallbackReturnString(handle_, taskIndex, text.c_str(), kHandlerFailed, 0.0,
                                            0) != 0;
      } catch (...) {
      }
      if (!replied) ZeltoCallbackReturnVoid(handle_, taskIndex, kHandlerFailed, 0.0, 0);
    }
  }
  std::vector<std::variant<double, std::string>> arguments(TaskIndex task) const {
    std::vector<std::variant<double, std::string>> values;
    const uint32_t count = capi::ZeltoCallbackArgsGetCount(handle_, task);
    for (uint32_t i = 0; i < count; ++i) {
      if (capi::ZeltoCallbackArgsGetType(handle_, task, i) == CallbackArgumentType_String) {
        values.emplace_back(capi::ZeltoCallbackArgsGetString(handle_, task, i));
      } else {
        values.emplace_back(capi::ZeltoCallbackArgsGetDouble(handle_, task, i));
      }
    }
    return values;
  }

  ZeltoHandle handle_;
  std::mutex mutex_;
  std::map<uint64_t, CallbackHandler> handlers_;
  bool started_ = false;
  std::atomic<uint64_t> answered_{0};
  std::atomic<uint64_t> failed_{0};
  detail::ServiceThread thread_;
};

}  // namespace zelto

#endif  // ZELTO_CALLBACKS_HPP
