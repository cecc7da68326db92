// The service's text helpers: splitting at ";" without hidden state, and
// reading numbers the same way in every locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "services/text_fields.hpp"

namespace {

using zelto::SplitFields;
using zelto::TextToDouble;
using zelto::TextToInteger;

// Checks the splitting of text at semicolons and the reading of numbers from text, both called
// directly without a controller. Splitting fills the given buffers in order with the fields that
// are not empty and leaves surplus buffers as they were, which the "-" in each buffer makes
// visible.
TEST(MessageTextFieldsTest, SplitSkipsEmptyFieldsAndLeavesMissingOnesAlone) {
  struct Case {
    const char* text;
    const char* fields[3];
  };
  const Case cases[] = {
      {"a;;b", {"a", "b", "-"}}, {";;a;b;c;d", {"a", "b", "c"}}, {"", {"-", "-", "-"}},
      {";;;", {"-", "-", "-"}},  {"only", {"only", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char a[8] = "-", b[8] = "-", d[8] = "-";
    char* const fields[] = {a, b, d};
    SplitFields(c.text, fields, 3, sizeof a);
    EXPECT_STREQ(a, c.fields[0]);
    EXPECT_STREQ(b, c.fields[1]);
    EXPECT_STREQ(d, c.fields[2]);
  }
  // A field longer than its capacity is cut with a terminator.
  char small[4];
  char* const one[] = {small};
  SplitFields("abcdef;g", one, 1, sizeof small);
  EXPECT_STREQ(small, "abc");
}

TEST(MessageTextFieldsTest, SplittingOnTwoThreadsAtOnceKeepsEachTextsFields) {
  // Each call splits into buffers of its own, so a position shared between the threads would show
  // up as mixed or missing fields.
  const auto work = [](const std::string& text, const std::string& expected, bool* ok) {
    for (int i = 0; i < 2000; ++i) {
      char a[32] = "", b[32] = "", c[32] = "";
      char* const fields[] = {a, b, c};
      SplitFields(text.c_str(), fields, 3, sizeof a);
      if (std::string(a) + "|" + b + "|" + c != expected) *ok = false;
    }
  };
  // One flag per thread, read only after both joins, so the threads never write to the same
  // variable.
  bool ok1 = true, ok2 = true;
  std::thread first(work, "x;;y;z", "x|y|z", &ok1);
  std::thread second(work, "one;two;;three", "one|two|three", &ok2);
  first.join();
  second.join();
  EXPECT_TRUE(ok1);
  EXPECT_TRUE(ok2);
}

TEST(MessageTextFieldsTest, TextToDoubleReadsAsTheCLocaleDoes) {
  // Covers leading blanks, trailing text, hex, no number at all, infinities and NaN. 1e-400 is too
  // small for a double and -1e999 too large, while "1,5" stops at the comma and gives 1.
  const char* texts[] = {"2.5",    " \t-1.25e2x", "+.5", "0x1.8p1", "abc", "",   "--1",
                         "1e-400", "-1e999",      "inf", "-nan",    "7.",  "1,5"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const double expected = std::strtod(text, nullptr);  // the test runs in the C locale
    const double value = TextToDouble(text);
    // NaN never compares equal, even to itself, so it needs its own check.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(value));
    } else {
      EXPECT_EQ(value, expected);
    }
  }
#ifndef _WIN32
  // A locale with a decimal comma, if the system has one, changes nothing.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
    EXPECT_EQ(TextToDouble("1.5"), 1.5);
    // The locale belongs to the whole process, so it is set back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
  }
#endif
}

TEST(MessageTextFieldsTest, TextToIntegerReadsLeadingDigitsAndHoldsAtTheRangeEnds) {
  EXPECT_EQ(TextToInteger(" -12abc"), -12);
  EXPECT_EQ(TextToInteger("+7"), 7);
  EXPECT_EQ(TextToInteger("x1"), 0);
  // Twenty digits overflow even a 64-bit integer, so the limit has to be applied while reading and
  // not afterwards.
  EXPECT_EQ(TextToInteger("99999999999999999999"), INT32_MAX);
  EXPECT_EQ(TextToInteger("-99999999999999999999"), INT32_MIN);
}

}  // namespace
