// Ramps, S-curve, programming modes, offsets, servo and units.
#include "motion_tables.hpp"

namespace mtest {
namespace {

// The two values differ so that a swapped or repeated one shows in the sent line: X must get 1000
// and Y 500.
constexpr double kRatesXY[] = {1000, 500};
// The negative second value shows that a sign reaches the line unchanged, as Y -2.
constexpr double kOffsetsXY[] = {1, -2};
// Axes 1 and 3: the k-th value goes with the k-th set bit, not with bit k.
constexpr AxisMask kYU = 0xA;
// 0xA is binary 1010, so element 0 (10) belongs to axis 1, Y, and element 1 (20) to axis 3, U.
// Code that indexed this array by axis number would take 20 for Y and read past the end for U.
constexpr double kValuesYU[] = {10, 20};
// One value for each of up to 32 axes.
constexpr double kManyValues[32] = {};

// C callers may pass any 32-bit value for an enumeration.
constexpr RampType kBadRampType = static_cast<RampType>(3);
// The rows that pass this value expect kInvalidArgument with nothing sent, so it must stay a
// number without a ramp mode keyword. If a third mode with the value 2 is ever added, choose
// another number here.
constexpr RampMode kBadRampMode = static_cast<RampMode>(2);

// A row is a test name, the call and the complete line it must send. Axes are listed from the
// lowest set bit upwards, so 0x4 alone gives Z. Each axis name, and each value where there is one,
// is followed by a space, so these lines end in a space that is part of the expected text.
const SentCase kAxisRampCases[] = {
    {"RampTypeAxis", MOTION_CALL(ZeltoMotionSetupRampTypeAxis(h, kTask, kXY, RampType_Scurve)),
     "RAMP TYPE SCURVE X Y "},
    {"RampTypeAxisSine", MOTION_CALL(ZeltoMotionSetupRampTypeAxis(h, kTask, 0x4, RampType_Sine)),
     "RAMP TYPE SINE Z "},
    {"RampModeAxis", MOTION_CALL(ZeltoMotionSetupRampModeAxis(h, kTask, 0x1, RampMode_Time)),
     "RAMP MODE TIME X "},
    {"RampRateAxis", MOTION_CALL(ZeltoMotionSetupRampRateAxis(h, kTask, kYU, kValuesYU)),
     "RAMP RATE Y 10 U 20 "},
    {"RampRateAccelAxis", MOTION_CALL(ZeltoMotionSetupRampRateAccelAxis(h, kTask, kXY, kRatesXY)),
     "RAMP RATE ACCEL X 1000 Y 500 "},
    {"RampRateDecelAxis", MOTION_CALL(ZeltoMotionSetupRampRateDecelAxis(h, kTask, kXY, kRatesXY)),
     "RAMP RATE DECEL X 1000 Y 500 "},
    {"RampTimeAxis", MOTION_CALL(ZeltoMotionSetupRampTimeAxis(h, kTask, kYU, kValuesYU)),
     "RAMP TIME Y 10 U 20 "},
    {"RampTimeAccelAxis", MOTION_CALL(ZeltoMotionSetupRampTimeAccelAxis(h, kTask, kYU, kValuesYU)),
     "RAMP TIME ACCEL Y 10 U 20 "},
    {"RampTimeDecelAxis", MOTION_CALL(ZeltoMotionSetupRampTimeDecelAxis(h, kTask, kYU, kValuesYU)),
     "RAMP TIME DECEL Y 10 U 20 "},
    {"PosOffsetSet", MOTION_CALL(ZeltoMotionSetupPosOffsetSet(h, kTask, kXY, kOffsetsXY)),
     "POSOFFSET SET X 1 Y -2 "},
    {"PosOffsetClear", MOTION_CALL(ZeltoMotionSetupPosOffsetClear(h, kTask, kXY)),
     "POSOFFSET CLEAR X Y "},
};
// GoogleTest joins this prefix with the row's name, so the prefix must differ from the other
// MotionSendsText instantiations, and the names must be unique within the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AxisRamps, MotionSendsText, ::testing::ValuesIn(kAxisRampCases), CaseName);

// These calls set one value for the whole task and take no axis mask, so their lines end without a
// space. The values also pin the number format: 100 and 0.25 are written plainly, while 2.5e-6 and
// 1e15 must appear as a product with a power of ten, such as (2.5*(10**(-06))), including the sign
// and the two-digit exponent.
const SentCase kTaskRampCases[] = {
    {"RampTypeCoordinated",
     MOTION_CALL(ZeltoMotionSetupRampTypeCoordinated(h, kTask, RampType_Linear)),
     "RAMP TYPE LINEAR"},
    {"RampModeCoordinated",
     MOTION_CALL(ZeltoMotionSetupRampModeCoordinated(h, kTask, RampMode_Rate)), "RAMP MODE RATE"},
    {"RampRateCoordinated", MOTION_CALL(ZeltoMotionSetupRampRateCoordinated(h, kTask, 2.5e-6)),
     "RAMP RATE (2.5*(10**(-06)))"},
    {"RampRateAccelCoordinated",
     MOTION_CALL(ZeltoMotionSetupRampRateAccelCoordinated(h, kTask, 100)), "RAMP RATE ACCEL 100"},
    {"RampRateDecelCoordinated",
     MOTION_CALL(ZeltoMotionSetupRampRateDecelCoordinated(h, kTask, 0.25)), "RAMP RATE DECEL 0.25"},
    {"RampRateDependentAccel", MOTION_CALL(ZeltoMotionSetupRampRateDependentAccel(h, kTask, 125)),
     "RAMP RATE DEPENDENT ACCEL 125"},
    {"RampRateDependentDecel", MOTION_CALL(ZeltoMotionSetupRampRateDependentDecel(h, kTask, 250)),
     "RAMP RATE DEPENDENT DECEL 250"},
    {"RampTimeCoordinated", MOTION_CALL(ZeltoMotionSetupRampTimeCoordinated(h, kTask, 1.5)),
     "RAMP TIME 1.5"},
    {"RampTimeAccelCoordinated", MOTION_CALL(ZeltoMotionSetupRampTimeAccelCoordinated(h, kTask, 2)),
     "RAMP TIME ACCEL 2"},
    {"RampTimeDecelCoordinated",
     MOTION_CALL(ZeltoMotionSetupRampTimeDecelCoordinated(h, kTask, 1e15)),
     "RAMP TIME DECEL (1*(10**(+15)))"},
    {"Scurve", MOTION_CALL(ZeltoMotionSetupScurve(h, kTask, 50)), "SCURVE 50"},
};
INSTANTIATE_TEST_SUITE_P(TaskRamps, MotionSendsText, ::testing::ValuesIn(kTaskRampCases), CaseName);

// SetExtPos and Servo take an axis index, not a mask: index 0 gives X, and index 1 gives Y, where
// a mask of 1 would mean X. The last argument of Servo chooses the keyword, 0 for OFF and 1 for
// ON.
const SentCase kModeCases[] = {
    {"Absolute", MOTION_CALL(ZeltoMotionSetupAbsolute(h, kTask)), "ABSOLUTE"},
    {"Incremental", MOTION_CALL(ZeltoMotionSetupIncremental(h, kTask)), "INCREMENTAL"},
    {"SetExtPos", MOTION_CALL(ZeltoMotionSetupSetExtPos(h, kTask, 0, 12.5)), "SETEXTPOS X, 12.5"},
    {"ServoOff", MOTION_CALL(ZeltoMotionSetupServo(h, kTask, 1, 0)), "SERVO Y OFF"},
    {"ServoOn", MOTION_CALL(ZeltoMotionSetupServo(h, kTask, 1, 1)), "SERVO Y ON"},
    {"UnitsPrimary", MOTION_CALL(ZeltoUnitsPrimary(h, kTask)), "PRIMARY"},
    {"UnitsSecondary", MOTION_CALL(ZeltoUnitsSecondary(h, kTask)), "SECONDARY"},
    {"UnitsMinutes", MOTION_CALL(ZeltoUnitsMinutes(h, kTask)), "MINUTES"},
    {"UnitsSeconds", MOTION_CALL(ZeltoUnitsSeconds(h, kTask)), "SECONDS"},
};
INSTANTIATE_TEST_SUITE_P(ModesAndUnits, MotionSendsText, ::testing::ValuesIn(kModeCases), CaseName);

// A row gives the error and the line that reached the controller, with {} where the call must fail
// before sending. The last entry, if present, prepares the failure. In RampTimeListTooLong, mask
// 0x1FFFF sets bits 0 to 16, and seventeen names of 255 characters make 4335 characters before any
// value is added. PosOffsetMissingAxis includes the valid axis X as well, to show that one bad
// axis stops the whole line. ScurveRefused sends 101 as given, so the error is the controller's.
// The refusals use 39 and 23, so a fixed error code would not pass.
const FailCase kFailCases[] = {
    // The ramp keyword is checked before the mask: a missing axis would fail with 10/0.
    {"RampTypeCheckedBeforeMask",
     MOTION_CALL(ZeltoMotionSetupRampTypeAxis(h, kTask, 1u << kMissingAxis, kBadRampType)),
     ztest::kInvalidArgument,
     {}},
    {"RampTypeBadWithEmptyMask",
     MOTION_CALL(ZeltoMotionSetupRampTypeAxis(h, kTask, 0, kBadRampType)),
     ztest::kInvalidArgument,
     {}},
    {"RampTypeEmptyMask",
     MOTION_CALL(ZeltoMotionSetupRampTypeAxis(h, kTask, 0, RampType_Sine)),
     ztest::kInvalidArgument,
     {}},
    {"RampModeCheckedBeforeMask",
     MOTION_CALL(ZeltoMotionSetupRampModeAxis(h, kTask, 1u << kMissingAxis, kBadRampMode)),
     ztest::kInvalidArgument,
     {}},
    {"RampModeEmptyMask",
     MOTION_CALL(ZeltoMotionSetupRampModeAxis(h, kTask, 0, RampMode_Time)),
     ztest::kInvalidArgument,
     {}},
    {"RampRateEmptyMask",
     MOTION_CALL(ZeltoMotionSetupRampRateAxis(h, kTask, 0, kRatesXY)),
     ztest::kInvalidArgument,
     {}},
    {"RampRateNullArray",
     MOTION_CALL(ZeltoMotionSetupRampRateAxis(h, kTask, kXY, nullptr)),
     ztest::kInvalidArgument,
     {}},
    {"PosOffsetMissingAxis",
     MOTION_CALL(ZeltoMotionSetupPosOffsetSet(h, kTask, 0x1 | 1u << kMissingAxis, kOffsetsXY)),
     kBadAxis,
     {}},
    {"RampTimeListTooLong",
     MOTION_CALL(ZeltoMotionSetupRampTimeAxis(h, kTask, 0x1FFFF, kManyValues)),
     ztest::kInvalidArgument,
     {},
     [](ZeltoHandle) {
       // Seventeen names of 255 characters, with their values, overflow the line.
       NameAxes(
           {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255});
     }},
    {"RampRateRefused", MOTION_CALL(ZeltoMotionSetupRampRateAxis(h, kTask, kXY, kRatesXY)),
     ztest::Err(39, 0), "RAMP RATE X 1000 Y 500 ",
     [](ZeltoHandle) { RejectNextCommand(ztest::Err(39, 0)); }},
    {"RampTypeCoordinatedBad",
     MOTION_CALL(ZeltoMotionSetupRampTypeCoordinated(h, kTask, kBadRampType)),
     ztest::kInvalidArgument,
     {}},
    {"RampModeCoordinatedBad",
     MOTION_CALL(ZeltoMotionSetupRampModeCoordinated(h, kTask, kBadRampMode)),
     ztest::kInvalidArgument,
     {}},
    {"ScurveRefused", MOTION_CALL(ZeltoMotionSetupScurve(h, kTask, 101)), ztest::Err(39, 0),
     "SCURVE 101", [](ZeltoHandle) { RejectNextCommand(ztest::Err(39, 0)); }},
    {"ServoOnOffOutOfTable",
     MOTION_CALL(ZeltoMotionSetupServo(h, kTask, 0, 2)),
     ztest::kInvalidArgument,
     {}},
    {"SetExtPosMissingAxis",
     MOTION_CALL(ZeltoMotionSetupSetExtPos(h, kTask, kMissingAxis, 1)),
     kBadAxis,
     {}},
    {"UnitsRefused", MOTION_CALL(ZeltoUnitsMinutes(h, kTask)), ztest::Err(23, 0), "MINUTES",
     [](ZeltoHandle) { RejectNextCommand(ztest::Err(23, 0)); }},
};
// Rows with a line expect it in the journal even though the call fails, because the refusal
// happens after sending.
INSTANTIATE_TEST_SUITE_P(Setup, MotionFails, ::testing::ValuesIn(kFailCases), FailName);

}  // namespace
}  // namespace mtest
