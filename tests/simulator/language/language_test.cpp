// The simulated controller's command language: unknown words refused in
// command lines and program files, control flow in programs, comparisons and
// logic in expressions, and error messages that name what went wrong.
#include <string>
#include <vector>

#include "QelSimMachine.h"
#include "tests/services/services_fixture.hpp"

namespace stest {
namespace {

// Drives the simulated controller through its C calls, with single command lines and small program
// files, and checks return codes, the last error, task states and global variables. Tables of
// cases feed the parameterised tests, and the fixture's helpers read results back. A program is
// written to a file and started; if it needs more than its first share of lines, simulated time
// has to be advanced before its results are read. Error text must be read before the next command,
// because that command replaces or clears its detail.
inline constexpr ErrorValue kBadDataItem =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidDataItem);

std::string LastErrorText() {
  char text[1024];
  ZeltoGetLastErrorString(text, sizeof text);
  return text;
}

// The size test must come first: the sizes are unsigned, so a 3-character text against a
// 5-character end would wrap the subtraction to a huge position and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class LanguageTest : public ServicesTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros can only be used in functions returning void. If the
  // read fails, the caller still gets a defined value, -1.
  double Global(uint32_t index) {
    double value = -1;
    EXPECT_EQ(ZeltoVariableGetGlobalDoubles(handle, index, &value, 1), 1);
    return value;
  }
  // Starts from TaskState_Unavailable, so a failed read cannot pass for one of the states the
  // tests expect.
  TaskState StateOf(TaskIndex task) {
    TaskState state = TaskState_Unavailable;
    EXPECT_EQ(ZeltoProgramGetTaskState(handle, task, &state), 1);
    return state;
  }
  // The first message of the last build.
  BuildResultEntry FirstBuildResult() {
    // The entry starts zeroed, and the array length of 1 passed below limits the read to the first
    // message, however many the build left.
    BuildResultEntry entry{};
    uint32_t count = 0;
    EXPECT_EQ(ZeltoGetLastBuildResultCount(handle, &count), 1);
    EXPECT_GE(count, 1u);
    EXPECT_EQ(ZeltoGetLastBuildResults(handle, &entry, 1), 1);
    return entry;
  }
};

// ---- Words the controller does not know --------------------------------

struct LineCase {
  const char* line;
  bool accepted;
  const char* messageEnd;  // refused lines: the end of the last error's text
};
// The lower-case "enable" row shows that command words are case sensitive, and "X = 5" that an
// axis name cannot begin a line. IF and DVAR are known words, so they get a different message from
// misspelt ones. Accepted rows leave messageEnd empty because the test returns before using it.
const LineCase kLineCases[] = {
    {"ENABEL X", false, "The word \"ENABEL\" is not a command of the controller."},
    {"enable X", false, "The word \"enable\" is not a command of the controller."},
    {"X = 5", false, "The word \"X\" is not a command of the controller."},
    {"IF 1", false, "The word \"IF\" is a program statement; it cannot run as a command line."},
    {"DVAR $a", false,
     "The word \"DVAR\" is a program statement; it cannot run as a command line."},
    // Known words of each family are accepted.
    {"PSOCONTROL X RESET", true, ""},
    {"GEAR X RATIO 2 1", true, ""},
    {"ENABLE X", true, ""},
    {"RAMP RATE X 10", true, ""},
    {"ACKNOWLEDGEALL", true, ""},
};

class LineTest : public LanguageTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, KnownWordsRunAndOthersAreRefusedByName) {
  const LineCase& c = GetParam();
  // The null pointer stands where a result would be stored; these lines return no value.
  EXPECT_EQ(ZeltoCommandExecute(handle, 1, c.line, nullptr), c.accepted ? 1 : 0);
  if (c.accepted) return;
  EXPECT_EQ(ZeltoGetLastError(), kSyntaxError);
  const std::string text = LastErrorText();
  // The expected end is the general sentence for the error followed by the detail that names the
  // word. Whatever precedes that sentence is left open.
  EXPECT_TRUE(
      EndsWith(text, std::string("The command line could not be compiled. ") + c.messageEnd))
      << text;
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTest, ::testing::ValuesIn(kLineCases));

TEST_F(LanguageTest, AnUnknownWordInAProgramFailsItsBuildNamingWordAndLine) {
  const std::string path = WriteProgram("typo.pgm", "DVAR $a\n$a = 1\nENABEL X\n");
  EXPECT_EQ(ZeltoProgramRun(handle, 1, path.c_str()), 0);
  EXPECT_EQ(ZeltoGetLastError(), kFailedToCompile);
  // Only the end is compared, so the test does not depend on what the message puts before the file
  // name.
  EXPECT_TRUE(EndsWith(LastErrorText(),
                       "typo.pgm, line 3: The word \"ENABEL\" is not a command of the controller."))
      << LastErrorText();
  const BuildResultEntry entry = FirstBuildResult();
  EXPECT_EQ(entry.LineNumber, 3u);
  EXPECT_EQ(entry.Kind, BuildResultKind_Error);
  // The build entry holds the bare message; file and line appear in the last error's text, and
  // here the line has its own field.
  EXPECT_STREQ(entry.Message, "The word \"ENABEL\" is not a command of the controller.");
  // A failed build starts nothing, so the task stays idle instead of going into an error state.
  EXPECT_EQ(StateOf(1), TaskState_Idle);
}

TEST_F(LanguageTest, AFileThatCannotBeOpenedIsNamedOnceInTheLastError) {
  EXPECT_EQ(ZeltoProgramRun(handle, 1, "/no/such/folder/gone.pgm"), 0);
  // Compares the whole text, so a repeated name or the folder part of the path would fail the
  // test.
  EXPECT_EQ(LastErrorText(), "The program file cannot be opened. File gone.pgm.");
}

// ---- Control flow in programs ----------------------------------------

struct FlowCase {
  const char* name;
  const char* program;
  double first, second;  // $global[1] and $global[2] when the program is done
};
// Rows that expect 0, or add to a global without setting it, rely on globals starting at 0.
// WhileCounts adds 1 to 10, giving 55, and leaves $i at 10. In the nested case six pairs have i <
// j; the sums 3, 5, 5 and 7 are odd, so their halves are never 1, 2 or 3 and the second count is
// 4. This needs division to keep fractions.
const FlowCase kFlowCases[] = {
    {"IfTrue",
     "$global[0] = 5\nIF $global[0] > 3\n  $global[1] = 1\nELSE\n  $global[1] = 2\nEND IF\n"
     "$global[2] = 7\n",
     1, 7},
    {"IfFalseTakesElse",
     "$global[0] = 5\nIF $global[0] > 7\n  $global[1] = 1\nELSE\n  $global[1] = 2\nEND IF\n"
     "$global[2] = 7\n",
     2, 7},
    {"OnlyTheFirstTrueClauseRuns",
     "DVAR $v\n$v = 5\nIF $v == 1\n$global[1] = 10\nELSEIF $v == 5\n$global[1] = 50\n"
     "ELSEIF $v == 5\n$global[1] = 99\nELSE\n$global[1] = -1\nENDIF\n$global[2] = 1\n",
     50, 1},
    {"NoClauseTrueAndNoElse",
     "IF 0\n$global[1] = 1\nELSEIF 1 == 2\n$global[1] = 2\nEND IF\n$global[2] = 3\n", 0, 3},
    {"ElseAfterFalseElseIf",
     "IF 0\n$global[1] = 1\nELSEIF 0\n$global[1] = 2\nELSE\n$global[1] = 3\nEND IF\n", 3, 0},
    {"WhileCounts",
     "DVAR $i\nWHILE $i < 10\n$i = $i + 1\n$global[1] = $global[1] + $i\nEND WHILE\n"
     "$global[2] = $i\n",
     55, 10},
    {"WhileFalseAtStartSkipsItsBody", "WHILE 0\n$global[1] = 1\nENDWHILE\n$global[2] = 2\n", 0, 2},
    {"NestedLoopsAndConditions",
     // Counts the pairs (i, j), i and j from 1 to 4, with i < j, and of those
     // the ones whose sum is odd.
     "DVAR $i, $j\n$i = 1\nWHILE $i <= 4\n  $j = 1\n  WHILE $j <= 4\n"
     "    IF $i < $j\n      $global[1] = $global[1] + 1\n"
     "      IF ($i + $j) / 2 <> 1 AND ($i + $j) / 2 <> 2 AND ($i + $j) / 2 <> 3\n"
     "        $global[2] = $global[2] + 1\n      END IF\n    END IF\n"
     "    $j = $j + 1\n  END WHILE\n  $i = $i + 1\nEND WHILE\n",
     6, 4},
    {"LogicInConditions",
     "IF NOT 0 AND (1 == 2 OR 2 == 2)\n$global[1] = 1\nEND IF\n"
     "IF 0 OR NOT 1\n$global[2] = 1\nELSE\n$global[2] = 2\nEND IF\n",
     1, 2},
};

class FlowTest : public LanguageTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowTest, ProgramLeavesItsValues) {
  const FlowCase& c = GetParam();
  const std::string path = WriteProgram("flow.pgm", c.program);
  ASSERT_EQ(ZeltoProgramRun(handle, 2, path.c_str()), 1) << LastErrorText();
  // The longest of these runs a few hundred lines: a few ticks.
  QelSimAdvanceTime(10);
  // Completion is checked before the values, since a program still running could have written only
  // some of them.
  EXPECT_EQ(StateOf(2), TaskState_ProgramComplete);
  EXPECT_EQ(Global(1), c.first);
  EXPECT_EQ(Global(2), c.second);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Programs, FlowTest, ::testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageTest, AFailingConditionStopsTheProgramOnItsLine) {
  const std::string path = WriteProgram("cond.pgm", "$global[1] = 1\nIF 1 / 0\nEND IF\n");
  // The run call succeeds although the condition divides by zero: the expression is evaluated when
  // its line runs, not when the program is built. The failure therefore shows in the task's state
  // and error string. No time is advanced, because the run call itself executes the first lines.
  ASSERT_EQ(ZeltoProgramRun(handle, 2, path.c_str()), 1);
  EXPECT_EQ(StateOf(2), TaskState_Error);
  char text[512];
  ASSERT_EQ(ZeltoGetTaskErrorString(handle, 2, text, sizeof text), 1);
  EXPECT_STREQ(text,
               "Division by zero in a command expression. The program stopped on line 2 of "
               "cond.pgm.");
}

struct BlockCase {
  const char* program;
  uint32_t line;
  const char* message;
};
const BlockCase kBlockCases[] = {
    {"$global[0] = 1\nIF 1\n$global[0] = 2\n", 2, "IF has no END IF."},
    {"WHILE 1\nIF 1\nEND IF\n", 1, "WHILE has no END WHILE."},
    {"END IF\n", 1, "END IF has no open IF."},
    {"ENDWHILE\n", 1, "ENDWHILE has no open WHILE."},
    {"IF 1\nEND WHILE\nEND IF\n", 2, "END WHILE has no open WHILE."},
    {"WHILE 1\nELSE\nEND WHILE\n", 2, "ELSE has no open IF."},
    {"IF 1\nELSE\nELSEIF 1\nEND IF\n", 3, "ELSEIF follows the ELSE of its IF."},
    {"IF\nEND IF\n", 1, "IF needs a condition."},
    {"IF 1\nELSE 2\nEND IF\n", 2, "Nothing may follow ELSE."},
    {"END\n", 1, "END must be followed by IF or WHILE."},
};

class BlockTest : public LanguageTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockTest, AnUnbalancedBlockFailsTheBuild) {
  const BlockCase& c = GetParam();
  const std::string path = WriteProgram("blocks.pgm", c.program);
  EXPECT_EQ(ZeltoProgramRun(handle, 1, path.c_str()), 0);
  EXPECT_EQ(ZeltoGetLastError(), kFailedToCompile);
  const BuildResultEntry entry = FirstBuildResult();
  EXPECT_EQ(entry.LineNumber, c.line);
  EXPECT_STREQ(entry.Message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockTest, ::testing::ValuesIn(kBlockCases));

TEST_F(LanguageTest, ALoopThatNeverWaitsRunsAtTheTasksPace) {
  const std::string path =
      WriteProgram("spin.pgm", "WHILE 1\n$global[0] = $global[0] + 1\nEND WHILE\n");
  // A turn of the loop is three lines: the WHILE, the assignment, the END.
  for (const uint32_t lines : {30u, 3u}) {
    // Both settings are multiples of the loop's three lines, so each tick ends on a whole turn: 30
    // lines give 10 turns, 3 lines give 1.
    ASSERT_EQ(
        QelSimSetParameter(QelSimParameterType_Task, 3, QelSimTaskParameter_LinesPerTick, lines),
        1);
    QelSimAdvanceTime(1);  // the next tick gives the task its lines
    // Clears the count left by the previous pass, which ended at 120 for 30 lines a tick.
    ASSERT_EQ(ZeltoVariableSetGlobalDouble(handle, 0, 0), 1);
    // The call returns although the program never ends: it ran one tick's lines.
    ASSERT_EQ(ZeltoProgramRun(handle, 3, path.c_str()), 1);
    EXPECT_EQ(Global(0), lines / 3) << lines << " lines a tick";
    // Looking lets no line run; time does, a tick's lines a millisecond.
    EXPECT_EQ(StateOf(3), TaskState_ProgramRunning);
    // Reads the count again after two queries to show that neither of them advanced the program.
    EXPECT_EQ(Global(0), lines / 3);
    QelSimAdvanceTime(0.5);
    EXPECT_EQ(Global(0), lines / 3) << "no tick yet";
    QelSimAdvanceTime(0.5);
    // The two half milliseconds add up to one tick, so the count is now two ticks' worth: 20
    // turns, or 2 at the slower setting.
    EXPECT_EQ(Global(0), 2 * (lines / 3));
    QelSimAdvanceTime(10);
    // One tick from the run call, one from the two halves and ten from this advance make 12: 120
    // turns, or 12.
    EXPECT_EQ(Global(0), 12 * (lines / 3));
    // The loop never ends by itself, so it must be stopped before the next pass runs the file on
    // the same task. A stopped program leaves the task ready, not idle.
    ASSERT_EQ(ZeltoProgramStop(handle, 3), 1);
    EXPECT_EQ(StateOf(3), TaskState_ProgramReady);
  }
  // Puts task 3 back to the default pace once both settings have been tried.
  ASSERT_EQ(QelSimSetParameter(QelSimParameterType_Task, 3, QelSimTaskParameter_LinesPerTick,
                               QEL_SIM_LINES_PER_TICK),
            1);
}

// ---- Expressions --------------------------------------------------------

struct ExpressionCase {
  const char* expression;
  double value;
};
// Several rows tell two groupings apart by their result. NOT 1 == 2 would be 0 if NOT bound first,
// 1 OR 0 AND 0 would be 0 if read from left to right, and 3 > 2 > 1 becomes 1 > 1, which is 0. NOT
// NOT 5 gives 1, not 5, because logic yields only 1 or 0.
const ExpressionCase kExpressionCases[] = {
    {"1 < 2", 1},           {"2 < 2", 0},          {"2 <= 2", 1},          {"3 > 4", 0},
    {"4 >= 4", 1},          {"2 == 2", 1},         {"2 != 2", 0},          {"2 <> 3", 1},
    {"-1 < 0", 1},          {"1 + 1 == 2", 1},  // + binds tighter than ==
    {"2 * 3 > 5", 1},                           //
    {"(1 < 2) + 5", 6},                         // a comparison is a number, 1 or 0
    {"1 < 2 < 3", 1},                           // (1 < 2) < 3
    {"3 > 2 > 1", 0},                           // (3 > 2) > 1
    {"1 < 2 AND 2 < 1", 0}, {"1 < 2 OR 2 < 1", 1}, {"2 AND 3", 1},  // any nonzero is true
    {"NOT 1 == 2", 1},                                              // NOT (1 == 2)
    {"NOT 0 AND 0", 0},                                             // (NOT 0) AND 0
    {"1 OR 0 AND 0", 1},                                            // 1 OR (0 AND 0)
    {"(1 OR 0) AND 0", 0},  {"NOT NOT 5", 1},      {"$global[4] == 0", 1},
};

class ExpressionTest : public LanguageTest, public ::testing::WithParamInterface<ExpressionCase> {};

TEST_P(ExpressionTest, ReturnLineHandsBackItsValue) {
  const ExpressionCase& c = GetParam();
  // No case expects -99, so a call that reports success without storing a result still fails the
  // comparison.
  double value = -99;
  const std::string line = std::string("$return = ") + c.expression;
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, line.c_str(), &value), 1) << LastErrorText();
  EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Expressions, ExpressionTest, ::testing::ValuesIn(kExpressionCases));

TEST_F(LanguageTest, MalformedLogicIsASyntaxError) {
  // Covers missing operands, a keyword run together with another letter, a single = used as a
  // comparison, and two comparison signs in a row.
  for (const char* expression : {"1 <", "1 AND", "NOT", "1 ANDX 2", "1 = 1", "1 << 2"}) {
    const std::string line = std::string("$return = ") + expression;
    double value = 0;
    EXPECT_EQ(ZeltoCommandExecute(handle, 1, line.c_str(), &value), 0) << expression;
    EXPECT_EQ(ZeltoGetLastError(), kSyntaxError) << expression;
  }
}

// ---- A program's variables as command arguments -------------------------

TEST_F(LanguageTest, AProgramVariableGivesAMoveItsSpeedOnEveryTask) {
  const std::string path =
      WriteProgram("speed.pgm", "DVAR $s\n$s = 25\nENABLE X\nMOVEABS X 10 $s\n");
  for (TaskIndex task = 0; task < QelSimTaskCount(); ++task) {
    // X back at 0 (it is not enabled before the first program enables it).
    ASSERT_EQ(ZeltoCommandExecute(handle, 1, "MOVEABS X 0 100", nullptr), task == 0 ? 0 : 1);
    // The mask 0x1 selects X alone. On the first pass the move was refused, so there is nothing to
    // wait for and the call still succeeds.
    ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x1, WaitOption_MoveDone, 60000, nullptr), 1);
    ASSERT_EQ(ZeltoProgramRun(handle, task, path.c_str()), 1);
    EXPECT_EQ(StateOf(task), TaskState_ProgramComplete) << "task " << task;
    // The program completes without waiting for its move, so X may still be travelling and its
    // position is read only after this wait.
    ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x1, WaitOption_MoveDone, 60000, nullptr), 1);
    double position = -1;
    ASSERT_EQ(ZeltoCommandExecute(handle, 1, "$return = POSITION(X)", &position), 1);
    EXPECT_EQ(position, 10) << "task " << task;
  }
}

// ---- Messages that name what went wrong --------------------------------

class DetailTest : public LanguageTest {};

TEST_F(DetailTest, TheLastErrorNamesTheAxisWordOrItem) {
  const auto command = [this](const char* line) {
    return ZeltoCommandExecute(handle, 1, line, nullptr);
  };
  EXPECT_EQ(command("MOVEABS Q 1 1"), 0);
  EXPECT_EQ(ZeltoGetLastError(), kBadAxis);
  EXPECT_EQ(LastErrorText(),
            "The axis index does not name an axis of the controller. The controller has no axis "
            "\"Q\".");

  // Nothing in this test enables Y, so the axis is found but the move is refused, unlike the
  // unknown Q above.
  EXPECT_EQ(command("MOVEABS Y 1 1"), 0);
  EXPECT_EQ(ZeltoGetLastError(), kAxisNotEnabled);
  EXPECT_EQ(LastErrorText(), "The axis is not enabled. Axis Y must be enabled first.");

  // Variables declared with DVAR belong to a task's program, so with none loaded the error is
  // about the program, not the name.
  EXPECT_EQ(command("$return = $nothere + 1"), 0);
  EXPECT_EQ(LastErrorText(), "There is no such program. Task 1 has no program to hold $nothere.");

  double value = 0;
  EXPECT_EQ(ZeltoStatusGetItem(handle, 20, 1, 0, &value), 0);
  EXPECT_EQ(ZeltoGetLastError(), kBadStatusItem);
  EXPECT_EQ(LastErrorText(),
            "The controller has no such status item. Status item 1 names axis 20; the axes are 0 "
            "to 15.");
}

TEST_F(DetailTest, ADataCollectionSignalOnAMissingAxisNamesIt) {
  DataCollectionConfig config = nullptr;
  ASSERT_EQ(ZeltoDataCollectionConfigCreate(handle, &config), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, 2, 0, 0), 1);
  // Adding a signal does not check its axis; index 16, one past the last axis, is refused only
  // when the configuration is applied. Signals count from 0, so this second one is reported as
  // signal 1.
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, 2, 16, 0), 1);
  EXPECT_EQ(ZeltoDataCollectionConfigApply(handle, config), 0);
  EXPECT_EQ(ZeltoGetLastError(), kBadDataItem);
  EXPECT_EQ(LastErrorText(),
            "A data collection signal is not valid. Signal 1 (item 2, index 16) cannot be read: "
            "Status item 2 names axis 16; the axes are 0 to 15.");
  // A refused configuration still belongs to the caller, who frees it.
  ZeltoDataCollectionConfigFree(config);
}

TEST_F(DetailTest, TheDetailBelongsToItsValueAndToTheLastCallOnly) {
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, "ENABEL X", nullptr), 0);
  // Keeps the error value so that its message can be requested again after a later call has
  // succeeded.
  const ErrorValue failed = ZeltoGetLastError();
  char text[512];
  // Asked for another value, the message has no detail.
  QelNewErrGetMessage(kAxisNotEnabled, 0, text, sizeof text, nullptr);
  EXPECT_STREQ(text, "The axis is not enabled.");
  // Asking does not use it up.
  QelNewErrGetMessage(failed, 0, text, sizeof text, nullptr);
  EXPECT_STREQ(text,
               "The command line could not be compiled. The word \"ENABEL\" is not a command of "
               "the controller.");
  // The next call into the controller forgets it.
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, "ENABLE X", nullptr), 1);
  QelNewErrGetMessage(failed, 0, text, sizeof text, nullptr);
  // The value still gives its general sentence; only the detail naming the word is gone.
  EXPECT_STREQ(text, "The command line could not be compiled.");
}

}  // namespace
}  // namespace stest
