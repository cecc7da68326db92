// Data acquisition arrays: the exact lines, and the caller's text spliced in.
#include "tests/support/command_cases.hpp"

namespace ztest {
namespace {

// Checks the command text that the data acquisition calls send, and the calls that must be
// refused. Each row holds a name, a call and the exact line or error expected, and ValuesIn turns
// it into one test of SendsText or Fails. Arguments are spliced in order, so kX with 0 and 1000
// gives "DATAACQ X 1 ARRAY 0, 1000"; the 1 after the axis is no argument of these calls.
const SentCase kAcquisitionLines[] = {
    {"ArraySetup",
     [](ZeltoHandle h) { return ZeltoDataAcquisitionArraySetup(h, kTask, kX, 0, 1000); },
     "DATAACQ X 1 ARRAY 0, 1000"},
    {"Input", [](ZeltoHandle h) { return ZeltoDataAcquisitionInput(h, kTask, kX, 2); },
     "DATAACQ X 1 INPUT 2"},
    {"Trigger", [](ZeltoHandle h) { return ZeltoDataAcquisitionTrigger(h, kTask, kY, -1); },
     "DATAACQ Y 1 TRIGGER -1"},
    {"Off", [](ZeltoHandle h) { return ZeltoDataAcquisitionOff(h, kTask, kX); }, "DATAACQ X 1 OFF"},
    {"ArrayRead",
     [](ZeltoHandle h) {
       // The caller's text goes in without quotes and keeps one blank on each side, which is why
       // an empty text leaves two blanks in a row.
       return ZeltoDataAcquisitionArrayRead(h, kTask, kX, "$global[0]", 0, 100);
     },
     "ARRAY X READ $global[0] 0 100"},
    {"ArrayReadFast",
     [](ZeltoHandle h) {
       return ZeltoDataAcquisitionArrayReadFast(h, kTask, kX, "$global[0]", 0, 100);
     },
     "ARRAY X READ $global[0] 0 100 FAST"},
    {"ArrayReadEmptyText",
     [](ZeltoHandle h) { return ZeltoDataAcquisitionArrayRead(h, kTask, kX, "", 0, 100); },
     "ARRAY X READ  0 100"},
    // Controller code by design: quotes pass unchanged.
    {"ArrayReadTextWithQuotes",
     [](ZeltoHandle h) {
       // The backslashes belong to the C++ literal only; the line that is sent holds
       // $strtask["a"].
       return ZeltoDataAcquisitionArrayRead(h, kTask, kZ, "$strtask[\"a\"]", 1, 2);
     },
     "ARRAY Z READ $strtask[\"a\"] 1 2"},
};
INSTANTIATE_TEST_SUITE_P(Acquisition, SendsText, ::testing::ValuesIn(kAcquisitionLines), CaseName);

const FailCase kAcquisitionFailures[] = {
    {"ReadNullText",
     [](ZeltoHandle h) { return ZeltoDataAcquisitionArrayRead(h, kTask, kX, nullptr, 0, 1); },
     kInvalidArgument},
    {"ReadTextWithLineFeed",
     [](ZeltoHandle h) {
       // The text would complete the READ line by itself and put DISABLE X on a line of its own,
       // so the whole call has to fail.
       return ZeltoDataAcquisitionArrayRead(h, kTask, kX, "$global[0] 0 1\nDISABLE X\n", 0, 1);
     },
     kInvalidArgument},
    {"ReadFastTextWithCarriageReturn",
     [](ZeltoHandle h) {
       // A carriage return alone is enough for a refusal, and the fast form applies the same rule.
       return ZeltoDataAcquisitionArrayReadFast(h, kTask, kX, "$global[0]\rDISABLE X", 0, 1);
     },
     kInvalidArgument},
    {"ReadTextLeavingNoRoom",
     [](ZeltoHandle h) {
       // "ARRAY X READ " and " 0 1 FAST" add 22 characters to the 4076, so the line would have
       // 4098. The temporary string lives until the call returns, so its c_str() stays valid.
       return ZeltoDataAcquisitionArrayReadFast(h, kTask, kX, std::string(4076, 'v').c_str(), 0, 1);
     },
     kInvalidArgument},
    {"AxisTheControllerLacks",
     [](ZeltoHandle h) { return ZeltoDataAcquisitionOff(h, kTask, kMissingAxis); }, kBadAxis},
};
INSTANTIATE_TEST_SUITE_P(Acquisition, Fails, ::testing::ValuesIn(kAcquisitionFailures), FailName);

}  // namespace
}  // namespace ztest
