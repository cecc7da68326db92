// The address the live view listens on, read from ZELTO_SIM_VIEW.
#pragma once

#include <string>
#include <string_view>

namespace qelsim::view {

struct Address {
  std::string host;  // a loopback address: "127.0.0.1" (any of 127/8) or "::1"
  int port = 0;
  // How the address is written in a URL: "127.0.0.1:8765", "[::1]:8765".
  std::string Url() const;
};

// Reads "8765" (127.0.0.1), "127.0.0.1:8765", "[::1]:8765" or "localhost:8765".
// Anything else, and every address that is not a loopback one ("0.0.0.0",
// "::", a machine's own interfaces), is refused: false, with the reason in
// error.
bool ParseAddress(std::string_view text, Address& address, std::string& error);

// Whether a request's Host names this address: its host as written for a URL
// ("127.0.0.1", "[::1]", the same address in another spelling) or
// "localhost", in any case, with its port (none stands for 80, as in a URL).
// Any other name is refused, even one that resolves here: a page on another
// site reaches the view through such a name (DNS rebinding).
bool NamesAddress(std::string_view authority, const Address& address);

}  // namespace qelsim::view
