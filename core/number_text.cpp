// Number text: the "%.15G" text of a double in the C locale, with the
// exponent form the controller reads, and the "%d" and "%f" texts. A unit of
// its own, apart from the pieces of a command line that use it.
#include "core/number_text.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace zelto {
namespace {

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

// The controller takes no bare exponent: "1.5E+20" is written
// "(1.5*(10**(+20)))". After the mantissa that the caller wrote behind "(",
// writes the rest: the power of ten with its sign and at least two digits, as
// printf writes an exponent, and the closing brackets. Returns the end.
char* WriteExponent(int exponent, char* o) noexcept {
  o = std::copy_n("*(10**(", 7, o);
  *o++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) *o++ = static_cast<char>('0' + magnitude / 100);
  *o++ = static_cast<char>('0' + magnitude / 10 % 10);
  *o++ = static_cast<char>('0' + magnitude % 10);
  return std::copy_n(")))", 3, o);
}

}  // namespace

namespace {

// 128 bits in two words: a product of two 64-bit integers, or sixteen
// characters of text, the first in the lowest byte of `low`.
struct Wide {
  uint64_t high;
  uint64_t low;
};

// The exact product. The compiler's 128-bit type does it in one instruction
// where there is one; 32-bit builds have none and add up four 32-bit products.
Wide Multiply(uint64_t a, uint64_t b) noexcept {
#ifdef __SIZEOF_INT128__
  __extension__ using Uint128 = unsigned __int128;
  const Uint128 product = static_cast<Uint128>(a) * b;
  return {static_cast<uint64_t>(product >> 64), static_cast<uint64_t>(product)};
#else
  constexpr uint64_t kLow = 0xFFFFFFFF;
  const uint64_t a0 = a & kLow, a1 = a >> 32, b0 = b & kLow, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t middle = (p00 >> 32) + (p01 & kLow) + (p10 & kLow);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow)};
#endif
}

// Bits [shift, shift + 64) of n, for 0 < shift < 128.
uint64_t ShiftRight(Wide n, int shift) noexcept {
  if (shift >= 64) return n.high >> (shift - 64);
  return (n.low >> shift) | (n.high << (64 - shift));
}

// Bit `at` of n, for 0 <= at < 128.
bool BitOf(Wide n, int at) noexcept {
  return ((at >= 64 ? n.high >> (at - 64) : n.low >> at) & 1) != 0;
}

// Whether any of bits [0, at) of n is set, for 0 <= at < 128.
bool AnyBelow(Wide n, int at) noexcept {
  if (at >= 64) return n.low != 0 || (n.high & ((uint64_t{1} << (at - 64)) - 1)) != 0;
  return (n.low & ((uint64_t{1} << at) - 1)) != 0;
}

// Eight characters as the bytes of a word, the first in the lowest, and back.
uint64_t LoadText(const char* text) noexcept {
  uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, text, 8);
  } else {
    for (int at = 7; at >= 0; --at) word = word << 8 | static_cast<unsigned char>(text[at]);
  }
  return word;
}

void StoreText(uint64_t word, char* out) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &word, 8);
  } else {
    for (int at = 0; at < 8; ++at) out[at] = static_cast<char>(word >> (8 * at));
  }
}

void StoreText(Wide text, char* out) noexcept {
  StoreText(text.low, out);
  StoreText(text.high, out + 8);
}

// The text after its first `count` characters, for 0 < count < 16.
Wide DropFront(Wide text, size_t count) noexcept {
  const int shift = static_cast<int>(8 * count);
  return {shift < 64 ? text.high >> shift : 0, ShiftRight(text, shift)};
}

// Writes the sign and then "%.15G"'s layout of the first `count` (1 to 15) of
// the significant digits in `digits` (the next up to the 15th are zeros), the
// first of them at 10^exponent, and returns the end of the text: plain from
// 10^-4 to below 10^15, else with the exponent the controller reads. The
// digits are stored 8 at a time straight from registers: what lies past the
// end of the text is scratch, within the first 40 bytes of out.
char* WriteGeneral(bool negative, Wide digits, size_t count, int exponent, char* out) {
  char* o = out;
  if (negative) *o++ = '-';
  if (exponent >= 0 && exponent < 15) {
    // ddd.ddd, or ddd000
    const size_t whole = static_cast<size_t>(exponent) + 1;
    StoreText(digits, o);
    if (count <= whole) return o + whole;
    o[whole] = '.';
    StoreText(DropFront(digits, whole), o + whole + 1);
    return o + count + 1;
  }
  if (exponent < 0 && exponent >= -4) {
    // 0.000ddd
    // The digits follow; the caller terminates the whole text.
    std::memcpy(o, "0.000", 5);  // NOLINT(bugprone-not-null-terminated-result)
    o += 1 - exponent;
    StoreText(digits, o);
    return o + count;
  }
  // The exponent form (WriteExponent).
  o = out;
  *o++ = '(';
  if (negative) *o++ = '-';
  *o++ = static_cast<char>(digits.low);
  if (count > 1) {
    *o++ = '.';
    StoreText(DropFront(digits, 1), o);
    o += count - 1;
  }
  return WriteExponent(exponent, o);
}

// 5^k for k = 0..27, the largest power of five below 2^64.
constexpr auto kPowersOfFive = [] {
  std::array<uint64_t, 28> powers{};
  powers[0] = 1;
  for (size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 5;
  return powers;
}();

constexpr uint64_t kFifteenDigits = 1000000000000000;  // 10^15

// The decimal digits of numbers below 10^4 in the two 32-bit lanes of x, as
// digit values 0 to 9 in the bytes of the result, four a lane, the first in the
// lowest. All lanes at once, with no division: 2-digit halves in 16-bit lanes,
// then digits in bytes (n * 10486 >> 20 is n / 100 for n < 10^4, n * 103 >> 10
// is n / 10 for n < 100).
uint64_t SpreadDigits(uint64_t x) noexcept {
  const uint64_t hundreds = (x * 10486 >> 20) & 0x0000007F0000007F;
  x = hundreds | (x - hundreds * 100) << 16;
  const uint64_t tens = (x * 103 >> 10) & 0x000F000F000F000F;
  return tens | (x - tens * 10) << 8;
}

// The eight digits of value < 10^8, leading zeros included.
uint64_t EightDigits(uint32_t value) noexcept {
  return SpreadDigits(value / 10000 | uint64_t{value % 10000} << 32);
}

// Writes "%.15G" of zero and of every normal double from 10^-13 to below 10^15
// (all the positions, distances and speeds a program sends), and returns the
// end of the text; null for any other value.
//
// The value is m * 2^e exactly, m < 2^53. Scaled by 10^k so that it has 15
// digits before the point, it is m * 5^k * 2^(e + k): for k <= 27, m * 5^k is
// an exact 128-bit integer and 2^(e + k) a right shift of it (by 3 to 68
// bits). The bits shifted out are the exact fraction, so the digits are
// rounded to nearest, a tie to the even digit, as printf rounds; all in
// integers, so the same in every build whatever its floating-point arithmetic.
char* FormatFifteen(double value, char* out) noexcept {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>(bits >> 52) & 0x7FF;
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0) {
    if (fraction != 0) return nullptr;  // subnormal
    char* o = out;
    if (negative) *o++ = '-';
    *o++ = '0';
    return o;
  }
  const uint64_t m = fraction | (uint64_t{1} << 52);
  const int e = biased - 1075;
  // The decimal exponent of the value's first digit: floor(log10(2^(e + 52)))
  // (log10(2) is 315653 / 2^20 closely enough over all exponents) or one more.
  int exponent = ((e + 52) * 315653) >> 20;
  for (int attempt = 0; attempt < 2; ++attempt, ++exponent) {
    const int k = 14 - exponent;
    if (k < 0 || k >= static_cast<int>(kPowersOfFive.size())) return nullptr;
    const Wide scaled = Multiply(m, kPowersOfFive[static_cast<size_t>(k)]);
    const int shift = -(e + k);
    if (shift <= 0 || shift >= 128) return nullptr;
    uint64_t digits = ShiftRight(scaled, shift);
    if (digits >= kFifteenDigits) continue;  // the first digit stands one place higher
    if (BitOf(scaled, shift - 1) && ((digits & 1) != 0 || AnyBelow(scaled, shift - 1))) {
      ++digits;
      if (digits == kFifteenDigits) {  // 999999999999999.5 rounds up to the next decade
        digits /= 10;
        ++exponent;
      }
    }
    constexpr uint64_t kZeros = 0x3030303030303030;  // '0' in each byte
    constexpr uint64_t kFourDigits = 100000000000;   // 10^11
    if (const uint64_t leading = digits / kFourDigits; leading * kFourDigits == digits) {
      // Four significant digits or fewer (10, 2.5, 0.125), the others zeros:
      // the last significant one is the last of the nonzero bytes.
      const uint64_t four = SpreadDigits(leading);
      const auto count = static_cast<size_t>(8 - std::countl_zero(four) / 8);
      return WriteGeneral(negative, {kZeros, four + kZeros}, count, exponent, out);
    }
    // Seven digits and eight; the last significant one is the last of the
    // nonzero bytes (`first` has a leading zero byte).
    const auto high = static_cast<uint32_t>(digits / 100000000);
    const uint64_t first = EightDigits(high);
    const uint64_t last = EightDigits(static_cast<uint32_t>(digits - uint64_t{high} * 100000000));
    const auto count = static_cast<size_t>(last != 0 ? 15 - std::countl_zero(last) / 8
                                                     : 7 - std::countl_zero(first) / 8);
    const Wide text = {(last >> 8) + kZeros, (first >> 8 | last << 56) + kZeros};
    return WriteGeneral(negative, text, count, exponent, out);
  }
  return nullptr;
}

// Writes "%.15G" of a value exact in few decimal digits: a whole part below
// 10^8 and a binary fraction of at most 8 bits (250.5, -437.75, 0.0625, 3), the
// positions and speeds people type. Such a value is w + f / 2^j exactly, and
// f / 2^j is (f * 5^j) / 10^j: j decimals, the last a 5, with no rounding as
// long as all the digits fit in 15. Returns the end of the text; null for any
// other value, which FormatFifteen writes.
char* FormatExact(double value, char* out) noexcept {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>(bits >> 52) & 0x7FF;
  // From 2^-9 (below it a fraction has more than 8 bits) to below 2^27.
  if (biased < 1023 - 9 || biased >= 1023 + 27) return nullptr;
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int shift = 1075 - biased;  // value = m / 2^shift, 26 <= shift <= 61
  const uint64_t whole = m >> shift;
  const uint64_t fraction = m & ((uint64_t{1} << shift) - 1);
  if (whole >= 100000000) return nullptr;
  int places = 0;
  uint64_t decimals = 0;
  if (fraction != 0) {
    const int zeros = std::countr_zero(fraction);
    places = shift - zeros;
    if (places > 8) return nullptr;
    decimals = (fraction >> zeros) * kPowersOfFive[static_cast<size_t>(places)];
  }
  constexpr uint64_t kZeros = 0x3030303030303030;  // '0' in each byte
  char* o = out;
  if ((bits >> 63) != 0) *o++ = '-';
  if (whole == 0) {
    *o++ = '0';
  } else {
    // The eight digits with their leading zeros in the low bytes, dropped;
    // the last digit's byte is not zero (whole > 0), which the bit set in it
    // makes plain: at most seven are dropped.
    const uint64_t digits = EightDigits(static_cast<uint32_t>(whole));
    const int leading = std::countr_zero(digits | uint64_t{1} << 56) / 8;
    if (8 - leading + places > 15) return nullptr;
    StoreText((digits >> (8 * leading)) + kZeros, o);
    o += 8 - leading;
  }
  if (places == 0) return o;
  *o++ = '.';
  // The last `places` of the eight digits of the decimals.
  StoreText((EightDigits(static_cast<uint32_t>(decimals)) >> (8 * (8 - places))) + kZeros, o);
  return o + places;
}

// Writes "%.15G" of a normal double (those beyond FormatFifteen's range) from
// its shortest round-trip digits, and returns the end of the text; null when
// the general path must decide. The exact value lies within half an ulp of
// those digits, which is less than 0.12 of a step of the 15-digit grid. So at
// most 15 of them are exactly the digits that rounding to 15 places gives,
// with the same decimal exponent; 16 or 17 of them round to the same 15 digits
// as the exact value unless what lies beyond the 15th is within 0.12 of a step
// of the half way point. Subnormals have fewer significant bits and take the
// general path.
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
  std::memset(digits, '0', sizeof digits);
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
    std::fill(digits + count, digits + 17, '0');  // the places the rounding dropped
  }
  return WriteGeneral(negative, {LoadText(digits + 8), LoadText(digits)}, count, exponent, out);
}

}  // namespace

size_t FormatNumber(double value, char (&out)[kScratchSize]) noexcept {
  if (char* end = FormatExact(value, out)) return Terminate(out, end);
  if (char* end = FormatFifteen(value, out)) return Terminate(out, end);
  if (char* end = FormatShortest(value, out)) return Terminate(out, end);
  // "%.15G": 15 significant digits, trailing zeros dropped, exponent form below
  // 1e-4 and from 1e15 on. std::to_chars gives printf's digits without its
  // dependence on the process locale.
  char plain[64];
  const auto printed =
      std::to_chars(plain, plain + sizeof plain, value, std::chars_format::general, 15);
  UpperCase(plain, printed.ptr);
  const char* e =
      static_cast<const char*>(std::memchr(plain, 'E', static_cast<size_t>(printed.ptr - plain)));
  if (e == nullptr) {
    const size_t length = static_cast<size_t>(printed.ptr - plain);
    std::memcpy(out, plain, length);
    out[length] = '\0';
    return length;
  }
  // The exponent form (WriteExponent), from to_chars's "E+20" or "E-05".
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), printed.ptr, exponent);
  char* p = out;
  *p++ = '(';
  p = std::copy(static_cast<const char*>(plain), e, p);
  return Terminate(out, WriteExponent(exponent, p));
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

}  // namespace zelto
