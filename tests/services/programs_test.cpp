// Programs and tasks: a program runs its lines on its task and the task's
// state follows what is done to it; the exports pass their fixed constants and
// make paths absolute.
#include <functional>
#include <ostream>

#include "tests/services/services_fixture.hpp"

namespace stest {
namespace {

constexpr TaskIndex kTask = 1;

// Counts its runs in $global[1], waits for $global[0], then marks its end in
// $global[2].
constexpr const char* kWaitingProgram =
    "' waits for the host\n"
    "DVAR $unused\n"
    "$global[1] = $global[1] + 1\n"
    "WAIT $global[0]\n"
    "$global[2] = 1\n";
// Fails on its second line: axis X is not enabled.
constexpr const char* kFailingProgram =
    "$global[1] = 1\n"
    "MOVEABS X 10 5\n"
    "$global[2] = 1\n";

// Reads one global variable. The value starts at -1, which no test here expects, so a failed read
// also shows up in the caller's comparison. EXPECT is used because the function returns a value.
double Global(ZeltoHandle handle, uint32_t index) {
  double value = -1.0;
  EXPECT_EQ(ZeltoVariableGetGlobalDouble(handle, index, &value), 1);
  return value;
}

using Steps = std::function<void(ZeltoHandle, const std::string& path)>;

// One scenario for a task: the program is written to a file, steps acts on it through the exports,
// and the remaining fields say what must be seen afterwards. The two counters tell apart cases
// that end in the same state: runs shows whether the program began and how often, finished whether
// it got past its WAIT.
struct StateCase {
  const char* name;
  const char* program;
  Steps steps;
  TaskState state;
  const char* stateName;
  double runs;      // $global[1]: how often the first line ran
  double finished;  // $global[2]: whether the last line ran
};
// GoogleTest finds this overload by argument type and prints the case's name; without it the
// struct would be shown as raw bytes.
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

// Makes the condition of the WAIT line true. The order against the other steps matters: called
// before a run it means the program never stops, called after a pause it must have no effect until
// the task goes on. A failed ASSERT leaves only this function, not the steps that called it.
void Release(ZeltoHandle h) { ASSERT_EQ(ZeltoVariableSetGlobalDouble(h, 0, 1.0), 1); }

// The rows go from an untouched task through loading, running, holding, stopping and stepping to
// errors. Each starts from its own load or run, so none depends on another. The ASSERTs inside the
// lambdas end only that lambda, and the checks of the test still run afterwards.
const StateCase kStateCases[] = {
    {"NothingLoaded", kWaitingProgram, [](ZeltoHandle, const std::string&) {}, TaskState_Idle,
     "Idle", 0, 0},
    {"Loaded", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       // Loading runs no line, so both counters stay at 0 although the program is ready.
       ASSERT_EQ(ZeltoProgramLoad(h, kTask, p.c_str()), 1);
     },
     TaskState_ProgramReady, "Program Ready", 0, 0},
    {"RunningUntilItsConditionHolds", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       // The program counts its run and then stays on the WAIT line, since nothing has set
       // $global[0]. That gives runs 1 and finished 0.
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
     },
     TaskState_ProgramRunning, "Program Running", 1, 0},
    {"CompleteOnceTheHostSetsTheCondition", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
       Release(h);
     },
     TaskState_ProgramComplete, "Program Complete", 1, 1},
    {"CompleteWhenNothingWaits", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       // The condition already holds when the program reaches its WAIT, so it runs to the end in
       // one go.
       Release(h);
       ASSERT_EQ(ZeltoProgramBufferedRun(h, kTask, p.c_str()), 1);
     },
     TaskState_ProgramComplete, "Program Complete", 1, 1},
    {"Paused", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
       ASSERT_EQ(ZeltoProgramPause(h, kTask), 1);
     },
     TaskState_ProgramPaused, "Program Paused", 1, 0},
    {"PausedProgramDoesNotSeeItsCondition", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
       ASSERT_EQ(ZeltoProgramPauseAndWait(h, kTask, 1000), 1);
       // The condition becomes true, but a paused task does not look at it: the state stays paused
       // and the last line does not run.
       Release(h);
     },
     TaskState_ProgramPaused, "Program Paused", 1, 0},
    {"StartResumesFromTheCurrentLine", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
       ASSERT_EQ(ZeltoProgramPause(h, kTask), 1);
       Release(h);
       // Runs stays at 1 because the program goes on from the WAIT line; a start from the top
       // would have made it 2.
       ASSERT_EQ(ZeltoProgramStart(h, kTask), 1);
     },
     TaskState_ProgramComplete, "Program Complete", 1, 1},
    {"Feedheld", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
       ASSERT_EQ(ZeltoProgramFeedhold(h, kTask, 1), 1);
       // As with a pause, the condition is set while the task is held and goes unnoticed, but the
       // task reports a state of its own, Program Feedheld.
       Release(h);
     },
     TaskState_ProgramFeedheld, "Program Feedheld", 1, 0},
    {"ReleasedRunsOn", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
       ASSERT_EQ(ZeltoProgramFeedhold(h, kTask, 1), 1);
       Release(h);
       // Zero lifts the hold. The condition set in the meantime is seen now, and the program
       // completes without counting a second run.
       ASSERT_EQ(ZeltoProgramFeedhold(h, kTask, 0), 1);
     },
     TaskState_ProgramComplete, "Program Complete", 1, 1},
    {"StoppedIsReadyAgain", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
       ASSERT_EQ(ZeltoProgramStop(h, kTask), 1);
       // Setting the condition after the stop changes nothing, since the program is only loaded
       // and no longer waits.
       Release(h);
     },
     TaskState_ProgramReady, "Program Ready", 1, 0},
    {"StoppedRunsFromItsFirstLine", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
       ASSERT_EQ(ZeltoProgramStopAndWait(h, kTask, 1000), 1);
       // After a stop, a start begins at the first line again, so the count rises to 2. Nothing
       // has set $global[0], so the program is left waiting once more.
       ASSERT_EQ(ZeltoProgramStart(h, kTask), 1);
     },
     TaskState_ProgramRunning, "Program Running", 2, 0},
    {"StepIntoRunsOneLine", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramLoad(h, kTask, p.c_str()), 1);
       // One step already raises the counter to 1, although a comment and a DVAR declaration stand
       // above that line. Neither of them takes up a step.
       ASSERT_EQ(ZeltoProgramStepInto(h, kTask), 1);
     },
     TaskState_ProgramPaused, "Program Paused", 1, 0},
    {"StepOverAWaitRunsUntilItEnds", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramLoad(h, kTask, p.c_str()), 1);
       ASSERT_EQ(ZeltoProgramStepOver(h, kTask), 1);
       // The first step runs the counting line and the second lands on the WAIT. A step is over
       // only when its line is, so the task still reports that it is running.
       ASSERT_EQ(ZeltoProgramStepOver(h, kTask), 1);
     },
     TaskState_ProgramRunning, "Program Running", 1, 0},
    {"StepEndsPausedAfterTheWait", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramLoad(h, kTask, p.c_str()), 1);
       ASSERT_EQ(ZeltoProgramStepOver(h, kTask), 1);
       ASSERT_EQ(ZeltoProgramStepOver(h, kTask), 1);
       // Lets the unfinished second step end. The task then pauses in front of the last line,
       // which is why finished is still 0.
       Release(h);
     },
     TaskState_ProgramPaused, "Program Paused", 1, 0},
    {"SetLineNumberSkipsTheLinesBefore", kWaitingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramLoad(h, kTask, p.c_str()), 1);
       // Lines are counted from 1 and include the comment and the declaration, so 5 is the last
       // line, the one that sets $global[2]. The counting line and the WAIT are skipped, which
       // leaves runs 0 and finished 1.
       ASSERT_EQ(ZeltoProgramSetLineNumber(h, kTask, 5), 1);
       ASSERT_EQ(ZeltoProgramStart(h, kTask), 1);
     },
     TaskState_ProgramComplete, "Program Complete", 0, 1},
    {"Queue", kWaitingProgram,
     [](ZeltoHandle h, const std::string&) { ASSERT_EQ(ZeltoProgramInitializeQueue(h, kTask), 1); },
     TaskState_Queue, "Queue", 0, 0},
    {"ErrorStopsTheProgramAtItsLine", kFailingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
     },
     TaskState_Error, "Error", 1, 0},
    {"AcknowledgedErrorIsReadyAgain", kFailingProgram,
     [](ZeltoHandle h, const std::string& p) {
       ASSERT_EQ(ZeltoProgramRun(h, kTask, p.c_str()), 1);
       // Acknowledging clears the error but keeps the program loaded, so the task is ready and not
       // idle.
       ASSERT_EQ(ZeltoAcknowledgeAll(h, kTask), 1);
     },
     TaskState_ProgramReady, "Program Ready", 1, 0},
};

class ProgramStateTest : public ServicesTest, public ::testing::WithParamInterface<StateCase> {};

// Writes the program, performs the steps and then compares the numeric state, its text and both
// counters, so that a right state reached in a wrong way still fails.
TEST_P(ProgramStateTest, TaskReportsTheStateOfWhatWasDone) {
  const StateCase& c = GetParam();
  const std::string path = WriteProgram("state.pgm", c.program);
  c.steps(handle, path);
  EXPECT_EQ(StateOf(kTask), c.state);
  // Filled beforehand so that a call which reports success without writing anything cannot pass.
  char name[64] = "untouched";
  ASSERT_EQ(ZeltoProgramGetTaskStateString(handle, kTask, name, sizeof name), 1);
  EXPECT_STREQ(name, c.stateName);
  EXPECT_EQ(Global(handle, 1), c.runs);
  EXPECT_EQ(Global(handle, 2), c.finished);
  // The other tasks saw none of it.
  EXPECT_EQ(StateOf(kTask + 1), TaskState_Idle);
}

// The case's name becomes part of the test's name, so it must be unique in the table and consist
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(States, ProgramStateTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, ProgramErrorIsTheTasksErrorUntilAcknowledged) {
  const std::string path = WriteProgram("fails.pgm", kFailingProgram);
  // Returns 1 even though the program fails. The error belongs to the task and has to be asked for
  // with ZeltoGetTaskErrorString.
  ASSERT_EQ(ZeltoProgramRun(handle, kTask, path.c_str()), 1);
  char text[256];
  ASSERT_EQ(ZeltoGetTaskErrorString(handle, kTask, text, sizeof text), 1);
  // The text names the file without its folder, although the run was given a full path.
  EXPECT_STREQ(text,
               "The axis is not enabled. The program stopped on line 2 of fails.pgm. Axis X must "
               "be enabled first.");
  // A stopped program cannot be started until its error is acknowledged.
  EXPECT_EQ(ZeltoProgramStart(handle, kTask), 0);
  EXPECT_EQ(ZeltoGetLastError(), kTaskBusy);
  ASSERT_EQ(ZeltoAcknowledgeAll(handle, kTask), 1);
  ASSERT_EQ(ZeltoGetTaskErrorString(handle, kTask, text, sizeof text), 1);
  EXPECT_STREQ(text, "No error.");
}

TEST_F(ServicesTest, TaskStateStringLeavesTheBufferAloneWhenTheStateCannotBeRead) {
  // The text is built in two calls, first the state and then its name. The first is made to fail
  // here, so the second must not happen and the buffer must keep what it had.
  QelSimFail("QelTaskGetTaskState", ZELTO_ERROR(EthernetCommunicationLost, EnetReceiveError2), 1);
  char name[32] = "untouched";
  EXPECT_EQ(ZeltoProgramGetTaskStateString(handle, kTask, name, sizeof name), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(EthernetCommunicationLost, EnetReceiveError2));
  EXPECT_STREQ(name, "untouched");
  EXPECT_TRUE(Calls("QelTaskGetTaskStateName").empty());
}

TEST_F(ServicesTest, TaskStateStringIsTheControllersTextForTheStateItRead) {
  char name[32];
  ASSERT_EQ(ZeltoProgramInitializeQueue(handle, 4), 1);
  QelSimJournalClear();
  // Six bytes are just enough for "Queue" and its terminator. The journal shows that the 9
  // returned as the state is passed on to the name lookup, together with the caller's own buffer
  // size.
  ASSERT_EQ(ZeltoProgramGetTaskStateString(handle, 4, name, 6), 1);
  EXPECT_STREQ(name, "Queue");
  EXPECT_EQ(ztest::Journal(), (std::vector<std::string>{"QelTaskGetTaskState(h1, 4, ptr)",
                                                        "QelTaskGetTaskStateName(h1, 9, ptr, 6)"}));
  // Too small a buffer is the controller's failure to report.
  EXPECT_EQ(ZeltoProgramGetTaskStateString(handle, 4, name, 5), 0);
  EXPECT_EQ(ZeltoGetLastError(), kStringOverflow);
}

// ---- What the exports hand the system library ------------------------------

struct ForwardCase {
  const char* name;
  // Calls one export with fixed arguments, so that the handle is all the test has to supply.
  std::function<int32_t(ZeltoHandle)> call;
  // The complete journal entry expected, with the constants the export adds by itself.
  std::string entry;
};
void PrintTo(const ForwardCase& c, std::ostream* out) { *out << c.name; }

// Start and the two steps share one system call and differ only in its last argument: -1, 1 and 2.
// Only a feedhold value of exactly 1 holds, while 0, 2 and -1 all release. The largest values,
// UINTPTR_MAX and 4294967295, show that nothing is narrowed or turned negative on the way. The
// queue rows use two tasks to show that the 1 and the 30000 do not depend on the task.
const ForwardCase kForwardCases[] = {
    {"StartRunsFromTheCurrentLine", [](ZeltoHandle h) { return ZeltoProgramStart(h, 2); },
     "QelTaskProgramExecute(h1, 2, -1)"},
    {"StepInto", [](ZeltoHandle h) { return ZeltoProgramStepInto(h, 2); },
     "QelTaskProgramExecute(h1, 2, 1)"},
    {"StepOver", [](ZeltoHandle h) { return ZeltoProgramStepOver(h, 2); },
     "QelTaskProgramExecute(h1, 2, 2)"},
    {"FeedholdOne", [](ZeltoHandle h) { return ZeltoProgramFeedhold(h, 2, 1); },
     "QelMoveFeedhold(h1, 2)"},
    {"FeedholdZeroReleases", [](ZeltoHandle h) { return ZeltoProgramFeedhold(h, 2, 0); },
     "QelMoveRelease(h1, 2)"},
    {"FeedholdTwoReleases", [](ZeltoHandle h) { return ZeltoProgramFeedhold(h, 2, 2); },
     "QelMoveRelease(h1, 2)"},
    {"FeedholdMinusOneReleases", [](ZeltoHandle h) { return ZeltoProgramFeedhold(h, 2, -1); },
     "QelMoveRelease(h1, 2)"},
    {"QueueOnTaskTwo", [](ZeltoHandle h) { return ZeltoProgramInitializeQueue(h, 2); },
     "QelTaskProgramSetQueueMode(h1, 2, 1, 30000)"},
    {"QueueOnTaskSeven", [](ZeltoHandle h) { return ZeltoProgramInitializeQueue(h, 7); },
     "QelTaskProgramSetQueueMode(h1, 7, 1, 30000)"},
    {"StopAndWait", [](ZeltoHandle h) { return ZeltoProgramStopAndWait(h, 2, 2500); },
     "QelTaskProgramStopWait(h1, 2, 2500)"},
    {"PauseAndWait", [](ZeltoHandle h) { return ZeltoProgramPauseAndWait(h, 2, 4294967295u); },
     "QelTaskProgramPauseWait(h1, 2, 4294967295)"},
    {"Stop", [](ZeltoHandle h) { return ZeltoProgramStop(h, 2); }, "QelTaskProgramStop(h1, 2)"},
    {"Pause", [](ZeltoHandle h) { return ZeltoProgramPause(h, 2); }, "QelTaskProgramPause(h1, 2)"},
    {"Retrace", [](ZeltoHandle h) { return ZeltoProgramRetrace(h, 2, 1); },
     "QelTaskSetRetraceMode(h1, 2, 1)"},
    {"SetLineNumber", [](ZeltoHandle h) { return ZeltoProgramSetLineNumber(h, 2, 17); },
     "QelTaskProgramSetLineUser(h1, 2, 17)"},
    {"AssociatePassesThePointerSizedValue",
     [](ZeltoHandle h) { return ZeltoProgramAssociate(h, 2, UINTPTR_MAX); },
     "QelTaskProgramAssociate(h1, 2, " + std::to_string(UINTPTR_MAX) + ")"},
    {"RemovePassesThePointerSizedValue",
     [](ZeltoHandle h) { return ZeltoProgramRemove(h, UINTPTR_MAX); },
     "QelSysProgramFree(h1, " + std::to_string(UINTPTR_MAX) + ")"},
    {"GetTaskState",
     [](ZeltoHandle h) {
       // Left without a value on purpose: the case checks the call that is made, and the state is
       // never read.
       TaskState state;
       return ZeltoProgramGetTaskState(h, 2, &state);
     },
     "QelTaskGetTaskState(h1, 2, ptr)"},
    // A null result goes on to the system library, which refuses it.
    {"GetTaskStateNullResult",
     [](ZeltoHandle h) { return ZeltoProgramGetTaskState(h, 2, nullptr); },
     "QelTaskGetTaskState(h1, 2, null)"},
};

class ProgramForwardTest : public ServicesTest,
                           public ::testing::WithParamInterface<ForwardCase> {};

// The table does not say whether a call succeeds, because many are refused when no program is
// loaded. What must hold is that exactly one system call was made and that the result agrees with
// the last error: 1 if its low 32 bits are zero, otherwise 0.
TEST_P(ProgramForwardTest, PassesItsArgumentsAndReportsTheOutcome) {
  const ForwardCase& c = GetParam();
  const int32_t result = c.call(handle);
  EXPECT_EQ(ztest::Journal(), std::vector<std::string>{c.entry});
  EXPECT_EQ(result, static_cast<uint32_t>(ZeltoGetLastError()) == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Calls, ProgramForwardTest, ::testing::ValuesIn(kForwardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The calls build on one another: an empty task refuses to start, a running one refuses a load,
// and a stopped one refuses a line it does not have. Each refusal must come back with the
// controller's own error.
TEST_F(ServicesTest, ControllerRefusalsArePassedOnUnchanged) {
  EXPECT_EQ(ZeltoProgramStart(handle, kTask), 0);  // nothing loaded
  EXPECT_EQ(ZeltoGetLastError(), kNoProgram);
  EXPECT_EQ(ZeltoProgramAssociate(handle, kTask, 100), 0);
  EXPECT_EQ(ZeltoGetLastError(), kProgramNumber);
  const std::string path = WriteProgram("waits.pgm", kWaitingProgram);
  ASSERT_EQ(ZeltoProgramRun(handle, kTask, path.c_str()), 1);
  EXPECT_EQ(ZeltoProgramLoad(handle, kTask, path.c_str()), 0);  // still running
  EXPECT_EQ(ZeltoGetLastError(), kTaskBusy);
  // Stopped first, so that the next refusal is about the line number and not about a busy task.
  ASSERT_EQ(ZeltoProgramStop(handle, kTask), 1);
  // The waiting program has five lines, so 6 is the first number past its end.
  EXPECT_EQ(ZeltoProgramSetLineNumber(handle, kTask, 6), 0);  // past the last line
  EXPECT_EQ(ZeltoGetLastError(), kBadLine);
  // A success clears the error of the call before it.
  EXPECT_EQ(ZeltoProgramRetrace(handle, kTask, 1), 1);
  EXPECT_EQ(ZeltoGetLastError(), 0u);
}

// ---- Paths -----------------------------------------------------------------

using PathCall = int32_t (*)(ZeltoHandle, const char*);
// An export that takes a path, with the system function that receives it. The test reads the text
// passed to that function, since a journal entry shows only "ptr". A plain function pointer is
// enough because the lambdas capture nothing.
struct PathCase {
  const char* name;
  PathCall call;
  const char* function;
};
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

const PathCase kPathCases[] = {
    {"Run", [](ZeltoHandle h, const char* p) { return ZeltoProgramRun(h, kTask, p); },
     "QelTaskProgramRunFile"},
    {"Load", [](ZeltoHandle h, const char* p) { return ZeltoProgramLoad(h, kTask, p); },
     "QelTaskProgramLoadFile"},
    {"Add", [](ZeltoHandle h, const char* p) { return ZeltoProgramAdd(h, p); },
     "QelProgramAddFile"},
};

class ProgramPathTest : public ServicesTest, public ::testing::WithParamInterface<PathCase> {};

// Four spellings of one file must all reach the controller as the same absolute path, with dots,
// doubled separators and the detour through sub removed.
TEST_P(ProgramPathTest, RelativePathReachesTheControllerAbsolute) {
  const PathCase& c = GetParam();
  const std::string absolute = WriteProgram("prog.pgm", "$global[3] = 3\n");
  std::filesystem::create_directory(folder_ / "sub");
  for (const char* relative :
       {"prog.pgm", "./prog.pgm", "sub/../prog.pgm", "sub//..//./prog.pgm"}) {
    // Cleared for each spelling, since Texts is compared with a list of one entry.
    QelSimJournalClear();
    EXPECT_EQ(c.call(handle, relative), 1) << relative;
    EXPECT_EQ(Texts(c.function), std::vector<std::string>{absolute}) << relative;
    // Leaves the task stopped before the next spelling is tried. For Add, which involves no task,
    // the stop must succeed as well.
    ASSERT_EQ(ZeltoProgramStop(handle, kTask), 1);
  }
}

TEST_P(ProgramPathTest, FileNeedNotExistToBeMadeAbsolute) {
  const PathCase& c = GetParam();
  // No folder called missing is created, yet it is cancelled by the ".." after it: the path is
  // worked out from its text, without asking the file system.
  EXPECT_EQ(c.call(handle, "missing/../absent.pgm"), 0);
  EXPECT_EQ(ZeltoGetLastError(), kFileNotFound);  // the controller's finding, not the library's
  EXPECT_EQ(Texts(c.function), std::vector<std::string>{(folder_ / "absent.pgm").string()});
}

// A null path is refused by the library itself, before any system call, unlike the empty path,
// which is resolved and handed on.
TEST_P(ProgramPathTest, NullPathCallsNothing) {
  const PathCase& c = GetParam();
  EXPECT_EQ(c.call(handle, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_TRUE(ztest::Journal().empty());
}

TEST_P(ProgramPathTest, EmptyPathIsTheCurrentDirectory) {
  const PathCase& c = GetParam();
  EXPECT_EQ(c.call(handle, ""), 0);
  EXPECT_EQ(ZeltoGetLastError(), kFileNotFound);  // a folder is no program file
  EXPECT_EQ(Texts(c.function), std::vector<std::string>{folder_.string()});
}

// The limit of 260 counts the terminator, so a result of 259 characters is the longest that
// passes. With a prefix of 20, for example, fits has 239 characters and tooLong has 240.
TEST_P(ProgramPathTest, AbsolutePathMustFitTwoHundredSixtyCharactersWithItsTerminator) {
  const PathCase& c = GetParam();
  const size_t prefix = folder_.string().size() + 1;  // the folder and one separator
  // Keeps the subtractions below from wrapping around, as both operands are unsigned.
  ASSERT_LT(prefix, 200u);
  const std::string fits(259 - prefix, 'p');
  EXPECT_EQ(c.call(handle, fits.c_str()), 0);
  // The path was accepted and handed on; that no such file exists is found only afterwards.
  EXPECT_EQ(ZeltoGetLastError(), kFileNotFound);
  ASSERT_EQ(Texts(c.function).size(), 1u);
  EXPECT_EQ(Texts(c.function)[0].size(), 259u);

  QelSimJournalClear();
  const std::string tooLong(260 - prefix, 'p');
  EXPECT_EQ(c.call(handle, tooLong.c_str()), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_TRUE(ztest::Journal().empty());
  // What matters is the length of the result, not of the text given.
  const std::string detour = "sub/../" + fits;
  // The text given is seven characters longer than fits, but "sub/../" drops out and the result
  // has 259 characters again.
  EXPECT_EQ(c.call(handle, detour.c_str()), 0);
  EXPECT_EQ(ZeltoGetLastError(), kFileNotFound);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramPathTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// Covers the edges of the resolution: a ".." at the root stays at the root, a closing "/."
// disappears, and a trailing slash is kept in "dir/" but does not appear for "dir/..". No folder
// named dir is created for it.
TEST_F(ServicesTest, PathIsResolvedByItsTextAlone) {
  struct {
    const char* given;
    std::string resolved;
  } const cases[] = {
      {"/a/b/../../../c//d/.", "/c/d"},
      {"/..", "/"},
      {"dir/", folder_.string() + "/dir/"},
      {"dir/..", folder_.string()},
      {"../x", folder_.parent_path().string() + "/x"},
  };
  for (const auto& c : cases) {
    QelSimJournalClear();
    // The result is ignored, since these paths need not name a program; only the text that reached
    // the controller counts.
    ZeltoProgramLoad(handle, kTask, c.given);
    EXPECT_EQ(Texts("QelTaskProgramLoadFile"), std::vector<std::string>{c.resolved}) << c.given;
  }
}
#endif

// Unlike ZeltoProgramRun, the buffered run does not make the path absolute. It uses the same
// system function, with 1 instead of 0 as the last argument, and $global[3] proves that the
// program was found and run.
TEST_F(ServicesTest, BufferedRunPassesThePathAsGiven) {
  WriteProgram("prog.pgm", "$global[3] = 3\n");
  std::filesystem::create_directory(folder_ / "sub");
  ASSERT_EQ(ZeltoProgramBufferedRun(handle, kTask, "sub/../prog.pgm"), 1);
  EXPECT_EQ(Texts("QelTaskProgramRunFile"), std::vector<std::string>{"sub/../prog.pgm"});
  EXPECT_EQ(Calls("QelTaskProgramRunFile"),
            std::vector<std::string>{"QelTaskProgramRunFile(h1, 1, ptr, 1)"});
  EXPECT_EQ(Global(handle, 3), 3.0);
}

// The counterpart of the buffered run: the same system function, but with 0 as its last argument.
TEST_F(ServicesTest, RunPassesModeZero) {
  const std::string path = WriteProgram("prog.pgm", "$global[3] = 3\n");
  ASSERT_EQ(ZeltoProgramRun(handle, kTask, path.c_str()), 1);
  EXPECT_EQ(Calls("QelTaskProgramRunFile"),
            std::vector<std::string>{"QelTaskProgramRunFile(h1, 1, ptr, 0)"});
}

}  // namespace
}  // namespace stest
