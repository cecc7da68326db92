// Number text: identical to printf's "%.15G" in the C locale (then the
// exponent rewrite), and independent of the process locale.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/compose.hpp"
#include "tests/support/sim_fixture.hpp"

using namespace zelto;

namespace {

std::string Printed(double value) {
  // C libraries differ on whether a negative NaN shows its sign; the library
  // always shows it, as glibc's printf does.
  if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "NAN";
  char text[512];
  std::snprintf(text, sizeof text, "%.15G", value);
  std::string s = text;
  const size_t e = s.find('E');
  if (e == std::string::npos) return s;
  return "(" + s.substr(0, e) + "*(10**(" + s.substr(e + 1) + ")))";
}

std::string Formatted(double value) {
  char text[kScratchSize];
  const size_t length = FormatNumber(value, text);
  EXPECT_EQ(length, std::strlen(text));
  return text;
}

double FromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(NumberText, WorkedExamples) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {10, "10"},
      {2.5, "2.5"},
      {-0.001, "-0.001"},
      {0.0001, "0.0001"},
      {1e-5, "(1*(10**(-05)))"},
      {1e15, "(1*(10**(+15)))"},
      {999999999999999, "999999999999999"},
      {123456789012345, "123456789012345"},
      {1.5e20, "(1.5*(10**(+20)))"},
      {-2.5e-7, "(-2.5*(10**(-07)))"},
      {1e100, "(1*(10**(+100)))"},
      {1e-7, "(1*(10**(-07)))"},
      {0.1 + 0.2, "0.3"},
      {-0.0, "-0"},
      // Computed values keep 15 of their 16 or 17 digits, correctly rounded.
      {10.0 / 3, "3.33333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {-1e-13 / 3, "(-3.33333333333333*(10**(-14)))"},
      // Exact ties go to the even digit, as printf's do.
      {123456789012345.5, "123456789012346"},
      {123456789012344.5, "123456789012344"},
      {1234567890123455.0, "(1.23456789012346*(10**(+15)))"},
      {1234567890123445.0, "(1.23456789012344*(10**(+15)))"},
      {999999999999999.5, "(1*(10**(+15)))"},
  };
  for (const auto& c : cases) EXPECT_EQ(Formatted(c.value), c.text) << c.text;
}

TEST(NumberText, MatchesPrintfOnBoundaries) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double boundaries[] = {
      0.0, -0.0, std::numeric_limits<double>::denorm_min(),
      -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
      FromBits(0x000FFFFFFFFFFFFFull), 1e-5, 9.99999999999999e-5, 0.0001, 0.00010000000000000001,
      1e15, 999999999999999.0, 999999999999999.5, 9999999999999998.0, 1234567890123456.0,
      0.123456789012345678, 1.0 / 3.0, 2.0 / 3.0, kMax, -kMax, std::nextafter(kMax, 0.0), kInf,
      -kInf, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
      0.5, 9.5, 0.95, 1e22, 1e23, 5e-324,
      // Where 15 shortest digits end and 16 or 17 begin.
      9.99999999999999e14, 999999999999999.9, 123456789012345.6, 0.1234567890123456,
      1.00000000000001, 1.000000000000001, 0.30000000000000004, 4.35,
      // The largest subnormal and the normals around the smallest.
      std::nextafter(std::numeric_limits<double>::min(), 0.0),
      std::nextafter(std::numeric_limits<double>::min(), 1.0), -std::numeric_limits<double>::min(),
      1e-308, 2.5e-320, 1e308, -1.5e-100};
  for (double value : boundaries) EXPECT_EQ(Formatted(value), Printed(value)) << Printed(value);
}

// Every power of ten and its neighbours: where the text changes between
// fixed and exponent form, and where rounding to 15 digits carries into the
// next decade.
TEST(NumberText, MatchesPrintfAroundEveryDecade) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  int mismatches = 0;
  for (int e = -323; e <= 308 && mismatches < 10; ++e) {
    const double decade = std::pow(10.0, e);
    for (double value : {decade, std::nextafter(decade, 0.0), std::nextafter(decade, 2 * decade),
                         decade * (1 - 1e-15), decade * (1 - 5e-16), -decade}) {
      if (Formatted(value) != Printed(value)) {
        ++mismatches;
        ADD_FAILURE() << Printed(value) << " formatted as " << Formatted(value);
      }
    }
  }
}

TEST(NumberText, MatchesPrintfOnRandomBitPatternsAndDecimals) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<int> digits(1, 17);
  std::uniform_int_distribution<int> exponent(-30, 30);
  int mismatches = 0;
  for (int i = 0; i < 300000 && mismatches < 10; ++i) {
    // Raw bit patterns reach every exponent; short decimals reach the
    // rounding and cut-over cases that real positions and speeds hit.
    const double raw = FromBits(random());
    const double decimal = std::round(std::ldexp(static_cast<double>(random() >> 11), -53) *
                                      std::pow(10.0, digits(random))) *
                           std::pow(10.0, exponent(random));
    for (double value : {raw, decimal}) {
      if (Formatted(value) != Printed(value)) {
        ++mismatches;
        ADD_FAILURE() << Printed(value) << " formatted as " << Formatted(value);
      }
    }
  }
}

// Values a program computes rather than types: 16 or 17 significant digits
// that must be rounded to 15, over the magnitudes positions and speeds take and
// beyond, and the values on or next to a half-way point of the 15th digit.
TEST(NumberText, MatchesPrintfOnComputedValues) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  using Random = std::mt19937_64;
  const auto sign = [](Random& random) { return (random() & 1) != 0 ? -1.0 : 1.0; };
  // The double nearest d5 * 10^exponent for a random 15-digit d, and the next
  // two doubles on each side of it.
  const auto halfWay = [&sign](Random& random, int low, int high) {
    std::uniform_int_distribution<uint64_t> digits(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponent(low, high);
    const std::string text =
        std::to_string(digits(random)) + "5e" + std::to_string(exponent(random));
    double nearest = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), nearest);
    nearest *= sign(random);
    const double below = std::nextafter(nearest, 0.0);
    const double above = std::nextafter(nearest, 2 * nearest);
    return std::vector<double>{nearest, below, above, std::nextafter(below, 0.0),
                               std::nextafter(above, 2 * above)};
  };
  const struct {
    const char* kind;
    std::function<std::vector<double>(Random&)> values;
  } cases[] = {
      {"a point in +-1000",
       [](Random& random) {
         return std::vector<double>{std::uniform_real_distribution<double>(-1000, 1000)(random)};
       }},
      {"a point of any magnitude from 1e-16 to 1e18",
       [&sign](Random& random) {
         const double mantissa = std::uniform_real_distribution<double>(1, 10)(random);
         const int exponent = std::uniform_int_distribution<int>(-16, 17)(random);
         return std::vector<double>{sign(random) * mantissa * std::pow(10.0, exponent)};
       }},
      {"a scaled encoder count",
       [](Random& random) {
         const auto count = std::uniform_int_distribution<int32_t>(-(1 << 24), 1 << 24)(random);
         return std::vector<double>{count * 0.000152587890625 * 3.14159265358979323846 / 180,
                                    count * 0.0001 / 3};
       }},
      {"a quotient of integers",
       [](Random& random) {
         std::uniform_int_distribution<int> numerator(-100000, 100000), denominator(3, 9999);
         return std::vector<double>{static_cast<double>(numerator(random)) / denominator(random)};
       }},
      {"a whole part and a binary fraction of up to 10 bits, such as 250.5 and -437.75",
       [&sign](Random& random) {
         // Around the fast path's edges: whole parts to beyond 10^8, 15 and 16
         // digits in all, fractions beyond 8 bits and values below 2^-9.
         const int places = std::uniform_int_distribution<int>(0, 10)(random);
         const auto whole = std::uniform_int_distribution<int64_t>(
             0, std::array<int64_t, 3>{999, 99999999, 150000000}[random() % 3])(random);
         const auto fraction = std::uniform_int_distribution<int64_t>(0, (1 << places) - 1)(random);
         return std::vector<double>{
             sign(random) * std::ldexp(static_cast<double>((whole << places) + fraction), -places),
             sign(random) * std::ldexp(static_cast<double>(fraction), -places - 2)};
       }},
      {"next to a half-way point, from 1e-15 to 1e16",
       [&halfWay](Random& random) { return halfWay(random, -30, 0); }},
      {"next to a half-way point, any magnitude",
       [&halfWay](Random& random) { return halfWay(random, -340, 292); }},
      {"on a half-way point",
       [&sign](Random& random) {
         // odd / 2^q is exactly (odd * 5^q) / 10^q: sixteen digits ending in 5 when
         // odd * 5^q has sixteen. A 16-digit integer ending in 5 is a tie too.
         const int q = std::uniform_int_distribution<int>(1, 22)(random);
         const double fives = std::pow(5.0, q);
         std::uniform_int_distribution<uint64_t> odd(static_cast<uint64_t>(1e15 / fives) / 2,
                                                     static_cast<uint64_t>(1e16 / fives) / 2 - 1);
         std::uniform_int_distribution<uint64_t> tens(100000000000000, 900719925474098);
         return std::vector<double>{
             sign(random) * std::ldexp(static_cast<double>(2 * odd(random) + 1), -q),
             sign(random) * static_cast<double>(10 * tens(random) + 5)};
       }},
  };
  Random random(20261217);
  for (const auto& c : cases) {
    int mismatches = 0;
    for (int i = 0; i < 40000 && mismatches < 10; ++i) {
      for (double value : c.values(random)) {
        if (Formatted(value) != Printed(value)) {
          ++mismatches;
          ADD_FAILURE() << c.kind << ": " << Printed(value) << " formatted as " << Formatted(value);
        }
      }
    }
  }
}

// Makes a locale whose decimal separator is a comma active, creating one with
// localedef under the build folder when the machine has none.
bool UseCommaLocale() {
  for (const char* name :
       {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "de-DE", "German_Germany.1252"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) return true;
  }
#ifdef _WIN32
  return false;
#else
  const std::string folder = ZELTO_TEST_LOCALE_DIR;
  const std::string make = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                           "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) return false;
  setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
#endif
}

class CommaLocaleTest : public ztest::SimTest {
 protected:
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    SimTest::TearDown();
  }
};

TEST_F(CommaLocaleTest, NumberTextIgnoresTheProcessLocale) {
  ASSERT_TRUE(UseCommaLocale()) << "no locale with a comma decimal separator could be made";
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.15G", 2.5);
  ASSERT_STREQ(printed, "2,5") << "the comma locale is not in effect";

  char text[kScratchSize];
  FormatNumber(2.5, text);
  EXPECT_STREQ(text, "2.5");
  FormatNumber(-2.5e-7, text);
  EXPECT_STREQ(text, "(-2.5*(10**(-07)))");
  FormatSingle(1.5f, text);
  EXPECT_STREQ(text, "1.500000");
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, "ENABLE X", nullptr), 1);
  QelSimJournalClear();
  ASSERT_EQ(Command(handle, 1, "MOVEABS ", Axis{0}, " ", Number{2.5}, " ", Number{0.75}), 1);
  EXPECT_EQ(ztest::Commands(), std::vector<std::string>{"MOVEABS X 2.5 0.75"});
}

}  // namespace
