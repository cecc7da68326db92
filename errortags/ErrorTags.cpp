// GetErrorIdentifier: error value to MATLAB error identifier.
#include "ErrorTags.h"

#include <cinttypes>
#include <cstdio>

#include "errortags/ErrorTable.h"

namespace {

constexpr char kPrefix[] = "Morvanel:Zelto:";

}  // namespace

extern "C" ERRORTAGS_API void GetErrorIdentifier(uint32_t code, uint32_t location,
                                                 char* identifier) {
  if (identifier == nullptr) return;

  // Codes beyond the table, or without a name, are reported by number; their location is too.
  if (code >= errortags::kErrorCount || errortags::kErrors[code].name[0] == '\0') {
    std::snprintf(identifier, ERRORTAGS_IDENTIFIER_SIZE, "%sError_%" PRIu32 ":Location_%" PRIu32,
                  kPrefix, code, location);
    return;
  }

  const errortags::ErrorEntry& entry = errortags::kErrors[code];
  if (location < entry.locations.size()) {
    std::snprintf(identifier, ERRORTAGS_IDENTIFIER_SIZE, "%s%s:%s", kPrefix, entry.name,
                  entry.locations[location]);
  } else {
    std::snprintf(identifier, ERRORTAGS_IDENTIFIER_SIZE, "%s%s:Location_%" PRIu32, kPrefix,
                  entry.name, location);
  }
}
