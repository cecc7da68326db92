// The client's connections to a controller process. The system library owns
// them; the compiler library, which links nothing of it, reaches the same
// connections through the three functions the system library exports for it
// (qelsim_remote_*), found when it first needs them.
#include "simulator/remote/client.hpp"

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#if defined(QEL_BUILDING_SYS)
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <unordered_set>

#include <asio.hpp>

#include "simulator/remote/places.hpp"
#endif

namespace qelsim::remote {

#if defined(QEL_BUILDING_SYS)
namespace {

constexpr QelErrorValue kNoServer = ZELTO_ERROR(ServiceInitializationError, ServiceCreateNoServer);
constexpr QelErrorValue kRefused = ZELTO_ERROR(CommunicationServiceError, ServiceDriverConnect);
constexpr QelErrorValue kDisconnected =
    ZELTO_ERROR(NetworkSocketError, NetworkSocket_RemoteEndDisconnected);

#define QELSIM_REMOTE_CALL(number, name)
#include "simulator/remote/remote_calls.inc"
#undef QELSIM_REMOTE_CALL

asio::io_context& Context() {
  // Kept to the end of the process: threads may still hold connections.
  static auto* context = new asio::io_context;
  return *context;
}

// One connection to the controller process, greeted.
class Connection {
 public:
  asio::generic::stream_protocol::socket socket{Context()};
};

// Where the controller process is, from the environment: read once.
struct Place {
  bool valid = false;
  Address address;
  std::string token;
};

const Place& Where() {
  static const Place place = [] {
    Place found;
    std::string error;
    const char* text = std::getenv("ZELTO_SIM_CONTROLLER");
    if (text == nullptr || !ParseAddress(text, found.address, error)) return found;
    found.valid = true;
    if (const char* token = std::getenv("ZELTO_SIM_TOKEN"); token != nullptr && token[0] != 0) {
      found.token = token;
    } else if (!found.address.local) {
      std::ifstream file(TokenFile(found.address, error));
      std::getline(file, found.token);
    }
    return found;
  }();
  return place;
}

bool WriteAll(Connection& connection, const char* bytes, std::size_t size) {
  asio::error_code error;
  asio::write(connection.socket, asio::buffer(bytes, size), error);
  return !error;
}

bool ReadMessage(Connection& connection, std::vector<char>& reply) {
  asio::error_code error;
  unsigned char length[4];
  asio::read(connection.socket, asio::buffer(length, 4), error);
  if (error) return false;
  const uint32_t size = GetLength(length);
  if (size > kMessageLimit) return false;
  reply.resize(size);
  asio::read(connection.socket, asio::buffer(reply.data(), size), error);
  return !error;
}

// Connects and greets: 0, kNoServer when nothing listens, kRefused when the
// controller process refuses the greeting (a wrong token, another build).
QelErrorValue Open(Connection& connection, uint64_t session) {
  const Place& place = Where();
  if (!place.valid) return kNoServer;
  asio::error_code error;
  if (place.address.local) {
    const asio::local::stream_protocol::endpoint endpoint(place.address.path);
    connection.socket.connect(endpoint, error);
  } else {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(place.address.host, error),
                                           static_cast<uint16_t>(place.address.port));
    if (!error) connection.socket.connect(endpoint, error);
    if (!error) {
      connection.socket.set_option(asio::ip::tcp::no_delay(true), error);
      error = {};
    }
  }
  if (error) return kNoServer;
  Message greeting;
  msgpack::packer<msgpack::sbuffer> packer(greeting.Buffer());
  packer.pack_array(4);
  PackText(packer, kGreeting);
  PackText(packer, QELSIM_REMOTE_SIGNATURE);
  packer.pack_uint64(session);
  PackText(packer, place.token.c_str());
  std::vector<char> reply;
  if (!WriteAll(connection, greeting.Finish(), greeting.Size()) ||
      !ReadMessage(connection, reply)) {
    return kRefused;
  }
  try {
    const msgpack::object_handle answer = Read(reply.data(), reply.size());
    const QelErrorValue refused = ArrayOf(answer.get(), 1)[0].as<QelErrorValue>();
    return refused;
  } catch (...) {
    return kRefused;
  }
}

// The client's session with the controller process: its connection, the
// handles it was given, and those of the sessions before it.
struct Session {
  std::mutex mutex;
  uint64_t generation = 1;
  uint64_t id = 0;
  std::unique_ptr<Connection> anchor;
  std::unordered_set<uint64_t> live;
  std::unordered_set<uint64_t> lost;
};

// Set in a child made by fork: it shares its parent's sockets, so it starts
// a session of its own at its next call.
std::atomic<bool> g_forked{false};

Session& TheSession() {
  static auto* session = [] {
    pthread_atfork(nullptr, nullptr, [] { g_forked = true; });
    return new Session;
  }();
  return *session;
}

// The calling thread's connection and the session generation it belongs to.
// Kept under a thread key rather than in a thread_local object: a thread's
// last calls may come from the destructors of its other thread-local objects,
// and a key's value outlives them (its destructor runs again for a
// connection made after it ran).
struct ThreadConnection {
  std::unique_ptr<Connection> connection;
  uint64_t generation = 0;
};

ThreadConnection& Mine() {
  static const pthread_key_t key = [] {
    pthread_key_t made;
    pthread_key_create(&made, [](void* value) { delete static_cast<ThreadConnection*>(value); });
    return made;
  }();
  auto* mine = static_cast<ThreadConnection*>(pthread_getspecific(key));
  if (mine == nullptr) {
    mine = new ThreadConnection;
    pthread_setspecific(key, mine);
  }
  return *mine;
}

// The session of generation is gone: its handles are a lost link's.
void Lost(uint64_t generation) {
  Session& session = TheSession();
  std::lock_guard lock(session.mutex);
  if (session.generation != generation) return;
  ++session.generation;
  session.anchor.reset();
  session.id = 0;
  session.lost.insert(session.live.begin(), session.live.end());
  session.live.clear();
}

// The utilities' calls, recorded in the controller's journal.
QelErrorValue UtilitiesEnter(const char* function, const char* arguments, const char* text) {
  try {
    Message request;
    msgpack::packer<msgpack::sbuffer> packer(request.Buffer());
    packer.pack_array(4);
    packer.pack_uint32(kUtilitiesCall);
    PackText(packer, function != nullptr ? function : "");
    PackText(packer, arguments != nullptr ? arguments : "");
    PackText(packer, text != nullptr ? text : "");
    std::vector<char> reply;
    if (const QelErrorValue error = Exchange(request, reply)) return error;
    const msgpack::object_handle answer = Read(reply.data(), reply.size());
    return ArrayOf(answer.get(), 1)[0].as<QelErrorValue>();
  } catch (...) {
    return kBadReply;
  }
}

}  // namespace

bool Active() noexcept {
  // Decided at the first call (never while the library loads: a process may
  // set the variable after that, a child after a fork). With a controller
  // process, the utilities report to its journal: their hooks are replaced
  // then, after the library's own were installed at its load.
  static const bool active = [] {
    const char* text = std::getenv("ZELTO_SIM_CONTROLLER");
    if (text == nullptr || text[0] == 0) return false;
    const QelSimUtilitiesHooks hooks = {UtilitiesEnter};
    QelSimUtilitiesInstallHooks(&hooks);
    return true;
  }();
  return active;
}

QelErrorValue Exchange(Message& request, std::vector<char>& reply) {
  Session& session = TheSession();
  uint64_t generation = 0;
  uint64_t id = 0;
  {
    std::lock_guard lock(session.mutex);
    if (g_forked.exchange(false)) {
      // The parent's connections stay the parent's (closing the child's
      // copies leaves them open).
      session.anchor.reset();
      session.id = 0;
      ++session.generation;
    }
    if (!session.anchor) {
      static std::random_device seed;
      const uint64_t fresh =
          (static_cast<uint64_t>(seed()) << 32) ^ seed() ^ static_cast<uint64_t>(getpid());
      auto anchor = std::make_unique<Connection>();
      if (const QelErrorValue error = Open(*anchor, fresh)) return error;
      session.anchor = std::move(anchor);
      session.id = fresh;
    }
    generation = session.generation;
    id = session.id;
  }
  ThreadConnection& mine = Mine();
  if (!mine.connection || mine.generation != generation) {
    mine.connection = std::make_unique<Connection>();
    if (const QelErrorValue error = Open(*mine.connection, id)) {
      mine.connection.reset();
      Lost(generation);
      return error;
    }
    mine.generation = generation;
  }
  if (!WriteAll(*mine.connection, request.Finish(), request.Size()) ||
      !ReadMessage(*mine.connection, reply)) {
    mine.connection.reset();
    Lost(generation);
    return kDisconnected;
  }
  return 0;
}

bool LinkErrorText(QelErrorValue error, char* buffer, uint32_t size) {
  if (buffer == nullptr || size == 0) return false;
  std::string text;
  if (error == kNoServer && !Where().valid) {
    const char* named = std::getenv("ZELTO_SIM_CONTROLLER");
    text = std::string("ZELTO_SIM_CONTROLLER=") + (named != nullptr ? named : "") +
           " is no address of a controller process (unix:PATH, 127.0.0.1:PORT, [::1]:PORT).";
  } else if (error == kNoServer) {
    text = "No controller process answers at " + Where().address.Text() +
           " (ZELTO_SIM_CONTROLLER); start zelto-simd there.";
  } else if (error == kDisconnected) {
    text = "The controller process closed the link during the call.";
  } else if (error == kLostHandle) {
    text = "The handle belongs to a controller process that has gone; connect again.";
  } else if (error == kRefused) {
    text =
        "The controller process refused the connection: its token was missing or wrong, "
        "or it is another build.";
  } else if (error == kBadReply) {
    text = "The controller process sent a reply that could not be read.";
  } else {
    return false;
  }
  const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = 0;
  return true;
}

bool FromLostLink(uint64_t handle) {
  if (handle == 0) return false;
  Session& session = TheSession();
  std::lock_guard lock(session.mutex);
  return session.lost.count(handle) != 0 && session.live.count(handle) == 0;
}

void Remember(uint64_t handle) {
  if (handle == 0) return;
  Session& session = TheSession();
  std::lock_guard lock(session.mutex);
  session.live.insert(handle);
}

void Call::BackParameterFile(QelParameterFileHandle file) {
  const msgpack::object& item = Next();
  if (file == nullptr || item.type != msgpack::type::ARRAY) return;
  try {
    const msgpack::object* parts = ArrayOf(item, 2);
    const auto mask = parts[0].as<uint32_t>();
    if (parts[1].type != msgpack::type::ARRAY) throw Malformed{};
    TextStore texts;
    std::vector<QelSimParameterValue> values(parts[1].via.array.size);
    for (uint32_t i = 0; i < parts[1].via.array.size; ++i) {
      const msgpack::object* field = ArrayOf(parts[1].via.array.ptr[i], 5);
      values[i] = QelSimParameterValue{field[0].as<int32_t>(), field[1].as<uint32_t>(),
                                       field[2].as<uint32_t>(), Number<double>(field[3]),
                                       texts.Keep(field[4])};
    }
    override_ =
        QelSimParameterFileImport(file, mask, static_cast<uint32_t>(values.size()), values.data());
  } catch (...) {
    override_ = kBadReply;
  }
}

}  // namespace qelsim::remote

// The compiler library's way to the same connections.
extern "C" {
QEL_EXPORT int qelsim_remote_active() { return qelsim::remote::Active() ? 1 : 0; }
QEL_EXPORT QelErrorValue qelsim_remote_exchange(void* request, void* reply) {
  try {
    return qelsim::remote::Exchange(*static_cast<qelsim::remote::Message*>(request),
                                    *static_cast<std::vector<char>*>(reply));
  } catch (...) {
    return qelsim::CurrentExceptionError();
  }
}
QEL_EXPORT int qelsim_remote_handle(uint64_t handle, int remember) {
  try {
    if (remember != 0) {
      qelsim::remote::Remember(handle);
      return 0;
    }
    return qelsim::remote::FromLostLink(handle) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
}

#else  // the compiler library

namespace {

struct SystemLibrary {
  int (*active)() = nullptr;
  QelErrorValue (*exchange)(void*, void*) = nullptr;
  int (*handle)(uint64_t, int) = nullptr;
};

const SystemLibrary& System() {
  static const SystemLibrary found = [] {
    SystemLibrary library;
    library.active = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "qelsim_remote_active"));
    library.exchange = reinterpret_cast<QelErrorValue (*)(void*, void*)>(
        dlsym(RTLD_DEFAULT, "qelsim_remote_exchange"));
    library.handle =
        reinterpret_cast<int (*)(uint64_t, int)>(dlsym(RTLD_DEFAULT, "qelsim_remote_handle"));
    if (library.active == nullptr || library.exchange == nullptr || library.handle == nullptr) {
      return SystemLibrary{};
    }
    return library;
  }();
  return found;
}

}  // namespace

bool Active() noexcept {
  const SystemLibrary& system = System();
  return system.active != nullptr && system.active() != 0;
}

QelErrorValue Exchange(Message& request, std::vector<char>& reply) {
  return System().exchange(&request, &reply);
}

bool FromLostLink(uint64_t handle) { return System().handle(handle, 0) != 0; }

void Remember(uint64_t handle) { System().handle(handle, 1); }

}  // namespace qelsim::remote

#endif

namespace qelsim::remote {

namespace {

// The calling thread's request and reply buffers and the memory a reply is
// read into, kept from call to call (under a thread key, as the connection
// is), so that a call of the link takes no heap memory once its thread has
// made one of its size.
struct Buffers {
  Message request;
  std::vector<char> reply;
  msgpack::zone zone;
};

Buffers& MyBuffers() {
  static const pthread_key_t key = [] {
    pthread_key_t made;
    pthread_key_create(&made, [](void* value) { delete static_cast<Buffers*>(value); });
    return made;
  }();
  auto* mine = static_cast<Buffers*>(pthread_getspecific(key));
  if (mine == nullptr) {
    mine = new Buffers;
    pthread_setspecific(key, mine);
  }
  return *mine;
}

}  // namespace

Call::Call(uint32_t number, uint32_t parameters)
    : request_(MyBuffers().request),
      packer_(request_.Buffer()),
      reply_(MyBuffers().reply),
      zone_(MyBuffers().zone) {
  request_.Clear();
  packer_.pack_array(parameters + 1);
  packer_.pack_uint32(number);
}

void Call::Path(const char* path) {
  if (path == nullptr || path[0] == 0 || path[0] == '/') {
    Text(path);
    return;
  }
  std::string absolute;
  char here[4096];
  if (getcwd(here, sizeof here) != nullptr) absolute = std::string(here) + "/";
  absolute += path;
  Text(absolute.c_str());
}

void Call::Bytes(const void* bytes, std::size_t size) {
  if (bytes == nullptr) {
    packer_.pack_nil();
    return;
  }
  packer_.pack_bin(static_cast<uint32_t>(size));
  packer_.pack_bin_body(static_cast<const char*>(bytes), static_cast<uint32_t>(size));
}

bool Call::Send() {
  if (error_ != 0) return false;
  if (const QelErrorValue error = Exchange(request_, reply_)) return Fail(error);
  try {
    zone_.clear();
    const msgpack::object reply = Read(zone_, reply_.data(), reply_.size());
    if (reply.type != msgpack::type::ARRAY || reply.via.array.size == 0) return Fail(kBadReply);
    items_ = reply.via.array.ptr;
    count_ = reply.via.array.size;
    if (items_[0].type == msgpack::type::POSITIVE_INTEGER) result_ = items_[0].via.u64;
  } catch (...) {
    return Fail(kBadReply);
  }
  return true;
}

const msgpack::object& Call::Next() {
  if (next_ < count_) return items_[next_++];
  return nil_;
}

}  // namespace qelsim::remote
