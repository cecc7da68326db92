// Immediate commands, their return values, and the motion wait.
#include "tests/support/sim_fixture.hpp"

using ztest::Commands;
using ztest::Journal;
using ztest::kInvalidArgument;
using Lines = std::vector<std::string>;

namespace {

// These tests call the exported command, abort and wait functions against a simulated controller,
// then compare the return value, the last error and the recorded outside calls. The fixture
// supplies the connected handle. Tests that compare the whole journal without clearing it rely on
// starting with an empty one. A failure is armed by naming the outside function, just before the
// call that should meet it.
constexpr ErrorValue kReturnValueExpected =
    ZELTO_ERROR(InvalidLibraryArgument, ReturnValueExpected);
// The one reported error that the wait turns into success. WaitQueueTimeout shares its
// ProgramTimeout code but must stay a failure, so both halves of the value matter.
constexpr ErrorValue kWaitMoveTimeout = ZELTO_ERROR(ProgramTimeout, WaitMoveTimeout);

class CommandTest : public ztest::SimTest {};

TEST_F(CommandTest, ExecuteFlagAndResultRules) {
  const struct {
    const char* command;
    bool withResult;
    int32_t ok;
    ErrorValue error;
    // -1.0 stands for "not written", matching what the variable holds before the call.
    double value;
  } cases[] = {
      {"$return = 2.5", true, 1, 0, 2.5},
      {"$return = (1.5*(10**(+2)))", true, 1, 0, 150.0},
      {"$return = 2.5", false, 1, 0, -1.0},
      {"ACKNOWLEDGEALL", false, 1, 0, -1.0},
      {"ACKNOWLEDGEALL", true, 0, kReturnValueExpected, -1.0},
      {"enable X", true, 0, ZELTO_ERROR(CompilerError, NoLocation), -1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    QelSimJournalClear();
    double value = -1.0;
    EXPECT_EQ(ZeltoCommandExecute(handle, 1, c.command, c.withResult ? &value : nullptr), c.ok);
    EXPECT_EQ(ZeltoGetLastError(), c.error);
    EXPECT_EQ(value, c.value);
    // A return of 0 does not mean that nothing was sent: ACKNOWLEDGEALL with a result pointer
    // fails with kReturnValueExpected, yet is journaled.
    EXPECT_EQ(Commands(), Lines{c.command}) << "the command runs in every case";
  }
}

TEST_F(CommandTest, ExecutePassesTheCallersTextAndPointersOn) {
  double value = 0;
  ASSERT_EQ(ZeltoCommandExecute(handle, 3, "$return = 1", &value), 1);
  ASSERT_EQ(ZeltoCommandExecute(handle, 3, "$return = 1", nullptr), 1);
  EXPECT_EQ(Journal(), (Lines{"QelTaskProgramSendCommand(h1, 3, ptr, ptr, ptr)",
                              "QelTaskProgramSendCommand(h1, 3, ptr, null, ptr)"}));
}

TEST_F(CommandTest, ExecuteWithoutTextSendsNothing) {
  double value = 0;
  EXPECT_EQ(ZeltoCommandExecute(handle, 1, nullptr, &value), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(CommandTest, AcknowledgeAllSendsExactlyItsKeyword) {
  ASSERT_EQ(ZeltoAcknowledgeAll(handle, 2), 1);
  EXPECT_EQ(Commands(), Lines{"ACKNOWLEDGEALL"});
  QelSimFail("QelTaskProgramSendCommand", ZELTO_ERROR_CODE(CommunicationLost), 1);
  EXPECT_EQ(ZeltoAcknowledgeAll(handle, 2), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(CommunicationLost));
}

TEST_F(CommandTest, AbortPassesTheMaskOnUnchecked) {
  QelSimSetAxisCount(32);  // so that the controller has every axis of the mask
  EXPECT_EQ(ZeltoMotionAbort(handle, 0), 1);
  EXPECT_EQ(ZeltoMotionAbort(handle, 0x80000001u), 1);
  // The mask is unsigned: 0x80000001 must appear as 2147483649, not as a negative number. An empty
  // mask is passed on too, whereas AxisList refuses one.
  EXPECT_EQ(Journal(), (Lines{"QelMoveMAbort(h1, 0)", "QelMoveMAbort(h1, 2147483649)"}));
  QelSimFail("QelMoveMAbort", ZELTO_ERROR(MotionError, NoLocation), 1);
  EXPECT_EQ(ZeltoMotionAbort(handle, 1), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(MotionError, NoLocation));
}

TEST_F(CommandTest, WaitSwapsTimeoutAndOption) {
  int32_t timedOut = -1;
  ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 3, WaitOption_InPosition, 500, &timedOut), 1);
  EXPECT_EQ(timedOut, 0);
  // The export takes option then timeout, the outside call timeout then option. The values 500 and
  // 1 differ, so a mix-up shows.
  EXPECT_EQ(Journal(), Lines{"QelMoveMWaitDone(h1, 3, 500, 1)"});
}

TEST_F(CommandTest, WaitOutcomes) {
  const struct {
    ErrorValue reported;
    int32_t ok;
    int32_t flag;          // -1: not written
    ErrorValue lastError;  // what the last error holds afterwards
  } cases[] = {
      {0, 1, 0, kInvalidArgument},  // done: the earlier error stays
      {kWaitMoveTimeout, 1, 1, kInvalidArgument},
      {ZELTO_ERROR(ProgramTimeout, WaitQueueTimeout), 0, -1,
       ZELTO_ERROR(ProgramTimeout, WaitQueueTimeout)},
      {ZELTO_ERROR(MotionError, MotionTypeError2), 0, -1,
       ZELTO_ERROR(MotionError, MotionTypeError2)},
  };
  for (const auto& c : cases) {
    // A known non-zero error is needed here: if the wait stored 0 on success, the first two rows
    // would catch it.
    ASSERT_EQ(ZeltoCommandExecute(handle, 1, nullptr, nullptr), 0);  // leaves kInvalidArgument
    if (c.reported != 0) QelSimFail("QelMoveMWaitDone", c.reported, 1);
    int32_t flag = -1;
    EXPECT_EQ(ZeltoMotionWaitForMotionDone(handle, 1, WaitOption_MoveDone, 10, &flag), c.ok);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(ZeltoGetLastError(), c.lastError);
  }
}

TEST_F(CommandTest, WaitWithoutFlagPointer) {
  EXPECT_EQ(ZeltoMotionWaitForMotionDone(handle, 1, WaitOption_MoveDone, 10, nullptr), 1);
  QelSimFail("QelMoveMWaitDone", kWaitMoveTimeout, 1);
  // With no flag to write, a timeout returns 1 just like a finished move, so such a caller cannot
  // tell them apart.
  EXPECT_EQ(ZeltoMotionWaitForMotionDone(handle, 1, WaitOption_MoveDone, 10, nullptr), 1);
}

}  // namespace
