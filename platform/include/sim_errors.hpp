// Error values the simulated controller reports.
#pragma once

#include "QelPlatform.h"

namespace qelsim {

constexpr QelErrorValue Error(uint32_t code, uint32_t location) {
  return (static_cast<QelErrorValue>(location) << 32) | code;
}

inline constexpr QelErrorValue kBadHandle = Error(9, 1);        // NotConnected
inline constexpr QelErrorValue kBadAxis = Error(10, 0);         // InvalidAxisIndex
inline constexpr QelErrorValue kBadTask = Error(23, 0);         // TaskMismatch
inline constexpr QelErrorValue kBadArgument = Error(39, 0);     // InvalidArgument
inline constexpr QelErrorValue kEmptyLine = Error(42, 0);       // NullProgramLine
inline constexpr QelErrorValue kAxisNotEnabled = Error(52, 0);  // AxisNotEnabled
inline constexpr QelErrorValue kBadStatusItem = Error(33, 0);   // TooManyStatusItems
inline constexpr QelErrorValue kSyntaxError = Error(129, 0);    // CompilerError
inline constexpr QelErrorValue kDivideByZero = Error(36, 0);    // DivideByZero

}  // namespace qelsim
