// The live view's address rules and its HTTP server, with a snapshot that
// counts its calls standing in for the controller's.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "QelPlatform.h"
#include "simulator/view/address.hpp"
#include "simulator/view/request.hpp"
#include "simulator/view/server.hpp"

namespace qelsim::view {
namespace {

struct AddressCase {
  const char* text;
  const char* host;  // nullptr: refused
  int port;
  const char* url_or_error;  // the URL, or a part of the refusal
};

TEST(ViewAddress, LoopbackOnly) {
  const AddressCase cases[] = {
      {"8765", "127.0.0.1", 8765, "127.0.0.1:8765"},
      {"127.0.0.1:8765", "127.0.0.1", 8765, "127.0.0.1:8765"},
      {"127.3.2.1:1", "127.3.2.1", 1, "127.3.2.1:1"},
      {"localhost:65535", "127.0.0.1", 65535, "127.0.0.1:65535"},
      {"[::1]:8765", "::1", 8765, "[::1]:8765"},
      {"0.0.0.0:8765", nullptr, 0, "loopback address only"},
      {"[::]:8765", nullptr, 0, "loopback address only"},
      {"192.168.1.10:8765", nullptr, 0, "loopback address only"},
      {"[fe80::1]:8765", nullptr, 0, "loopback address only"},
      {"example.org:80", nullptr, 0, "is not an address"},
      {"::1:8765", nullptr, 0, "[address]:port"},
      {"[::1]8765", nullptr, 0, "[address]:port"},
      {"0", nullptr, 0, "1 to 65535"},
      {"65536", nullptr, 0, "1 to 65535"},
      {"127.0.0.1:", nullptr, 0, "1 to 65535"},
      {"127.0.0.1:80x", nullptr, 0, "1 to 65535"},
      {"", nullptr, 0, "1 to 65535"},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.text);
    Address address;
    std::string error;
    const bool parsed = ParseAddress(c.text, address, error);
    ASSERT_EQ(parsed, c.host != nullptr) << error;
    if (parsed) {
      EXPECT_EQ(address.host, c.host);
      EXPECT_EQ(address.port, c.port);
      EXPECT_EQ(address.Url(), c.url_or_error);
    } else {
      EXPECT_NE(error.find(c.url_or_error), std::string::npos) << error;
    }
  }
}

// A Host header's value against the address the view listens on; the server
// tests below send some of these over HTTP.
TEST(ViewAddress, HostNamesTheAddressItself) {
  const Address v4{"127.0.0.1", 8765};
  const Address v6{"::1", 8765};
  const Address http{"127.0.0.1", 80};
  const struct {
    const char* host;
    const Address& address;
    bool names;
  } cases[] = {
      {"127.0.0.1:8765", v4, true},
      {"localhost:8765", v4, true},
      {"LOCALHOST:8765", v6, true},
      {"[::1]:8765", v6, true},
      {"[0:0:0:0:0:0:0:1]:8765", v6, true},  // the same address spelt out
      {"127.0.0.1", http, true},             // no port: 80
      {"[::1]:8765", v4, false},
      {"127.0.0.1:8765", v6, false},
      {"[127.0.0.1]:8765", v4, false},
      {"::1:8765", v6, false},
      {"[::1]:", v6, false},
      {"[::1]8765", v6, false},
      {"127.0.0.1:", v4, false},
      {"127.0.0.1:08765x", v4, false},
      {"127.0.0.1:8766", v4, false},
      {"127.0.0.1", v4, false},
      {"127.1:8765", v4, false},
      {"localhost.:8765", v4, false},
      {"attacker.example:8765", v4, false},
      {"", v4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " for " + c.address.Url());
    EXPECT_EQ(NamesAddress(c.host, c.address), c.names);
  }
}

// A port the system hands out, free again once returned.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// What a raw request gets back: the whole answer, until the server closes
// the connection (one request a connection), or what came in 3 seconds.
std::string Exchange(int port, const std::string& request) {
  const int fd = Connect(port);
  if (fd < 0) return "";
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string reply;
  char buffer[4096];
  timeval wait{3, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  for (;;) {
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    reply.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return reply;
}

// A well-formed request for the view at port.
std::string Request(const char* path, int port) {
  return std::string("GET ") + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
         "\r\n\r\n";
}

class ViewServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    address_.host = "127.0.0.1";
    address_.port = FreePort();
    std::string error;
    ASSERT_TRUE(server_.Start(
        address_, [this] { return "{\"n\":" + std::to_string(++snapshots_) + "}"; }, error))
        << error;
  }

  Address address_;
  std::atomic<int> snapshots_{0};
  Server server_;
};

TEST_F(ViewServerTest, ServesThePageAndSnapshots) {
  httplib::Client client(address_.host, address_.port);
  const auto page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
  // The plotting library is in the page itself: nothing is loaded from elsewhere.
  EXPECT_NE(page->body.find("uPlot"), std::string::npos);
  EXPECT_EQ(page->body.find("src=\"http"), std::string::npos);
  EXPECT_EQ(page->body.find("href=\"http"), std::string::npos);

  const auto first = client.Get("/state");
  const auto second = client.Get("/state");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->get_header_value("Content-Type"), "application/json");
  EXPECT_NE(first->body, second->body);  // each request takes a snapshot of its own
}

TEST_F(ViewServerTest, RefusesAnythingElse) {
  httplib::Client client(address_.host, address_.port);
  for (const char* path : {"/index.html", "/state/", "/events2", "/../etc/passwd"}) {
    const auto reply = client.Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->status, 404) << path;
  }
  const int before = snapshots_.load();
  const auto post = client.Post("/state", "x", "text/plain");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 404);
  EXPECT_EQ(snapshots_.load(), before);  // no endpoint is reached by another method

  EXPECT_EQ(Exchange(address_.port, "NONSENSE\r\n\r\n").substr(0, 12), "HTTP/1.1 400");
  EXPECT_EQ(Exchange(address_.port, "GET /state HTTP/9.9 extra\r\n\r\n").substr(0, 12),
            "HTTP/1.1 400");
}

// Header lines "X-1: y" to "X-count: y".
std::string Lines(int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += "X-" + std::to_string(i) + ": y\r\n";
  return lines;
}

struct HeadCase {
  const char* what;
  std::string request;
  int status;
};

// Requests that differ only in their bytes: each is answered with its status,
// and only a request served takes a snapshot or gets one.
TEST_F(ViewServerTest, ServesOnlyWholeRequestsForItsOwnAddress) {
  const std::string port = std::to_string(address_.port);
  const std::string line = "GET /state HTTP/1.1\r\n";
  const std::string host = "Host: 127.0.0.1:" + port + "\r\n";
  // Pads a request to exactly kMaxHeadBytes with one header line.
  const auto padded = [&](size_t extra) {
    const std::string start = line + host + "X-Pad: ";
    return start + std::string(kMaxHeadBytes - start.size() - 4 + extra, 'a') + "\r\n\r\n";
  };
  const HeadCase cases[] = {
      {"the address it listens on", line + host + "\r\n", 200},
      {"localhost, in any case", line + "Host: LocalHost:" + port + "\r\n\r\n", 200},
      {"HTTP/1.0", "GET /state HTTP/1.0\r\n" + host + "\r\n", 200},
      {"Content-Length 0", line + host + "Content-Length: 0\r\n\r\n", 200},
      {"as many header lines as allowed", line + host + Lines(kMaxHeaderLines - 1) + "\r\n", 200},
      {"a head of the largest size", padded(0), 200},
      {"another host", line + "Host: attacker.example\r\n\r\n", 421},
      {"another host at the view's port", line + "Host: attacker.example:" + port + "\r\n\r\n",
       421},
      {"another port", line + "Host: 127.0.0.1:1\r\n\r\n", 421},
      {"no port (80)", line + "Host: 127.0.0.1\r\n\r\n", 421},
      {"another loopback address", line + "Host: 127.0.0.2:" + port + "\r\n\r\n", 421},
      {"an empty Host", line + "Host:\r\n\r\n", 421},
      {"no Host", line + "\r\n", 421},
      {"two Host lines", line + host + host + "\r\n", 400},
      {"a header line without a colon", line + host + "garbage\r\n\r\n", 400},
      {"a space before the colon", line + "Host : 127.0.0.1:" + port + "\r\n\r\n", 400},
      {"a folded line", line + host + "X-A: b\r\n c\r\n\r\n", 400},
      {"a control character", line + host + "X-A: b\x01\r\n\r\n", 400},
      {"lines ending in LF", "GET /state HTTP/1.1\nHost: 127.0.0.1:" + port + "\n\n", 400},
      {"too many header lines", line + host + Lines(kMaxHeaderLines) + "\r\n", 400},
      {"Content-Length -1", line + host + "Content-Length: -1\r\n\r\n", 400},
      {"Content-Length not a number", line + host + "Content-Length: 1e3\r\n\r\n", 400},
      {"a body", line + host + "Content-Length: 5\r\n\r\nhello", 400},
      {"a chunked body", line + host + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
      {"an absolute target", "GET http://attacker.example/state HTTP/1.1\r\n" + host + "\r\n", 400},
      {"a head one byte over the size", padded(1), 431},
  };
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = snapshots_.load();
    const std::string reply = Exchange(address_.port, c.request);
    EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 " + std::to_string(c.status)) << reply;
    const bool served = c.status == 200;
    EXPECT_EQ(snapshots_.load(), before + (served ? 1 : 0));
    EXPECT_EQ(reply.find("{\"n\":") != std::string::npos, served) << reply;
  }
}

// Slow clients, each sending a header line well within any time-out of a
// single read, are answered 408 and dropped at the deadline, while a client
// that comes after them is served within about one deadline.
TEST_F(ViewServerTest, DropsTrickledRequestsAndServesOthers) {
  using Clock = std::chrono::steady_clock;
  struct Slow {
    int fd;
    Clock::time_point opened;
    Clock::duration kept{};
    std::string reply;
  };
  std::vector<Slow> slow;
  for (int i = 0; i < 8; ++i) {  // more than the server's worker threads
    const int fd = Connect(address_.port);
    ASSERT_GE(fd, 0);
    send(fd, "GET /state HTTP/1.1\r\n", 21, MSG_NOSIGNAL);
    slow.push_back({fd, Clock::now(), {}, {}});
  }
  std::string good;
  Clock::duration good_took{};
  std::thread client([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = Clock::now();
    good = Exchange(address_.port, Request("/state", address_.port));
    good_took = Clock::now() - start;
  });
  const auto give_up = Clock::now() + std::chrono::seconds(10);
  auto next_line = Clock::now();
  size_t open = slow.size();
  while (open > 0 && Clock::now() < give_up) {
    const bool send_line = Clock::now() >= next_line;
    if (send_line) next_line += std::chrono::milliseconds(200);
    for (Slow& s : slow) {
      if (s.fd < 0) continue;
      char buffer[512];
      const ssize_t got = recv(s.fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got > 0) s.reply.append(buffer, static_cast<size_t>(got));
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        s.kept = Clock::now() - s.opened;
        close(s.fd);
        s.fd = -1;
        --open;
      } else if (send_line) {
        send(s.fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  client.join();
  const auto deadline = std::chrono::milliseconds(kRequestDeadlineMs);
  for (Slow& s : slow) {
    if (s.fd >= 0) close(s.fd);
    EXPECT_EQ(s.fd, -1) << "a slow client was kept past 10 s";
    EXPECT_EQ(s.reply.substr(0, 12), "HTTP/1.1 408") << s.reply;
    EXPECT_GE(s.kept, deadline - std::chrono::milliseconds(100));
    EXPECT_LT(s.kept, deadline + std::chrono::milliseconds(1000));
  }
  EXPECT_EQ(good.substr(0, 12), "HTTP/1.1 200") << good;
  EXPECT_LT(good_took, deadline + std::chrono::milliseconds(1000));
}

TEST_F(ViewServerTest, StreamsEventsAndLimitsTheStreams) {
  // Each stream sends one snapshot per event, about 30 a second.
  std::vector<int> streams;
  for (int i = 0; i < kMaxStreams; ++i) {
    const int fd = Connect(address_.port);
    ASSERT_GE(fd, 0);
    const std::string request = Request("/events", address_.port);
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    streams.push_back(fd);
  }
  std::string events;
  char buffer[4096];
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until) {
    const ssize_t got = recv(streams[0], buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) events.append(buffer, static_cast<size_t>(got));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(events.find("text/event-stream"), std::string::npos);
  size_t count = 0;
  for (size_t at = events.find("data: {\"n\":"); at != std::string::npos;
       at = events.find("data: {\"n\":", at + 1)) {
    ++count;
  }
  EXPECT_GE(count, 30u);  // about 60 in two seconds
  EXPECT_LE(count, 90u);
  EXPECT_EQ(server_.OpenStreams(), kMaxStreams);

  // One stream more than allowed is refused at once.
  httplib::Client client(address_.host, address_.port);
  const auto refused = client.Get("/events");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 503);
  // Plain requests are still served beside the full streams.
  const auto state = client.Get("/state");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->status, 200);

  for (const int fd : streams) close(fd);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (server_.OpenStreams() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(server_.OpenStreams(), 0);
}

TEST(ViewServer, DropsAClientThatStopsReading) {
  // A client that never reads: with snapshots of 256 KiB the socket buffers
  // fill within a second, a write times out and the stream ends.
  Server server;
  Address address{"127.0.0.1", FreePort()};
  std::string error;
  const std::string big = "\"" + std::string(256 * 1024, 'x') + "\"";
  ASSERT_TRUE(server.Start(
      address, [&big] { return big; }, error))
      << error;
  const int fd = Connect(address.port);
  ASSERT_GE(fd, 0);
  const std::string request = Request("/events", address.port);
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool opened = false;
  while (std::chrono::steady_clock::now() < deadline) {
    if (server.OpenStreams() == 1) opened = true;
    if (opened && server.OpenStreams() == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(server.OpenStreams(), 0) << "the stalled client was not dropped";
  // The server still answers others.
  httplib::Client client(address.host, address.port);
  const auto state = client.Get("/state");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->status, 200);
  close(fd);
}

TEST(ViewServer, APortInUseIsRefused) {
  Server first;
  Server second;
  Address address{"127.0.0.1", FreePort()};
  std::string error;
  ASSERT_TRUE(first.Start(
      address, [] { return std::string("{}"); }, error))
      << error;
  EXPECT_FALSE(second.Start(
      address, [] { return std::string("{}"); }, error));
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
}

TEST(ViewServer, StopsWithStreamsOpen) {
  Server server;
  Address address{"127.0.0.1", FreePort()};
  std::string error;
  ASSERT_TRUE(server.Start(
      address, [] { return std::string("{}"); }, error))
      << error;
  const int fd = Connect(address.port);
  const std::string request = Request("/events", address.port);
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto start = std::chrono::steady_clock::now();
  server.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  close(fd);
  EXPECT_LT(Connect(address.port), 0);  // nothing listens any more
}

// The simulated controller of this process starts the view at its first
// connection and stops it when the process ends (the sanitizer builds run
// this too: the server's threads must start and stop cleanly).
TEST(ViewService, StartsFromTheEnvironmentAtTheFirstConnection) {
  const int port = FreePort();
  setenv("ZELTO_SIM_VIEW", std::to_string(port).c_str(), 1);
  QelHandle handle = nullptr;
  ASSERT_EQ(QelSysConnect(&handle, 0), 0u);
  httplib::Client client("127.0.0.1", port);
  const auto state = client.Get("/state");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->status, 200);
  EXPECT_EQ(state->body.rfind("{\"timeMs\":", 0), 0u) << state->body.substr(0, 80);
  EXPECT_EQ(QelSysDisconnect(handle), 0u);
  // Later connections start nothing more; the view stays for the process.
  ASSERT_EQ(QelSysConnect(&handle, 0), 0u);
  EXPECT_TRUE(client.Get("/state"));
  EXPECT_EQ(QelSysDisconnect(handle), 0u);
}

}  // namespace
}  // namespace qelsim::view
