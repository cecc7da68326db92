// The per-thread last error and the library's own error values.
#pragma once

#include <cstdint>

#include "ZeltoC.h"

namespace zelto {

constexpr ErrorValue MakeError(uint32_t code, uint32_t location) noexcept {
  return (static_cast<ErrorValue>(location) << 32) | code;
}
constexpr uint32_t ErrorCode(ErrorValue value) noexcept { return static_cast<uint32_t>(value); }
constexpr uint32_t ErrorLocation(ErrorValue value) noexcept {
  return static_cast<uint32_t>(value >> 32);
}

// Values the library raises by itself.
inline constexpr ErrorValue kInvalidArgument =
    ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument);
inline constexpr ErrorValue kReturnValueExpected =
    ZELTO_ERROR(InvalidLibraryArgument, ReturnValueExpected);
inline constexpr ErrorValue kOutOfMemory = ZELTO_ERROR_CODE(OutOfMemory);
inline constexpr ErrorValue kWaitMoveTimeout =
    ZELTO_ERROR(ProgramTimeout, WaitMoveTimeout);  // recognised, never raised

// The calling thread's slot, created on first use; null when thread-local
// storage cannot deliver one.
#if defined(_WIN32)
ErrorValue* LastErrorSlot() noexcept;
#else
// The cell the key holds for this thread, kept where the thread reaches it
// without asking the key; null until the first lookup, and again once the
// key's destructor has freed the cell.
extern __thread ErrorValue* t_lastErrorCell;
// Looks the cell up through the key, creating it on first use.
ErrorValue* LookUpLastErrorSlot() noexcept;
inline ErrorValue* LastErrorSlot() noexcept {
  ErrorValue* cell = t_lastErrorCell;
  return cell != nullptr ? cell : LookUpLastErrorSlot();
}
#endif

// Stores value as the thread's last error; 1 when its code is 0, else 0.
// Without a slot the value is lost and the result is 0.
int32_t StoreLastError(ErrorValue value) noexcept;

// Stores one of the library's own failures and returns 0, for `return Fail(...)`.
inline int32_t Fail(ErrorValue value) noexcept {
  StoreLastError(value);
  return 0;
}

}  // namespace zelto
