// Absolute paths on Windows: the C runtime's own conversion.
#include <stdlib.h>

#include "services/full_path.hpp"

namespace zelto {

bool MakeFullPath(const char* path, char (&full)[kMaxPath]) noexcept {
  return path != nullptr && _fullpath(full, path, kMaxPath) != nullptr;
}

}  // namespace zelto
