// Limit moves, slice, fiber alignment searches and safe zones.
#include "motion_tables.hpp"

namespace mtest {
namespace {

// The axis arguments are indexes and come out as names: 0 is X, 1 is Y, 2 is Z. A slice takes two
// axes separated by a space, then seven numbers separated by a comma and a space. The small third
// value pins the number format: 1e-9 must arrive as (1*(10**(-09))), with a signed exponent of two
// digits, while -1 and 0.5 stay plain decimals.
const SentCase kLimitAndSliceCases[] = {
    {"MoveOutLim", MOTION_CALL(ZeltoMotionAdvancedMoveOutLim(h, kTask, 2)), "MOVEOUTLIM Z"},
    {"MoveToLimCW", MOTION_CALL(ZeltoMotionAdvancedMoveToLimCW(h, kTask, 1)), "MOVETOLIM Y CW"},
    {"MoveToLimCCW", MOTION_CALL(ZeltoMotionAdvancedMoveToLimCCW(h, kTask, 0)), "MOVETOLIM X CCW"},
    {"Slice", MOTION_CALL(ZeltoMotionAdvancedSlice(h, kTask, 0, 1, 1, 2, 3, 4, 5, 6, 7)),
     "SLICE X Y 1, 2, 3, 4, 5, 6, 7"},
    {"SliceSmallThirdValue",
     MOTION_CALL(ZeltoMotionAdvancedSlice(h, kTask, 1, 0, -1, 0.5, 1e-9, 4, 5, 6, 70)),
     "SLICE Y X -1, 0.5, (1*(10**(-09))), 4, 5, 6, 70"},
};
// The test body is the TEST_P in motion_tables.cpp, and this line only feeds it the table.
// CaseName turns each entry's name into part of the test name, so names within one table must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(LimitsAndSlice, MotionSendsText, ::testing::ValuesIn(kLimitAndSliceCases),
                         CaseName);

// The whole line is compared, so trailing spaces count. A centroid without a variable still ends
// in the space that would precede the number ("FIBER CENTROID "), while the alignment, geocenter,
// hill climb and spiral commands end right after the word. The one-dimensional centroid carries no
// 1D suffix. The variable is written as a plain number: 3 has no decimal point, and -0.125 keeps
// its sign and fraction.
const SentCase kFiberCases[] = {
    {"Centroid1D", MOTION_CALL(ZeltoMotionFiberCentroid1D(h, kTask)), "FIBER CENTROID "},
    {"Centroid1DVariable", MOTION_CALL(ZeltoMotionFiberCentroid1DControllerVariable(h, kTask, 3)),
     "FIBER CENTROID 3"},
    {"Centroid2D", MOTION_CALL(ZeltoMotionFiberCentroid2D(h, kTask)), "FIBER CENTROID2D "},
    {"Centroid2DVariable", MOTION_CALL(ZeltoMotionFiberCentroid2DControllerVariable(h, kTask, 5)),
     "FIBER CENTROID2D 5"},
    {"Centroid3D", MOTION_CALL(ZeltoMotionFiberCentroid3D(h, kTask)), "FIBER CENTROID3D "},
    {"Centroid3DVariable",
     MOTION_CALL(ZeltoMotionFiberCentroid3DControllerVariable(h, kTask, -0.125)),
     "FIBER CENTROID3D -0.125"},
    {"FastAlign2D", MOTION_CALL(ZeltoMotionFiberFastAlign2D(h, kTask)), "FIBER FASTALIGN"},
    {"FastAlign3D", MOTION_CALL(ZeltoMotionFiberFastAlign3D(h, kTask)), "FIBER FASTALIGN3D"},
    {"FastAlign4D", MOTION_CALL(ZeltoMotionFiberFastAlign4D(h, kTask)), "FIBER FASTALIGN4D"},
    {"FastAlign5D", MOTION_CALL(ZeltoMotionFiberFastAlign5D(h, kTask)), "FIBER FASTALIGN5D"},
    {"FastAlign6D", MOTION_CALL(ZeltoMotionFiberFastAlign6D(h, kTask)), "FIBER FASTALIGN6D"},
    {"GeoCenter", MOTION_CALL(ZeltoMotionFiberGeoCenter(h, kTask)), "FIBER GEOCENTER"},
    {"HillClimb", MOTION_CALL(ZeltoMotionFiberHillClimb(h, kTask)), "FIBER HILLCLIMB"},
    {"SpiralRough", MOTION_CALL(ZeltoMotionFiberSpiralRough(h, kTask)), "FIBER SPROUGH"},
    {"SpiralFine", MOTION_CALL(ZeltoMotionFiberSpiralFine(h, kTask)), "FIBER SPFINE"},
};
INSTANTIATE_TEST_SUITE_P(Fiber, MotionSendsText, ::testing::ValuesIn(kFiberCases), CaseName);

// The zone number is passed through as given, even -1. The on/off flag becomes a word, 1 for ON
// and 0 for OFF, whereas the type stays a number, so SafeZoneType_NoExit is sent as 1. In the set
// and clear cases the first number is the zone and the second the axis index: 1, 0, -10, 10 reads
// as zone 1, axis X, from -10 to 10.
const SentCase kSafeZoneCases[] = {
    {"SafeZoneOn", MOTION_CALL(ZeltoMotionSafeZone(h, kTask, 0, 1)), "SAFEZONE 0 ON"},
    {"SafeZoneOffAllBitsZone", MOTION_CALL(ZeltoMotionSafeZone(h, kTask, -1, 0)),
     "SAFEZONE -1 OFF"},
    {"SafeZoneType", MOTION_CALL(ZeltoMotionSafeZoneType(h, kTask, 2, SafeZoneType_NoExit)),
     "SAFEZONE 2 TYPE 1"},
    // The controller, not the library, judges the type.
    {"SafeZoneTypeUnchecked",
     MOTION_CALL(ZeltoMotionSafeZoneType(h, kTask, 4, static_cast<SafeZoneType>(7))),
     "SAFEZONE 4 TYPE 7"},
    {"SafeZoneSet", MOTION_CALL(ZeltoMotionSafeZoneSet(h, kTask, 1, 0, -10, 10)),
     "SAFEZONE 1 SET X -10, 10"},
    {"SafeZoneClear", MOTION_CALL(ZeltoMotionSafeZoneClear(h, kTask, 1, 1)), "SAFEZONE 1 CLEAR Y"},
};
INSTANTIATE_TEST_SUITE_P(SafeZones, MotionSendsText, ::testing::ValuesIn(kSafeZoneCases), CaseName);

// An entry with empty braces after its error must fail before any line reaches the task; an entry
// with a text must send that line and then report the refusal that its arrange step set up. The
// slice with a good first axis and a missing second one shows that no partial line goes out. The
// on/off value 2 is stopped by the library, but safe zone type 9 is sent, and its error 39 comes
// from the simulated controller.
const FailCase kFailCases[] = {
    {"MoveToLimMissingAxis",
     MOTION_CALL(ZeltoMotionAdvancedMoveToLimCW(h, kTask, kMissingAxis)),
     kBadAxis,
     {}},
    {"SliceSecondAxisMissing",
     MOTION_CALL(ZeltoMotionAdvancedSlice(h, kTask, 0, kMissingAxis, 1, 2, 3, 4, 5, 6, 7)),
     kBadAxis,
     {}},
    {"SliceRefused", MOTION_CALL(ZeltoMotionAdvancedSlice(h, kTask, 0, 1, 1, 2, 3, 4, 5, 6, 7)),
     ztest::Err(52, 0), "SLICE X Y 1, 2, 3, 4, 5, 6, 7",
     [](ZeltoHandle) { RejectNextCommand(ztest::Err(52, 0)); }},
    {"FiberRefused", MOTION_CALL(ZeltoMotionFiberCentroid2D(h, kTask)), ztest::Err(39, 0),
     "FIBER CENTROID2D ", [](ZeltoHandle) { RejectNextCommand(ztest::Err(39, 0)); }},
    {"SafeZoneOnOffOutOfTable",
     MOTION_CALL(ZeltoMotionSafeZone(h, kTask, 1, 2)),
     ztest::kInvalidArgument,
     {}},
    {"SafeZoneSetMissingAxis",
     MOTION_CALL(ZeltoMotionSafeZoneSet(h, kTask, 1, kMissingAxis, -10, 10)),
     kBadAxis,
     {}},
    {"SafeZoneTypeRefused",
     MOTION_CALL(ZeltoMotionSafeZoneType(h, kTask, 2, static_cast<SafeZoneType>(9))),
     ztest::Err(39, 0), "SAFEZONE 2 TYPE 9",
     [](ZeltoHandle) { RejectNextCommand(ztest::Err(39, 0)); }},
};
INSTANTIATE_TEST_SUITE_P(Advanced, MotionFails, ::testing::ValuesIn(kFailCases), FailName);

}  // namespace
}  // namespace mtest
