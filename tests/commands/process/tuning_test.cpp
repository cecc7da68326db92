// Tuning and task signals: the exact lines of every export.
#include "tests/support/command_cases.hpp"

namespace ztest {
namespace {

// Checks the lines sent for tuning and for the task signals, and that a missing axis is refused.
// The table rows run through SendsText and Fails, while TaskSignalTest looks at the journal
// directly. Separators belong to the expected text: MC and MSET use blanks, the other lines put
// commas between their numbers.
const SentCase kTuningLines[] = {
    {"LoopTrans", [](ZeltoHandle h) { return ZeltoTuningLoopTrans(h, kTask, kX, 1, 0.25, 100, 0); },
     "LOOPTRANS X, 1, 0.25, 100, 0"},
    {"MComm", [](ZeltoHandle h) { return ZeltoTuningMComm(h, kTask, kX, 10); }, "MC X 10"},
    {"MSet", [](ZeltoHandle h) { return ZeltoTuningMSet(h, kTask, kX, 0.5, 2); }, "MSET X 0.5 2"},
    {"Oscillate", [](ZeltoHandle h) { return ZeltoTuningOscillate(h, kTask, kY, 1.5, 20, 3, -4); },
     "OSCILLATE Y, 1.5, 20, 3, -4"},
    {"SetGain", [](ZeltoHandle h) { return ZeltoTuningSetGain(h, kTask, kX, 1, 2, 3.5, 0.001); },
     "SET X GAIN 1, 2, 3.5, 0.001"},
    {"SetGainAdvancedTenGainsInOrder",
     [](ZeltoHandle h) {
       // All ten gains differ, so two swapped arguments would change the line. 1e-7 is written as
       // a power of ten with a two-digit exponent, while the 0.001 in the row above stays a plain
       // decimal.
       return ZeltoTuningSetGainAdvanced(h, kTask, kZ, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1e-7);
     },
     "SET Z GAIN 1, 2, 3, 4, 5, 6, 7, 8, 9, (1*(10**(-07)))"},
    {"MFO", [](ZeltoHandle h) { return ZeltoTasksMFO(h, kTask, 1, 50); }, "MFO 1, 50"},
    {"UserTaskError", [](ZeltoHandle h) { return ZeltoTasksUserTaskError(h, kTask, 2, -7); },
     "USERTASKERROR 2, -7"},
    {"UserTaskWarning", [](ZeltoHandle h) { return ZeltoTasksUserTaskWarning(h, kTask, 3, 4); },
     "USERTASKWARNING 3, 4"},
};
INSTANTIATE_TEST_SUITE_P(Tuning, SendsText, ::testing::ValuesIn(kTuningLines), CaseName);

const FailCase kTuningFailures[] = {
    {"AxisTheControllerLacks",
     [](ZeltoHandle h) { return ZeltoTuningLoopTrans(h, kTask, kMissingAxis, 1, 2, 3, 4); },
     kBadAxis},
};
INSTANTIATE_TEST_SUITE_P(Tuning, Fails, ::testing::ValuesIn(kTuningFailures), FailName);

class TaskSignalTest : public SimTest {};

TEST_F(TaskSignalTest, TaskSignalsAskTheCompilerNothing) {
  // None of these calls takes an axis; the first number is an argument of the command and is
  // separate from kTask.
  ASSERT_EQ(ZeltoTasksMFO(handle, kTask, 1, 50), 1);
  ASSERT_EQ(ZeltoTasksUserTaskError(handle, kTask, 1, 2), 1);
  ASSERT_EQ(ZeltoTasksUserTaskWarning(handle, kTask, 1, 2), 1);
  for (const std::string& entry : Journal()) {
    // rfind with position 0 can only match at the very start, so 0 means the entry begins with the
    // send call. An entry for a compiler lookup would give npos.
    EXPECT_EQ(entry.rfind("QelTaskProgramSendCommand(", 0), 0u) << entry;
  }
}

}  // namespace
}  // namespace ztest
