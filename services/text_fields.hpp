// Text helpers of the message service: splitting a text at ";" and reading a
// number from a text, both safe on any thread and in any locale.
#pragma once

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace zelto {

// Text capacity of every text the service handles, terminator included.
inline constexpr size_t kTextCapacity = 1024;

// Copies the first count fields of text into fields[0..count-1] (each of
// capacity bytes, cut to fit). Fields are separated by ";"; a run of
// separators counts as one and separators at either end are ignored, so no
// field is empty. Fields that the text does not have are left as they are.
// Keeps no state between calls.
inline void SplitFields(const char* text, char* const* fields, size_t count,
                        size_t capacity) noexcept {
  const char* cursor = text;
  for (size_t i = 0; i < count; ++i) {
    while (*cursor == ';') ++cursor;
    if (*cursor == '\0') return;
    const char* end = cursor;
    while (*end != '\0' && *end != ';') ++end;
    const size_t length = static_cast<size_t>(end - cursor);
    const size_t kept = length < capacity ? length : capacity - 1;
    std::memcpy(fields[i], cursor, kept);
    fields[i][kept] = '\0';
    cursor = end;
  }
}

// The double that text begins with, read as the C library reads it in the
// "C" locale (leading white space, a sign, decimal or hexadecimal digits with
// "." as the point, "inf", "nan"); 0 when it begins with none. A value too
// large is infinity with its sign; one too small is 0.
inline double TextToDouble(const char* text) noexcept {
  const char* cursor = text;
  while (*cursor == ' ' || (*cursor >= '\t' && *cursor <= '\r')) ++cursor;
  bool negative = false;
  if (*cursor == '+' || *cursor == '-') negative = *cursor++ == '-';
  if (*cursor == '+' || *cursor == '-') return 0.0;
  const char* end = cursor + std::strlen(cursor);
  auto format = std::chars_format::general;
  if (cursor[0] == '0' && (cursor[1] == 'x' || cursor[1] == 'X')) {
    const char c = cursor[2];
    const bool hexDigit =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.';
    if (hexDigit) {
      cursor += 2;
      format = std::chars_format::hex;
    }
  }
  double value = 0.0;
  const auto result = std::from_chars(cursor, end, value, format);
  if (result.ec == std::errc::invalid_argument) return 0.0;
  if (result.ec == std::errc::result_out_of_range) {
    // Too small when the exponent is negative, else too large.
    bool tiny = false;
    for (const char* p = cursor; p < result.ptr; ++p) {
      const bool exponent =
          format == std::chars_format::hex ? (*p == 'p' || *p == 'P') : (*p == 'e' || *p == 'E');
      if (exponent && p[1] == '-') tiny = true;
    }
    value = tiny ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

// The decimal integer that text begins with, as the C library reads it
// (leading white space, a sign, digits); 0 when it begins with none. Values
// beyond the 32-bit range are held at its ends.
inline int32_t TextToInteger(const char* text) noexcept {
  const char* cursor = text;
  while (*cursor == ' ' || (*cursor >= '\t' && *cursor <= '\r')) ++cursor;
  bool negative = false;
  if (*cursor == '+' || *cursor == '-') negative = *cursor++ == '-';
  int64_t value = 0;
  for (; *cursor >= '0' && *cursor <= '9'; ++cursor) {
    if (value <= INT64_C(1) << 32) value = value * 10 + (*cursor - '0');
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace zelto
