// Absolute paths on Linux, resolved by their text as the Windows C runtime
// resolves them: the current directory in front of a relative path, then "."
// dropped, ".." taking away the component before it (never going above the
// root) and repeated separators collapsed. Symbolic links are not followed and
// the file need not exist.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "services/full_path.hpp"

namespace zelto {
namespace {

// Appends the components of text to the resolved path.
void Resolve(std::string& resolved, const char* text) {
  while (*text != '\0') {
    while (*text == '/') ++text;
    const char* end = text;
    while (*end != '\0' && *end != '/') ++end;
    const size_t length = static_cast<size_t>(end - text);
    if (length == 2 && text[0] == '.' && text[1] == '.') {
      const size_t slash = resolved.find_last_of('/');
      resolved.erase(slash == 0 ? 1 : slash);
    } else if (length != 0 && !(length == 1 && text[0] == '.')) {
      if (resolved.back() != '/') resolved += '/';
      resolved.append(text, length);
    }
    text = end;
  }
}

}  // namespace

bool MakeFullPath(const char* path, char (&full)[kMaxPath]) noexcept {
  if (path == nullptr) return false;
  try {
    std::string resolved = "/";
    if (path[0] != '/') {
      std::string directory(4096, '\0');
      while (getcwd(directory.data(), directory.size()) == nullptr) {
        if (errno != ERANGE) return false;
        directory.resize(directory.size() * 2);
      }
      Resolve(resolved, directory.c_str());
    }
    Resolve(resolved, path);
    // A path that names a directory by its trailing separator keeps it.
    const size_t length = std::strlen(path);
    if (length != 0 && path[length - 1] == '/' && resolved.back() != '/') resolved += '/';
    if (resolved.size() >= kMaxPath) return false;
    std::memcpy(full, resolved.c_str(), resolved.size() + 1);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace zelto
