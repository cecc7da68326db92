// Constant name tables behind GetErrorIdentifier.
#pragma once

#include <cstdint>
#include <span>

namespace errortags {

// Names belonging to one error code.
struct ErrorEntry {
  // Error name; empty when the code has no name and is reported by number.
  const char* name;
  // Location names by location index; "NoLocation" at index 0 whenever there are any.
  std::span<const char* const> locations;
};

// Error codes from 0 up to (not including) this count have an entry.
inline constexpr std::uint32_t kErrorCount = 249;

extern const ErrorEntry kErrors[kErrorCount];

}  // namespace errortags
