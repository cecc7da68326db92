// Absolute paths for the program files the controller is given.
#pragma once

#include <cstddef>

namespace zelto {

// The longest absolute path, with its terminator.
inline constexpr size_t kMaxPath = 260;

// Writes the absolute form of path into full: a relative path is resolved
// against the current directory, "." and ".." components and repeated
// separators are resolved by their text alone, and the file need not exist.
// False when the result does not fit, or the path is empty or cannot be made
// absolute.
bool MakeFullPath(const char* path, char (&full)[kMaxPath]) noexcept;

}  // namespace zelto
