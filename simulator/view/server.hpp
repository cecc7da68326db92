// The live view's HTTP server: the page, a JSON snapshot of the controller and
// the same snapshot as a stream of Server-Sent Events, on a loopback address,
// for requests that name that address (Host) and arrive whole within a
// deadline and a size.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "simulator/view/address.hpp"

namespace httplib {
class Server;
}

namespace qelsim::view {

// Event streams served at once; one more is answered 503. Plain requests
// (the page, /state) have two threads of their own beside them.
inline constexpr int kMaxStreams = 4;
// Snapshots a second on each event stream.
inline constexpr int kEventsPerSecond = 30;
// A client that takes no bytes for this long is dropped.
inline constexpr int kWriteTimeoutMs = 1000;
// A request must have arrived whole (its head within kMaxHeadBytes and
// kMaxHeaderLines, see request.hpp) this long after its connection was
// accepted; a slower one is answered 408 and dropped, so that no client holds
// a worker thread for longer.
inline constexpr int kRequestDeadlineMs = 1500;

class Server {
 public:
  // The controller's state as JSON; called on the server's threads, it takes
  // the controller's lock for as long as it reads and never longer.
  using Snapshot = std::function<std::string()>;

  Server();
  ~Server();  // stops
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the address and serves from a thread of its own; false with the
  // reason in error when the address cannot be bound (a port in use).
  bool Start(const Address& address, Snapshot snapshot, std::string& error);
  // Ends every stream, closes the socket and joins the threads.
  void Stop();

  int OpenStreams() const { return streams_.load(); }

 private:
  // Waits about one event period; false once the server stops.
  bool Pace();
  // The handlers of the three paths, and 404 for everything else.
  void Route(httplib::Server& http);

  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  Snapshot snapshot_;
  std::atomic<int> streams_{0};
  std::mutex mutex_;
  std::condition_variable stopping_;
  bool stop_ = false;
};

}  // namespace qelsim::view
