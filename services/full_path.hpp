// Absolute paths for the program files the controller is given.
#pragma once

#include <cstddef>

namespace zelto {

// The longest absolute path, with its terminator.
inline constexpr size_t kMaxPath = 260;

// Writes the absolute form of path into full: a relative path is resolved
// against the current directory, "." and ".." components and repeated
// separators are resolved by their text alone, and the file need not exist;
// an empty path is the current directory. False for a null path, a result that
// does not fit, or a path that cannot be made absolute.
bool MakeFullPath(const char* path, char (&full)[kMaxPath]) noexcept;

}  // namespace zelto
