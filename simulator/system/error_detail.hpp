// The detail of the last error the controller raised on the calling thread:
// the axis, variable, word or line that the error's message names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "QelPlatform.h"

namespace qelsim {

// Keeps detail for error on the calling thread and returns error, so that a
// failing path reads "return Raise(kBadAxis, ...)".
QelErrorValue Raise(QelErrorValue error, std::string_view detail);
// The detail kept for error on the calling thread, or an empty text.
const char* DetailText(QelErrorValue error);
// Every platform call starts without a detail (the journal's entry clears it).
void ClearDetail();

// The common cases: a task or an axis index the controller does not have.
QelErrorValue RaiseBadTask(uint32_t task);
QelErrorValue RaiseBadAxisIndex(uint32_t axis, uint32_t axisCount);
// The detail of an axis name the controller does not have.
inline std::string UnknownAxisText(std::string_view name) {
  return "The controller has no axis \"" + std::string(name) + "\".";
}

}  // namespace qelsim
