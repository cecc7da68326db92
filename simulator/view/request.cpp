// A request's head checked as a whole before cpp-httplib reads it: the
// library is lenient (it skips a line without a colon, takes any number of
// header lines, ignores a GET's Content-Length), the view is not.
#include "simulator/view/request.hpp"

#include <cctype>

namespace qelsim::view {
namespace {

constexpr std::string_view kCrlf = "\r\n";

// The characters of a header name or a method (RFC 9110's token).
bool IsToken(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 &&
        std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool IsSameName(std::string_view name, std::string_view expected) {
  if (name.size() != expected.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != expected[i]) return false;
  }
  return true;
}

// A field value: visible characters, spaces and tabs (and bytes past ASCII);
// no other control character.
bool IsFieldValue(std::string_view value) {
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7f) return false;
  }
  return true;
}

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "METHOD /target HTTP/1.1" (or HTTP/1.0), one space apart.
bool ParseRequestLine(std::string_view line, std::string_view& method) {
  const size_t first = line.find(' ');
  if (first == std::string_view::npos) return false;
  const size_t second = line.find(' ', first + 1);
  if (second == std::string_view::npos) return false;
  method = line.substr(0, first);
  const std::string_view target = line.substr(first + 1, second - first - 1);
  const std::string_view version = line.substr(second + 1);
  if (!IsToken(method) || target.empty() || target.front() != '/') return false;
  for (const char c : target) {
    if (c <= ' ' || c >= 0x7f) return false;
  }
  return version == "HTTP/1.1" || version == "HTTP/1.0";
}

// A Content-Length: digits only, few enough to be a length.
bool IsLength(std::string_view value) {
  if (value.empty() || value.size() > 18) return false;
  for (const char c : value) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

constexpr Verdict Malformed(const char* reason) { return {400, reason}; }

}  // namespace

size_t HeadLength(std::string_view bytes) {
  // The head ends at an empty line; one that ends in a bare LF ends it too, so
  // that such a request is refused at once instead of waiting for a CRLF.
  for (size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
    const std::string_view rest = bytes.substr(at + 1);
    if (rest.substr(0, 1) == "\n") return at + 2;
    if (rest.substr(0, 2) == kCrlf) return at + 3;
  }
  return 0;
}

Verdict CheckHead(std::string_view head, const Address& address) {
  if (head.size() < 4 || head.substr(head.size() - 4) != "\r\n\r\n") {
    return Malformed("lines end with CRLF");
  }
  std::string_view rest = head.substr(0, head.size() - 2);  // each line with its CRLF
  std::string_view method;
  int lines = -1;  // the request line first
  bool has_host = false;
  bool names_address = false;
  bool has_length = false;
  bool zero_length = true;
  while (!rest.empty()) {
    const size_t end = rest.find(kCrlf);
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + kCrlf.size());
    if (line.find_first_of("\r\n") != std::string_view::npos) {
      return Malformed("lines end with CRLF");
    }
    if (++lines == 0) {
      if (!ParseRequestLine(line, method)) return Malformed("a malformed request line");
      continue;
    }
    if (lines > kMaxHeaderLines) return Malformed("too many header lines");
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return Malformed("a header line without a colon");
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = TrimSpace(line.substr(colon + 1));
    // A space before the colon, or a line folded onto the one before, fails here.
    if (!IsToken(name)) return Malformed("a malformed header name");
    if (!IsFieldValue(value)) return Malformed("a control character in a header");
    if (IsSameName(name, "host")) {
      if (has_host) return Malformed("two Host lines");
      has_host = true;
      names_address = NamesAddress(value, address);
    } else if (IsSameName(name, "content-length")) {
      if (has_length || !IsLength(value)) return Malformed("a malformed Content-Length");
      has_length = true;
      zero_length = value.find_first_not_of('0') == std::string_view::npos;
    } else if (IsSameName(name, "transfer-encoding")) {
      return Malformed("a request body the view does not take");
    }
  }
  if (!names_address) return {421, "the view answers only requests for its own address"};
  if ((method == "GET" || method == "HEAD") && !zero_length) {
    return Malformed("a body on a GET");
  }
  return {};
}

}  // namespace qelsim::view
