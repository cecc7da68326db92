// Copying a text into a fixed buffer of the runtime services: whole or not at all.
#pragma once

#include <cstddef>
#include <cstring>

#include "core/last_error.hpp"

namespace zelto {

// Copies source with its terminator into destination when it is shorter than
// capacity. Otherwise (or for a null pointer) stores kInvalidArgument and fails, leaving
// an empty text when capacity allows a terminator.
inline bool CopyBounded(char* destination, size_t capacity, const char* source) noexcept {
  if (destination == nullptr || source == nullptr) return Fail(kInvalidArgument) != 0;
  const size_t length = std::strlen(source);
  if (length >= capacity) {
    if (capacity != 0) destination[0] = '\0';
    return Fail(kInvalidArgument) != 0;
  }
  std::memcpy(destination, source, length + 1);
  return true;
}

}  // namespace zelto
