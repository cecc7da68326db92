// Straight-line, rapid and arc moves.
#include "tests/support/command_cases.hpp"

namespace ztest {
namespace {

// The tables check the text of straight, rapid and arc moves. Mask-based moves read their arrays
// packed, one element for each set bit from the lowest up, while arcs take two axis indexes, each
// followed by its value. These arrays are shared by the accepted and the failing rows.
constexpr double kPositionsXY[] = {10, 20};
constexpr double kSpeedsXY[] = {5, 6};
// Mask 0x1 selects one axis, so one position and one speed are enough.
constexpr double kTen[] = {10};
constexpr double kSix[] = {6};
// Zeros keep each number one character long, so the line length in the overflow row depends on the
// axis names.
constexpr double kManyZeros[32] = {};

// Each position entry ends in a space and the feed part starts with one, hence the two spaces
// before F. Rapid speeds repeat the axis name with F joined to it, as in "XF5 YF6 ".
const SentCase kLineCases[] = {
    {"Linear", CASE_CALL(ZeltoMotionLinear(h, kTask, kXY, kPositionsXY)), "LINEAR X 10 Y 20 "},
    {"LinearVelocity", CASE_CALL(ZeltoMotionLinearVelocity(h, kTask, kXY, kPositionsXY, 5)),
     "LINEAR X 10 Y 20  F 5"},
    {"LinearVelocityLargeFeed",
     CASE_CALL(ZeltoMotionLinearVelocity(h, kTask, kXY, kPositionsXY, 1e20)),
     "LINEAR X 10 Y 20  F (1*(10**(+20)))"},
    {"Rapid", CASE_CALL(ZeltoMotionRapid(h, kTask, kXY, kPositionsXY, kSpeedsXY)),
     "RAPID X 10 Y 20  XF5 YF6 "},
    {"RapidOneAxis", CASE_CALL(ZeltoMotionRapid(h, kTask, 0x1, kTen, kSix)), "RAPID X 10  XF6 "},
    // Axes 1 and 3: both lists pair their k-th element with the k-th set bit.
    {"RapidSparseMask", CASE_CALL(ZeltoMotionRapid(h, kTask, 0xA, kPositionsXY, kSpeedsXY)),
     "RAPID Y 10 U 20  YF5 UF6 "},
};
INSTANTIATE_TEST_SUITE_P(Lines, SendsText, ::testing::ValuesIn(kLineCases), CaseName);

// The axes keep the order of the arguments, so 2 then 0 gives Z before X. A radius or feed of 0 is
// still written out.
const SentCase kArcCases[] = {
    {"CWAxisRadius", CASE_CALL(ZeltoMotionCWAxisRadius(h, kTask, 0, 10, 1, 0, 5, 100)),
     "CW X 10 Y 0 R 5 F 100"},
    {"CCWAxisRadiusZeroes", CASE_CALL(ZeltoMotionCCWAxisRadius(h, kTask, 2, -1, 0, 1.5, 0, 0)),
     "CCW Z -1 X 1.5 R 0 F 0"},
    {"CWAxisCenter", CASE_CALL(ZeltoMotionCWAxisCenter(h, kTask, 0, 10, 1, 0, 5, -0.5, 25)),
     "CW X 10 Y 0 I 5 J -0.5 F 25"},
    {"CCWAxisCenter", CASE_CALL(ZeltoMotionCCWAxisCenter(h, kTask, 0, 0, 1, 10, -5, 0, 50)),
     "CCW X 0 Y 10 I -5 J 0 F 50"},
};
INSTANTIATE_TEST_SUITE_P(Arcs, SendsText, ::testing::ValuesIn(kArcCases), CaseName);

// Each argument check is provoked alone: the empty-mask rows pass valid arrays, and the
// null-speeds row a valid mask. ArcRefused names axis 0 twice, and the library still sends "CCW X
// 0 X 10"; the refusal is the armed one.
const FailCase kFailCases[] = {
    {"LinearEmptyMask",
     CASE_CALL(ZeltoMotionLinear(h, kTask, 0, kPositionsXY)),
     kInvalidArgument,
     {}},
    {"RapidEmptyMask",
     CASE_CALL(ZeltoMotionRapid(h, kTask, 0, kPositionsXY, kSpeedsXY)),
     kInvalidArgument,
     {}},
    {"RapidNullSpeeds",
     CASE_CALL(ZeltoMotionRapid(h, kTask, kXY, kPositionsXY, nullptr)),
     kInvalidArgument,
     {}},
    {"LinearVelocityMissingAxis",
     CASE_CALL(ZeltoMotionLinearVelocity(h, kTask, 0x1 | 1u << kMissingAxis, kPositionsXY, 5)),
     kBadAxis,
     {}},
    // The positions fit; the speed list behind them does not.
    {"RapidSpeedListTooLong",
     CASE_CALL(ZeltoMotionRapid(h, kTask, 0xFFFF, kManyZeros, kManyZeros)),
     kInvalidArgument,
     {},
     [](ZeltoHandle) {
       // A position entry takes 200 + 3 characters, so sixteen take 3248 and fit after "RAPID ".
       // The speed entries need another 3248, which brings the line to about 6500, past the 4095
       // limit.
       NameAxes({200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200});
     }},
    {"LinearVelocityRefused", CASE_CALL(ZeltoMotionLinearVelocity(h, kTask, kXY, kPositionsXY, 5)),
     ZELTO_ERROR_CODE(AxisNotEnabled), "LINEAR X 10 Y 20  F 5",
     [](ZeltoHandle) { RejectNextCommand(ZELTO_ERROR_CODE(AxisNotEnabled)); }},
    {"ArcSecondAxisMissing",
     CASE_CALL(ZeltoMotionCWAxisRadius(h, kTask, 0, 10, kMissingAxis, 0, 5, 100)),
     kBadAxis,
     {}},
    {"ArcRefused", CASE_CALL(ZeltoMotionCCWAxisCenter(h, kTask, 0, 0, 0, 10, -5, 0, 50)),
     ZELTO_ERROR(CompilerError, NoLocation), "CCW X 0 X 10 I -5 J 0 F 50",
     [](ZeltoHandle) { RejectNextCommand(ZELTO_ERROR(CompilerError, NoLocation)); }},
};
INSTANTIATE_TEST_SUITE_P(Coordinated, Fails, ::testing::ValuesIn(kFailCases), FailName);

}  // namespace
}  // namespace ztest
