// Error values the simulated controller reports.
#pragma once

#include "QelPlatform.h"

namespace qelsim {

// Packs the code into the low 32 bits and the location into the high 32. Error(129, 1) gives 1 *
// 4294967296 + 129 = 4294967425. The location is widened before the shift because shifting a
// 32-bit value by 32 is undefined.
constexpr QelErrorValue Error(uint32_t code, uint32_t location) {
  return (static_cast<QelErrorValue>(location) << 32) | code;
}

inline constexpr QelErrorValue kBadHandle = Error(9, 1);        // NotConnected
inline constexpr QelErrorValue kBadAxis = Error(10, 0);         // InvalidAxisIndex
// Execute returns this before it touches any task state, so no task's stored error changes.
inline constexpr QelErrorValue kBadTask = Error(23, 0);         // TaskMismatch
inline constexpr QelErrorValue kBadArgument = Error(39, 0);     // InvalidArgument
inline constexpr QelErrorValue kEmptyLine = Error(42, 0);       // NullProgramLine
// Homing and point-to-point moves report this; ENABLE and DISABLE do not need an enabled axis.
inline constexpr QelErrorValue kAxisNotEnabled = Error(52, 0);  // AxisNotEnabled
inline constexpr QelErrorValue kBadStatusItem = Error(33, 0);   // TooManyStatusItems
inline constexpr QelErrorValue kSyntaxError = Error(129, 0);    // CompilerError
inline constexpr QelErrorValue kDivideByZero = Error(36, 0);    // DivideByZero

// Programs, tasks and variables.
inline constexpr QelErrorValue kStringOverflow = Error(35, 0);   // StringOverflow
inline constexpr QelErrorValue kProgramNumber = Error(43, 0);    // ProgramNumberOutOfBounds
// From here to kBadGlobalIndex, all values but kNoProgram's neighbours included share code 39 with
// kBadArgument, so only a comparison of the whole value tells them apart.
inline constexpr QelErrorValue kBadPointerType = Error(39, 2);   // InvalidPtrType
inline constexpr QelErrorValue kBadPointer = Error(39, 3);       // InvalidPtrNum
inline constexpr QelErrorValue kBadPointerIndex = Error(39, 5);  // InvalidPtrIndex
inline constexpr QelErrorValue kNoProgram = Error(39, 8);        // InvalidProgHandle
inline constexpr QelErrorValue kBadQueueSize = Error(39, 10);    // InvalidQueueSize
inline constexpr QelErrorValue kBadLine = Error(39, 11);         // InvalidLineIndex
inline constexpr QelErrorValue kBadGlobalIndex = Error(39, 33);  // GlobalVarIndexOutOfRange
inline constexpr QelErrorValue kTaskBusy = Error(122, 0);        // InvalidOperation

// The compiler and its build messages.
inline constexpr QelErrorValue kFailedToCompile = Error(129, 1);    // FailedToCompile
inline constexpr QelErrorValue kFileNotFound = Error(129, 2);       // FileNotFound
inline constexpr QelErrorValue kBadCompiler = Error(129, 4);        // BadCompilerHandle
inline constexpr QelErrorValue kNothingCompiled = Error(129, 7);    // NoProgramCompiled
inline constexpr QelErrorValue kTooManyVariables = Error(129, 10);  // TooManyTempVariables
// QelErrGetSeverity recognises this code, 181, and the next one, 216, through literals of its own,
// so a change here must be made there too.
inline constexpr QelErrorValue kBuildWarning = Error(181, 0);       // UserDefinedWarning
inline constexpr QelErrorValue kBuildInformation = Error(216, 0);   // BuildResult

}  // namespace qelsim
