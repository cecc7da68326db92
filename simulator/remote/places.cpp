// Addresses of a controller process and its private folder.
#include "simulator/remote/places.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "simulator/view/address.hpp"

namespace qelsim::remote {

std::string Address::Text() const {
  if (local) return "unix:" + path;
  view::Address loopback{host, port};
  return loopback.Url();
}

// The result is cleared first, so a failed parse also discards what the caller had in it.
bool ParseAddress(std::string_view text, Address& address, std::string& error) {
  address = Address{};
  if (text.rfind("unix:", 0) == 0) {
    address.local = true;
    address.path = std::string(text.substr(5));
    if (address.path.empty()) {
      error = "a Unix socket address needs its file: unix:PATH";
      return false;
    }
    // The limit counts the terminating null, so 107 characters is the longest path that passes.
    if (address.path.size() >= 108) {
      error = "the socket's file name is longer than a Unix socket address holds";
      return false;
    }
    return true;
  }
  view::Address loopback;
  std::string reason;
  // The parser's own reason is dropped, since it would not mention the unix: form that is also
  // accepted here.
  if (!view::ParseAddress(text, loopback, reason)) {
    error =
        "not an address zelto-simd listens on: a Unix socket (unix:PATH) or a loopback "
        "address and port (127.0.0.1:PORT, any address of 127/8, [::1]:PORT, "
        "localhost:PORT)";
    return false;
  }
  address.host = loopback.host;
  address.port = loopback.port;
  return true;
}

std::string PrivateFolder(std::string& error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A relative or empty value counts as unset.
  if (runtime != nullptr && runtime[0] == '/') return runtime;
  const std::string folder = "/tmp/zelto-simd-" + std::to_string(getuid());
  // A folder left by an earlier run gives EEXIST and goes on to the checks below, because its
  // owner and mode are not yet known.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = folder + ": " + std::strerror(errno);
    return {};
  }
  struct stat info {};
  // lstat does not follow a symbolic link, so a link under this name fails the folder test
  // wherever it points. Any group or other permission bit refuses the folder: 0750 & 077 leaves
  // 050.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0) {
    error = folder + " is not a folder of this user's alone (mode 0700)";
    return {};
  }
  return folder;
}

std::string DefaultSocket(std::string& error) {
  const std::string folder = PrivateFolder(error);
  return folder.empty() ? std::string{} : "unix:" + folder + "/zelto-simd.sock";
}

std::string TokenFile(const Address& address, std::string& error) {
  const std::string folder = PrivateFolder(error);
  if (folder.empty()) return {};
  std::string host = address.host;
  // Colons become underscores: ::1 with port 7000 gives zelto-simd-__1-7000.token.
  for (char& c : host) {
    if (c == ':') c = '_';
  }
  return folder + "/zelto-simd-" + host + "-" + std::to_string(address.port) + ".token";
}

}  // namespace qelsim::remote
