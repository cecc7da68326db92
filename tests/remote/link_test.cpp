// The link to a controller process when things go wrong: no server, a server
// killed in the middle of a wait, a server restarted, a wrong token, a client
// killed while it holds a callback, clients at once, a client that stops
// reading and bytes that are no request.
//
// The library reads ZELTO_SIM_CONTROLLER once per process, so every client
// here is a child process (fork) that sets it and then calls the library;
// the test's own process never calls it. A child reports through its exit
// status and a pipe.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "QelSim.h"
#include "ZeltoC.h"
#include "ZeltoErrors.h"
#include "simulator/remote/wire.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr ErrorValue kNoServer = ZELTO_ERROR(ServiceInitializationError, ServiceCreateNoServer);
constexpr ErrorValue kDisconnected =
    ZELTO_ERROR(NetworkSocketError, NetworkSocket_RemoteEndDisconnected);
constexpr ErrorValue kLostHandle =
    ZELTO_ERROR(CommunicationServiceError, ServiceDriverDisconnected);
constexpr ErrorValue kRefused = ZELTO_ERROR(CommunicationServiceError, ServiceDriverConnect);

bool IsLinkError(ErrorValue error) {
  return error == kNoServer || error == kDisconnected || error == kLostHandle;
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A controller process on an address of the test's own.
class Server {
 public:
  explicit Server(std::string listen, std::vector<std::string> options = {})
      : listen_(std::move(listen)), options_(std::move(options)) {}
  ~Server() { Kill(SIGKILL); }

  void Start() {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> words = {ZELTO_SIMD_PATH, "--listen", listen_};
    words.insert(words.end(), options_.begin(), options_.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // Its one start line.
    std::string line;
    char c = 0;
    pollfd wait{out[0], POLLIN, 0};
    while (poll(&wait, 1, 10000) == 1 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    ASSERT_NE(line.find("zelto-simd: listening on"), std::string::npos) << line;
    started_ = line;
  }
  void Kill(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = status;
    pid_ = -1;
  }
  pid_t Pid() const { return pid_; }
  const std::string& StartLine() const { return started_; }
  int Status() const { return status_; }

 private:
  std::string listen_;
  std::vector<std::string> options_;
  pid_t pid_ = -1;
  std::string started_;
  int status_ = 0;
};

// A client process: runs body with ZELTO_SIM_CONTROLLER set to address; its
// exit status is body's result (0 for success). note() writes a byte to the
// test through the pipe, which Await reads.
class Client {
 public:
  Client(const std::string& address, const std::function<int(const std::function<void()>&)>& body,
         const char* token = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      setenv("ZELTO_SIM_CONTROLLER", address.c_str(), 1);
      if (token != nullptr) setenv("ZELTO_SIM_TOKEN", token, 1);
      const int note = fds[1];
      const int result = body([note] {
        const char byte = 1;
        if (write(note, &byte, 1) != 1) std::_Exit(90);
      });
      std::_Exit(result);
    }
    close(fds[1]);
    note_ = fds[0];
  }
  ~Client() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(note_);
  }
  // Waits at most seconds for the client's next note; false when none came.
  bool Await(double seconds) {
    pollfd wait{note_, POLLIN, 0};
    char byte = 0;
    return poll(&wait, 1, static_cast<int>(seconds * 1000)) == 1 && read(note_, &byte, 1) == 1;
  }
  // Its exit status, waiting at most seconds (-1 when it did not end).
  int Finish(double seconds) {
    const auto start = Clock::now();
    while (Since(start) < seconds) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int note_ = -1;
};

// A test's own private folder for its socket.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/zelto-link-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    address_ = "unix:" + folder_ + "/controller.sock";
    // The private folder of servers and clients alike (a TCP server's token).
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  void TearDown() override { std::system(("rm -rf " + folder_).c_str()); }

  // One client's calls that set the controller up: virtual clock or not.
  int Prepare(double speed) {
    Client setup(address_, [speed](const auto&) {
      QelSimSetSpeed(speed);
      QelSimReset();
      QelSimSetInitialized(1);
      return 0;
    });
    return setup.Finish(10);
  }

  std::string folder_;
  std::string address_;
};

TEST_F(LinkTest, NoServerFailsAtOnceWithItsError) {
  Client client(address_, [](const auto&) {
    const auto start = Clock::now();
    ZeltoHandle handle = nullptr;
    if (ZeltoConnect(&handle) != 0) return 1;
    if (ZeltoGetLastError() != kNoServer) return 2;
    // Its message is the link's own, naming the address.
    char message[512];
    if (ZeltoGetLastErrorString(message, sizeof message) != 1) return 5;
    if (std::strstr(message, "No controller process answers at unix:") == nullptr) return 6;
    // And the next call too.
    if (ZeltoConnect(&handle) != 0 || ZeltoGetLastError() != kNoServer) return 3;
    return Since(start) < 0.5 ? 0 : 4;
  });
  EXPECT_EQ(client.Finish(10), 0);
}

TEST_F(LinkTest, AVariableThatIsNoAddressSaysSo) {
  Client client("controller.example.com:80", [](const auto&) {
    ZeltoHandle handle = nullptr;
    if (ZeltoConnect(&handle) != 0 || ZeltoGetLastError() != kNoServer) return 1;
    char message[512];
    if (ZeltoGetLastErrorString(message, sizeof message) != 1) return 2;
    return std::strstr(message, "ZELTO_SIM_CONTROLLER=controller.example.com:80 is no address") ==
                   nullptr
               ? 3
               : 0;
  });
  EXPECT_EQ(client.Finish(10), 0);
}

TEST_F(LinkTest, StartLineStopAndSocketMode) {
  Server server(address_);
  server.Start();
  EXPECT_EQ(server.StartLine(), "zelto-simd: listening on " + address_);
  struct stat info {};
  const std::string socket = address_.substr(5);
  ASSERT_EQ(stat(socket.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  server.Kill(SIGTERM);
  EXPECT_TRUE(WIFEXITED(server.Status()) && WEXITSTATUS(server.Status()) == 0);
  EXPECT_NE(access(socket.c_str(), F_OK), 0) << "the socket file stays";
}

// A server killed while a client waits inside a call: the wait returns
// within a second with a link error, and so does every later call.
struct KilledCase {
  const char* name;
  std::function<int32_t(ZeltoHandle)> wait;
};
void PrintTo(const KilledCase& c, std::ostream* out) { *out << c.name; }

class KilledDuringAWait : public LinkTest, public ::testing::WithParamInterface<KilledCase> {};

TEST_P(KilledDuringAWait, ReturnsWithinASecondWithALinkError) {
  Server server(address_, {"--speed", "1"});
  server.Start();
  const KilledCase& c = GetParam();
  Client client(address_, [&c](const auto& note) {
    QelSimReset();
    QelSimSetInitialized(1);
    ZeltoHandle handle = nullptr;
    if (ZeltoConnect(&handle) != 1) return 10;
    if (ZeltoCommandExecute(handle, 1, "ENABLE X", nullptr) != 1) return 11;
    if (ZeltoCommandExecute(handle, 1, "MOVEINC X 1000 1", nullptr) != 1) return 12;
    if (ZeltoCallbackRegistrationAdd(handle, 1, 7) != 1) return 13;
    note();
    if (c.wait(handle) != 0 || !IsLinkError(ZeltoGetLastError())) return 20;
    note();
    // Later calls fail at once with a link error too.
    const auto start = Clock::now();
    if (ZeltoCommandExecute(handle, 1, "ENABLE X", nullptr) != 0) return 30;
    if (!IsLinkError(ZeltoGetLastError())) return 31;
    return Since(start) < 1.0 ? 0 : 32;
  });
  ASSERT_TRUE(client.Await(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well inside its wait
  const auto killed = Clock::now();
  server.Kill(SIGKILL);
  ASSERT_TRUE(client.Await(5)) << "the wait did not return";
  EXPECT_LT(Since(killed), 1.0);
  EXPECT_EQ(client.Finish(10), 0);
}

INSTANTIATE_TEST_SUITE_P(Waits, KilledDuringAWait,
                         ::testing::Values(KilledCase{"MotionWait",
                                                      [](ZeltoHandle handle) {
                                                        int32_t timedOut = 0;
                                                        return ZeltoMotionWaitForMotionDone(
                                                            handle, 1, WaitOption_MoveDone, 60000,
                                                            &timedOut);
                                                      }},
                                           KilledCase{"CallbackWait",
                                                      [](ZeltoHandle handle) {
                                                        int32_t task = 0;
                                                        uint32_t number = 0;
                                                        return ZeltoCallbackWait(handle, &task,
                                                                                 &number, -1);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkTest, RestartedServerTakesNewConnectionsAndTheOldHandleKeepsFailing) {
  auto server = std::make_unique<Server>(address_);
  server->Start();
  Client client(address_, [](const auto& note) {
    QelSimSetSpeed(0);
    QelSimSetInitialized(1);
    ZeltoHandle old = nullptr;
    if (ZeltoConnect(&old) != 1) return 10;
    note();
    // Here the server is killed and started again.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 0; i < 3; ++i) {
      if (ZeltoCommandExecute(old, 1, "ENABLE X", nullptr) != 0) return 20;
      if (!IsLinkError(ZeltoGetLastError())) return 21;
    }
    QelSimSetInitialized(1);
    ZeltoHandle fresh = nullptr;
    if (ZeltoConnect(&fresh) != 1) return 30;
    if (ZeltoCommandExecute(fresh, 1, "ENABLE X", nullptr) != 1) return 31;
    if (ZeltoCommandExecute(old, 1, "ENABLE X", nullptr) != 0) return 40;
    if (ZeltoGetLastError() != kLostHandle) return 41;
    return QelSimOpenConnections() == 1 ? 0 : 50;
  });
  ASSERT_TRUE(client.Await(10));
  server->Kill(SIGKILL);
  server = std::make_unique<Server>(address_);
  server->Start();
  EXPECT_EQ(client.Finish(20), 0);
}

// Rounds of a value set and read back through one global variable of its own.
bool OwnValues(ZeltoHandle handle, int variable, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    const std::string set =
        "$global[" + std::to_string(variable) + "] = " + std::to_string(variable * 10000 + i);
    const std::string get = "$return = $global[" + std::to_string(variable) + "]";
    double back = -1;
    if (ZeltoCommandExecute(handle, 1, set.c_str(), nullptr) != 1 ||
        ZeltoCommandExecute(handle, 1, get.c_str(), &back) != 1 || back != variable * 10000 + i) {
      return false;
    }
  }
  return true;
}

TEST_F(LinkTest, AChildMadeByForkHasASessionOfItsOwn) {
  Server server(address_);
  server.Start();
  ASSERT_EQ(Prepare(0), 0);
  Client parent(address_, [](const auto&) {
    ZeltoHandle handle = nullptr;
    if (ZeltoConnect(&handle) != 1) return 10;
    const pid_t child = fork();
    if (child == 0) {
      // At once, beside its parent: no reply may reach the other process.
      ZeltoHandle own = nullptr;
      const bool fine = ZeltoConnect(&own) == 1 && OwnValues(own, 2, 2000);
      std::_Exit(fine ? 0 : 1);
    }
    if (!OwnValues(handle, 1, 2000)) return 20;
    int status = -1;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 30;
    // The child's connection closed with it; the parent's is still there.
    for (int i = 0; i < 200 && QelSimOpenConnections() != 1; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return QelSimOpenConnections() == 1 && OwnValues(handle, 1, 10) ? 0 : 40;
  });
  EXPECT_EQ(parent.Finish(30), 0);
}

TEST_F(LinkTest, TcpNeedsTheTokenAndAWrongOneChangesNothing) {
  // A port of its own: the first that is free from one chosen by the process.
  std::unique_ptr<Server> server;
  std::string address;
  for (int attempt = 0; attempt < 20 && !server; ++attempt) {
    address = "127.0.0.1:" + std::to_string(20000 + (getpid() * 7 + attempt * 131) % 40000);
    auto tried = std::make_unique<Server>(address);
    tried->Start();
    if (!::testing::Test::HasFatalFailure()) server = std::move(tried);
  }
  ASSERT_TRUE(server);
  const std::string line = server->StartLine();
  const auto at = line.find("(token in ");
  ASSERT_NE(at, std::string::npos) << line;
  const std::string file = line.substr(at + 10, line.size() - at - 11);
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  Client wrong(
      address,
      [](const auto&) {
        ZeltoHandle handle = nullptr;
        if (ZeltoConnect(&handle) != 0) return 1;
        return ZeltoGetLastError() == kRefused ? 0 : 2;
      },
      "not-the-token");
  EXPECT_EQ(wrong.Finish(10), 0);
  // The token from its file (no ZELTO_SIM_TOKEN): the controller counts no
  // connection from the refused client.
  Client right(address, [](const auto&) {
    ZeltoHandle handle = nullptr;
    if (ZeltoConnect(&handle) != 1) return 1;
    return QelSimOpenConnections() == 1 ? 0 : 2;
  });
  EXPECT_EQ(right.Finish(10), 0);
}

// A client killed in the middle of something: the controller and its other
// clients go on, the client's two connections (and their compiler instances)
// close, a callback it held gets a failure reply and one it waited for goes
// to nobody.
enum class Doing { kMotionWait, kCallbackWait, kHoldingACallback };
struct DeadClientCase {
  const char* name;
  Doing doing;
};
void PrintTo(const DeadClientCase& c, std::ostream* out) { *out << c.name; }

class AClientKilled : public LinkTest, public ::testing::WithParamInterface<DeadClientCase> {};

TEST_P(AClientKilled, ReleasesWhatItHeldAndTheOthersGoOn) {
  const Doing doing = GetParam().doing;
  Server server(address_);
  server.Start();
  ASSERT_EQ(Prepare(doing == Doing::kMotionWait ? 1 : 0), 0);
  Client victim(address_, [doing](const auto& note) {
    ZeltoHandle handle = nullptr;
    ZeltoHandle second = nullptr;
    if (ZeltoConnect(&handle) != 1 || ZeltoConnect(&second) != 1) return 10;
    if (ZeltoCallbackRegistrationAdd(handle, 2, 9) != 1) return 11;
    if (ZeltoCommandExecute(handle, 1, "ENABLE X", nullptr) != 1) return 12;
    if (ZeltoCommandExecute(handle, 1, "MOVEINC X 1000 1", nullptr) != 1) return 13;
    note();
    int32_t task = -1;
    uint32_t number = 0;
    if (doing == Doing::kMotionWait) {
      int32_t timedOut = 0;
      ZeltoMotionWaitForMotionDone(handle, 1, WaitOption_MoveDone, 60000, &timedOut);
    } else if (doing == Doing::kCallbackWait) {
      ZeltoCallbackWait(handle, &task, &number, -1);
    } else if (ZeltoCallbackWait(handle, &task, &number, 10000) == 1 && task == 2) {
      note();
      pause();  // holds the callback until it is killed
    }
    return 20;
  });
  ASSERT_TRUE(victim.Await(10));
  Client program(address_, [doing](const auto& note) {
    if (QelSimOpenConnections() != 2) return 10;
    if (doing == Doing::kHoldingACallback) {
      if (QelSimCallbackRaise(2, 9, 0, nullptr) != 1) return 11;
      if (QelSimCallbackAwaitTaken(2, 5000) != 1) return 12;
    }
    note();
    // Here the client is killed.
    for (int i = 0; i < 300 && QelSimOpenConnections() != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (QelSimOpenConnections() != 0) return 20;
    if (doing == Doing::kHoldingACallback) {
      QelSimCallbackReply reply{};
      if (QelSimCallbackTakeReply(2, 5000, &reply) != 1) return 30;
      if (reply.error != kLostHandle) return 31;
    } else {
      // Its wait ended with it: a callback raised now goes to nobody.
      if (QelSimCallbackRaise(2, 9, 0, nullptr) != 1) return 40;
      if (QelSimCallbackAwaitTaken(2, 300) != 0) return 41;
    }
    // And the controller serves the others as before.
    ZeltoHandle handle = nullptr;
    if (ZeltoConnect(&handle) != 1) return 50;
    return ZeltoCommandExecute(handle, 1, "ENABLE Y", nullptr) == 1 ? 0 : 51;
  });
  ASSERT_TRUE(program.Await(10));
  if (doing == Doing::kHoldingACallback) {
    ASSERT_TRUE(victim.Await(10));
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // inside its wait
  }
  victim.Kill();
  EXPECT_EQ(program.Finish(20), 0);
}

INSTANTIATE_TEST_SUITE_P(Doing, AClientKilled,
                         ::testing::Values(DeadClientCase{"MotionWait", Doing::kMotionWait},
                                           DeadClientCase{"CallbackWait", Doing::kCallbackWait},
                                           DeadClientCase{"HoldingACallback",
                                                          Doing::kHoldingACallback}),
                         [](const auto& info) { return std::string(info.param.name); });

// The memory the controller process holds, in kB.
long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// Mixed commands of one client, each checked against what that client alone
// could have caused: its own global variable, its own error word, its own
// messages.
int MixedCommands(int client, int rounds) {
  ZeltoHandle handle = nullptr;
  if (ZeltoConnect(&handle) != 1) return 10;
  const std::string axis = std::string(1, "XYZUABCD"[client]);
  const uint32_t mask = 1u << client;
  const std::string enable = "ENABLE " + axis;
  if (ZeltoCommandExecute(handle, 1, enable.c_str(), nullptr) != 1) return 11;
  for (int i = 0; i < rounds; ++i) {
    const double value = client * 1000000.0 + i;
    const std::string set = "$global[" + std::to_string(client) + "] = " + std::to_string(value);
    if (ZeltoCommandExecute(handle, 1, set.c_str(), nullptr) != 1) return 20;
    double back = 0;
    const std::string get = "$return = $global[" + std::to_string(client) + "]";
    if (ZeltoCommandExecute(handle, 1, get.c_str(), &back) != 1 || back != value) return 21;
    const std::string wrong = "NOTACOMMAND" + std::to_string(client);
    if (ZeltoCommandExecute(handle, 1, wrong.c_str(), nullptr) != 0) return 22;
    if (ZeltoGetLastError() != ZELTO_ERROR(CompilerError, NoLocation)) return 23;
    char message[512];
    if (ZeltoGetLastErrorString(message, sizeof message) != 1) return 24;
    if (std::strstr(message, wrong.c_str()) == nullptr) return 25;
    const std::string move = "MOVEINC " + axis + " 0.001 1000";
    if (ZeltoCommandExecute(handle, 1, move.c_str(), nullptr) != 1) return 26;
    int32_t timedOut = 0;
    if (ZeltoMotionWaitForMotionDone(handle, mask, WaitOption_MoveDone, 5000, &timedOut) != 1) {
      return 27;
    }
    double position = 0;
    const std::string read = "$return = POSITION(" + axis + ")";
    if (ZeltoCommandExecute(handle, 1, read.c_str(), &position) != 1) return 28;
  }
  return ZeltoDisconnect(handle) == 1 ? 0 : 30;
}

TEST_F(LinkTest, EightClientsAtOnceSeeTheirOwnResultsAndLeaveNoMemoryBehind) {
  Server server(address_);
  server.Start();
  ASSERT_EQ(Prepare(1000), 0);
  const int rounds =
      std::getenv("ZELTO_LINK_ROUNDS") ? std::atoi(std::getenv("ZELTO_LINK_ROUNDS")) : 2000;
  long warm = 0;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::unique_ptr<Client>> clients;
    for (int c = 0; c < 8; ++c) {
      clients.push_back(std::make_unique<Client>(
          address_, [c, rounds](const auto&) { return MixedCommands(c, rounds); }));
    }
    for (int c = 0; c < 8; ++c) EXPECT_EQ(clients[c]->Finish(600), 0) << "client " << c;
    if (pass == 0) warm = ResidentKilobytes(server.Pid());
  }
  const long after = ResidentKilobytes(server.Pid());
  EXPECT_LT(after - warm, 4096) << "resident memory grew from " << warm << " kB to " << after;
}

// A raw connection, greeted as a client greets (the greeting's fields are the
// link's: see simulator/remote/wire.hpp).
int RawConnection(const std::string& address) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::strncpy(where.sun_path, address.c_str() + 5, sizeof where.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) return -1;
  return fd;
}

void SendMessage(int fd, const std::string& body) {
  const uint32_t size = static_cast<uint32_t>(body.size());
  const char length[4] = {static_cast<char>(size & 0xFF), static_cast<char>((size >> 8) & 0xFF),
                          static_cast<char>((size >> 16) & 0xFF),
                          static_cast<char>((size >> 24) & 0xFF)};
  ASSERT_EQ(send(fd, length, 4, MSG_NOSIGNAL), 4);
  ASSERT_EQ(send(fd, body.data(), body.size(), MSG_NOSIGNAL), static_cast<ssize_t>(body.size()));
}

TEST_F(LinkTest, BytesThatAreNoGreetingOrRequestCloseOnlyThatConnection) {
  Server server(address_);
  server.Start();
  ASSERT_EQ(Prepare(0), 0);
  Client keeper(address_, [](const auto& note) {
    ZeltoHandle handle = nullptr;
    if (ZeltoConnect(&handle) != 1) return 1;
    note();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (ZeltoCommandExecute(handle, 1, "ENABLE X", nullptr) != 1) return 2;
    return QelSimOpenConnections() == 1 ? 0 : 3;
  });
  ASSERT_TRUE(keeper.Await(10));
  // A MessagePack map where the greeting's array belongs, then a truncated
  // message: each connection is closed by the controller.
  for (const std::string& body : {std::string("\x81\xa1\x61\x01", 4), std::string("\x94\xac", 2)}) {
    const int fd = RawConnection(address_);
    ASSERT_GE(fd, 0);
    SendMessage(fd, body);
    if (body.size() == 2) shutdown(fd, SHUT_WR);
    char byte;
    pollfd wait{fd, POLLIN, 0};
    ASSERT_EQ(poll(&wait, 1, 5000), 1);
    EXPECT_LE(recv(fd, &byte, 1, 0), 1);
    close(fd);
  }
  EXPECT_EQ(keeper.Finish(10), 0);
}

TEST_F(LinkTest, AConnectionThatNeverGreetsIsClosedByItsDeadline) {
  Server server(address_);
  server.Start();
  const int fd = RawConnection(address_);
  ASSERT_GE(fd, 0);
  const auto start = Clock::now();
  pollfd wait{fd, POLLIN, 0};
  ASSERT_EQ(poll(&wait, 1, 10000), 1);
  char byte;
  EXPECT_EQ(recv(fd, &byte, 1, 0), 0) << "closed without a word";
  EXPECT_GT(Since(start), 4.0);
  EXPECT_LT(Since(start), 8.0);
  close(fd);
}

// The number of a function on the link, as the generated calls number them.
uint32_t CallNumber(const char* name) {
#define QELSIM_REMOTE_CALL(number, function) \
  if (std::strcmp(name, #function) == 0) return number;
#include "simulator/remote/remote_calls.inc"
#undef QELSIM_REMOTE_CALL
  return UINT32_MAX;
}

std::string Packed(const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& write) {
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> packer(buffer);
  write(packer);
  return std::string(buffer.data(), buffer.size());
}

TEST_F(LinkTest, AClientThatStopsReadingStallsNoOther) {
  Server server(address_);
  server.Start();
  ASSERT_EQ(Prepare(0), 0);
  // A greeted connection that asks and asks and never reads: its replies
  // fill the socket and its serving thread blocks on them.
  const int fd = RawConnection(address_);
  ASSERT_GE(fd, 0);
  SendMessage(fd, Packed([](auto& packer) {
                packer.pack_array(4);
                packer.pack(std::string(qelsim::remote::kGreeting));
                packer.pack(std::string(QELSIM_REMOTE_SIGNATURE));
                packer.pack_uint64(12345);
                packer.pack(std::string());
              }));
  const std::string ask = Packed([](auto& packer) {
    packer.pack_array(1);
    packer.pack_uint32(CallNumber("QelSimTaskCount"));
  });
  std::string frame(4, '\0');
  frame[0] = static_cast<char>(ask.size());
  frame += ask;
  std::string burst;
  for (int i = 0; i < 4096; ++i) burst += frame;
  fcntl(fd, F_SETFL, O_NONBLOCK);
  // Until its socket is full both ways: the replies wait unread, and the
  // controller has stopped reading its requests.
  bool full = false;
  for (int i = 0; i < 2000 && !full; ++i) {
    const ssize_t n = send(fd, burst.data(), burst.size(), MSG_NOSIGNAL);
    full = n < static_cast<ssize_t>(burst.size());
    if (n < 0) {
      ASSERT_EQ(errno, EAGAIN);
    }
  }
  ASSERT_TRUE(full) << "the controller answered more than a socket holds";
  Client other(address_, [](const auto&) {
    ZeltoHandle handle = nullptr;
    if (ZeltoConnect(&handle) != 1) return 1;
    const auto start = Clock::now();
    for (int i = 0; i < 1000; ++i) {
      if (ZeltoCommandExecute(handle, 1, "ENABLE X", nullptr) != 1) return 2;
    }
    return Since(start) < 5.0 ? 0 : 3;
  });
  EXPECT_EQ(other.Finish(20), 0);
  close(fd);
}

}  // namespace
