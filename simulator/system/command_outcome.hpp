// What one command line hands back, whichever part of the controller ran it.
#pragma once

#include <cstdint>

#include "QelPlatform.h"

namespace qelsim {

struct CommandOutcome {
  QelErrorValue error = 0;
  bool hasResult = false;
  double result = 0.0;
  uint32_t hold = 0;  // in a program: the axes whose motion the line waits for
};

}  // namespace qelsim
