// What one command line hands back, whichever part of the controller ran it.
#pragma once

#include <cstdint>

#include "QelPlatform.h"

namespace qelsim {

struct CommandOutcome {
  QelErrorValue error = 0;
  bool hasResult = false;
  double result = 0.0;
  // The axes whose motion the line waits for: in a program, every line that
  // holds (coordinated moves and HOME); as an immediate command, a HOME only.
  uint32_t hold = 0;
  // A HOME: it holds an immediate command too, and the line fails unless its
  // axes end homed.
  bool home = false;
};

}  // namespace qelsim
