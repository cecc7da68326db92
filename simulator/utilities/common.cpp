// Shared parts of the utilities library: journal hooks, numbers as text, and
// text files written through a temporary file.
#include "simulator/utilities/common.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace qelutil {
namespace {

// Supplies the journal, number, text and whole-file helpers that the exported utility calls are
// built on. Those calls go through UTIL_ENTER, which holds the one mutex from Lock while Enter
// reads the installed hooks and while the rest of the call works. The write-failure setting and
// the temporary-file counter are atomics, so they need no lock. Reading and writing meet only in
// the path: WriteTextFile fills a sibling file and renames it over the one ReadTextFile opens.
QelSimUtilitiesHooks g_hooks{};
// Bytes the next file write stops after, or -1.
std::atomic<int64_t> g_failWriteAfter{-1};
std::atomic<uint32_t> g_temporaryCounter{0};

}  // namespace

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

QelErrorValue Enter(const char* function, const qelsim::calltext::Text& arguments,
                    std::string_view text) {
  // Without an installed hook a call counts as fault-free. The hook runs while UTIL_ENTER holds
  // the mutex, which is not recursive, so it must not call back into the utilities.
  if (g_hooks.enter == nullptr) return 0;
  return g_hooks.enter(function, arguments.c_str(), std::string(text).c_str());
}

std::string NumberText(double value) {
  char text[64];
  // to_chars writes no terminator, so the length comes from result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

bool ParseNumber(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

bool ParseUnsigned(std::string_view text, uint32_t& value) {
  int base = 10;
  // "0x1F" gives 31. A bare "0x" stays decimal, stops at the x and fails.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, base);
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool CopyOut(std::string_view text, char* buffer, uint32_t size) {
  if (buffer == nullptr || size == 0) return false;
  // Equality fails too, because the terminator needs a byte: size 4 takes "abc" but not "abcd".
  if (text.size() >= size) {
    buffer[0] = '\0';
    return false;
  }
  text.copy(buffer, text.size());
  buffer[text.size()] = '\0';
  return true;
}

bool FitsOnALine(std::string_view text) { return text.find_first_of("\r\n") == text.npos; }

ReadResult ReadTextFile(const std::string& path, std::string& content) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(fs::path(path), error);
  // Must precede the error test, since status may set error for a missing path as well.
  if (status.type() == fs::file_type::not_found) return ReadResult::kMissing;
  if (error || status.type() != fs::file_type::regular) return ReadResult::kUnreadable;
  std::ifstream in(fs::path(path), std::ios::binary);
  if (!in) return ReadResult::kUnreadable;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return in.bad() ? ReadResult::kUnreadable : ReadResult::kRead;
}

bool WriteTextFile(const std::string& path, std::string_view content) {
  namespace fs = std::filesystem;
  static const uint32_t salt = std::random_device{}();
  const fs::path target(path);
  fs::path temporary = target;
  temporary += ".tmp" + std::to_string(salt) + "-" + std::to_string(g_temporaryCounter++);
  // One shot: the exchange disarms the failure for the next write. With 10 armed and 25 bytes of
  // content, 10 bytes are written, then the call fails.
  const int64_t failAfter = g_failWriteAfter.exchange(-1);
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) {
      const size_t length =
          failAfter < 0 ? content.size() : std::min(content.size(), static_cast<size_t>(failAfter));
      out.write(content.data(), static_cast<std::streamsize>(length));
      // Closed before the test, so that a failed flush is still seen.
      out.close();
      written = !out.fail() && failAfter < 0;
    }
  }
  std::error_code error;
  if (written) {
    fs::rename(temporary, target, error);
    if (!error) return true;
  }
  fs::remove(temporary, error);
  return false;
}

std::vector<std::string_view> Lines(std::string_view content) {
  std::vector<std::string_view> lines;
  while (!content.empty()) {
    // "a\r\nb\n" gives "a" and "b", with no empty last line. The views point into content, which
    // must outlive them.
    const size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == content.npos) break;
    content.remove_prefix(end + 1);
  }
  return lines;
}

bool Unquote(std::string_view text, std::string_view& inner) {
  // The size test keeps a lone quote from serving as both ends.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  inner = text.substr(1, text.size() - 2);
  return true;
}

}  // namespace qelutil

extern "C" {

QEL_UTIL_API void QelSimUtilitiesInstallHooks(const QelSimUtilitiesHooks* hooks) try {
  std::lock_guard lock(qelutil::Lock());
  // The hooks are copied; null removes them.
  qelutil::g_hooks = hooks != nullptr ? *hooks : QelSimUtilitiesHooks{};
}
QEL_SIM_GUARD_VOID

QEL_UTIL_API void QelSimUtilitiesFailWrite(uint32_t afterBytes) try {
  qelutil::g_failWriteAfter = afterBytes;
}
QEL_SIM_GUARD_VOID

}  // extern "C"
