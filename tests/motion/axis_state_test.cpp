// Enabling, homing and the single-axis moves.
#include "motion_tables.hpp"

namespace mtest {
namespace {

// The mask is read from the lowest bit up, and each name is followed by a space: 0x5 has bits 0
// and 2, giving "X Z ". CONDITIONAL brings its own leading space, hence the two spaces before it.
// The mask 0x80000001 selects axes 0 and 31, so that case first raises the axis count to 32; with
// the default 16 axes the last bit would name a missing axis.
const SentCase kAxisListCases[] = {
    {"Enable", MOTION_CALL(ZeltoMotionEnable(h, kTask, kXY)), "ENABLE X Y "},
    {"EnableFirstAndLastMaskBit", MOTION_CALL(ZeltoMotionEnable(h, kTask, 0x80000001u)),
     "ENABLE X AX31 ", [](ZeltoHandle) { QelSimSetAxisCount(32); }},
    {"Disable", MOTION_CALL(ZeltoMotionDisable(h, kTask, 0x5)), "DISABLE X Z "},
    {"FaultAck", MOTION_CALL(ZeltoMotionFaultAck(h, kTask, kXY)), "FAULTACK X Y "},
    {"Home", MOTION_CALL(ZeltoMotionHome(h, kTask, kXY)), "HOME X Y "},
    {"HomeConditional", MOTION_CALL(ZeltoMotionHomeConditional(h, kTask, kXY)),
     "HOME X Y  CONDITIONAL"},
    {"HomeConditionalOneAxis", MOTION_CALL(ZeltoMotionHomeConditional(h, kTask, 0x1)),
     "HOME X  CONDITIONAL"},
    {"HomeAsync", MOTION_CALL(ZeltoMotionAdvancedHomeAsync(h, kTask, 0x8)), "HOMEASYNC U "},
    {"HomeAsyncConditional", MOTION_CALL(ZeltoMotionAdvancedHomeAsyncConditional(h, kTask, kXY)),
     "HOMEASYNC X Y  CONDITIONAL"},
};
INSTANTIATE_TEST_SUITE_P(AxisList, MotionSendsText, ::testing::ValuesIn(kAxisListCases), CaseName);

// These exports take one axis index rather than a mask, so 1 means Y here and not X. Values are
// separated by single spaces with none at the end, and 1e-7 takes the exponent form
// (1*(10**(-07))).
const SentCase kOneAxisCases[] = {
    {"MoveAbs", MOTION_CALL(ZeltoMotionMoveAbs(h, kTask, 0, 10, 5)), "MOVEABS X 10 5"},
    {"MoveAbsSmallPosition", MOTION_CALL(ZeltoMotionMoveAbs(h, kTask, 0, 1e-7, 5)),
     "MOVEABS X (1*(10**(-07))) 5"},
    {"MoveInc", MOTION_CALL(ZeltoMotionMoveInc(h, kTask, 1, -2.5, 100)), "MOVEINC Y -2.5 100"},
    {"FreeRun", MOTION_CALL(ZeltoMotionFreeRun(h, kTask, 0, 20)), "FREERUN X 20"},
    {"FreeRunStop", MOTION_CALL(ZeltoMotionFreeRunStop(h, kTask, 0)), "FREERUN X STOP"},
    {"SlaveOffset", MOTION_CALL(ZeltoMotionSlaveOffset(h, kTask, 0, 0.5)), "SLAVEOFFSET X 0.5"},
    {"AutoFocusOn", MOTION_CALL(ZeltoMotionAutoFocus(h, kTask, 0, 1)), "AUTOFOCUS X ON"},
    {"AutoFocusOff", MOTION_CALL(ZeltoMotionAutoFocus(h, kTask, 2, 0)), "AUTOFOCUS Z OFF"},
};
INSTANTIATE_TEST_SUITE_P(OneAxis, MotionSendsText, ::testing::ValuesIn(kOneAxisCases), CaseName);

// Sixteen axes whose list "N..0 N..1 ... " is 4078 characters long, so that
// "HOME " + list + " CONDITIONAL" is exactly 4095; lastLength 238 makes it 4096.
void NameAxesForConditionalHome(size_t lastLength) {
  // Fifteen names of 255 characters, each with its space, make 3840; a last name of 237 and its
  // space add 238, which gives the 4078. "HOME " adds 5 and " CONDITIONAL" 12, for 4095 in all.
  NameAxes({255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, lastLength});
}

// One missing axis spoils the whole mask: 0x1 | 1u << 16 has a valid bit 0, yet nothing is sent.
// The disabled-axis cases get error 52 from the simulator's own axis state instead of a planted
// refusal, so their lines do reach the controller. The list that is too long is one character over
// the limit, 4096 with a last name of 238, and must be rejected rather than cut short. AutoFocus
// takes only 0 and 1, so both neighbours, -1 and 2, are tried.
const FailCase kFailCases[] = {
    {"EmptyMask", MOTION_CALL(ZeltoMotionEnable(h, kTask, 0)), ztest::kInvalidArgument, {}},
    {"MissingAxisInMask",
     MOTION_CALL(ZeltoMotionHomeConditional(h, kTask, 0x1 | 1u << 16)),
     kBadAxis,
     {}},
    {"HomeRefusedForDisabledAxis", MOTION_CALL(ZeltoMotionHome(h, kTask, kXY)), ztest::Err(52, 0),
     "HOME X Y ", [](ZeltoHandle h) { DisableAxis(h, "Y"); }},
    {"AxisListTooLong",
     MOTION_CALL(ZeltoMotionHomeConditional(h, kTask, 0xFFFF)),
     ztest::kInvalidArgument,
     {},
     [](ZeltoHandle) { NameAxesForConditionalHome(238); }},
    {"OnOffTwo", MOTION_CALL(ZeltoMotionAutoFocus(h, kTask, 0, 2)), ztest::kInvalidArgument, {}},
    {"OnOffNegative",
     MOTION_CALL(ZeltoMotionAutoFocus(h, kTask, 0, -1)),
     ztest::kInvalidArgument,
     {}},
    {"MissingAxis", MOTION_CALL(ZeltoMotionMoveAbs(h, kTask, kMissingAxis, 1, 1)), kBadAxis, {}},
    {"MoveRefusedForDisabledAxis", MOTION_CALL(ZeltoMotionMoveInc(h, kTask, 0, 1, 2)),
     ztest::Err(52, 0), "MOVEINC X 1 2", [](ZeltoHandle h) { DisableAxis(h, "X"); }},
    {"FreeRunRefused", MOTION_CALL(ZeltoMotionFreeRunStop(h, kTask, 1)), ztest::Err(129, 0),
     "FREERUN Y STOP", [](ZeltoHandle) { RejectNextCommand(ztest::Err(129, 0)); }},
};
INSTANTIATE_TEST_SUITE_P(AxisState, MotionFails, ::testing::ValuesIn(kFailCases), FailName);

// The longest line that fits the command buffer is sent whole.
TEST_F(MotionTest, ConditionalHomeOfExactly4095CharactersIsSent) {
  // The axes are renamed after SetUp has enabled them under their default names, which is why the
  // home command is accepted here.
  NameAxesForConditionalHome(237);
  ASSERT_EQ(ZeltoMotionHomeConditional(handle, kTask, 0xFFFF), 1) << ZeltoGetLastError();
  const auto commands = ztest::Commands();
  // This must stop the test on a mismatch, because the next lines index the first command.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].size(), 4095u);
  // The ending proves that nothing was cut off: the last name ends in its index 15, followed by
  // the list's space and the one before CONDITIONAL. On failure only the text from character 4000
  // on is printed.
  EXPECT_TRUE(commands[0].ends_with("N15  CONDITIONAL")) << commands[0].substr(4000);
}

}  // namespace
}  // namespace mtest
