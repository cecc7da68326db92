// ZELTO_SIM_VIEW's text to a loopback address and port; nothing else passes.
#include "simulator/view/address.hpp"

#include <arpa/inet.h>

#include <charconv>

namespace qelsim::view {
namespace {

// Splits the text into a host and a port, checks the port as plain decimal digits, then has
// inet_pton parse the host and tests whether the result is a loopback address. IPv4 is tried
// first, then IPv6. A refusal at any step sets the error text and returns false.
bool ParsePort(std::string_view text, int& port) {
  if (text.empty() || text.size() > 5) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  int value = 0;
  // At most five digits get this far, so the value is 99999 or less and fits an int.
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < 1 || value > 65535) return false;
  port = value;
  return true;
}

}  // namespace

std::string Address::Url() const {
  // A colon in the host marks IPv6, which needs brackets to keep its colons apart from the port's.
  const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return shown + ":" + std::to_string(port);
}

bool ParseAddress(std::string_view text, Address& address, std::string& error) {
  std::string host;
  std::string_view port;
  if (text.find(':') == std::string_view::npos) {
    host = "127.0.0.1";
    port = text;
  } else if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      error = "an IPv6 address is written [address]:port, as in [::1]:8765";
      return false;
    }
    host = std::string(text.substr(1, close - 1));
    port = text.substr(close + 2);
  } else {
    const size_t colon = text.rfind(':');
    // First and last colon differ for an unbracketed "::1:8765", where host and port cannot be
    // told apart.
    if (text.find(':') != colon) {
      error = "an IPv6 address is written [address]:port, as in [::1]:8765";
      return false;
    }
    host = std::string(text.substr(0, colon));
    port = text.substr(colon + 1);
  }
  if (!ParsePort(port, address.port)) {
    error = "the port must be a number from 1 to 65535";
    return false;
  }
  // inet_pton accepts numeric addresses only, so the name is replaced before parsing.
  if (host == "localhost") host = "127.0.0.1";
  in_addr v4{};
  in6_addr v6{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
    // 127.0.0.0/8 is the loopback network; every other address reaches further.
    if ((ntohl(v4.s_addr) >> 24) != 127) {
      error = "the view listens on a loopback address only (127.0.0.1, [::1]), not " + host;
      return false;
    }
  } else if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
    if (!IN6_IS_ADDR_LOOPBACK(&v6)) {
      error = "the view listens on a loopback address only (127.0.0.1, [::1]), not " + host;
      return false;
    }
  } else {
    error = "\"" + host + "\" is not an address; give a port, 127.0.0.1:port or [::1]:port";
    return false;
  }
  address.host = host;
  return true;
}

}  // namespace qelsim::view
