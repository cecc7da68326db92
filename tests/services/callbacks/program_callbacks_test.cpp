// Callbacks raised by a program's own CALLBACK line: the program holds on the
// line until the host answers, and runs on (or fails) with the answer's error.
// The program runs inside the host's calls, so these tests need one thread.
#include <gtest/gtest.h>

#include <string>

#include "tests/services/services_fixture.hpp"

namespace {

using stest::kFailedToCompile;

// Runs small programs with CALLBACK lines and plays the host on the same thread. Each test
// registers the callback numbers it expects, runs the program up to its CALLBACK line, takes the
// callback with a wait and answers it. The answer lets the program run on inside that same call,
// so its state and global variables can be checked straight afterwards. Global 9 serves as the
// mark that the line after CALLBACK has run.
inline constexpr uint32_t kTask = 1;
// Set in the status word from the moment the program stops on its CALLBACK line until the callback
// is answered or the program is stopped.
inline constexpr uint32_t kCallbackHold = 1u << 12;
// Added once the host's wait has handed the callback out; a raised callback that nobody has taken
// shows only the hold bit.
inline constexpr uint32_t kCallbackResponding = 1u << 13;
// What an answer fails with when the task has no callback open.
inline constexpr ErrorValue kNoCallback = ZELTO_ERROR(LibraryCallbackError, CallbackNoSuchBlob);

class ProgramCallbackTest : public stest::ServicesTest {
 protected:
  // Runs a program on kTask; it stops on its CALLBACK line.
  void Run(const std::string& text) {
    ASSERT_EQ(ZeltoProgramRun(handle, kTask, WriteProgram("callback.pgm", text).c_str()), 1)
        << ZeltoGetLastError();
  }

  // Reads item 108 of the task's status, the word that holds both callback bits.
  uint32_t StatusWord() {
    double word = -1;
    EXPECT_EQ(ZeltoStatusGetItem(handle, kTask, 108, 0, &word), 1);
    return static_cast<uint32_t>(word);
  }

  double Global(uint32_t index) {
    // Starts at -1, a value no test expects, so a failed read is not mistaken for a global that is
    // still 0.
    double value = -1;
    EXPECT_EQ(ZeltoVariableGetGlobalDouble(handle, index, &value), 1);
    return value;
  }

  // The host's wait, which must return the program's callback at once.
  void TakeCallback(uint32_t expectedNumber) {
    int32_t task = -1;
    uint32_t number = 0;
    // A timeout of 0 is enough, because the program reached its CALLBACK line before Run returned.
    ASSERT_EQ(ZeltoCallbackWait(handle, &task, &number, 0), 1) << ZeltoGetLastError();
    EXPECT_EQ(task, static_cast<int32_t>(kTask));
    EXPECT_EQ(number, expectedNumber);
  }
};

TEST_F(ProgramCallbackTest, ProgramHoldsUntilTheHostAnswersAndPassesItsArguments) {
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, kTask, 12), 1);
  ASSERT_EQ(ZeltoVariableSetGlobalDouble(handle, 4, 2.5), 1);
  ASSERT_EQ(ZeltoVariableSetGlobalString(handle, 0, "from a global"), 1);
  // Each argument takes a different route: an expression, a quoted text with a comma, a text
  // variable containing a comma and parentheses, a global text and a negated variable. The commas
  // inside texts must not split arguments.
  Run("SVAR $label\n"
      "DVAR $count\n"
      "$label = \"a, b (c)\"\n"
      "$count = 3\n"
      "CALLBACK 12, $global[4] * 2, \"quoted, with comma\", $label, $strglobal[0], -$count\n"
      "$global[9] = 1\n");
  EXPECT_EQ(StateOf(kTask), TaskState_ProgramRunning);
  EXPECT_EQ(StatusWord() & (kCallbackHold | kCallbackResponding), kCallbackHold);
  EXPECT_EQ(Global(9), 0.0) << "the line after CALLBACK ran before the answer";

  TakeCallback(12);
  EXPECT_EQ(StatusWord() & (kCallbackHold | kCallbackResponding),
            kCallbackHold | kCallbackResponding);
  uint32_t count = 0;
  ASSERT_EQ(ZeltoCallbackArgsGetCount(handle, kTask, &count), 1);
  // The callback number 12 is not counted among the arguments.
  EXPECT_EQ(count, 5u);
  char text[256];
  ASSERT_EQ(ZeltoCallbackArgsMakeString(handle, kTask, 0, text, sizeof text, 1), 1);
  // The first value is 2.5 * 2 = 5 and the last is -3, joined with the three texts by single
  // spaces.
  EXPECT_STREQ(text, "5 quoted, with comma a, b (c) from a global -3");
  CallbackArgumentType type{};
  ASSERT_EQ(ZeltoCallbackArgsGetType(handle, kTask, 4, &type), 1);
  EXPECT_EQ(type, CallbackArgumentType_Double);

  // By the time this returns the program has run its remaining line and completed.
  ASSERT_EQ(ZeltoCallbackReturnDouble(handle, kTask, 7.0, 0, 0.0, 0), 1);
  EXPECT_EQ(StateOf(kTask), TaskState_ProgramComplete);
  EXPECT_EQ(Global(9), 1.0);
  EXPECT_EQ(StatusWord() & (kCallbackHold | kCallbackResponding), 0u);
  // The answer ended the callback: there is nothing left to answer.
  EXPECT_EQ(ZeltoCallbackReturnVoid(handle, kTask, 0, 0.0, 0), 0);
  EXPECT_EQ(ZeltoGetLastError(), kNoCallback);
}

TEST_F(ProgramCallbackTest, AnAnswerWithAnErrorStopsTheProgramWithThatError) {
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, kTask, 3), 1);
  Run("CALLBACK 3\n$global[9] = 1\n");
  TakeCallback(3);
  // A nonzero error in the answer makes the CALLBACK line fail, so the assignment after it never
  // runs.
  const ErrorValue refused = ZELTO_ERROR(CallbackError, CallbackAlreadyResponding);
  ASSERT_EQ(ZeltoCallbackReturnString(handle, kTask, "no", refused, 0.0, 0), 1);
  EXPECT_EQ(StateOf(kTask), TaskState_Error);
  double code = 0, location = 0;
  // Items 79 and 152 give the code and the location of the task's error, the two parts that
  // ZELTO_ERROR joined.
  ASSERT_EQ(ZeltoStatusGetItem(handle, kTask, 79, 0, &code), 1);
  ASSERT_EQ(ZeltoStatusGetItem(handle, kTask, 152, 0, &location), 1);
  EXPECT_EQ(code, double(ZeltoErrorCode_CallbackError));
  EXPECT_EQ(location, double(ZeltoErrorLocation_CallbackError_CallbackAlreadyResponding));
  EXPECT_EQ(Global(9), 0.0);
}

TEST_F(ProgramCallbackTest, EachCallbackLineRaisesItsOwnCallbackInTurn) {
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, kTask, 1), 1);
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, kTask, 2), 1);
  Run("CALLBACK 1, 10\nCALLBACK 2, 20\n$global[9] = 1\n");
  // The second callback is raised only when the first answer lets the program go on, so the
  // numbers must be taken and answered in this order.
  for (uint32_t number : {1u, 2u}) {
    SCOPED_TRACE(number);
    TakeCallback(number);
    double value = 0;
    ASSERT_EQ(ZeltoCallbackArgsGetDouble(handle, kTask, 0, &value), 1);
    EXPECT_EQ(value, 10.0 * number);
    ASSERT_EQ(ZeltoCallbackReturnVoid(handle, kTask, 0, 0.0, 0), 1);
  }
  EXPECT_EQ(StateOf(kTask), TaskState_ProgramComplete);
  EXPECT_EQ(Global(9), 1.0);
}

TEST_F(ProgramCallbackTest, StoppingOrPausingTheProgram) {
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, kTask, 5), 1);
  // Adds one rather than setting a value, so a line that ran twice would show as 2.
  Run("CALLBACK 5\n$global[9] = $global[9] + 1\n");

  // A paused program keeps its callback out and takes the answer when it
  // runs on.
  TakeCallback(5);
  ASSERT_EQ(ZeltoProgramPause(handle, kTask), 1);
  EXPECT_EQ(StateOf(kTask), TaskState_ProgramPaused);
  ASSERT_EQ(ZeltoCallbackReturnVoid(handle, kTask, 0, 0.0, 0), 1);
  // The answer is accepted during the pause, but the program does not move until it is started
  // again.
  EXPECT_EQ(Global(9), 0.0);
  ASSERT_EQ(ZeltoProgramStart(handle, kTask), 1);
  EXPECT_EQ(StateOf(kTask), TaskState_ProgramComplete);
  EXPECT_EQ(Global(9), 1.0);

  // A stopped program's callback ends unanswered and a fresh run raises anew.
  ASSERT_EQ(ZeltoProgramStart(handle, kTask), 1);
  EXPECT_NE(StatusWord() & kCallbackHold, 0u);
  ASSERT_EQ(ZeltoProgramStop(handle, kTask), 1);
  EXPECT_EQ(StatusWord() & kCallbackHold, 0u);
  int32_t task = -1;
  uint32_t number = 0;
  EXPECT_EQ(ZeltoCallbackWait(handle, &task, &number, 0), 0);
  EXPECT_EQ(ZeltoCallbackReturnVoid(handle, kTask, 0, 0.0, 0), 0);
  EXPECT_EQ(ZeltoGetLastError(), kNoCallback);
  ASSERT_EQ(ZeltoProgramStart(handle, kTask), 1);
  // The registration outlived the stop, so the new run's callback is delivered without adding it
  // again.
  TakeCallback(5);
}

TEST_F(ProgramCallbackTest, ACallbackOfATestControlHoldsTheProgramsBack) {
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, kTask, 8), 1);
  const QelSimCallbackArg arg{1.0, nullptr};
  // Number 9 is not registered, so no wait will deliver it, yet it occupies the task.
  ASSERT_EQ(QelSimCallbackRaise(kTask, 9, 1, &arg), 1);
  Run("CALLBACK 8\n");
  // Only the test control's callback is out; number 8 follows once it ended.
  int32_t task = -1;
  uint32_t number = 0;
  EXPECT_EQ(ZeltoCallbackWait(handle, &task, &number, 0), 0);
  ASSERT_EQ(ZeltoCallbackReturnVoid(handle, kTask, 0, 0.0, 0), 1);
  QelSimCallbackReply reply{};
  // Collects the reply to number 9. With that callback ended, the program's own number 8 can come
  // out.
  ASSERT_EQ(QelSimCallbackTakeReply(kTask, 1000, &reply), 1);
  TakeCallback(8);
}

TEST_F(ProgramCallbackTest, ArgumentsThatFailStopTheProgramWithTheirError) {
  // The program builds, since Run expects success, and fails only when the line evaluates its
  // argument. No callback is raised, so no registration is needed.
  Run("CALLBACK 4, $global[300]\n");
  EXPECT_EQ(StateOf(kTask), TaskState_Error);
  EXPECT_EQ(StatusWord() & kCallbackHold, 0u);
}

TEST_F(ProgramCallbackTest, MalformedStatementsDoNotBuild) {
  // Builds a line with 33 arguments, one more than a CALLBACK line may pass.
  const std::string thirtyThree = [] {
    std::string line = "CALLBACK 1";
    for (int i = 0; i < 33; ++i) line += ", 0";
    return line;
  }();
  // Among these, -1 and 4294967296 lie just outside the unsigned 32-bit range for callback
  // numbers; the others have a missing or empty part, an unclosed quote or parenthesis, or too
  // many arguments.
  for (const std::string& line :
       {std::string("CALLBACK"), std::string("CALLBACK x"), std::string("CALLBACK -1"),
        std::string("CALLBACK 4294967296"), std::string("CALLBACK 1,"),
        std::string("CALLBACK 1, , 2"), std::string("CALLBACK 1, \"open"),
        std::string("CALLBACK 1, (2"), thirtyThree}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(ZeltoProgramRun(handle, kTask, WriteProgram("bad.pgm", line + "\n").c_str()), 0);
    EXPECT_EQ(ZeltoGetLastError(), kFailedToCompile);
  }
  // The most a line may pass, and the largest number, build and hold the
  // program on the line.
  for (const std::string& line :
       {thirtyThree.substr(0, thirtyThree.size() - 3), std::string("CALLBACK 4294967295")}) {
    // Cutting the last three characters, ", 0", leaves 32 arguments, and 4294967295 is the largest
    // unsigned 32-bit number.
    SCOPED_TRACE(line);
    Run(line + "\n");
    EXPECT_EQ(StateOf(kTask), TaskState_ProgramRunning);
    // Nobody answers these callbacks, so the program is stopped to free the task for the next
    // line.
    ASSERT_EQ(ZeltoProgramStop(handle, kTask), 1);
  }
}

}  // namespace
