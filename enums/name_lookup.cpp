#include "enums/name_lookup.hpp"

#include <algorithm>
#include <cstring>

#include "core/last_error.hpp"

namespace zelto::enums {

int32_t CopyName(std::span<const NameEntry> table, int32_t key, char* buffer,
                 uint32_t size) noexcept {
  if (buffer == nullptr || size == 0) return Fail(kInvalidArgument);
  const auto entry = std::ranges::find(table, key, &NameEntry::key);
  if (entry == table.end()) return Fail(kInvalidArgument);
  // Same rule as every bounded copy of the library: the text goes in whole,
  // with its terminator, or not at all.
  if (entry->name.size() >= size) {
    buffer[0] = '\0';
    return Fail(kInvalidArgument);
  }
  std::memcpy(buffer, entry->name.data(), entry->name.size());
  buffer[entry->name.size()] = '\0';
  return 1;
}

}  // namespace zelto::enums
