// Error values the simulated controller reports.
#pragma once

#include <new>
#include <stdexcept>

#include "QelPlatform.h"
#include "ZeltoErrors.h"

namespace qelsim {

// The error value of a code and location known only when the controller runs.
constexpr QelErrorValue Error(uint32_t code, uint32_t location) {
  // The location fills the upper 32 bits and the code the lower 32, so Error(2, 3) is
  // 0x0000000300000002, which the journal shows as "2/3". The cast must come before the shift,
  // because shifting a 32-bit value by 32 is undefined.
  return (static_cast<QelErrorValue>(location) << 32) | code;
}

inline constexpr QelErrorValue kBadHandle = ZELTO_ERROR(NotConnected, HQelCtrl);
inline constexpr QelErrorValue kBadAxis = ZELTO_ERROR_CODE(InvalidAxisIndex);
inline constexpr QelErrorValue kBadTask = ZELTO_ERROR_CODE(TaskMismatch);
inline constexpr QelErrorValue kBadArgument = ZELTO_ERROR(InvalidArgument, NoLocation);
inline constexpr QelErrorValue kEmptyLine = ZELTO_ERROR_CODE(NullProgramLine);
inline constexpr QelErrorValue kAxisNotEnabled = ZELTO_ERROR_CODE(AxisNotEnabled);
inline constexpr QelErrorValue kBadStatusItem = ZELTO_ERROR_CODE(TooManyStatusItems);
inline constexpr QelErrorValue kSyntaxError = ZELTO_ERROR(CompilerError, NoLocation);
inline constexpr QelErrorValue kDivideByZero = ZELTO_ERROR_CODE(DivideByZero);
inline constexpr QelErrorValue kOutOfMemory = ZELTO_ERROR_CODE(OutOfMemory);
inline constexpr QelErrorValue kUnknownError = ZELTO_ERROR_CODE(UnknownError);

// The error value of the exception being handled: a controller that runs out
// of memory says so (88), anything else that stopped a call is 100. Called only
// from a handler.
inline QelErrorValue CurrentExceptionError() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (const std::length_error&) {
    return kOutOfMemory;
  } catch (...) {
    return kUnknownError;
  }
}

// Programs, tasks and variables.
inline constexpr QelErrorValue kStringOverflow = ZELTO_ERROR_CODE(StringOverflow);
inline constexpr QelErrorValue kProgramNumber = ZELTO_ERROR_CODE(ProgramNumberOutOfBounds);
// This and the other InvalidArgument values of the group can be told apart by their location only.
inline constexpr QelErrorValue kBadPointerType = ZELTO_ERROR(InvalidArgument, InvalidPtrType);
inline constexpr QelErrorValue kBadPointer = ZELTO_ERROR(InvalidArgument, InvalidPtrNum);
inline constexpr QelErrorValue kBadPointerIndex = ZELTO_ERROR(InvalidArgument, InvalidPtrIndex);
inline constexpr QelErrorValue kNoProgram = ZELTO_ERROR(InvalidArgument, InvalidProgHandle);
inline constexpr QelErrorValue kBadQueueSize = ZELTO_ERROR(InvalidArgument, InvalidQueueSize);
inline constexpr QelErrorValue kBadLine = ZELTO_ERROR(InvalidArgument, InvalidLineIndex);
inline constexpr QelErrorValue kBadGlobalIndex =
    ZELTO_ERROR(InvalidArgument, GlobalVarIndexOutOfRange);
inline constexpr QelErrorValue kTaskBusy = ZELTO_ERROR_CODE(InvalidOperation);

// The compiler and its build messages.
inline constexpr QelErrorValue kFailedToCompile = ZELTO_ERROR(CompilerError, FailedToCompile);
inline constexpr QelErrorValue kFileNotFound = ZELTO_ERROR(CompilerError, FileNotFound);
inline constexpr QelErrorValue kBadCompiler = ZELTO_ERROR(CompilerError, BadCompilerHandle);
inline constexpr QelErrorValue kNothingCompiled = ZELTO_ERROR(CompilerError, NoProgramCompiled);
inline constexpr QelErrorValue kTooManyVariables = ZELTO_ERROR(CompilerError, TooManyTempVariables);
// A BuildMessage has no severity field, so its error value alone must tell a warning or
// information from an error.
inline constexpr QelErrorValue kBuildWarning = ZELTO_ERROR_CODE(UserDefinedWarning);
inline constexpr QelErrorValue kBuildInformation = ZELTO_ERROR_CODE(BuildResult);

}  // namespace qelsim

// Every exported function of the stand-in libraries is a function-try-block
// ending in one of these, so that no exception reaches the host: an error
// value for a platform call, 0 (or null) for a count or a test control's
// result, nothing for a test control without one.
#define QEL_SIM_GUARD                         \
  catch (...) {                               \
    return ::qelsim::CurrentExceptionError(); \
  }
#define QEL_SIM_GUARD_RETURN(value) \
  catch (...) {                     \
    return value;                   \
  }
#define QEL_SIM_GUARD_VOID \
  catch (...) {            \
  }
