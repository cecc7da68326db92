// Straight-line, rapid and arc moves.
#include "motion_tables.hpp"

namespace mtest {
namespace {

constexpr double kPositionsXY[] = {10, 20};
constexpr double kSpeedsXY[] = {5, 6};
// One element is enough for a mask with one bit set, since the lists hold one value per selected
// axis and not one per axis of the controller.
constexpr double kTen[] = {10};
constexpr double kSix[] = {6};
// This must hold at least 16 elements, because the mask 0xFFFF takes 16 positions and 16 speeds
// from it.
constexpr double kManyZeros[32] = {};

// Each position follows its axis name and ends in a space, so the feed's own leading space makes
// two before F. A rapid move writes a second list after one more space, with the speed joined to
// the name: X with speed 5 becomes "XF5 ". A large feed shows the other sign of the exponent form,
// 1e20 as (1*(10**(+20))).
const SentCase kLineCases[] = {
    {"Linear", MOTION_CALL(ZeltoMotionLinear(h, kTask, kXY, kPositionsXY)), "LINEAR X 10 Y 20 "},
    {"LinearVelocity", MOTION_CALL(ZeltoMotionLinearVelocity(h, kTask, kXY, kPositionsXY, 5)),
     "LINEAR X 10 Y 20  F 5"},
    {"LinearVelocityLargeFeed",
     MOTION_CALL(ZeltoMotionLinearVelocity(h, kTask, kXY, kPositionsXY, 1e20)),
     "LINEAR X 10 Y 20  F (1*(10**(+20)))"},
    {"Rapid", MOTION_CALL(ZeltoMotionRapid(h, kTask, kXY, kPositionsXY, kSpeedsXY)),
     "RAPID X 10 Y 20  XF5 YF6 "},
    {"RapidOneAxis", MOTION_CALL(ZeltoMotionRapid(h, kTask, 0x1, kTen, kSix)), "RAPID X 10  XF6 "},
    // Axes 1 and 3: both lists pair their k-th element with the k-th set bit.
    {"RapidSparseMask", MOTION_CALL(ZeltoMotionRapid(h, kTask, 0xA, kPositionsXY, kSpeedsXY)),
     "RAPID Y 10 U 20  YF5 UF6 "},
};
INSTANTIATE_TEST_SUITE_P(Lines, MotionSendsText, ::testing::ValuesIn(kLineCases), CaseName);

const SentCase kArcCases[] = {
    {"CWAxisRadius", MOTION_CALL(ZeltoMotionCWAxisRadius(h, kTask, 0, 10, 1, 0, 5, 100)),
     "CW X 10 Y 0 R 5 F 100"},
    {"CCWAxisRadiusZeroes", MOTION_CALL(ZeltoMotionCCWAxisRadius(h, kTask, 2, -1, 0, 1.5, 0, 0)),
     "CCW Z -1 X 1.5 R 0 F 0"},
    {"CWAxisCenter", MOTION_CALL(ZeltoMotionCWAxisCenter(h, kTask, 0, 10, 1, 0, 5, -0.5, 25)),
     "CW X 10 Y 0 I 5 J -0.5 F 25"},
    {"CCWAxisCenter", MOTION_CALL(ZeltoMotionCCWAxisCenter(h, kTask, 0, 0, 1, 10, -5, 0, 50)),
     "CCW X 0 Y 10 I -5 J 0 F 50"},
};
INSTANTIATE_TEST_SUITE_P(Arcs, MotionSendsText, ::testing::ValuesIn(kArcCases), CaseName);

// The refused arc names axis 0 twice, and its line still goes out as "X 0 X 10": the library does
// not compare the two axes, and the error comes from the planted refusal.
const FailCase kFailCases[] = {
    {"LinearEmptyMask",
     MOTION_CALL(ZeltoMotionLinear(h, kTask, 0, kPositionsXY)),
     ztest::kInvalidArgument,
     {}},
    {"RapidEmptyMask",
     MOTION_CALL(ZeltoMotionRapid(h, kTask, 0, kPositionsXY, kSpeedsXY)),
     ztest::kInvalidArgument,
     {}},
    {"RapidNullSpeeds",
     MOTION_CALL(ZeltoMotionRapid(h, kTask, kXY, kPositionsXY, nullptr)),
     ztest::kInvalidArgument,
     {}},
    {"LinearVelocityMissingAxis",
     MOTION_CALL(ZeltoMotionLinearVelocity(h, kTask, 0x1 | 1u << kMissingAxis, kPositionsXY, 5)),
     kBadAxis,
     {}},
    // The positions fit; the speed list behind them does not.
    {"RapidSpeedListTooLong",
     MOTION_CALL(ZeltoMotionRapid(h, kTask, 0xFFFF, kManyZeros, kManyZeros)),
     ztest::kInvalidArgument,
     {},
     [](ZeltoHandle) {
       // With names of 200 characters, each position entry such as "N..0 0 " takes 203, so "RAPID
       // " and 16 entries make 3254, which is below 4095. The extra space and 16 speed entries of
       // 203 bring the line to 6503.
       NameAxes({200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200});
     }},
    {"LinearVelocityRefused",
     MOTION_CALL(ZeltoMotionLinearVelocity(h, kTask, kXY, kPositionsXY, 5)), ztest::Err(52, 0),
     "LINEAR X 10 Y 20  F 5", [](ZeltoHandle) { RejectNextCommand(ztest::Err(52, 0)); }},
    {"ArcSecondAxisMissing",
     MOTION_CALL(ZeltoMotionCWAxisRadius(h, kTask, 0, 10, kMissingAxis, 0, 5, 100)),
     kBadAxis,
     {}},
    {"ArcRefused", MOTION_CALL(ZeltoMotionCCWAxisCenter(h, kTask, 0, 0, 0, 10, -5, 0, 50)),
     ztest::Err(129, 0), "CCW X 0 X 10 I -5 J 0 F 50",
     [](ZeltoHandle) { RejectNextCommand(ztest::Err(129, 0)); }},
};
INSTANTIATE_TEST_SUITE_P(Coordinated, MotionFails, ::testing::ValuesIn(kFailCases), FailName);

}  // namespace
}  // namespace mtest
