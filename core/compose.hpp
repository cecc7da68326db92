// The composition toolkit: every command export builds one line of the
// controller's command language from a list of pieces and sends it to a task.
//
//   return Command(handle, task, "MOVEABS ", Axis{axis}, " ", Number{pos}, " ", Number{speed});
//
// Pieces are appended in order into a 4096-byte buffer on the stack. The first
// piece that fails stores its error value as the thread's last error and ends
// the composition; nothing is sent then. The failure rules live here only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZeltoC.h"
#include "core/last_error.hpp"
#include "core/number_text.hpp"

namespace zelto {

class CommandBuffer;

// ---- Pieces --------------------------------------------------------------

// The controller's name of one axis.
struct Axis {
  AxisIndex index;
};
// Every axis of the mask in ascending order, each name followed by one blank.
struct AxisList {
  AxisMask mask;
};
// Name, blank, number, blank for every axis of the mask; values[k] goes with
// the k-th set bit, so the array has exactly as many elements as set bits.
struct AxisValueList {
  AxisMask mask;
  const double* values;
};
// Name, "F", number, blank for every axis of the mask (the per-axis speeds of
// a rapid move: "XF5 YF6 "); speeds[k] goes with the k-th set bit.
struct AxisSpeedList {
  AxisMask mask;
  const double* speeds;
};
// "%.15G" in the C locale, an exponent rewritten as "(m*(10**(e)))"; an
// infinity or a NaN fails with kInvalidArgument.
struct Number {
  double value;
};
// "%d".
struct Integer {
  int32_t value;
};
// The float widened to double, "%f"; an infinity or a NaN fails with kInvalidArgument.
struct Single {
  float value;
};
// Caller text copied as it is; null fails with kInvalidArgument.
struct Text {
  const char* text;
};
// Caller text put between two double quotes (a password, a cam table's source).
// The command language has no escape inside a string, so a double quote, a
// carriage return or a line feed in the text, which could end the string or
// the line and append code of the caller's choosing, fails with kInvalidArgument, as does
// null.
struct QuotedText {
  const char* text;
};
// Caller text that is controller code by design (where array reads and writes
// take or put their values), spliced in unquoted. A carriage return or line
// feed, which would turn the line into two commands, fails with kInvalidArgument, as does
// null.
struct CodeText {
  const char* text;
};

// A keyword chosen by value from a fixed table; a value outside it fails with kInvalidArgument.
struct KeywordTable {
  const char* const* words;
  uint32_t count;
};
struct Keyword {
  const KeywordTable& table;
  uint32_t value;
};

extern const KeywordTable kRampTypeKeywords;
extern const KeywordTable kRampModeKeywords;
extern const KeywordTable kOnOffKeywords;
extern const KeywordTable kPsoControlKeywords;
extern const KeywordTable kModbusRegisterKeywords;

// The enumerations' values (unsigned: their underlying type) pick their word;
// a value past the table fails with kInvalidArgument.
inline Keyword RampTypeKeyword(uint32_t v) { return {kRampTypeKeywords, v}; }
inline Keyword RampModeKeyword(uint32_t v) { return {kRampModeKeywords, v}; }
inline Keyword OnOffKeyword(int32_t v) { return {kOnOffKeywords, static_cast<uint32_t>(v)}; }
inline Keyword PsoControlKeyword(uint32_t v) { return {kPsoControlKeywords, v}; }
inline Keyword ModbusRegisterKeyword(uint32_t v) { return {kModbusRegisterKeywords, v}; }
// "NOWRAP" for 0, "WRAP" for anything else; never fails.
inline const char* WrapKeyword(int32_t v) { return v == 0 ? "NOWRAP" : "WRAP"; }

// ---- The buffer ------------------------------------------------------------

class CommandBuffer {
 public:
  static constexpr size_t kCapacity = 4096;

  explicit CommandBuffer(ZeltoHandle handle) noexcept : handle_(handle) { text_[0] = '\0'; }
  CommandBuffer(const CommandBuffer&) = delete;
  CommandBuffer& operator=(const CommandBuffer&) = delete;

  bool Append(const char* text) noexcept;
  bool Append(Text piece) noexcept { return Append(piece.text); }
  bool Append(Axis piece) noexcept;
  bool Append(AxisList piece) noexcept;
  bool Append(AxisValueList piece) noexcept;
  bool Append(AxisSpeedList piece) noexcept;
  bool Append(Number piece) noexcept;
  bool Append(Integer piece) noexcept;
  bool Append(Single piece) noexcept;
  bool Append(Keyword piece) noexcept;
  bool Append(QuotedText piece) noexcept;
  bool Append(CodeText piece) noexcept;

  const char* Text() const noexcept { return text_; }
  size_t Length() const noexcept { return length_; }

 private:
  // Appends length bytes of text; fails with kInvalidArgument unless they fit with a terminator.
  bool AppendBytes(const char* text, size_t length) noexcept;

  ZeltoHandle handle_;
  size_t length_ = 0;
  char text_[kCapacity];
};

// Appends every piece in order; stops at the first failure.
template <class... Pieces>
bool Compose(CommandBuffer& buffer, const Pieces&... pieces) noexcept {
  return (buffer.Append(pieces) && ...);
}

// Sends a finished line to a task as an immediate command; 1 when the
// controller ran it. The outcome is the thread's last error.
int32_t SendCommand(ZeltoHandle handle, TaskIndex task, const char* text) noexcept;

// Sends a line that hands back a value through result (may be null): fails with
// kReturnValueExpected when a result was asked for and the command returned none.
int32_t ExecuteCommand(ZeltoHandle handle, TaskIndex task, const char* text,
                       double* result) noexcept;

// Like ExecuteCommand with a local result, then converted into the caller's
// type: truncated toward zero keeping the low 32 bits (TruncateToLow32), or
// rounded to the nearest single. result is written only when the call succeeds.
int32_t ExecuteInteger(ZeltoHandle handle, TaskIndex task, const char* text,
                       int32_t* result) noexcept;
int32_t ExecuteSingle(ZeltoHandle handle, TaskIndex task, const char* text, float* result) noexcept;

// Composes a line from its pieces and sends it.
template <class... Pieces>
int32_t Command(ZeltoHandle handle, TaskIndex task, const Pieces&... pieces) noexcept {
  CommandBuffer buffer(handle);
  if (!Compose(buffer, pieces...)) return 0;
  return SendCommand(handle, task, buffer.Text());
}

// Composes a line that assigns "$return", sends it and hands back the value.
template <class... Pieces>
int32_t Query(ZeltoHandle handle, TaskIndex task, double* result,
              const Pieces&... pieces) noexcept {
  CommandBuffer buffer(handle);
  if (!Compose(buffer, pieces...)) return 0;
  return ExecuteCommand(handle, task, buffer.Text(), result);
}

// Composes a "$return" read whose value the caller takes as a 32-bit integer or
// a single. A null result fails with kInvalidArgument before anything is composed or sent.
template <class... Pieces>
int32_t QueryInteger(ZeltoHandle handle, TaskIndex task, int32_t* result,
                     const Pieces&... pieces) noexcept {
  if (result == nullptr) return Fail(kInvalidArgument);
  CommandBuffer buffer(handle);
  if (!Compose(buffer, pieces...)) return 0;
  return ExecuteInteger(handle, task, buffer.Text(), result);
}
template <class... Pieces>
int32_t QuerySingle(ZeltoHandle handle, TaskIndex task, float* result,
                    const Pieces&... pieces) noexcept {
  if (result == nullptr) return Fail(kInvalidArgument);
  CommandBuffer buffer(handle);
  if (!Compose(buffer, pieces...)) return 0;
  return ExecuteSingle(handle, task, buffer.Text(), result);
}

}  // namespace zelto
