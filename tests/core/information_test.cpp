// The controller's facts: its axis count and the compiler's axis names, asked
// of the controller through the connection.
#include <cstring>
#include <string>

#include "QelSimMachine.h"
#include "tests/support/sim_fixture.hpp"

using ztest::kInvalidArgument;

namespace {

// Checks the axis count and the mapping between axis index and name in both directions, against a
// simulated controller whose axes the tests can rename or reduce in number. The fixture supplies
// the connected handle that the queries go through. Outputs start at markers such as 99 or
// "untouched", so a test can tell a value that was written from one left alone.
class InformationTest : public ztest::SimTest {
 protected:
  // A failed call comes back as "<failed>", which matches no expected name, so callers need no
  // separate check.
  std::string NameOf(AxisIndex axis) {
    char name[ZELTO_AXIS_NAME_SIZE] = "untouched";
    if (ZeltoInformationGetAxisName(handle, axis, name, sizeof name) != 1) return "<failed>";
    return name;
  }
};

TEST_F(InformationTest, CountFollowsTheController) {
  uint32_t count = 0;
  ASSERT_EQ(ZeltoInformationGetAxisCount(handle, &count), 1);
  EXPECT_EQ(count, uint32_t{QEL_SIM_DEFAULT_AXIS_COUNT});
  // The second query uses the same handle, so a count remembered from the first would fail here.
  QelSimSetAxisCount(3);
  ASSERT_EQ(ZeltoInformationGetAxisCount(handle, &count), 1);
  EXPECT_EQ(count, 3u);
}

TEST_F(InformationTest, NamesBothWaysFollowARename) {
  QelSimSetAxisName(2, "Gantry2");
  struct Row {
    AxisIndex axis;
    const char* name;
  };
  for (const Row& row : {Row{0, "X"}, Row{2, "Gantry2"}, Row{7, "D"}, Row{15, "AX15"}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NameOf(row.axis), row.name);
    AxisIndex axis = 99;
    ASSERT_EQ(ZeltoInformationGetAxisIndex(handle, row.name, &axis), 1);
    EXPECT_EQ(axis, row.axis);
  }
  // The old name is gone with the rename.
  AxisIndex axis = 99;
  EXPECT_EQ(ZeltoInformationGetAxisIndex(handle, "Z", &axis), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(axis, 99u);
}

TEST_F(InformationTest, AnAxisBeyondTheCountIsNeitherNamedNorFound) {
  QelSimSetAxisCount(4);
  char name[ZELTO_AXIS_NAME_SIZE] = "untouched";
  // With four axes the valid indexes are 0 to 3, so 4 is the first one refused.
  EXPECT_EQ(ZeltoInformationGetAxisName(handle, 4, name, sizeof name), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(InvalidAxisIndex));
  EXPECT_STREQ(name, "");
  AxisIndex axis = 99;
  EXPECT_EQ(ZeltoInformationGetAxisIndex(handle, "A", &axis), 0);  // index 4's name
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
}

TEST_F(InformationTest, ANameIsMatchedWhole) {
  AxisIndex axis = 99;
  // Near misses of "X" and "AX15": wrong case, trailing blank, empty, a mere prefix and a padded
  // number.
  for (const char* name : {"x", "X ", "", "AX1", "AX015"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ZeltoInformationGetAxisIndex(handle, name, &axis), 0);
    EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  }
  // A failed lookup leaves the index alone, whereas a failed name query empties its buffer.
  EXPECT_EQ(axis, 99u);
}

TEST_F(InformationTest, ANameLongerThanTheBufferIsRefusedNotCut) {
  QelSimSetAxisName(1, "Spindle");
  // "Spindle" takes 8 bytes with its terminator, so 7 is the largest size refused and 8 the
  // smallest accepted.
  char name[7] = "zzzzzz";
  EXPECT_EQ(ZeltoInformationGetAxisName(handle, 1, name, sizeof name), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_STREQ(name, "");
  char exact[8];
  ASSERT_EQ(ZeltoInformationGetAxisName(handle, 1, exact, sizeof exact), 1);
  EXPECT_STREQ(exact, "Spindle");
}

TEST_F(InformationTest, TheLongestNameFitsTheDeclaredSize) {
  // The declared size includes the terminator, hence one character less.
  const std::string longest(ZELTO_AXIS_NAME_SIZE - 1, 'Q');
  QelSimSetAxisName(0, longest.c_str());
  EXPECT_EQ(NameOf(0), longest);
  AxisIndex axis = 99;
  ASSERT_EQ(ZeltoInformationGetAxisIndex(handle, longest.c_str(), &axis), 1);
  EXPECT_EQ(axis, 0u);
}

TEST(ParameterIdentifier, PacksTypeAndNumberIntoTheirBits) {
  static_assert(ZELTO_PARAMETER_IDENTIFIER(0, 0) == 0);
  // The type fills the top 8 bits and the number the low 24: (1 << 24) | 5.
  static_assert(ZELTO_PARAMETER_IDENTIFIER(1, 5) == 0x01000005);
  static_assert(ZELTO_PARAMETER_IDENTIFIER(2, 0xFFFFFF) == 0x02FFFFFF);
  // Bits beyond each field's are cut, not carried into the other field.
  static_assert(ZELTO_PARAMETER_IDENTIFIER(1, 0x1000002) == 0x01000002);
  // 0x101 keeps only its low 8 bits, 0x01.
  static_assert(ZELTO_PARAMETER_IDENTIFIER(0x101, 3) == 0x01000003);
  // A type of 128 or more sets the sign bit, as the controller reads it.
  EXPECT_LT(ZELTO_PARAMETER_IDENTIFIER(0x80, 0), 0);
  EXPECT_EQ(static_cast<uint32_t>(ZELTO_PARAMETER_IDENTIFIER(0xFF, 1)), 0xFF000001u);
}

}  // namespace
