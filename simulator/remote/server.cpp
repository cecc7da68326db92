// The controller process's connections and sessions.
#include "simulator/remote/server.hpp"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "QelSim.h"
#include "simulator/include/sim_errors.hpp"
#include "simulator/remote/calls.hpp"
#include "simulator/remote/remote_records.inc"

namespace qelsim::remote {

#define QELSIM_REMOTE_CALL(number, name)
#include "simulator/remote/remote_calls.inc"
#undef QELSIM_REMOTE_CALL

#include "simulator/remote/remote_dispatch.inc"

namespace {

class Session final : public SessionHandles {
 public:
  void Opened(QelHandle handle) override {
    std::lock_guard lock(mutex_);
    handles_.insert(handle);
  }
  void Closed(QelHandle handle) override {
    std::lock_guard lock(mutex_);
    handles_.erase(handle);
  }
  void Took(QelHandle handle, uint32_t task) override {
    std::lock_guard lock(mutex_);
    held_.insert({handle, task});
  }
  void Answered(QelHandle handle, uint32_t task) override {
    std::lock_guard lock(mutex_);
    held_.erase({handle, task});
  }
  // The client has gone: its waits end, the callbacks it took and did not
  // answer get a failure reply, and its connections close.
  void End() {
    std::set<QelHandle> handles;
    std::set<std::pair<QelHandle, uint32_t>> held;
    {
      std::lock_guard lock(mutex_);
      handles.swap(handles_);
      held.swap(held_);
    }
    for (QelHandle handle : handles) QelCallbackWaitCancel(handle);
    for (const auto& [handle, task] : held) {
      QelCallbackReturnVoid(handle, task, kClientGone, 0.0, 0);
    }
    for (QelHandle handle : handles) QelSysDisconnect(handle);
  }

 private:
  // The reply a callback gets when the client that took it has gone.
  static constexpr QelErrorValue kClientGone =
      ZELTO_ERROR(CommunicationServiceError, ServiceDriverDisconnected);
  std::mutex mutex_;
  std::set<QelHandle> handles_;
  std::set<std::pair<QelHandle, uint32_t>> held_;
};

std::mutex g_sessionsMutex;
std::map<uint64_t, std::shared_ptr<Session>>& Sessions() {
  static auto* sessions = new std::map<uint64_t, std::shared_ptr<Session>>;
  return *sessions;
}
std::atomic<uint32_t> g_served{0};

// A session of its own for a connection that is not a client's (the fuzz
// harness's requests).
Session& Loose() {
  static auto* session = new Session;
  return *session;
}

bool ReadAll(int descriptor, void* bytes, std::size_t size) {
  auto* at = static_cast<char*>(bytes);
  while (size > 0) {
    const ssize_t got = recv(descriptor, at, size, 0);
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteAll(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t sent = send(descriptor, bytes, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool ReadMessage(int descriptor, std::vector<char>& bytes) {
  unsigned char length[4];
  if (!ReadAll(descriptor, length, 4)) return false;
  const uint32_t size = GetLength(length);
  if (size > kMessageLimit) return false;
  bytes.resize(size);
  return ReadAll(descriptor, bytes.data(), size);
}

// Two texts equal, in a time that does not tell where they differ.
bool SameToken(const std::string& a, const std::string& b) {
  unsigned char differ = a.size() == b.size() ? 0 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    differ |= static_cast<unsigned char>(a[i] ^ b[i % (b.empty() ? 1 : b.size())]);
  }
  return differ == 0;
}

// A socket's reads end after seconds without data (0: never).
void SetReceiveDeadline(int descriptor, int seconds) {
  timeval limit{};
  limit.tv_sec = seconds;
  setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

constexpr QelErrorValue kRefusedToken =
    ZELTO_ERROR(CommunicationServiceError, ServiceDriverConnect);

bool Answer(const char* bytes, std::size_t size, Message& reply, Session& session) {
  try {
    const msgpack::object_handle request = Read(bytes, size);
    reply.Clear();
    msgpack::packer<msgpack::sbuffer> packer(reply.Buffer());
    Results out(packer, session);
    Dispatch(request.get(), out);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// The hooks through which the utilities report to the journal, as the system
// library installs them (the function at the end stands in for the
// utilities' own installer, and passes them on).
QelSimUtilitiesHooks g_utilitiesHooks;

uintptr_t HandleMask() {
  static const uintptr_t mask = [] {
    std::random_device random;
    uint64_t drawn = 0;
    while (drawn == 0) drawn = (static_cast<uint64_t>(random()) << 32) ^ random();
    // Low bits stay: a handle's alignment is no secret and changes nothing.
    return static_cast<uintptr_t>(drawn) & ~static_cast<uintptr_t>(0xF);
  }();
  return mask;
}

void Dispatch(const msgpack::object& request, Results& out) {
  if (request.type != msgpack::type::ARRAY || request.via.array.size == 0 ||
      request.via.array.ptr[0].type != msgpack::type::POSITIVE_INTEGER ||
      request.via.array.ptr[0].via.u64 > UINT32_MAX) {
    throw Malformed{};
  }
  const auto number = static_cast<uint32_t>(request.via.array.ptr[0].via.u64);
  Arguments in(request.via.array.ptr + 1, request.via.array.size - 1);
  if (number == kUtilitiesCall) {
    const TextArgument function = in.Text();
    const TextArgument arguments = in.Text();
    const TextArgument text = in.Text();
    in.End();
    if (function.get() == nullptr || arguments.get() == nullptr || text.get() == nullptr) {
      throw Malformed{};
    }
    out.Begin(1);
    out.Value(g_utilitiesHooks.enter == nullptr
                  ? QelErrorValue{0}
                  : g_utilitiesHooks.enter(function.get(), arguments.get(), text.get()));
    return;
  }
  DispatchCall(number, in, out);
}

bool Answer(const char* bytes, std::size_t size, Message& reply) {
  return Answer(bytes, size, reply, Loose());
}

void Serve(int descriptor, const std::string& token) {
  ++g_served;
  std::vector<char> bytes;
  Message reply;
  std::shared_ptr<Session> session;
  uint64_t id = 0;
  bool anchor = false;
  // The greeting: [greeting, signature, session, token], answered [0] or
  // [the error that refuses it], within kGreetingSeconds of the connection;
  // after it a client may take its time between calls.
  // A connection beyond the most the controller serves is closed at once.
  SetReceiveDeadline(descriptor, kGreetingSeconds);
  const bool greeted = g_served.load() <= kMostConnections && ReadMessage(descriptor, bytes);
  SetReceiveDeadline(descriptor, 0);
  if (greeted) {
    QelErrorValue refused = kRefusedToken;
    try {
      const msgpack::object_handle greeting = Read(bytes.data(), bytes.size());
      const msgpack::object* items = ArrayOf(greeting.get(), 4);
      if (items[0].as<std::string>() == kGreeting &&
          items[1].as<std::string>() == QELSIM_REMOTE_SIGNATURE &&
          (token.empty() || SameToken(items[3].as<std::string>(), token))) {
        id = items[2].as<uint64_t>();
        refused = 0;
      }
    } catch (...) {
    }
    if (refused == 0) {
      std::lock_guard lock(g_sessionsMutex);
      auto& known = Sessions()[id];
      if (!known) {
        known = std::make_shared<Session>();
        anchor = true;
      }
      session = known;
    }
    reply.Clear();
    msgpack::packer<msgpack::sbuffer> packer(reply.Buffer());
    packer.pack_array(1);
    packer.pack_uint64(refused);
    if (WriteAll(descriptor, reply.Finish(), reply.Size()) && session) {
      while (ReadMessage(descriptor, bytes)) {
        if (!Answer(bytes.data(), bytes.size(), reply, *session)) break;
        if (!WriteAll(descriptor, reply.Finish(), reply.Size())) break;
      }
    }
  }
  close(descriptor);
  if (anchor) {
    {
      std::lock_guard lock(g_sessionsMutex);
      Sessions().erase(id);
    }
    session->End();
  }
  --g_served;
}

uint32_t OpenSessions() {
  std::lock_guard lock(g_sessionsMutex);
  return static_cast<uint32_t>(Sessions().size());
}

uint32_t ServedConnections() { return g_served.load(); }

// A client's parameter file: while the system library's retrieval runs for
// one, the values it would import go into the reply instead (the function
// below stands in for the utilities' own import, which it calls for every
// other file).
namespace {
thread_local ParameterFileArgument* t_capture = nullptr;
// The handle the system library is given in place of the client's file.
QelParameterFileHandle Placeholder() {
  static char placeholder;
  return reinterpret_cast<QelParameterFileHandle>(&placeholder);
}
}  // namespace

ParameterFileArgument::ParameterFileArgument() = default;
ParameterFileArgument::~ParameterFileArgument() {
  if (t_capture == this) t_capture = nullptr;
}

QelParameterFileHandle ParameterFileArgument::get() const {
  if (!present_) return nullptr;
  t_capture = const_cast<ParameterFileArgument*>(this);
  return Placeholder();
}

ParameterFileArgument Arguments::ParameterFile() {
  ParameterFileArgument file;
  file.present_ = Present();
  return file;
}

void Results::ParameterFile(const ParameterFileArgument& file) {
  if (!file.captured_) {
    packer_.pack_nil();
    return;
  }
  packer_.pack_array(2);
  packer_.pack_uint32(file.mask_);
  packer_.pack_array(static_cast<uint32_t>(file.values_.size()));
  for (const QelSimParameterValue& value : file.values_) {
    packer_.pack_array(5);
    packer_.pack_int32(value.type);
    packer_.pack_uint32(value.index);
    packer_.pack_uint32(value.number);
    packer_.pack_double(value.value);
    PackText(packer_, value.text);
  }
}

}  // namespace qelsim::remote

extern "C" QEL_EXPORT void QelSimUtilitiesInstallHooks(const QelSimUtilitiesHooks* hooks) {
  if (hooks != nullptr) qelsim::remote::g_utilitiesHooks = *hooks;
  using Install = void (*)(const QelSimUtilitiesHooks*);
  static const auto own =
      reinterpret_cast<Install>(dlsym(RTLD_NEXT, "QelSimUtilitiesInstallHooks"));
  if (own != nullptr) own(hooks);
}

extern "C" QEL_EXPORT QelErrorValue QelSimParameterFileImport(QelParameterFileHandle file,
                                                              uint32_t axisMask, uint32_t count,
                                                              const QelSimParameterValue* values) {
  using qelsim::remote::t_capture;
  if (t_capture != nullptr && file == qelsim::remote::Placeholder()) {
    try {
      t_capture->captured_ = true;
      t_capture->mask_ = axisMask;
      t_capture->values_.assign(values, values + count);
      for (QelSimParameterValue& value : t_capture->values_) {
        if (value.text != nullptr) value.text = t_capture->texts_.emplace_back(value.text).c_str();
      }
      return 0;
    } catch (...) {
      return qelsim::kOutOfMemory;
    }
  }
  using Import =
      QelErrorValue (*)(QelParameterFileHandle, uint32_t, uint32_t, const QelSimParameterValue*);
  static const auto own = reinterpret_cast<Import>(dlsym(RTLD_NEXT, "QelSimParameterFileImport"));
  return own == nullptr ? qelsim::kUnknownError : own(file, axisMask, count, values);
}
