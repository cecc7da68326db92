// What a request's head must be before the live view serves it: the request
// line and header lines, checked strictly and all at once, as they arrived.
#pragma once

#include <cstddef>
#include <string_view>

#include "simulator/view/address.hpp"

namespace qelsim::view {

// The request line and header lines, with the empty line that ends them.
inline constexpr size_t kMaxHeadBytes = 8192;
// Header lines a request may have (the request line not counted).
inline constexpr int kMaxHeaderLines = 64;

struct Verdict {
  int status = 0;                // 0: to be served; otherwise the status to answer
  const char* reason = nullptr;  // for a refusal: one line, said in the answer
};

// The length of the head at the start of bytes (through its empty line), or 0
// while its end has not arrived.
size_t HeadLength(std::string_view bytes);

// Checks a whole head (HeadLength bytes). 400 for anything malformed: a request
// line that is not "METHOD /target HTTP/1.x", a header line that is not
// "name: value" (no colon, a space before it, a folded line, a control
// character), more than kMaxHeaderLines lines, two Host lines, a
// Transfer-Encoding, a Content-Length that is not a plain number, or on GET
// and HEAD any other than 0. 421 when Host is missing or names anything but
// the address the view listens on: its loopback address or localhost, with
// its port (a page on another site that a browser points at the view through
// its own name is refused).
Verdict CheckHead(std::string_view head, const Address& address);

}  // namespace qelsim::view
