// Display names of enumeration values and status bits: the table form shared by
// every ZeltoEnum...GetValueName and ZeltoEnum...GetBitName export, and the one
// lookup they all use.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zelto::enums {

// One named value of an enumeration, or one named status bit, keyed by the
// bit's mask. Values are compared as 32-bit patterns, so -1 is all bits set.
struct NameEntry {
  int32_t key;
  std::string_view name;
};

// Copies the name of `key` from `table` into `buffer` (`size` bytes, terminator
// included) and returns 1 without touching the last error. A null buffer, size 0
// or a key without a name store kInvalidArgument and return 0 with the buffer untouched; a
// name that does not fit stores kInvalidArgument and returns 0 with an empty string.
int32_t CopyName(std::span<const NameEntry> table, int32_t key, char* buffer,
                 uint32_t size) noexcept;

}  // namespace zelto::enums
