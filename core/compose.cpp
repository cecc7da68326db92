// The composition toolkit: the pieces' appends and the send step (number text is
// core/number_text.cpp).
#include "core/compose.hpp"

#include <bit>
#include <cmath>
#include <cstring>

#include "QelPlatform.h"
#include "core/convert.hpp"

namespace zelto {
namespace {

constexpr const char* kRampTypeWords[] = {"LINEAR", "SCURVE", "SINE"};
constexpr const char* kRampModeWords[] = {"RATE", "TIME"};
constexpr const char* kOnOffWords[] = {"OFF", "ON"};
constexpr const char* kPsoControlWords[] = {"RESET",           "OFF",    "ARM", "FIRE", "ON",
                                            "FIRE CONTINUOUS", "ARM PWM"};
constexpr const char* kModbusRegisterWords[] = {
    "MASTERINPUTWORDS", "SLAVEINPUTWORDS", "MASTEROUTPUTWORDS", "SLAVEOUTPUTWORDS",
    "MASTERINPUTBITS",  "SLAVEINPUTBITS",  "MASTEROUTPUTBITS",  "SLAVEOUTPUTBITS"};

template <size_t N>
constexpr KeywordTable TableOf(const char* const (&words)[N]) {
  return {words, static_cast<uint32_t>(N)};
}

}  // namespace

const KeywordTable kRampTypeKeywords = TableOf(kRampTypeWords);
const KeywordTable kRampModeKeywords = TableOf(kRampModeWords);
const KeywordTable kOnOffKeywords = TableOf(kOnOffWords);
const KeywordTable kPsoControlKeywords = TableOf(kPsoControlWords);
const KeywordTable kModbusRegisterKeywords = TableOf(kModbusRegisterWords);

bool CommandBuffer::AppendBytes(const char* text, size_t length) noexcept {
  if (length >= kCapacity - length_) {
    // Leave the text ending where it stood; the command is not sent.
    StoreLastError(kInvalidArgument);
    return false;
  }
  std::memcpy(text_ + length_, text, length);
  length_ += length;
  text_[length_] = '\0';
  return true;
}

bool CommandBuffer::Append(const char* text) noexcept {
  if (text == nullptr) {
    StoreLastError(kInvalidArgument);
    return false;
  }
  return AppendBytes(text, std::strlen(text));
}

static_assert(kScratchSize >= ZELTO_AXIS_NAME_SIZE, "an axis name fits a scratch text");

bool CommandBuffer::Append(Axis piece) noexcept {
  QelCompilerHandle compiler = nullptr;
  if (!StoreLastError(QelSysGetStoredCompilerHandle(ToQel(handle_), &compiler))) return false;
  // The name goes straight to the end of the line when a whole scratch text
  // fits there (it always fits then), else into a scratch text first.
  char scratch[kScratchSize];
  const bool inPlace = kCapacity - length_ > kScratchSize;
  char* name = inPlace ? text_ + length_ : scratch;
  name[0] = '\0';
  if (!StoreLastError(
          QelCompilerGetAxisNameFromAxisIndex(compiler, piece.index, name, kScratchSize))) {
    text_[length_] = '\0';
    return false;
  }
  name[kScratchSize - 1] = '\0';  // a name is shorter than 256 bytes; never read past the buffer
  const size_t length = std::strlen(name);
  if (!inPlace) return AppendBytes(name, length);
  length_ += length;
  text_[length_] = '\0';
  return true;
}

namespace {

// Calls each(axis index, k) for the k-th set bit of mask, in ascending order;
// an empty mask fails with kInvalidArgument.
template <class Each>
bool ForEachAxis(AxisMask mask, Each&& each) {
  if (mask == 0) {
    StoreLastError(kInvalidArgument);
    return false;
  }
  for (uint32_t k = 0; mask != 0; ++k, mask &= mask - 1) {
    if (!each(static_cast<AxisIndex>(std::countr_zero(mask)), k)) return false;
  }
  return true;
}

}  // namespace

bool CommandBuffer::Append(AxisList piece) noexcept {
  return ForEachAxis(piece.mask,
                     [this](AxisIndex axis, uint32_t) { return Compose(*this, Axis{axis}, " "); });
}

bool CommandBuffer::Append(AxisValueList piece) noexcept {
  if (piece.mask != 0 && piece.values == nullptr) {
    StoreLastError(kInvalidArgument);
    return false;
  }
  return ForEachAxis(piece.mask, [this, &piece](AxisIndex axis, uint32_t k) {
    return Compose(*this, Axis{axis}, " ", Number{piece.values[k]}, " ");
  });
}

bool CommandBuffer::Append(AxisSpeedList piece) noexcept {
  if (piece.mask != 0 && piece.speeds == nullptr) {
    StoreLastError(kInvalidArgument);
    return false;
  }
  return ForEachAxis(piece.mask, [this, &piece](AxisIndex axis, uint32_t k) {
    return Compose(*this, Axis{axis}, "F", Number{piece.speeds[k]}, " ");
  });
}

// The controller's language has no text for an infinity or a NaN ("INF"
// and "NAN" fail as unknown words once sent): such a number is refused here.
bool CommandBuffer::Append(Number piece) noexcept {
  if (!std::isfinite(piece.value)) {
    StoreLastError(kInvalidArgument);
    return false;
  }
  char text[kScratchSize];
  return AppendBytes(text, FormatNumber(piece.value, text));
}

bool CommandBuffer::Append(Integer piece) noexcept {
  char text[kScratchSize];
  return AppendBytes(text, FormatInteger(piece.value, text));
}

bool CommandBuffer::Append(Single piece) noexcept {
  if (!std::isfinite(piece.value)) {
    StoreLastError(kInvalidArgument);
    return false;
  }
  char text[kScratchSize];
  return AppendBytes(text, FormatSingle(piece.value, text));
}

bool CommandBuffer::Append(Keyword piece) noexcept {
  if (piece.value >= piece.table.count) {
    StoreLastError(kInvalidArgument);
    return false;
  }
  return Append(piece.table.words[piece.value]);
}

namespace {

// A caller text that is null or holds one of the forbidden characters.
bool IsRefused(const char* text, const char* forbidden) {
  return text == nullptr || std::strpbrk(text, forbidden) != nullptr;
}

}  // namespace

bool CommandBuffer::Append(QuotedText piece) noexcept {
  if (IsRefused(piece.text, "\"\r\n")) {
    StoreLastError(kInvalidArgument);
    return false;
  }
  return Compose(*this, "\"", piece.text, "\"");
}

bool CommandBuffer::Append(CodeText piece) noexcept {
  if (IsRefused(piece.text, "\r\n")) {
    StoreLastError(kInvalidArgument);
    return false;
  }
  return Append(piece.text);
}

int32_t SendCommand(ZeltoHandle handle, TaskIndex task, const char* text) noexcept {
  uint32_t hasResult = 0;
  return StoreLastError(QelTaskProgramSendCommand(ToQel(handle), task, text, nullptr, &hasResult));
}

int32_t ExecuteCommand(ZeltoHandle handle, TaskIndex task, const char* text,
                       double* result) noexcept {
  uint32_t hasResult = 0;
  if (!StoreLastError(QelTaskProgramSendCommand(ToQel(handle), task, text, result, &hasResult))) {
    return 0;
  }
  if (hasResult != 0 || result == nullptr) return 1;
  return Fail(kReturnValueExpected);  // the command ran, but handed back no value
}

int32_t ExecuteInteger(ZeltoHandle handle, TaskIndex task, const char* text,
                       int32_t* result) noexcept {
  double value = 0.0;
  if (!ExecuteCommand(handle, task, text, &value)) return 0;
  *result = TruncateToLow32(value);
  return 1;
}

int32_t ExecuteSingle(ZeltoHandle handle, TaskIndex task, const char* text,
                      float* result) noexcept {
  double value = 0.0;
  if (!ExecuteCommand(handle, task, text, &value)) return 0;
  *result = ToNearestSingle(value);
  return 1;
}

}  // namespace zelto
