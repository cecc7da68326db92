// Enabling, homing and the single-axis moves.
#include "tests/support/command_cases.hpp"

namespace ztest {
namespace {

// The tests compare the text of axis-list and single-axis commands, then their failures and the
// longest line that can be sent. A mask is walked from its lowest bit up and each name is followed
// by a space, so 0x5 gives "X Z ". A suffix such as CONDITIONAL brings a space of its own, which
// is why two spaces stand before it. Line length is controlled by renaming the simulated axes with
// NameAxes before the call.
const SentCase kAxisListCases[] = {
    {"Enable", CASE_CALL(ZeltoMotionEnable(h, kTask, kXY)), "ENABLE X Y "},
    {"EnableFirstAndLastMaskBit", CASE_CALL(ZeltoMotionEnable(h, kTask, 0x80000001u)),
     "ENABLE X AX31 ", Sent::kCommand, [](ZeltoHandle) { QelSimSetAxisCount(32); }},
    {"Disable", CASE_CALL(ZeltoMotionDisable(h, kTask, 0x5)), "DISABLE X Z "},
    {"FaultAck", CASE_CALL(ZeltoMotionFaultAck(h, kTask, kXY)), "FAULTACK X Y "},
    {"Home", CASE_CALL(ZeltoMotionHome(h, kTask, kXY)), "HOME X Y "},
    {"HomeConditional", CASE_CALL(ZeltoMotionHomeConditional(h, kTask, kXY)),
     "HOME X Y  CONDITIONAL"},
    {"HomeConditionalOneAxis", CASE_CALL(ZeltoMotionHomeConditional(h, kTask, 0x1)),
     "HOME X  CONDITIONAL"},
    {"HomeAsync", CASE_CALL(ZeltoMotionAdvancedHomeAsync(h, kTask, 0x8)), "HOMEASYNC U "},
    {"HomeAsyncConditional", CASE_CALL(ZeltoMotionAdvancedHomeAsyncConditional(h, kTask, kXY)),
     "HOMEASYNC X Y  CONDITIONAL"},
};
// Mask 0x80000001 has bits 0 and 31 set. Its setup raises the axis count to 32 first, since bit 31
// needs an axis behind it, here AX31.
INSTANTIATE_TEST_SUITE_P(AxisList, SendsText, ::testing::ValuesIn(kAxisListCases), CaseName);

// These calls take an axis index, not a mask: 2 means Z here, where mask 0x2 would mean Y.
const SentCase kOneAxisCases[] = {
    {"MoveAbs", CASE_CALL(ZeltoMotionMoveAbs(h, kTask, 0, 10, 5)), "MOVEABS X 10 5"},
    {"MoveAbsSmallPosition", CASE_CALL(ZeltoMotionMoveAbs(h, kTask, 0, 1e-7, 5)),
     "MOVEABS X (1*(10**(-07))) 5"},
    {"MoveInc", CASE_CALL(ZeltoMotionMoveInc(h, kTask, 1, -2.5, 100)), "MOVEINC Y -2.5 100"},
    {"FreeRun", CASE_CALL(ZeltoMotionFreeRun(h, kTask, 0, 20)), "FREERUN X 20"},
    {"FreeRunStop", CASE_CALL(ZeltoMotionFreeRunStop(h, kTask, 0)), "FREERUN X STOP"},
    {"SlaveOffset", CASE_CALL(ZeltoMotionSlaveOffset(h, kTask, 0, 0.5)), "SLAVEOFFSET X 0.5"},
    {"AutoFocusOn", CASE_CALL(ZeltoMotionAutoFocus(h, kTask, 0, 1)), "AUTOFOCUS X ON"},
    {"AutoFocusOff", CASE_CALL(ZeltoMotionAutoFocus(h, kTask, 2, 0)), "AUTOFOCUS Z OFF"},
};
INSTANTIATE_TEST_SUITE_P(OneAxis, SendsText, ::testing::ValuesIn(kOneAxisCases), CaseName);

// Sixteen axes whose list "N..0 N..1 ... " is 4078 characters long, so that
// "HOME " + list + " CONDITIONAL" is exactly 4095; lastLength 238 makes it 4096.
void NameAxesForConditionalHome(size_t lastLength) {
  // Fifteen names of 255 with their spaces take 15 * 256 = 3840 characters. A last name of 237
  // plus its space adds 238, giving 4078.
  NameAxes({255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, lastLength});
}

// The shift binds tighter than the OR, so 0x1 | 1u << 16 is 0x10001: X exists, bit 16 has no axis,
// and the whole call fails with nothing sent. Rows using DisableAxis get their refusal from the
// axis state, the others from RejectNextCommand. On/off values are not taken as C truth values: 2
// and -1 both fail.
const FailCase kFailCases[] = {
    {"EmptyMask", CASE_CALL(ZeltoMotionEnable(h, kTask, 0)), kInvalidArgument, {}},
    {"MissingAxisInMask",
     CASE_CALL(ZeltoMotionHomeConditional(h, kTask, 0x1 | 1u << 16)),
     kBadAxis,
     {}},
    {"HomeRefusedForDisabledAxis", CASE_CALL(ZeltoMotionHome(h, kTask, kXY)),
     ZELTO_ERROR_CODE(AxisNotEnabled), "HOME X Y ", [](ZeltoHandle h) { DisableAxis(h, "Y"); }},
    {"AxisListTooLong",
     CASE_CALL(ZeltoMotionHomeConditional(h, kTask, 0xFFFF)),
     kInvalidArgument,
     {},
     [](ZeltoHandle) { NameAxesForConditionalHome(238); }},
    {"OnOffTwo", CASE_CALL(ZeltoMotionAutoFocus(h, kTask, 0, 2)), kInvalidArgument, {}},
    {"OnOffNegative", CASE_CALL(ZeltoMotionAutoFocus(h, kTask, 0, -1)), kInvalidArgument, {}},
    {"MissingAxis", CASE_CALL(ZeltoMotionMoveAbs(h, kTask, kMissingAxis, 1, 1)), kBadAxis, {}},
    {"MoveRefusedForDisabledAxis", CASE_CALL(ZeltoMotionMoveInc(h, kTask, 0, 1, 2)),
     ZELTO_ERROR_CODE(AxisNotEnabled), "MOVEINC X 1 2", [](ZeltoHandle h) { DisableAxis(h, "X"); }},
    {"FreeRunRefused", CASE_CALL(ZeltoMotionFreeRunStop(h, kTask, 1)),
     ZELTO_ERROR(CompilerError, NoLocation), "FREERUN Y STOP",
     [](ZeltoHandle) { RejectNextCommand(ZELTO_ERROR(CompilerError, NoLocation)); }},
};
INSTANTIATE_TEST_SUITE_P(AxisState, Fails, ::testing::ValuesIn(kFailCases), FailName);

// The longest line that fits the command buffer is sent whole.
TEST_F(CommandCaseTest, ConditionalHomeOfExactly4095CharactersIsSent) {
  // One character less in the last name than in the AxisListTooLong row, which puts the two tests
  // on either side of the limit.
  NameAxesForConditionalHome(237);
  ASSERT_EQ(ZeltoMotionHomeConditional(handle, kTask, 0xFFFF), 1) << ZeltoGetLastError();
  const auto commands = Commands();
  // This must be fatal, because the checks below index the first element.
  ASSERT_EQ(commands.size(), 1u);
  // 5 for "HOME ", 4078 for the list and 12 for " CONDITIONAL".
  EXPECT_EQ(commands[0].size(), 4095u);
  // The end of the line shows that neither the last name nor the suffix was cut. A failure prints
  // only what follows the first 4000 characters.
  EXPECT_TRUE(commands[0].ends_with("N15  CONDITIONAL")) << commands[0].substr(4000);
}

}  // namespace
}  // namespace ztest
