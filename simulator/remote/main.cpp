// zelto-simd: the simulated controller as a program of its own, which every
// host program on the machine reaches through ZELTO_SIM_CONTROLLER. It is
// the same controller as the one a program has in-process: this program
// links the stand-in libraries and answers each client's calls with them.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <asio.hpp>

#include "QelSim.h"
#include "simulator/remote/places.hpp"
#include "simulator/remote/server.hpp"

namespace {

// Parses the options, sets up the in-process controller, then listens on one address, either a
// Unix socket or loopback TCP. The accept loop runs on the main thread inside context.run, while
// each accepted connection gets a detached thread running Serve. The acceptors and the token are
// locals of main that the accept handlers hold by reference, so they must outlive the loop. A
// signal stops the loop, after which main removes the socket or token file and ends the process.
constexpr const char* kUsage =
    "Usage: zelto-simd [--listen ADDRESS] [--view ADDRESS] [--speed FACTOR] [--axes N]\n"
    "\n"
    "Runs the simulated controller as a process that host programs share: set\n"
    "ZELTO_SIM_CONTROLLER to the address it prints and every program's calls go to it.\n"
    "\n"
    "  --listen ADDRESS  unix:PATH for a Unix socket (mode 0600), or a loopback address\n"
    "                    and port (127.0.0.1:PORT, any address of 127/8, [::1]:PORT,\n"
    "                    localhost:PORT) for TCP, where a client must present the token\n"
    "                    the controller writes to a file only its user can read\n"
    "                    (ZELTO_SIM_TOKEN, or that file). Default: the socket\n"
    "                    zelto-simd.sock in $XDG_RUNTIME_DIR, else in /tmp/zelto-simd-<uid>.\n"
    "  --view ADDRESS    serves the live view there (as ZELTO_SIM_VIEW does)\n"
    "  --speed FACTOR    clock speed: 1 real time (default), 10 ten times faster,\n"
    "                    0 virtual (time moves only through the test controls)\n"
    "  --axes N          the controller's axes, 1 to 32 (default 16)\n"
    "  --help            this text\n"
    "\n"
    "Stops on SIGINT or SIGTERM, removing its socket or token file.\n";

int Refuse(const std::string& message) {
  std::fprintf(stderr, "zelto-simd: %s\n", message.c_str());
  return 2;
}

// The whole text must be a number: for "10x" parsing stops at the x, so at differs from end and
// the result is false. Empty text fails too.
bool Number(const char* text, double& value) {
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, value);
  return error == std::errc() && at == end;
}

// Each of the 32 hex digits carries 4 bits, 128 in all.
std::string RandomToken() {
  std::random_device random;
  std::string token;
  static constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) token += kHex[random() % 16];
  return token;
}

// Writes the token to a file only this user can read; false with the reason.
bool WriteToken(const std::string& file, const std::string& token, std::string& error) {
  // The umask only affects a file being created, so an old file, which would keep its mode, is
  // removed first.
  unlink(file.c_str());
  const mode_t before = umask(077);
  std::ofstream out(file, std::ios::trunc);
  umask(before);
  out << token << "\n";
  out.close();
  // Tested after close, so that a write that fails only when the buffer is flushed is caught as
  // well.
  if (!out || chmod(file.c_str(), 0600) != 0) {
    error = file + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

template <class Acceptor>
void Accept(Acceptor& acceptor, const std::string& token) {
  // One accept is pending at a time, and the handler starts the next. The abort that closing the
  // acceptor causes ends the chain; after other errors it goes on accepting.
  acceptor.async_accept([&acceptor, &token](const asio::error_code& error, auto socket) {
    if (error) {
      if (error != asio::error::operation_aborted) Accept(acceptor, token);
      return;
    }
    // release takes the descriptor away from asio, whose socket would otherwise close it when the
    // handler returns. The thread gets its own copy of the token.
    const int descriptor = socket.release();
    std::thread(qelsim::remote::Serve, descriptor, token).detach();
    Accept(acceptor, token);
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::string listen;
  std::string view;
  // -1 means the option was not given, since 0 is a valid speed; for axes, 0 can play that part.
  double speed = -1;
  double axes = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc)
      return Refuse(option + ": unknown option, or its value is missing; see --help");
    const char* value = argv[++i];
    if (option == "--listen") {
      listen = value;
    } else if (option == "--view") {
      view = value;
    } else if (option == "--speed") {
      if (!Number(value, speed) || speed < 0) {
        return Refuse(std::string("--speed: \"") + value + "\" is not a factor of 0 or more");
      }
    } else if (option == "--axes") {
      // The value is parsed as a double, so the cast finds fractions: 2.5 becomes 2 and is
      // refused.
      if (!Number(value, axes) || axes < 1 || axes > 32 || axes != static_cast<int>(axes)) {
        return Refuse(std::string("--axes: \"") + value + "\" is not a whole number of 1 to 32");
      }
    } else {
      return Refuse(option + ": unknown option; see --help");
    }
  }

  std::string error;
  if (listen.empty()) {
    listen = qelsim::remote::DefaultSocket(error);
    if (listen.empty()) return Refuse(error);
  }
  qelsim::remote::Address address;
  if (!qelsim::remote::ParseAddress(listen, address, error)) {
    return Refuse("--listen " + listen + ": " + error);
  }

  // This process is the controller: its own calls stay in it.
  unsetenv("ZELTO_SIM_CONTROLLER");
  // The unsetenv above must precede the first library call, because Active reads that variable
  // once and keeps its answer.
  if (speed >= 0) setenv("ZELTO_SIM_SPEED", std::to_string(speed).c_str(), 1);
  if (!view.empty()) setenv("ZELTO_SIM_VIEW", view.c_str(), 1);
  if (speed >= 0) QelSimSetSpeed(speed);
  if (axes > 0) QelSimSetAxisCount(static_cast<uint32_t>(axes));
  // The live view starts with the controller's first connection: one of the
  // process's own, kept open.
  QelHandle own = nullptr;
  if (!view.empty() && QelSysConnect(&own, 0) != 0) return Refuse("the live view did not start");

  asio::io_context context;
  // Signals are caught from here on; one that arrives before async_wait is queued and handled once
  // the loop runs.
  asio::signal_set stop(context, SIGINT, SIGTERM);
  std::string token;
  std::string tokenFile;
  std::string shown = address.Text();
  // Only the acceptor for the chosen kind of address is opened; closing the other at the stop does
  // nothing.
  asio::local::stream_protocol::acceptor local(context);
  asio::ip::tcp::acceptor tcp(context);
  asio::error_code failed;
  if (address.local) {
    // A socket file left by a controller that did not stop cleanly is
    // replaced; one that answers is another controller's.
    asio::local::stream_protocol::socket probe(context);
    probe.connect(asio::local::stream_protocol::endpoint(address.path), failed);
    if (!failed) return Refuse(shown + ": another controller listens there");
    unlink(address.path.c_str());
    // bind creates the socket file, so the mask must already be in place. Clients can connect only
    // after listen, which follows the chmod.
    const mode_t before = umask(077);
    // Overwrites the error that the failed probe left in failed.
    local.open(asio::local::stream_protocol(), failed);
    if (!failed) local.bind(asio::local::stream_protocol::endpoint(address.path), failed);
    umask(before);
    if (!failed && chmod(address.path.c_str(), 0600) != 0) failed = asio::error::access_denied;
    if (!failed) local.listen(asio::socket_base::max_listen_connections, failed);
    if (failed) return Refuse(shown + ": " + failed.message());
    Accept(local, token);
  } else {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address.host),
                                           static_cast<uint16_t>(address.port));
    tcp.open(endpoint.protocol(), failed);
    // Lets a restarted controller bind its port while old connections linger in TIME_WAIT.
    if (!failed) tcp.set_option(asio::socket_base::reuse_address(true), failed);
    if (!failed) tcp.bind(endpoint, failed);
    if (!failed) tcp.listen(asio::socket_base::max_listen_connections, failed);
    if (failed) return Refuse(shown + ": " + failed.message());
    // Made only once the port is held, so a start that fails on a busy port leaves the running
    // controller's token file alone. Clients that connect before Accept wait in the listen queue.
    token = RandomToken();
    tokenFile = qelsim::remote::TokenFile(address, error);
    if (tokenFile.empty() || !WriteToken(tokenFile, token, error)) return Refuse(error);
    Accept(tcp, token);
  }

  stop.async_wait([&](const asio::error_code&, int) {
    local.close();
    tcp.close();
    context.stop();
  });
  if (tokenFile.empty()) {
    std::printf("zelto-simd: listening on %s\n", shown.c_str());
  } else {
    std::printf("zelto-simd: listening on %s (token in %s)\n", shown.c_str(), tokenFile.c_str());
  }
  // run blocks until the stop, and piped output is buffered, so a program waiting to read the
  // address would not see it without this flush.
  std::fflush(stdout);
  context.run();

  if (address.local) unlink(address.path.c_str());
  if (!tokenFile.empty()) unlink(tokenFile.c_str());
  // Threads serving clients may be inside a call that waits: the process
  // ends without waiting for them (their clients see the link close).
  std::fflush(stdout);
  // _Exit runs no destructors and flushes no streams, hence the explicit flush and file removal
  // before it.
  std::_Exit(0);
}
