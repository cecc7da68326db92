// The composition toolkit: pieces, their failure rules and the 4096-byte limit.
#include <cmath>
#include <string>

#include "core/compose.hpp"
#include "tests/support/sim_fixture.hpp"

using namespace zelto;
using ztest::Commands;
using Lines = std::vector<std::string>;

namespace {

// Pieces are composed into a command line, and the text or the error is compared with what is
// expected. Most tests use Composed, which makes a new buffer for each call, so no text carries
// over, and sends nothing; the buffer takes the fixture's handle because axis names are looked up
// through it. The tests that must show whether a line goes out use Command or a public move
// function and then look at Commands(). Simulator settings such as the axis count, an axis name or
// a preset result have to be made before the composition or send that relies on them.
class ComposeTest : public ztest::SimTest {
 protected:
  // Composes into a fresh buffer; the text on success, "<failed>" otherwise.
  template <class... Pieces>
  std::string Composed(const Pieces&... pieces) {
    CommandBuffer buffer(handle);
    return Compose(buffer, pieces...) ? buffer.Text() : "<failed>";
  }
};

// Bit i of the mask stands for axis i, so 0x3 is X and Y. A list puts a space after every name,
// the last included, which is why " CONDITIONAL" ends up behind two spaces.
TEST_F(ComposeTest, AxisLists) {
  EXPECT_EQ(Composed("ENABLE ", AxisList{0x3}), "ENABLE X Y ");
  EXPECT_EQ(Composed("HOME ", AxisList{0x1}, " CONDITIONAL"), "HOME X  CONDITIONAL");
  // Bit 31 names an axis only if the controller has 32 of them; otherwise the lookup would fail.
  QelSimSetAxisCount(32);
  EXPECT_EQ(Composed(AxisList{0x80000000u}), "AX31 ");
  EXPECT_EQ(Composed(AxisList{0x80000001u}), "X AX31 ");
}

// Values are taken in order, not by axis index: mask 0x5 has bits 0 and 2, so X gets values[0] and
// Z gets values[1]. The array needs one entry for each set bit.
TEST_F(ComposeTest, ValuesPairWithTheSetBitsInAscendingOrder) {
  const double values[] = {1, 2};
  EXPECT_EQ(Composed(AxisValueList{0x5, values}), "X 1 Z 2 ");
  const double xy[] = {10, 2.5};
  EXPECT_EQ(Composed(AxisValueList{0x3, xy}), "X 10 Y 2.5 ");
}

// The compiler handle is asked for again before each name and not kept between them, so two axes
// give four calls.
TEST_F(ComposeTest, EveryAxisNameAsksForTheCompilerInstance) {
  ASSERT_EQ(Composed(AxisList{0x3}), "X Y ");
  EXPECT_EQ(ztest::Journal(),
            (Lines{"QelSysGetStoredCompilerHandle(h1, ptr)",
                   "QelCompilerGetAxisNameFromAxisIndex(compiler, 0, buffer, 256)",
                   "QelSysGetStoredCompilerHandle(h1, ptr)",
                   "QelCompilerGetAxisNameFromAxisIndex(compiler, 1, buffer, 256)"}));
}

// The lambdas capture nothing, as they must to convert to the plain function pointer in the table.
// Mask 0x10001 has bits 0 and 16: the first axis is valid, so the failure comes in the middle of
// the list.
TEST_F(ComposeTest, FailuresStopTheCompositionAndKeepTheirError) {
  const struct {
    const char* what;
    bool (*compose)(CommandBuffer&);
    ErrorValue error;
  } cases[] = {
      {"empty mask", [](CommandBuffer& b) { return Compose(b, "ENABLE ", AxisList{0}); },
       kInvalidArgument},
      {"empty value mask",
       [](CommandBuffer& b) {
         return Compose(b, AxisValueList{0, nullptr});
       },
       kInvalidArgument},
      {"null values",
       [](CommandBuffer& b) {
         return Compose(b, AxisValueList{1, nullptr});
       },
       kInvalidArgument},
      {"null text", [](CommandBuffer& b) { return Compose(b, Text{nullptr}); }, kInvalidArgument},
      {"unknown axis", [](CommandBuffer& b) { return Compose(b, "MOVEABS ", Axis{16}); },
       ZELTO_ERROR_CODE(InvalidAxisIndex)},
      {"unknown axis in a list", [](CommandBuffer& b) { return Compose(b, AxisList{0x10001}); },
       ZELTO_ERROR_CODE(InvalidAxisIndex)},
      {"on-off 2", [](CommandBuffer& b) { return Compose(b, OnOffKeyword(2)); }, kInvalidArgument},
      {"ramp type -1", [](CommandBuffer& b) { return Compose(b, RampTypeKeyword(-1)); },
       kInvalidArgument},
      {"ramp mode 2", [](CommandBuffer& b) { return Compose(b, RampModeKeyword(2)); },
       kInvalidArgument},
      {"pso 7", [](CommandBuffer& b) { return Compose(b, PsoControlKeyword(7)); },
       kInvalidArgument},
      {"register 8", [](CommandBuffer& b) { return Compose(b, ModbusRegisterKeyword(8)); },
       kInvalidArgument},
      // A number the controller's language cannot read is not written at all.
      {"NaN", [](CommandBuffer& b) { return Compose(b, "MOVEABS X ", Number{std::nan("")}); },
       kInvalidArgument},
      {"-inf", [](CommandBuffer& b) { return Compose(b, Number{-HUGE_VAL}); }, kInvalidArgument},
      {"inf single", [](CommandBuffer& b) { return Compose(b, Single{HUGE_VALF}); },
       kInvalidArgument},
      {"NaN in a value list",
       [](CommandBuffer& b) {
         // The first value is valid, so the list is already partly written when the NaN is
         // reached; the whole composition must still fail.
         static const double values[] = {1.0, std::nan("")};
         return Compose(b, "LINEAR ", AxisValueList{0x3, values});
       },
       kInvalidArgument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without clearing the last error, a case that set none could pass on the one left by the case
    // before it.
    ASSERT_EQ(ZeltoAcknowledgeAll(handle, 1), 1);  // leaves 0
    CommandBuffer buffer(handle);
    EXPECT_FALSE(c.compose(buffer));
    EXPECT_EQ(ZeltoGetLastError(), c.error);
  }
}

// The bad number is the position in the first call and the speed in the second, so both are shown
// to be checked before anything is sent.
TEST_F(ComposeTest, ANumberThatIsNotFiniteSendsNothing) {
  EXPECT_EQ(ZeltoMotionMoveAbs(handle, 1, 0, std::nan(""), 10), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(ZeltoMotionMoveInc(handle, 1, 0, 1, HUGE_VAL), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_TRUE(Commands().empty());
}

// Naming the axis needs the compiler handle. When that call fails, its own error must come through
// unchanged, not turned into kInvalidArgument.
TEST_F(ComposeTest, CompilerInstanceFailureIsReportedAsItCame) {
  QelSimFail("QelSysGetStoredCompilerHandle", ZELTO_ERROR(NotConnected, HQelCtrl), 1);
  EXPECT_EQ(Command(handle, 1, "ENABLE ", AxisList{1}), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(NotConnected, HQelCtrl));
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ComposeTest, KeywordTables) {
  const struct {
    Keyword keyword;
    const char* text;
  } cases[] = {
      {RampTypeKeyword(0), "LINEAR"},
      {RampTypeKeyword(1), "SCURVE"},
      {RampTypeKeyword(2), "SINE"},
      {RampModeKeyword(0), "RATE"},
      {RampModeKeyword(1), "TIME"},
      {OnOffKeyword(0), "OFF"},
      {OnOffKeyword(1), "ON"},
      {PsoControlKeyword(0), "RESET"},
      {PsoControlKeyword(1), "OFF"},
      {PsoControlKeyword(2), "ARM"},
      {PsoControlKeyword(3), "FIRE"},
      {PsoControlKeyword(4), "ON"},
      {PsoControlKeyword(5), "FIRE CONTINUOUS"},
      {PsoControlKeyword(6), "ARM PWM"},
      {ModbusRegisterKeyword(0), "MASTERINPUTWORDS"},
      {ModbusRegisterKeyword(1), "SLAVEINPUTWORDS"},
      {ModbusRegisterKeyword(2), "MASTEROUTPUTWORDS"},
      {ModbusRegisterKeyword(3), "SLAVEOUTPUTWORDS"},
      {ModbusRegisterKeyword(4), "MASTERINPUTBITS"},
      {ModbusRegisterKeyword(5), "SLAVEINPUTBITS"},
      {ModbusRegisterKeyword(6), "MASTEROUTPUTBITS"},
      {ModbusRegisterKeyword(7), "SLAVEOUTPUTBITS"},
  };
  for (const auto& c : cases) EXPECT_EQ(Composed(c.keyword), c.text);
  EXPECT_EQ(Composed(WrapKeyword(0)), "NOWRAP");
  // Any nonzero value means WRAP, down to INT32_MIN, unlike the other keywords, which refuse
  // values outside their tables.
  for (int32_t v : {1, -1, 2, INT32_MIN}) EXPECT_EQ(Composed(WrapKeyword(v)), "WRAP") << v;
}

TEST_F(ComposeTest, IntegersAndSingles) {
  EXPECT_EQ(Composed(Integer{-1}, " ", Integer{INT32_MIN}, " ", Integer{42}), "-1 -2147483648 42");
  EXPECT_EQ(Composed(Single{1.5f}), "1.500000");
  EXPECT_EQ(Composed(Single{-0.1f}), "-0.100000");
  // A Single has six decimals in fixed notation, never an exponent, so the largest float takes 39
  // digits, a point and 6 decimals: 46 characters.
  EXPECT_EQ(Composed(Single{3.4028235e38f}), "340282346638528859811704183484516925440.000000");
}

TEST_F(ComposeTest, TheLineHoldsAtMost4095Characters) {
  // Lines the controller accepts whatever they hold: each one sent has its
  // outcome preset, so that only the length decides.
  const std::string fits = "SET " + std::string(4091, 'A');
  // The preset is made anew before each send that is meant to succeed.
  QelSimPresetCommandResult(0, 0.0);
  EXPECT_EQ(Command(handle, 1, Text{fits.c_str()}), 1);
  EXPECT_EQ(Commands(), Lines{fits});

  const std::string tooLong(4096, 'A');
  EXPECT_EQ(Command(handle, 1, Text{tooLong.c_str()}), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);

  // A piece that would cross the limit fails even when each part fits alone.
  const std::string head = "SET " + std::string(4086, 'A');
  // The head is 4 + 4086 = 4090 characters and the space makes 4091. Six digits would give 4097
  // and fail, while the four digits of 1234 give exactly 4095.
  EXPECT_EQ(Command(handle, 1, Text{head.c_str()}, " ", Number{123456}), 0);
  QelSimPresetCommandResult(0, 0.0);
  EXPECT_EQ(Command(handle, 1, Text{head.c_str()}, " ", Number{1234}), 1);
  // Two lines in total: the refused ones left nothing behind.
  EXPECT_EQ(Commands().size(), 2u);
  EXPECT_EQ(Commands().back(), head + " 1234");
}

// The head has 3840 characters and the name 255, together 4095, which just fits; the added "B"
// makes 4096 and fails. A single Axis, unlike a list, adds no space after its name.
TEST_F(ComposeTest, ALongAxisNameCountsAgainstTheLimit) {
  const std::string name(255, 'N');
  QelSimSetAxisName(0, name.c_str());
  const std::string head(4096 - 256, 'A');
  EXPECT_EQ(Composed(Text{head.c_str()}, Axis{0}), head + name);
  EXPECT_EQ(Composed(Text{head.c_str()}, "B", Axis{0}), "<failed>");
}

}  // namespace
