// Ramps, S-curve, programming modes, offsets, servo and units.
#include "tests/support/command_cases.hpp"
#include "tests/support/raw_enum.h"

namespace ztest {
namespace {

// The tests cover the commands that configure motion: ramps per axis and for the task, modes,
// offsets, servo and units. Per-axis calls write their keywords followed by axis names or name and
// value pairs; task-wide calls write the same keywords with at most one number. The failure table
// separates what the library checks itself, where nothing is sent, from what it leaves to the
// controller, where the line is recorded with the refusal.
constexpr double kRatesXY[] = {1000, 500};
// The negative second value shows that the sign is kept: "X 1 Y -2 ".
constexpr double kOffsetsXY[] = {1, -2};
// Axes 1 and 3: the k-th value goes with the k-th set bit, not with bit k.
constexpr AxisMask kYU = 0xA;
// Mask 0xA is binary 1010, so element 0 (10) goes to Y and element 1 (20) to U. Indexing by bit
// number would read element 3, past the end of this array.
constexpr double kValuesYU[] = {10, 20};
// One value for each of up to 32 axes.
constexpr double kManyValues[32] = {};

// C callers may pass any 32-bit value for an enumeration; the calls with these
// go through the C helpers of raw_enum.h.
constexpr int32_t kBadRampType = 3;
// The accepted modes used here are RampMode_Rate and RampMode_Time; this value must be refused
// before a line is built from it.
constexpr int32_t kBadRampMode = 2;

// The enumeration value is turned into its keyword before the axis list, as RampType_Sine into
// SINE. The ACCEL and DECEL rows share their values, so the keyword alone tells the two calls
// apart. PosOffsetClear takes no values and lists names only.
const SentCase kAxisRampCases[] = {
    {"RampTypeAxis", CASE_CALL(ZeltoMotionSetupRampTypeAxis(h, kTask, kXY, RampType_Scurve)),
     "RAMP TYPE SCURVE X Y "},
    {"RampTypeAxisSine", CASE_CALL(ZeltoMotionSetupRampTypeAxis(h, kTask, 0x4, RampType_Sine)),
     "RAMP TYPE SINE Z "},
    {"RampModeAxis", CASE_CALL(ZeltoMotionSetupRampModeAxis(h, kTask, 0x1, RampMode_Time)),
     "RAMP MODE TIME X "},
    {"RampRateAxis", CASE_CALL(ZeltoMotionSetupRampRateAxis(h, kTask, kYU, kValuesYU)),
     "RAMP RATE Y 10 U 20 "},
    {"RampRateAccelAxis", CASE_CALL(ZeltoMotionSetupRampRateAccelAxis(h, kTask, kXY, kRatesXY)),
     "RAMP RATE ACCEL X 1000 Y 500 "},
    {"RampRateDecelAxis", CASE_CALL(ZeltoMotionSetupRampRateDecelAxis(h, kTask, kXY, kRatesXY)),
     "RAMP RATE DECEL X 1000 Y 500 "},
    {"RampTimeAxis", CASE_CALL(ZeltoMotionSetupRampTimeAxis(h, kTask, kYU, kValuesYU)),
     "RAMP TIME Y 10 U 20 "},
    {"RampTimeAccelAxis", CASE_CALL(ZeltoMotionSetupRampTimeAccelAxis(h, kTask, kYU, kValuesYU)),
     "RAMP TIME ACCEL Y 10 U 20 "},
    {"RampTimeDecelAxis", CASE_CALL(ZeltoMotionSetupRampTimeDecelAxis(h, kTask, kYU, kValuesYU)),
     "RAMP TIME DECEL Y 10 U 20 "},
    {"PosOffsetSet", CASE_CALL(ZeltoMotionSetupPosOffsetSet(h, kTask, kXY, kOffsetsXY)),
     "POSOFFSET SET X 1 Y -2 "},
    {"PosOffsetClear", CASE_CALL(ZeltoMotionSetupPosOffsetClear(h, kTask, kXY)),
     "POSOFFSET CLEAR X Y "},
};
// Every line in this table ends with a space, left by the last entry of the axis list; trimming
// the expected text would make the rows fail.
INSTANTIATE_TEST_SUITE_P(AxisRamps, SendsText, ::testing::ValuesIn(kAxisRampCases), CaseName);

// Without an axis list the number is the last thing on the line, with no space after it. Very
// small and very large numbers become expressions with a signed exponent of two digits: 2.5e-6
// gives (2.5*(10**(-06))) and 1e15 gives (1*(10**(+15))). Ordinary ones such as 0.25 and 125 stay
// plain.
const SentCase kTaskRampCases[] = {
    {"RampTypeCoordinated",
     CASE_CALL(ZeltoMotionSetupRampTypeCoordinated(h, kTask, RampType_Linear)), "RAMP TYPE LINEAR"},
    {"RampModeCoordinated", CASE_CALL(ZeltoMotionSetupRampModeCoordinated(h, kTask, RampMode_Rate)),
     "RAMP MODE RATE"},
    {"RampRateCoordinated", CASE_CALL(ZeltoMotionSetupRampRateCoordinated(h, kTask, 2.5e-6)),
     "RAMP RATE (2.5*(10**(-06)))"},
    {"RampRateAccelCoordinated", CASE_CALL(ZeltoMotionSetupRampRateAccelCoordinated(h, kTask, 100)),
     "RAMP RATE ACCEL 100"},
    {"RampRateDecelCoordinated",
     CASE_CALL(ZeltoMotionSetupRampRateDecelCoordinated(h, kTask, 0.25)), "RAMP RATE DECEL 0.25"},
    {"RampRateDependentAccel", CASE_CALL(ZeltoMotionSetupRampRateDependentAccel(h, kTask, 125)),
     "RAMP RATE DEPENDENT ACCEL 125"},
    {"RampRateDependentDecel", CASE_CALL(ZeltoMotionSetupRampRateDependentDecel(h, kTask, 250)),
     "RAMP RATE DEPENDENT DECEL 250"},
    {"RampTimeCoordinated", CASE_CALL(ZeltoMotionSetupRampTimeCoordinated(h, kTask, 1.5)),
     "RAMP TIME 1.5"},
    {"RampTimeAccelCoordinated", CASE_CALL(ZeltoMotionSetupRampTimeAccelCoordinated(h, kTask, 2)),
     "RAMP TIME ACCEL 2"},
    {"RampTimeDecelCoordinated",
     CASE_CALL(ZeltoMotionSetupRampTimeDecelCoordinated(h, kTask, 1e15)),
     "RAMP TIME DECEL (1*(10**(+15)))"},
    {"Scurve", CASE_CALL(ZeltoMotionSetupScurve(h, kTask, 50)), "SCURVE 50"},
};
// The DEPENDENT rows use 125 and 250, so exchanging the two calls would show in the number as well
// as in the keyword.
INSTANTIATE_TEST_SUITE_P(TaskRamps, SendsText, ::testing::ValuesIn(kTaskRampCases), CaseName);

// SETEXTPOS puts a comma between the axis and its value, unlike the name and value pairs of the
// ramp commands. The servo call takes an axis index and an on/off value, so 1 and 0 give "Y OFF".
// The unit calls send a single bare word.
const SentCase kModeCases[] = {
    {"Absolute", CASE_CALL(ZeltoMotionSetupAbsolute(h, kTask)), "ABSOLUTE"},
    {"Incremental", CASE_CALL(ZeltoMotionSetupIncremental(h, kTask)), "INCREMENTAL"},
    {"SetExtPos", CASE_CALL(ZeltoMotionSetupSetExtPos(h, kTask, 0, 12.5)), "SETEXTPOS X, 12.5"},
    {"ServoOff", CASE_CALL(ZeltoMotionSetupServo(h, kTask, 1, 0)), "SERVO Y OFF"},
    {"ServoOn", CASE_CALL(ZeltoMotionSetupServo(h, kTask, 1, 1)), "SERVO Y ON"},
    {"UnitsPrimary", CASE_CALL(ZeltoUnitsPrimary(h, kTask)), "PRIMARY"},
    {"UnitsSecondary", CASE_CALL(ZeltoUnitsSecondary(h, kTask)), "SECONDARY"},
    {"UnitsMinutes", CASE_CALL(ZeltoUnitsMinutes(h, kTask)), "MINUTES"},
    {"UnitsSeconds", CASE_CALL(ZeltoUnitsSeconds(h, kTask)), "SECONDS"},
};
// Modes and units share one table because they need no setup: each row only compares the line.
INSTANTIATE_TEST_SUITE_P(ModesAndUnits, SendsText, ::testing::ValuesIn(kModeCases), CaseName);

// When a call has two faults, the error tells which check ran first. A bad ramp type together with
// a missing axis must give kInvalidArgument, not kBadAxis, so moving the mask check forward would
// change what callers see. With an empty mask both faults give the same error, so that row only
// shows that the call fails.
const FailCase kFailCases[] = {
    // The ramp keyword is checked before the mask: a missing axis would fail with 10/0.
    {"RampTypeCheckedBeforeMask",
     CASE_CALL(RawMotionSetupRampTypeAxis(h, kTask, 1u << kMissingAxis, kBadRampType)),
     kInvalidArgument,
     {}},
    {"RampTypeBadWithEmptyMask",
     CASE_CALL(RawMotionSetupRampTypeAxis(h, kTask, 0, kBadRampType)),
     kInvalidArgument,
     {}},
    {"RampTypeEmptyMask",
     CASE_CALL(ZeltoMotionSetupRampTypeAxis(h, kTask, 0, RampType_Sine)),
     kInvalidArgument,
     {}},
    {"RampModeCheckedBeforeMask",
     CASE_CALL(RawMotionSetupRampModeAxis(h, kTask, 1u << kMissingAxis, kBadRampMode)),
     kInvalidArgument,
     {}},
    {"RampModeEmptyMask",
     CASE_CALL(ZeltoMotionSetupRampModeAxis(h, kTask, 0, RampMode_Time)),
     kInvalidArgument,
     {}},
    {"RampRateEmptyMask",
     CASE_CALL(ZeltoMotionSetupRampRateAxis(h, kTask, 0, kRatesXY)),
     kInvalidArgument,
     {}},
    {"RampRateNullArray",
     CASE_CALL(ZeltoMotionSetupRampRateAxis(h, kTask, kXY, nullptr)),
     kInvalidArgument,
     {}},
    {"PosOffsetMissingAxis",
     CASE_CALL(ZeltoMotionSetupPosOffsetSet(h, kTask, 0x1 | 1u << kMissingAxis, kOffsetsXY)),
     kBadAxis,
     {}},
    {"RampTimeListTooLong",
     CASE_CALL(ZeltoMotionSetupRampTimeAxis(h, kTask, 0x1FFFF, kManyValues)),
     kInvalidArgument,
     {},
     [](ZeltoHandle) {
       // Seventeen names of 255 characters, with their values, overflow the line.
       NameAxes(
           {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255});
     }},
    {"RampRateRefused", CASE_CALL(ZeltoMotionSetupRampRateAxis(h, kTask, kXY, kRatesXY)),
     ZELTO_ERROR(InvalidArgument, NoLocation), "RAMP RATE X 1000 Y 500 ",
     [](ZeltoHandle) { RejectNextCommand(ZELTO_ERROR(InvalidArgument, NoLocation)); }},
    {"RampTypeCoordinatedBad",
     CASE_CALL(RawMotionSetupRampTypeCoordinated(h, kTask, kBadRampType)),
     kInvalidArgument,
     {}},
    {"RampModeCoordinatedBad",
     CASE_CALL(RawMotionSetupRampModeCoordinated(h, kTask, kBadRampMode)),
     kInvalidArgument,
     {}},
    {"ScurveRefused", CASE_CALL(ZeltoMotionSetupScurve(h, kTask, 101)),
     ZELTO_ERROR(InvalidArgument, NoLocation), "SCURVE 101",
     [](ZeltoHandle) { RejectNextCommand(ZELTO_ERROR(InvalidArgument, NoLocation)); }},
    {"ServoOnOffOutOfTable",
     CASE_CALL(ZeltoMotionSetupServo(h, kTask, 0, 2)),
     kInvalidArgument,
     {}},
    {"SetExtPosMissingAxis",
     CASE_CALL(ZeltoMotionSetupSetExtPos(h, kTask, kMissingAxis, 1)),
     kBadAxis,
     {}},
    {"UnitsRefused", CASE_CALL(ZeltoUnitsMinutes(h, kTask)), ZELTO_ERROR_CODE(TaskMismatch),
     "MINUTES", [](ZeltoHandle) { RejectNextCommand(ZELTO_ERROR_CODE(TaskMismatch)); }},
};
// In the table above, mask 0x1FFFF selects seventeen axes, whose names alone take 17 * 255 = 4335
// characters, more than the 4095 a line can hold. The S-curve value 101 is not checked by the
// library: "SCURVE 101" goes out, and the error is the one armed in the setup. A servo value of 2
// has no keyword, so that call fails before anything is sent.
INSTANTIATE_TEST_SUITE_P(Setup, Fails, ::testing::ValuesIn(kFailCases), FailName);

}  // namespace
}  // namespace ztest
