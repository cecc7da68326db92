// The callbacks of the simulated controller, as the rest of the system library
// sees them.
#pragma once

#include <cstdint>
#include <string>

#include "QelPlatform.h"

namespace qelsim {

// A host's answer to a callback.
struct CallbackReply {
  int32_t kind = 0;  // 0 void, 1 double, 2 string
  double value = 0.0;
  std::string text;
  QelErrorValue error = 0;
  double extra = 0.0;
  uint64_t reserved = 0;
};

// Back to the start state (no registrations, no callbacks); ends every wait.
void ResetCallbacks();

}  // namespace qelsim
