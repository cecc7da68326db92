// A command through a controller process (zelto-simd; run with
// ZELTO_SIM_CONTROLLER naming one, as bench/run.sh does) against a raw socket
// ping-pong of the same sizes over the same kind of socket in this run: a
// Unix socket, a thread of this program answering as the controller
// process's serving thread does (read the length and body, write the reply).
// And commands a second from one client thread and from eight, each with its
// own connection.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "QelSim.h"
#include "ZeltoC.h"

namespace {

// The bodies of "ENABLE X" on task 1 and of its reply, as the link writes
// them ([number, handle, task, text, nil, 4 bytes] and [0, nil, 4 bytes]).
constexpr size_t kRequestBody = 28;
constexpr size_t kReplyBody = 9;

bool ReadAll(int fd, char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t got = recv(fd, bytes, size, 0);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// The raw ping-pong: a listening Unix socket and a thread that answers.
class Echo {
 public:
  Echo() {
    char folder[] = "/tmp/zelto-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) std::abort();
    path_ = std::string(folder) + "/echo.sock";
    folder_ = folder;
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path, path_.c_str(), sizeof where.sun_path - 1);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        listen(listener_, 4) != 0) {
      std::abort();
    }
    server_ = std::thread([this] {
      const int fd = accept(listener_, nullptr, nullptr);
      char request[4 + kRequestBody];
      char reply[4 + kReplyBody] = {static_cast<char>(kReplyBody), 0, 0, 0};
      while (ReadAll(fd, request, 4) && ReadAll(fd, request + 4, kRequestBody)) {
        if (send(fd, reply, sizeof reply, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof reply)) {
          break;
        }
      }
      close(fd);
    });
    client_ = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(client_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) std::abort();
  }
  ~Echo() {
    close(client_);
    server_.join();
    close(listener_);
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  bool RoundTrip() {
    char request[4 + kRequestBody] = {static_cast<char>(kRequestBody), 0, 0, 0};
    char reply[4 + kReplyBody];
    return send(client_, request, sizeof request, MSG_NOSIGNAL) ==
               static_cast<ssize_t>(sizeof request) &&
           ReadAll(client_, reply, sizeof reply);
  }

 private:
  std::string folder_;
  std::string path_;
  int listener_ = -1;
  int client_ = -1;
  std::thread server_;
};

void Remote_PingPong_Raw(benchmark::State& state) {
  Echo echo;
  for (auto _ : state) {
    if (!echo.RoundTrip()) {
      state.SkipWithError("the ping-pong failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Remote_PingPong_Raw)->UseRealTime();

void Remote_Command_Library(benchmark::State& state) {
  if (std::getenv("ZELTO_SIM_CONTROLLER") == nullptr) {
    state.SkipWithError("ZELTO_SIM_CONTROLLER names no controller process");
    return;
  }
  static ZeltoHandle handle = [] {
    QelSimSetSpeed(0);
    QelSimSetInitialized(1);
    ZeltoHandle made = nullptr;
    ZeltoConnect(&made);
    return made;
  }();
  for (auto _ : state) {
    if (ZeltoCommandExecute(handle, 1, "ENABLE X", nullptr) != 1) {
      state.SkipWithError("the command failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Remote_Command_Library)->UseRealTime();
BENCHMARK(Remote_Command_Library)->UseRealTime()->Threads(8);

}  // namespace

BENCHMARK_MAIN();
