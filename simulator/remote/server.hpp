// The controller process's connections: each client connection is served by
// a thread of its own, so that a blocking call or a client that stops reading
// holds that connection alone. Connections that greet with the same session
// number belong to one client process; when the first of them (the session's
// own, which the client keeps for its whole life) closes, the client has gone:
// its waits are ended and its connections to the controller closed, which
// frees their compiler instances and releases any callback it held.
#pragma once

#include <cstdint>
#include <string>

#include "simulator/remote/wire.hpp"

namespace qelsim::remote {

// A connection that has not greeted within this many seconds is closed, and
// one beyond this many at once is refused.
inline constexpr int kGreetingSeconds = 5;
inline constexpr uint32_t kMostConnections = 1024;

// Serves one accepted connection (a socket's file descriptor, which it
// closes) until the client closes it or sends what it may not. token: what
// the greeting must carry (empty: any).
void Serve(int descriptor, const std::string& token);

// Reads and answers one request held in bytes, as Serve does for each
// message after the greeting: false when it is malformed (Serve then closes
// the connection). For the fuzz harness.
bool Answer(const char* bytes, std::size_t size, Message& reply);

// Client processes with a session open now, and connections being served.
uint32_t OpenSessions();
uint32_t ServedConnections();

}  // namespace qelsim::remote
