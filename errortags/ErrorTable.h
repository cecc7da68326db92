// The name table behind GetErrorIdentifier, made at compile time from the error list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "ZeltoErrors.h"

namespace errortags {

// Names belonging to one error code.
struct ErrorEntry {
  // Error name; empty when the code has no name and is reported by number.
  const char* name = "";
  // Location names by location index; "NoLocation" at index 0 whenever there are any.
  std::span<const char* const> locations;
};

namespace table {

// One row of the list, in list order.
struct Row {
  bool isCode;
  std::uint32_t code;
  std::uint32_t location;
  const char* name;  // error name of a code row, location name of a location row
};

#define ERRORTAGS_CODE_ROW(code, Error) Row{true, code, 0, #Error},
#define ERRORTAGS_LOCATION_ROW(code, location, Error, Location) \
  Row{false, code, location, #Location},
inline constexpr Row kRows[] = {
    ZELTO_ERROR_LIST(ERRORTAGS_CODE_ROW, ERRORTAGS_LOCATION_ROW, ERRORTAGS_LOCATION_ROW)};

// Every location name of the list, in list order: each code's names are one run.
#define ERRORTAGS_NO_NAME(code, Error)
#define ERRORTAGS_LOCATION_NAME(code, location, Error, Location) #Location,
inline constexpr const char* kLocationNames[] = {
    ZELTO_ERROR_LIST(ERRORTAGS_NO_NAME, ERRORTAGS_LOCATION_NAME, ERRORTAGS_LOCATION_NAME)};
#undef ERRORTAGS_CODE_ROW
#undef ERRORTAGS_LOCATION_ROW
#undef ERRORTAGS_NO_NAME
#undef ERRORTAGS_LOCATION_NAME

// The table is indexed by code, so the rows must be in order: codes ascend, and
// each code's locations follow it numbered 0 (NoLocation), 1, 2, ... without a gap.
constexpr bool RowsInOrder() {
  bool anyCode = false;
  std::uint32_t code = 0;
  std::uint32_t nextLocation = 0;
  for (const Row& row : kRows) {
    if (row.isCode) {
      if (anyCode && row.code <= code) return false;
      if (std::string_view(row.name).empty()) return false;
      anyCode = true;
      code = row.code;
      nextLocation = 0;
    } else {
      if (!anyCode || row.code != code || row.location != nextLocation) return false;
      if (row.location == 0 && std::string_view(row.name) != "NoLocation") return false;
      ++nextLocation;
    }
  }
  return anyCode;
}
static_assert(RowsInOrder(), "the error list is out of order");

constexpr std::uint32_t LastCode() {
  std::uint32_t last = 0;
  for (const Row& row : kRows) last = row.code;
  return last;
}

}  // namespace table

// Error codes from 0 up to (not including) this count have an entry.
inline constexpr std::uint32_t kErrorCount = table::LastCode() + 1;

// The entry of every code below kErrorCount; codes missing from the list keep an empty name.
inline constexpr std::array<ErrorEntry, kErrorCount> kErrors = [] {
  std::array<ErrorEntry, kErrorCount> errors{};
  std::size_t nextName = 0;
  for (const table::Row& row : table::kRows) {
    ErrorEntry& entry = errors[row.code];
    if (row.isCode) {
      entry.name = row.name;
      entry.locations = std::span<const char* const>(table::kLocationNames + nextName, 0);
    } else {
      entry.locations =
          std::span<const char* const>(entry.locations.data(), entry.locations.size() + 1);
      ++nextName;
    }
  }
  return errors;
}();

}  // namespace errortags
