// Analog control, password check, gearing and camming: the exact lines, the
// refused texts, and a password that never shows in the clear.
#include <cstring>

#include "tests/support/command_cases.hpp"

namespace ztest {
namespace {

// Each row of the two tables pairs one library call with what must come of it: the exact command
// text, or the error code when the call must fail. The tables feed the parameterized suites
// SendsText and Fails, which turn every row into a test of its own. The fixture tests after them
// look at what a table can't express, by reading the simulator's journal: which calls were made,
// in what order, and what the journal gives away about a password. The journal shows the command
// text only as "ptr", so tests of the text go through the journal's text functions by entry index.
const SentCase kFollowLines[] = {
    {"AnalogTrack",
     [](ZeltoHandle h) { return ZeltoAdvancedAnalogTrack(h, kTask, kY, 1, 2, 0.5, -1); },
     "ANALOG TRACK Y, 1, 2 SCALE 0.5 OFFSET -1"},
    {"AnalogTrackLimit",
     [](ZeltoHandle h) {
       // Numbers are expected without padding zeros: -10 stays "-10" and 10.5 stays "10.5".
       return ZeltoAdvancedAnalogTrackLimit(h, kTask, kY, 1, 2, 0.5, -1, -10, 10.5);
     },
     "ANALOG TRACK Y, 1, 2 SCALE 0.5 OFFSET -1 LIMIT -10, 10.5"},
    {"AnalogControlOn",
     [](ZeltoHandle h) { return ZeltoAdvancedAnalogControlOn(h, kTask, kY, 2, 0.5, 10); },
     "ANALOG CONTROL Y ON 2, 0.5, 10"},
    {"AnalogControlOnSpeed",
     [](ZeltoHandle h) { return ZeltoAdvancedAnalogControlOnSpeed(h, kTask, kY, 2, 0.5, 10, 25); },
     "ANALOG CONTROL Y ON 2, 0.5, 10, 25"},
    {"AnalogControlOff", [](ZeltoHandle h) { return ZeltoAdvancedAnalogControlOff(h, kTask, kY); },
     "ANALOG CONTROL Y OFF"},
    {"GearSetup", [](ZeltoHandle h) { return ZeltoGearingGearSetup(h, kTask, kY, kX, 0); },
     "GEAR Y MASTERCONFIG X 0"},
    {"GearSetupOwnMaster", [](ZeltoHandle h) { return ZeltoGearingGearSetup(h, kTask, kX, kX, 1); },
     "GEAR X MASTERCONFIG X 1"},
    {"GearRatio", [](ZeltoHandle h) { return ZeltoGearingGearRatio(h, kTask, kY, 3, -2); },
     "GEAR Y RATIO 3 -2"},
    {"GearOn", [](ZeltoHandle h) { return ZeltoGearingGearOn(h, kTask, kY); }, "GEAR Y ON"},
    {"GearOnFiltered", [](ZeltoHandle h) { return ZeltoGearingGearOnFiltered(h, kTask, kY); },
     "GEAR Y ON FILTERED"},
    {"GearOff", [](ZeltoHandle h) { return ZeltoGearingGearOff(h, kTask, kY); }, "GEAR Y OFF"},
    {"LoadCamTableWrap",
     [](ZeltoHandle h) {
       // The doubled backslashes are C++ escapes; the line carries single ones, so the path passes
       // through unaltered between its quotes. The last argument is 5 to show that wrapping is on
       // for a nonzero value, not just for 1.
       return ZeltoCammingLoadCamTable(h, kTask, kY, 2, kX, 0, 1, "C:\\cams\\lift.cam", 5);
     },
     "LOADCAMTABLE Y, 2, X, 0, 1, \"C:\\cams\\lift.cam\" WRAP"},
    {"LoadCamTableEmptyTextNoWrap",
     [](ZeltoHandle h) { return ZeltoCammingLoadCamTable(h, kTask, kY, 2, kX, 0, 1, "", 0); },
     "LOADCAMTABLE Y, 2, X, 0, 1, \"\" NOWRAP"},
    {"LoadCamVariablesUnits",
     [](ZeltoHandle h) {
       // Of the last numbers, 10 becomes an index, "$global[10]", while 100 is written plainly
       // after it. The -1 selects WRAP, as a negative value is nonzero too.
       return ZeltoCammingLoadCamVariablesUnits(h, kTask, kY, 2, kX, 0, 1, 0, 360, 10, 100, -1);
     },
     "LOADCAMVAR Y, 2, X, 0, 1 RANGE 0, 360, $global[10], 100 UNITS WRAP"},
    {"LoadCamVariablesCounts",
     [](ZeltoHandle h) {
       // Same arguments as the row before except for the final 0, so the two lines may differ only
       // in COUNTS and NOWRAP.
       return ZeltoCammingLoadCamVariablesCounts(h, kTask, kY, 2, kX, 0, 1, 0, 360, 10, 100, 0);
     },
     "LOADCAMVAR Y, 2, X, 0, 1 RANGE 0, 360, $global[10], 100 COUNTS NOWRAP"},
    {"CamSync", [](ZeltoHandle h) { return ZeltoCammingCamSync(h, kTask, kY, 1, 2); },
     "CAMSYNC Y, 1, 2"},
    {"FreeCamTable", [](ZeltoHandle h) { return ZeltoCammingFreeCamTable(h, kTask, 3); },
     "FREECAMTABLE 3"},
};
INSTANTIATE_TEST_SUITE_P(Follow, SendsText, ::testing::ValuesIn(kFollowLines), CaseName);

// Everything but the text is valid here, so a failing row can only be due to the text. The fixed
// part up to and including the opening quote is 29 characters; 4070 more make 4099, which is over
// the 4095 a line may hold even before the closing quote and WRAP.
int32_t LoadCam(ZeltoHandle h, const char* text) {
  return ZeltoCammingLoadCamTable(h, kTask, kY, 2, kX, 0, 1, text, 1);
}

// A quoted text can neither end its string nor its line.
const FailCase kFollowFailures[] = {
    {"PasswordNull", [](ZeltoHandle h) { return ZeltoAdvancedCheckPassword(h, kTask, nullptr); },
     kInvalidArgument},
    {"PasswordWithQuote",
     [](ZeltoHandle h) { return ZeltoAdvancedCheckPassword(h, kTask, "x\" DISABLE X"); },
     kInvalidArgument},
    {"PasswordWithCarriageReturn",
     [](ZeltoHandle h) { return ZeltoAdvancedCheckPassword(h, kTask, "x\rDISABLE X"); },
     kInvalidArgument},
    {"PasswordWithLineFeed",
     [](ZeltoHandle h) { return ZeltoAdvancedCheckPassword(h, kTask, "x\nDISABLE X"); },
     kInvalidArgument},
    {"CamTableNull", [](ZeltoHandle h) { return LoadCam(h, nullptr); }, kInvalidArgument},
    {"CamTableWithQuote", [](ZeltoHandle h) { return LoadCam(h, "a.cam\" NOWRAP"); },
     kInvalidArgument},
    {"CamTableWithLineFeed", [](ZeltoHandle h) { return LoadCam(h, "a.cam\"\nDISABLE X"); },
     kInvalidArgument},
    {"CamTableWithCarriageReturn", [](ZeltoHandle h) { return LoadCam(h, "a\r.cam"); },
     kInvalidArgument},
    {"CamTableTooLong", [](ZeltoHandle h) { return LoadCam(h, std::string(4070, 'c').c_str()); },
     kInvalidArgument},
    {"MasterTheControllerLacks",
     [](ZeltoHandle h) { return ZeltoGearingGearSetup(h, kTask, kY, kMissingAxis, 0); }, kBadAxis},
};
INSTANTIATE_TEST_SUITE_P(Follow, Fails, ::testing::ValuesIn(kFollowFailures), FailName);

// Axis names are looked up before a line is sent, so the command's place in the journal depends on
// the call. The fixture therefore searches for it instead of assuming an index.
class FollowTest : public SimTest {
 protected:
  // The index of the journal's only command line.
  uint32_t CommandEntry() {
    // UINT32_MAX stands for "none found yet", and is also what the caller gets when there is no
    // command line.
    uint32_t found = UINT32_MAX;
    char entry[256];
    for (uint32_t i = 0; i < QelSimJournalCount(); ++i) {
      QelSimJournalEntry(i, entry, sizeof entry);
      // 26 is the length of the prefix with its opening parenthesis, so a function whose name
      // merely starts the same way does not match.
      if (std::strncmp(entry, "QelTaskProgramSendCommand(", 26) == 0) {
        EXPECT_EQ(found, UINT32_MAX) << "more than one command line";
        found = i;
      }
    }
    // EXPECT is used because the fatal ASSERT macros can't be used in a function that returns a
    // value; the caller runs on after a failure here.
    EXPECT_NE(found, UINT32_MAX) << "no command line";
    return found;
  }
};

// The slave axis, index 1, is named first and succeeds; the master, index 16, is named next and
// fails. The journal ends at that lookup, which proves that no line was sent.
TEST_F(FollowTest, MasterIsNamedAfterTheAxisAndStopsTheCall) {
  ASSERT_EQ(ZeltoCammingLoadCamTable(handle, kTask, kY, 2, kMissingAxis, 0, 1, "a.cam", 0), 0);
  EXPECT_EQ(ZeltoGetLastError(), kBadAxis);
  EXPECT_EQ(Journal(), (Lines{"QelSysGetStoredCompilerHandle(h1, ptr)",
                              "QelCompilerGetAxisNameFromAxisIndex(compiler, 1, buffer, 256)",
                              "QelSysGetStoredCompilerHandle(h1, ptr)",
                              "QelCompilerGetAxisNameFromAxisIndex(compiler, 16, buffer, 256)"}));
}

// Neither line names an axis, so the send is the only entry for each call. The 3 in both entries
// is the task: the password check has no table number and still shows it.
TEST_F(FollowTest, FreeCamTableAsksTheCompilerNothing) {
  ASSERT_EQ(ZeltoCammingFreeCamTable(handle, kTask, 3), 1);
  ASSERT_EQ(ZeltoAdvancedCheckPassword(handle, kTask, "pw"), 1);
  EXPECT_EQ(Journal(), (Lines{"QelTaskProgramSendCommand(h1, 3, ptr, null, ptr)",
                              "QelTaskProgramSendCommand(h1, 3, ptr, null, ptr)"}));
}

TEST_F(FollowTest, PasswordReachesTheControllerButNeverShowsInTheClear) {
  const struct {
    const char* password;
    const char* line;
  } cases[] = {
      {"Xy-7!secret pass", "CHECKPASSWORD \"Xy-7!secret pass\""},
      {"", "CHECKPASSWORD \"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // CommandEntry accepts a single command line, so the one from the previous case has to go
    // first.
    QelSimJournalClear();
    ASSERT_EQ(ZeltoAdvancedCheckPassword(handle, kTask, c.password), 1);
    EXPECT_EQ(ZeltoGetLastError(), 0u);
    const uint32_t entry = CommandEntry();
    // The comparison works on the text really sent, while reading the text back gives the
    // placeholder. Comparing with the placeholder itself must therefore yield 0, or a test could
    // pass without the right password having been sent.
    EXPECT_EQ(QelSimJournalTextEquals(entry, c.line), 1);
    EXPECT_EQ(QelSimJournalTextEquals(entry, "CHECKPASSWORD \"wrong\""), 0);
    EXPECT_EQ(QelSimJournalTextEquals(entry, "CHECKPASSWORD <hidden>"), 0);
    char text[256];
    ASSERT_EQ(QelSimJournalText(entry, text, sizeof text), 1);
    EXPECT_STREQ(text, "CHECKPASSWORD <hidden>");
  }
  // Also when a caller sends the check as its own line.
  QelSimJournalClear();
  // The two leading spaces check that the hiding doesn't depend on the command standing at the
  // very start of the line.
  ASSERT_EQ(ZeltoCommandExecute(handle, kTask, "  CHECKPASSWORD \"Xy-7!secret pass\"", nullptr), 1);
  // Searching for a part of the password finds it anywhere within a longer entry. Both the journal
  // and the command list are searched, since either could show it.
  for (const std::string& entry : Journal()) {
    EXPECT_EQ(entry.find("secret"), std::string::npos) << entry;
  }
  for (const std::string& line : Commands()) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  }
}

TEST_F(FollowTest, OtherLinesCompareByTheirText) {
  ASSERT_EQ(ZeltoGearingGearRatio(handle, kTask, kY, 2, 1), 1);
  const uint32_t entry = CommandEntry();
  EXPECT_EQ(QelSimJournalTextEquals(entry, "GEAR Y RATIO 2 1"), 1);
  // A single trailing space makes the texts differ: nothing is trimmed before comparing.
  EXPECT_EQ(QelSimJournalTextEquals(entry, "GEAR Y RATIO 2 1 "), 0);
  EXPECT_EQ(QelSimJournalTextEquals(entry, nullptr), 0);
  // The count is one past the last valid index, and such an index compares as 0, as does a null
  // text above.
  EXPECT_EQ(QelSimJournalTextEquals(QelSimJournalCount(), "GEAR Y RATIO 2 1"), 0);
}

}  // namespace
}  // namespace ztest
