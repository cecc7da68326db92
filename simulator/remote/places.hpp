// Where a controller process listens and keeps its token, and how an
// address is written: shared by zelto-simd and its clients.
#pragma once

#include <string>
#include <string_view>

namespace qelsim::remote {

// An address as ZELTO_SIM_CONTROLLER and --listen write it: "unix:PATH" for a
// Unix socket, else a loopback host and port ("127.0.0.1:PORT", any address
// of 127/8, "[::1]:PORT", "localhost:PORT").
struct Address {
  bool local = false;  // a Unix socket
  std::string path;    // its file
  std::string host;    // else the loopback address ("127.0.0.1", "::1")
  int port = 0;
  std::string Text() const;  // as written above
};

// Reads an address; false, with the reason in error, for anything else.
bool ParseAddress(std::string_view text, Address& address, std::string& error);

// The folder only the user can open where the controller process keeps its
// socket and tokens: $XDG_RUNTIME_DIR when it is set, else
// /tmp/zelto-simd-<uid>, made with mode 0700 (and refused when it exists
// with another owner or mode). Empty, with the reason in error, when neither
// serves.
std::string PrivateFolder(std::string& error);

// The default address: the socket zelto-simd.sock in the private folder.
std::string DefaultSocket(std::string& error);

// The file that holds the token of a TCP address.
std::string TokenFile(const Address& address, std::string& error);

}  // namespace qelsim::remote
