// The live view's HTTP server (cpp-httplib): GET / the page, GET /state one
// snapshot, GET /events a snapshot about 30 times a second. Nothing changes
// the controller; any other request is 404, a malformed one 400.
#include "simulator/view/server.hpp"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>

#include "simulator/view/resources.hpp"

namespace qelsim::view {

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
  http_ = std::make_unique<httplib::Server>();
  httplib::Server& http = *http_;
  http.new_task_queue = [] { return new httplib::ThreadPool(kMaxStreams + 2); };
  http.set_write_timeout(std::chrono::milliseconds(kWriteTimeoutMs));
  http.set_read_timeout(std::chrono::seconds(5));
  http.set_payload_max_length(4096);
  // One request a connection: no worker thread waits on an idle browser connection.
  http.set_keep_alive_max_count(1);
  // Address reuse lets a restarted program listen again at once; the library's
  // default would also share the port with another listener, hiding one in use.
  http.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });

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
