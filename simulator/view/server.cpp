// The live view's HTTP server (cpp-httplib): GET / the page, GET /state one
// snapshot, GET /events a snapshot about 30 times a second. Nothing changes
// the controller; any other request is 404, a malformed one 400, one for
// another host 421.
//
// The library takes a connection's bytes as they come, with a time-out for
// each read and no bound on the whole (Debian builds it as a shared library,
// so its compile-time limits cannot be changed here either): a client sending
// a header line every few seconds keeps a worker thread for as long as it
// likes, and a long header line is read whole into memory. So each connection
// is taken over here: its request's head is read into a fixed buffer by a
// deadline counted from the accept, checked whole (request.hpp), and only then
// handed to the library, which parses it again from that buffer, routes it and
// writes the answer.
#include "simulator/view/server.hpp"

#include <httplib.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "simulator/view/request.hpp"
#include "simulator/view/resources.hpp"

namespace qelsim::view {
namespace {

using Clock = std::chrono::steady_clock;

// When the connection that a worker thread is taking up was accepted.
thread_local Clock::time_point t_accepted;

// The library's thread pool, each task stamped with the time it was queued:
// the listening thread queues a connection as soon as it accepts it. A
// request's deadline runs from there, so that time spent queued behind slow
// clients counts against them, and a client is served within about one
// deadline of its connection however many slow ones came before it.
class Workers final : public httplib::TaskQueue {
 public:
  explicit Workers(size_t threads) : pool_(threads) {}
  void enqueue(std::function<void()> task) override {
    pool_.enqueue([accepted = Clock::now(), task = std::move(task)] {
      t_accepted = accepted;
      task();
    });
  }
  void shutdown() override { pool_.shutdown(); }

 private:
  httplib::ThreadPool pool_;
};

// Waits until the socket is ready for events, up to until; false when the
// time runs out first or the wait fails.
bool Wait(int fd, short events, Clock::time_point until) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{fd, events, 0};
    const int count = poll(&ready, 1, static_cast<int>(left));
    if (count > 0) return true;  // ready, or closed or failed: the next call says
    if (count == 0 || errno != EINTR) return false;
  }
}

const char* StatusText(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 408:
      return "Request Timeout";
    case 421:
      return "Misdirected Request";
    default:
      return "Request Header Fields Too Large";  // 431
  }
}

// A connection as the library's Stream: the bytes already read first (the
// head, and whatever came after it in the same reads), then the socket. Every
// read ends by the request's deadline; a write waits kWriteTimeoutMs at most
// for room (a client that takes nothing is dropped).
class Connection final : public httplib::Stream {
 public:
  Connection(int fd, Clock::time_point deadline) : fd_(fd), deadline_(deadline) {}

  // Reads the request's head by the deadline and checks it. Nothing when the
  // client closed or the socket failed first (there is no one to answer).
  std::optional<Verdict> ReadHead(const Address& address) {
    for (;;) {
      const std::string_view bytes(buffer_.data(), filled_);
      if (const size_t length = HeadLength(bytes); length > 0) {
        return CheckHead(bytes.substr(0, length), address);
      }
      if (filled_ == buffer_.size()) {
        return Verdict{431, "the request line and headers are over 8 KiB"};
      }
      if (!Wait(fd_, POLLIN, deadline_)) {
        return Verdict{408, "the request did not arrive whole in time"};
      }
      const ssize_t got = recv(fd_, buffer_.data() + filled_, buffer_.size() - filled_, 0);
      if (got > 0) {
        filled_ += static_cast<size_t>(got);
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        return std::nullopt;
      }
    }
  }

  // Answers a refused request and lets the client read the answer: the
  // connection is closed only once the client has stopped sending (or at the
  // deadline), since closing with its bytes unread would reset the connection
  // and lose the answer. What it sends is read into a small buffer and
  // dropped, however much it is.
  void Refuse(const Verdict& verdict) {
    const std::string body = std::string(verdict.reason) + ".\n";
    const std::string answer = "HTTP/1.1 " + std::to_string(verdict.status) + " " +
                               StatusText(verdict.status) +
                               "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    for (size_t sent = 0; sent < answer.size();) {
      const ssize_t wrote = write(answer.data() + sent, answer.size() - sent);
      if (wrote < 0) return;
      sent += static_cast<size_t>(wrote);
    }
    shutdown(fd_, SHUT_WR);
    std::array<char, 4096> dropped;
    while (Wait(fd_, POLLIN, deadline_)) {
      const ssize_t got = recv(fd_, dropped.data(), dropped.size(), 0);
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) return;
    }
  }

  bool is_readable() const override { return read_ < filled_ || Wait(fd_, POLLIN, deadline_); }
  bool is_writable() const override {
    return Wait(fd_, POLLOUT, Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs));
  }
  ssize_t read(char* data, size_t size) override {
    if (read_ < filled_) {
      const size_t count = std::min(size, filled_ - read_);
      std::memcpy(data, buffer_.data() + read_, count);
      read_ += count;
      return static_cast<ssize_t>(count);
    }
    for (;;) {
      if (!Wait(fd_, POLLIN, deadline_)) return -1;
      const ssize_t got = recv(fd_, data, size, MSG_DONTWAIT);
      if (got >= 0 || (errno != EINTR && errno != EAGAIN)) return got;
    }
  }
  ssize_t write(const char* data, size_t size) override {
    for (;;) {
      if (!is_writable()) return -1;
      // As much as there is room for; the library writes the rest next.
      const ssize_t wrote = send(fd_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (wrote >= 0 || (errno != EINTR && errno != EAGAIN)) return wrote;
    }
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Endpoint(getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Endpoint(getsockname, ip, port);
  }
  socket_t socket() const override { return fd_; }

 private:
  void Endpoint(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    ip.clear();
    port = 0;
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (name(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) return;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (getnameinfo(reinterpret_cast<sockaddr*>(&address), size, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
      return;
    }
    ip = host;
    port = std::atoi(service);
  }

  const int fd_;
  const Clock::time_point deadline_;
  std::array<char, kMaxHeadBytes> buffer_;
  size_t filled_ = 0;  // bytes read into buffer_
  size_t read_ = 0;    // of those, bytes the library has taken
};

// The library's server with each connection taken over: one request a
// connection, served only once its head has arrived whole and passed.
class Http final : public httplib::Server {
 public:
  explicit Http(Address address) : address_(std::move(address)) {}

 private:
  bool process_and_close_socket(socket_t socket) override {
    {
      Connection connection(socket, t_accepted + std::chrono::milliseconds(kRequestDeadlineMs));
      if (const std::optional<Verdict> verdict = connection.ReadHead(address_)) {
        if (verdict->status == 0) {
          bool closed = true;
          process_request(connection, true, closed, nullptr);
        } else {
          connection.Refuse(*verdict);
        }
      }
    }
    ::shutdown(socket, SHUT_RDWR);
    close(socket);
    return true;
  }

  const Address address_;
};

}  // namespace

Server::Server() = default;

Server::~Server() { Stop(); }

bool Server::Pace() {
  std::unique_lock lock(mutex_);
  stopping_.wait_for(lock, std::chrono::milliseconds(1000 / kEventsPerSecond),
                     [this] { return stop_; });
  return !stop_;
}

bool Server::Start(const Address& address, Snapshot snapshot, std::string& error) {
  snapshot_ = std::move(snapshot);
  http_ = std::make_unique<Http>(address);
  httplib::Server& http = *http_;
  http.new_task_queue = [] { return new Workers(kMaxStreams + 2); };
  // What the library may read of a body (the view takes none: a POST's is
  // read by the deadline and answered 404).
  http.set_payload_max_length(4096);
  // Address reuse lets a restarted program listen again at once; the library's
  // default would also share the port with another listener, hiding one in use.
  http.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  Route(http);
  if (!http.bind_to_port(address.host, address.port)) {
    error = "cannot listen on " + address.Url() + " (is the port in use?)";
    http_.reset();
    return false;
  }
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  // Stop() ends the loop only once it runs.
  while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void Server::Route(httplib::Server& http) {
  http.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(PageText(), PageSize(), "text/html; charset=utf-8");
  });
  http.Get("/state", [this](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "no-store");
    response.set_content(snapshot_(), "application/json");
  });
  http.Get("/events", [this](const httplib::Request&, httplib::Response& response) {
    if (streams_.fetch_add(1) >= kMaxStreams) {
      streams_.fetch_sub(1);
      response.status = 503;
      response.set_content("The view serves " + std::to_string(kMaxStreams) +
                               " event streams at once; close one and try again.\n",
                           "text/plain");
      return;
    }
    response.set_header("Cache-Control", "no-store");
    response.set_chunked_content_provider(
        "text/event-stream",
        [this](size_t, httplib::DataSink& sink) {
          // The snapshot is taken under the controller's lock inside
          // snapshot_(); the bytes go out after it is given back.
          const std::string event = "data: " + snapshot_() + "\n\n";
          if (!sink.write(event.data(), event.size())) return false;  // a stalled client
          if (!Pace()) {
            sink.done();
            return true;
          }
          return true;
        },
        [this](bool) { streams_.fetch_sub(1); });
  });
  // Only GET of the three paths is served.
  const auto notFound = [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
  };
  http.Post(".*", notFound);
  http.Put(".*", notFound);
  http.Delete(".*", notFound);
  http.Patch(".*", notFound);
  http.Options(".*", notFound);
  http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.status == 404) response.set_content("Not found.\n", "text/plain");
  });
}

void Server::Stop() {
  if (!http_) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopping_.notify_all();
  http_->stop();
  if (thread_.joinable()) thread_.join();
  http_.reset();
}

}  // namespace qelsim::view
