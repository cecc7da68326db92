// The floor for the last error's cost: exported functions of a library of
// their own that read, or store a platform call's outcome in, a plain
// thread-local variable, reached the way a library loaded at run time must
// reach its thread-local data (the general dynamic model); and the floor of a
// data collection configuration's call: its field read through the pointer
// the caller holds, with no look-up of the handle.
#include <cstdint>

#include "QelPlatform.h"
#include "bench/floor.h"

namespace {

__attribute__((tls_model("global-dynamic"))) thread_local QelErrorValue t_lastError = 0;

}  // namespace

extern "C" {

FLOOR_API QelErrorValue FloorGetLastError(void) { return t_lastError; }

FLOOR_API int32_t FloorDataCollectionStop(QelHandle handle) {
  const QelErrorValue outcome = dataCollectionHalt(handle);
  t_lastError = outcome;
  return static_cast<uint32_t>(outcome) == 0 ? 1 : 0;
}

FLOOR_API int32_t FloorConfigGetSignalCount(const FloorConfig* config, uint16_t* count) {
  if (config == nullptr || count == nullptr) {
    t_lastError = 92;
    return 0;
  }
  *count = config->SignalCount;
  return 1;
}

}  // extern "C"
