// The composition toolkit's appends, number text and the send step.
#include "core/compose.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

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

// printf's G and F conversions print letters upper-case where the C++
// conversions print them lower-case ("E", "INF", "NAN").
void UpperCase(char* first, char* last) {
  for (; first != last; ++first) {
    if (*first >= 'a' && *first <= 'z') *first = static_cast<char>(*first - 'a' + 'A');
  }
}

size_t Terminate(char (&out)[kScratchSize], const char* end) {
  const size_t length = static_cast<size_t>(end - out);
  out[length] = '\0';
  return length;
}

}  // namespace

const KeywordTable kRampTypeKeywords = TableOf(kRampTypeWords);
const KeywordTable kRampModeKeywords = TableOf(kRampModeWords);
const KeywordTable kOnOffKeywords = TableOf(kOnOffWords);
const KeywordTable kPsoControlKeywords = TableOf(kPsoControlWords);
const KeywordTable kModbusRegisterKeywords = TableOf(kModbusRegisterWords);

namespace {

// Writes "%.15G" of a value that is a decimal of at most 15 digits between
// 0.001 and 1e15 (the positions and speeds of most commands), and returns the
// end of the text; null for any other value. m / 10^k == value means that value
// is the double nearest m * 10^-k, so those are the digits that rounding to 15
// places gives (see below).
char* FormatShortDecimal(double value, char* out) noexcept {
  static constexpr double kPowers[] = {1,   10,  100,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-3 && magnitude < 1e15)) return nullptr;
  for (int k = 0; k <= 15; ++k) {
    const double scaled = magnitude * kPowers[k];
    if (scaled >= 1e15) return nullptr;
    if (scaled != std::trunc(scaled) || scaled / kPowers[k] != magnitude) continue;
    char digits[24];
    size_t count = static_cast<size_t>(
        std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(scaled)).ptr - digits);
    size_t point = static_cast<size_t>(k);
    // 4.35 is found as 4350 / 1000 when 435 / 100 misses it by an ulp.
    for (; point > 0 && digits[count - 1] == '0'; --point) --count;
    char* o = out;
    if (value < 0) *o++ = '-';
    if (count > point) {
      o = std::copy_n(digits, count - point, o);
      if (point == 0) return o;
      *o++ = '.';
      return std::copy_n(digits + count - point, point, o);
    }
    *o++ = '0';
    *o++ = '.';
    o = std::fill_n(o, point - count, '0');
    return std::copy_n(digits, count, o);
  }
  return nullptr;
}

// Writes "%.15G" of a normal double (or zero) from its shortest round-trip
// digits, and returns the end of the text; null when the general path must
// decide. The exact value lies within half an ulp of those digits, which is
// less than 0.12 of a step of the 15-digit grid. So at most 15 of them are
// exactly the digits that rounding to 15 places gives, with the same decimal
// exponent; 16 or 17 of them round to the same 15 digits as the exact value
// unless what lies beyond the 15th is within 0.12 of a step of the half way
// point. Subnormals have fewer significant bits and take the general path.
char* FormatShortest(double value, char* out) noexcept {
  if (!std::isfinite(value) ||
      (value != 0.0 && std::fabs(value) < std::numeric_limits<double>::min())) {
    return nullptr;
  }
  // "-d.ddde+XX": the sign, the digits with a point after the first, the exponent.
  char plain[32];
  const auto printed =
      std::to_chars(plain, plain + sizeof plain, value, std::chars_format::scientific);
  const char* p = plain;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[24];
  size_t count = 0;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  int exponent = 0;
  for (const char* e = p + 2; e != printed.ptr; ++e) exponent = exponent * 10 + (*e - '0');
  if (p[1] == '-') exponent = -exponent;
  if (count > 15) {
    // What lies beyond the 15th digit, in hundredths of a step.
    const int beyond = (digits[15] - '0') * 10 + (count > 16 ? digits[16] - '0' : 0);
    if (beyond >= 38 && beyond <= 62) return nullptr;
    count = 15;
    if (beyond > 50) {
      while (count > 0 && digits[count - 1] == '9') --count;
      if (count == 0) {  // 999999999999999|7 becomes 1 of the next decade
        digits[0] = '1';
        count = 1;
        ++exponent;
      } else {
        ++digits[count - 1];
      }
    }
    while (count > 1 && digits[count - 1] == '0') --count;
  }

  char* o = out;
  if (exponent >= -4 && exponent < 15) {
    if (negative) *o++ = '-';
    if (exponent < 0) {
      // 0.000ddd
      *o++ = '0';
      *o++ = '.';
      for (int z = -1; z > exponent; --z) *o++ = '0';
      return std::copy_n(digits, count, o);
    }
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (count <= whole) {
      o = std::copy_n(digits, count, o);
      return std::fill_n(o, whole - count, '0');
    }
    o = std::copy_n(digits, whole, o);
    *o++ = '.';
    return std::copy_n(digits + whole, count - whole, o);
  }
  // The controller takes no bare exponent: "1.5E+20" becomes "(1.5*(10**(+20)))".
  *o++ = '(';
  if (negative) *o++ = '-';
  *o++ = digits[0];
  if (count > 1) {
    *o++ = '.';
    o = std::copy_n(digits + 1, count - 1, o);
  }
  o = std::copy_n("*(10**(", 7, o);
  *o++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) *o++ = static_cast<char>('0' + magnitude / 100);
  *o++ = static_cast<char>('0' + magnitude / 10 % 10);
  *o++ = static_cast<char>('0' + magnitude % 10);
  return std::copy_n(")))", 3, o);
}

}  // namespace

size_t FormatNumber(double value, char (&out)[kScratchSize]) noexcept {
  if (char* end = FormatShortDecimal(value, out)) return Terminate(out, end);
  if (char* end = FormatShortest(value, out)) return Terminate(out, end);
  // "%.15G": 15 significant digits, trailing zeros dropped, exponent form below
  // 1e-4 and from 1e15 on. std::to_chars gives printf's digits without its
  // dependence on the process locale.
  char plain[64];
  const auto printed =
      std::to_chars(plain, plain + sizeof plain, value, std::chars_format::general, 15);
  UpperCase(plain, printed.ptr);
  const char* e = static_cast<const char*>(std::memchr(plain, 'E', printed.ptr - plain));
  if (e == nullptr) {
    const size_t length = static_cast<size_t>(printed.ptr - plain);
    std::memcpy(out, plain, length);
    out[length] = '\0';
    return length;
  }
  // The controller takes no bare exponent: "1.5E+20" becomes "(1.5*(10**(+20)))".
  char* p = out;
  *p++ = '(';
  p = std::copy(static_cast<const char*>(plain), e, p);
  p = std::copy_n("*(10**(", 7, p);
  p = std::copy(e + 1, static_cast<const char*>(printed.ptr), p);
  p = std::copy_n(")))", 3, p);
  return Terminate(out, p);
}

size_t FormatInteger(int32_t value, char (&out)[kScratchSize]) noexcept {
  return Terminate(out, std::to_chars(out, out + kScratchSize - 1, value).ptr);
}

size_t FormatSingle(float value, char (&out)[kScratchSize]) noexcept {
  // "%f": six decimals; the widest float needs 39 digits before the point, well
  // inside the scratch text. Both spell infinity and NaN in lower case.
  return Terminate(out, std::to_chars(out, out + kScratchSize - 1, static_cast<double>(value),
                                      std::chars_format::fixed, 6)
                            .ptr);
}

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

bool CommandBuffer::Append(Number piece) noexcept {
  char text[kScratchSize];
  return AppendBytes(text, FormatNumber(piece.value, text));
}

bool CommandBuffer::Append(Integer piece) noexcept {
  char text[kScratchSize];
  return AppendBytes(text, FormatInteger(piece.value, text));
}

bool CommandBuffer::Append(Single piece) noexcept {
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
