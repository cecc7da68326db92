// Limit moves, slice, fiber alignment searches and safe zones.
#include "tests/support/command_cases.hpp"
#include "tests/support/raw_enum.h"

namespace ztest {
namespace {

// Rows in the tables pair a library call with the command line it must produce, and the suites
// SendsText and Fails run one test per row. Axis indexes are turned into names on the way, so 0, 1
// and 2 come out as X, Y and Z. The first three tables hold calls whose line goes out; the last
// holds calls that fail, either in the library's own argument check or at the controller. A
// controller refusal is arranged by the row's setup function, which arms RejectNextCommand before
// the call.
const SentCase kLimitAndSliceCases[] = {
    {"MoveOutLim", CASE_CALL(ZeltoMotionAdvancedMoveOutLim(h, kTask, 2)), "MOVEOUTLIM Z"},
    {"MoveToLimCW", CASE_CALL(ZeltoMotionAdvancedMoveToLimCW(h, kTask, 1)), "MOVETOLIM Y CW"},
    {"MoveToLimCCW", CASE_CALL(ZeltoMotionAdvancedMoveToLimCCW(h, kTask, 0)), "MOVETOLIM X CCW"},
    {"Slice", CASE_CALL(ZeltoMotionAdvancedSlice(h, kTask, 0, 1, 1, 2, 3, 4, 5, 6, 7)),
     "SLICE X Y 1, 2, 3, 4, 5, 6, 7"},
    {"SliceSmallThirdValue",
     CASE_CALL(ZeltoMotionAdvancedSlice(h, kTask, 1, 0, -1, 0.5, 1e-9, 4, 5, 6, 70)),
     "SLICE Y X -1, 0.5, (1*(10**(-09))), 4, 5, 6, 70"},
};
// Row names become test names through CaseName, so they must be unique within a table and keep to
// letters, digits and underscores. In the slice rows, 0.5 is written plainly while 1e-9 becomes
// the expression (1*(10**(-09))).
INSTANTIATE_TEST_SUITE_P(LimitsAndSlice, SendsText, ::testing::ValuesIn(kLimitAndSliceCases),
                         CaseName);

// The trailing space in the centroid lines is part of the expected text: the variants with a
// variable append their number right after it, so 3 gives "FIBER CENTROID 3". The other searches
// take no number and end without a space.
const SentCase kFiberCases[] = {
    {"Centroid1D", CASE_CALL(ZeltoMotionFiberCentroid1D(h, kTask)), "FIBER CENTROID "},
    {"Centroid1DVariable", CASE_CALL(ZeltoMotionFiberCentroid1DControllerVariable(h, kTask, 3)),
     "FIBER CENTROID 3"},
    {"Centroid2D", CASE_CALL(ZeltoMotionFiberCentroid2D(h, kTask)), "FIBER CENTROID2D "},
    {"Centroid2DVariable", CASE_CALL(ZeltoMotionFiberCentroid2DControllerVariable(h, kTask, 5)),
     "FIBER CENTROID2D 5"},
    {"Centroid3D", CASE_CALL(ZeltoMotionFiberCentroid3D(h, kTask)), "FIBER CENTROID3D "},
    {"Centroid3DVariable",
     CASE_CALL(ZeltoMotionFiberCentroid3DControllerVariable(h, kTask, -0.125)),
     "FIBER CENTROID3D -0.125"},
    {"FastAlign2D", CASE_CALL(ZeltoMotionFiberFastAlign2D(h, kTask)), "FIBER FASTALIGN"},
    {"FastAlign3D", CASE_CALL(ZeltoMotionFiberFastAlign3D(h, kTask)), "FIBER FASTALIGN3D"},
    {"FastAlign4D", CASE_CALL(ZeltoMotionFiberFastAlign4D(h, kTask)), "FIBER FASTALIGN4D"},
    {"FastAlign5D", CASE_CALL(ZeltoMotionFiberFastAlign5D(h, kTask)), "FIBER FASTALIGN5D"},
    {"FastAlign6D", CASE_CALL(ZeltoMotionFiberFastAlign6D(h, kTask)), "FIBER FASTALIGN6D"},
    {"GeoCenter", CASE_CALL(ZeltoMotionFiberGeoCenter(h, kTask)), "FIBER GEOCENTER"},
    {"HillClimb", CASE_CALL(ZeltoMotionFiberHillClimb(h, kTask)), "FIBER HILLCLIMB"},
    {"SpiralRough", CASE_CALL(ZeltoMotionFiberSpiralRough(h, kTask)), "FIBER SPROUGH"},
    {"SpiralFine", CASE_CALL(ZeltoMotionFiberSpiralFine(h, kTask)), "FIBER SPFINE"},
};
INSTANTIATE_TEST_SUITE_P(Fiber, SendsText, ::testing::ValuesIn(kFiberCases), CaseName);

// The zone number is written as given, -1 included, and the on/off argument becomes a word, 1 for
// ON and 0 for OFF. A zone type stays a number, so SafeZoneType_NoExit is sent as 1; values with
// no enumerator go through the Raw helper.
const SentCase kSafeZoneCases[] = {
    {"SafeZoneOn", CASE_CALL(ZeltoMotionSafeZone(h, kTask, 0, 1)), "SAFEZONE 0 ON"},
    {"SafeZoneOffAllBitsZone", CASE_CALL(ZeltoMotionSafeZone(h, kTask, -1, 0)), "SAFEZONE -1 OFF"},
    {"SafeZoneType", CASE_CALL(ZeltoMotionSafeZoneType(h, kTask, 2, SafeZoneType_NoExit)),
     "SAFEZONE 2 TYPE 1"},
    // The controller, not the library, judges the type.
    {"SafeZoneTypeUnchecked", CASE_CALL(RawMotionSafeZoneType(h, kTask, 4, 7)),
     "SAFEZONE 4 TYPE 7"},
    {"SafeZoneSet", CASE_CALL(ZeltoMotionSafeZoneSet(h, kTask, 1, 0, -10, 10)),
     "SAFEZONE 1 SET X -10, 10"},
    {"SafeZoneClear", CASE_CALL(ZeltoMotionSafeZoneClear(h, kTask, 1, 1)), "SAFEZONE 1 CLEAR Y"},
};
INSTANTIATE_TEST_SUITE_P(SafeZones, SendsText, ::testing::ValuesIn(kSafeZoneCases), CaseName);

// An empty fourth field means that no line may reach the controller; a text there is the line that
// was sent and then refused. An on/off value of 2 therefore stops in the library, while zone type
// 9 is sent and fails only because the setup arms a refusal.
const FailCase kFailCases[] = {
    {"MoveToLimMissingAxis",
     CASE_CALL(ZeltoMotionAdvancedMoveToLimCW(h, kTask, kMissingAxis)),
     kBadAxis,
     {}},
    {"SliceSecondAxisMissing",
     CASE_CALL(ZeltoMotionAdvancedSlice(h, kTask, 0, kMissingAxis, 1, 2, 3, 4, 5, 6, 7)),
     kBadAxis,
     {}},
    {"SliceRefused", CASE_CALL(ZeltoMotionAdvancedSlice(h, kTask, 0, 1, 1, 2, 3, 4, 5, 6, 7)),
     ZELTO_ERROR_CODE(AxisNotEnabled), "SLICE X Y 1, 2, 3, 4, 5, 6, 7",
     [](ZeltoHandle) { RejectNextCommand(ZELTO_ERROR_CODE(AxisNotEnabled)); }},
    {"FiberRefused", CASE_CALL(ZeltoMotionFiberCentroid2D(h, kTask)),
     ZELTO_ERROR(InvalidArgument, NoLocation), "FIBER CENTROID2D ",
     [](ZeltoHandle) { RejectNextCommand(ZELTO_ERROR(InvalidArgument, NoLocation)); }},
    {"SafeZoneOnOffOutOfTable",
     CASE_CALL(ZeltoMotionSafeZone(h, kTask, 1, 2)),
     kInvalidArgument,
     {}},
    {"SafeZoneSetMissingAxis",
     CASE_CALL(ZeltoMotionSafeZoneSet(h, kTask, 1, kMissingAxis, -10, 10)),
     kBadAxis,
     {}},
    {"SafeZoneTypeRefused", CASE_CALL(RawMotionSafeZoneType(h, kTask, 2, 9)),
     ZELTO_ERROR(InvalidArgument, NoLocation), "SAFEZONE 2 TYPE 9",
     [](ZeltoHandle) { RejectNextCommand(ZELTO_ERROR(InvalidArgument, NoLocation)); }},
};
INSTANTIATE_TEST_SUITE_P(Advanced, Fails, ::testing::ValuesIn(kFailCases), FailName);

}  // namespace
}  // namespace ztest
