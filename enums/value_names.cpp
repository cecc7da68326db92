// Display names of the library's enumeration values, one constant table per
// enumeration. Values missing from a table have no name.
#include "ZeltoC.h"
#include "enums/name_lookup.hpp"
#include "enums/task_state_names.hpp"

namespace {

using zelto::enums::kTaskStateNames;
using zelto::enums::NameEntry;

// Keys here are whole enumeration values, not masks, and the lookup wants an exact match. "AC
// Brushless Commutation Search" is the longest text of all tables in this file: 31 characters, so
// a 32-byte buffer takes any value name handed out here.
constexpr NameEntry kMotorType[] = {
    {MotorType_ACBrushlessHallEffect, "AC Brushless Hall Effect"},
    {MotorType_ACBrushlessAutoMSET, "AC Brushless Auto MSET"},
    {MotorType_DCBrush, "DC Brush"},
    {MotorType_StepperMotor, "Stepper Motor"},
    {MotorType_Ceramic, "Ceramic"},
    {MotorType_ACBrushlessActuator, "AC Brushless Actuator"},
    {MotorType_TwoPhaseACBrushless, "Two Phase AC Brushless"},
    {MotorType_ACBrushlessCommutationSearch, "AC Brushless Commutation Search"},
    {MotorType_PiezoActuator, "Piezo Actuator"},
};
// The small words are in lower case here ("to", "and"), while kProgramAutomationMode writes "And",
// so code that compares these texts must match the case exactly. The longest has 30 characters and
// needs 31 bytes.
constexpr NameEntry kHomeType[] = {
    {HomeType_PastLimitToMarker, "Past Limit to Marker"},
    {HomeType_ToLimitAndReverseToMarker, "To Limit and Reverse to Marker"},
    {HomeType_ToMarkerOnly, "To Marker Only"},
    {HomeType_ToLimitOnly, "To Limit Only"},
    {HomeType_AtCurrentPosition, "At Current Position"},
    {HomeType_AtCurrentPositionFeedback, "At Current Position Feedback"},
    {HomeType_AtCurrentPositionAbsolute, "At Current Position Absolute"},
};
// None is an ordinary row: asking for it succeeds and returns the text "None", unlike a value
// without a row, which fails. The longest text, "Resolute Absolute Encoder", needs 26 bytes.
constexpr NameEntry kPositionFeedbackType[] = {
    {PositionFeedbackType_None, "None"},
    {PositionFeedbackType_LocalEncoderCounter, "Local Encoder Counter"},
    {PositionFeedbackType_EncoderMultiplier, "Encoder Multiplier"},
    {PositionFeedbackType_AnalogInput, "Analog Input"},
    {PositionFeedbackType_EnDatAbsoluteEncoder, "EnDat Absolute Encoder"},
    {PositionFeedbackType_HallEffectSwitches, "Hall Effect Switches"},
    {PositionFeedbackType_Resolver, "Resolver"},
    {PositionFeedbackType_ParallelLaserInterface, "Parallel Laser Interface"},
    {PositionFeedbackType_SerialEncoder, "Serial Encoder"},
    {PositionFeedbackType_ResoluteAbsoluteEncoder, "Resolute Absolute Encoder"},
    {PositionFeedbackType_PositionDetector, "Position Detector"},
    {PositionFeedbackType_CapacitanceSensor, "Capacitance Sensor"},
};
// All seven texts also occur in kPositionFeedbackType, which has five more. The tables stay
// separate because the keys come from different enumerations; a position value looked up here
// could fail or get a wrong name.
constexpr NameEntry kVelocityFeedbackType[] = {
    {VelocityFeedbackType_None, "None"},
    {VelocityFeedbackType_LocalEncoderCounter, "Local Encoder Counter"},
    {VelocityFeedbackType_EncoderMultiplier, "Encoder Multiplier"},
    {VelocityFeedbackType_AnalogInput, "Analog Input"},
    {VelocityFeedbackType_Resolver, "Resolver"},
    {VelocityFeedbackType_ParallelLaserInterface, "Parallel Laser Interface"},
    {VelocityFeedbackType_SerialEncoder, "Serial Encoder"},
};
// The two Step texts have 9 characters, so 10 bytes hold any of these names.
constexpr NameEntry kTaskExecutionMode[] = {
    {TaskExecutionMode_RunInto, "Run Into"},
    {TaskExecutionMode_StepInto, "Step Into"},
    {TaskExecutionMode_StepOver, "Step Over"},
    {TaskExecutionMode_RunOver, "Run Over"},
};
// "Download" is also the start of "Download And Associate", so a text must be compared in full.
// The longer one has 22 characters and needs 23 bytes.
constexpr NameEntry kProgramAutomationMode[] = {
    {ProgramAutomationMode_Include, "Include"},
    {ProgramAutomationMode_Download, "Download"},
    {ProgramAutomationMode_RunSilent, "Run Silent"},
    {ProgramAutomationMode_Run, "Run"},
    {ProgramAutomationMode_DownloadAndAssociate, "Download And Associate"},
};
// "Secondary" needs 10 bytes; with 8 or 9 "Primary" would fit and "Secondary" would not.
constexpr NameEntry kUnitsType[] = {
    {UnitsType_Secondary, "Secondary"},
    {UnitsType_Primary, "Primary"},
};
// "In Position" is the longer text with 11 characters and needs 12 bytes.
constexpr NameEntry kWaitOption[] = {
    {WaitOption_MoveDone, "Move Done"},
    {WaitOption_InPosition, "In Position"},
};
// Two exports read this table, so changing a text or adding a row here changes what both return.
// "Off" needs 4 bytes.
constexpr NameEntry kPiezoDefaultServoState[] = {
    {PiezoDefaultServoState_Off, "Off"},
    {PiezoDefaultServoState_On, "On"},
};
// The gantry variants are values of their own with their own rows, not a flag added to the plain
// mode. "White Noise Gantry" is the longest text: 18 characters, 19 bytes.
constexpr NameEntry kLoopTransmissionMode[] = {
    {LoopTransmissionMode_Off, "Off"},
    {LoopTransmissionMode_Sinusoid, "Sinusoid"},
    {LoopTransmissionMode_WhiteNoise, "White Noise"},
    {LoopTransmissionMode_SinusoidGantry, "Sinusoid Gantry"},
    {LoopTransmissionMode_WhiteNoiseGantry, "White Noise Gantry"},
    {LoopTransmissionMode_Multisine, "Multisine"},
    {LoopTransmissionMode_MultisineGantry, "Multisine Gantry"},
};
// "AF Closed Loop" is the longest text with 14 characters and needs 15 bytes.
constexpr NameEntry kLoopTransmissionType[] = {
    {LoopTransmissionType_OpenLoop, "Open Loop"},
    {LoopTransmissionType_ClosedLoop, "Closed Loop"},
    {LoopTransmissionType_CurrentLoop, "Current Loop"},
    {LoopTransmissionType_AFOpenLoop, "AF Open Loop"},
    {LoopTransmissionType_AFClosedLoop, "AF Closed Loop"},
};
// The two-word names are written without a space here ("FireContinuous", "ArmPwm"), unlike in the
// tables above. Callers may compare the text, so a space added for looks would change the result
// they see.
constexpr NameEntry kPsoMode[] = {
    {PsoMode_Reset, "Reset"},   {PsoMode_Off, "Off"}, {PsoMode_Arm, "Arm"},
    {PsoMode_Fire, "Fire"},     {PsoMode_On, "On"},   {PsoMode_FireContinuous, "FireContinuous"},
    {PsoMode_ArmPwm, "ArmPwm"},
};
// Both texts have 11 characters, so 12 bytes are needed for either.
constexpr NameEntry kPsoWindowDependance[] = {
    {PsoWindowDependance_CoDependent, "CoDependent"},
    {PsoWindowDependance_Independent, "Independent"},
};
// Rows combine side, direction and unit, and the full combination is the key: none of the three
// parts can be looked up alone. "Master Output Words" needs 20 bytes.
constexpr NameEntry kRegisterType[] = {
    {RegisterType_MasterInputWords, "Master Input Words"},
    {RegisterType_SlaveInputWords, "Slave Input Words"},
    {RegisterType_MasterOutputWords, "Master Output Words"},
    {RegisterType_SlaveOutputWords, "Slave Output Words"},
    {RegisterType_MasterInputBits, "Master Input Bits"},
    {RegisterType_SlaveInputBits, "Slave Input Bits"},
    {RegisterType_MasterOutputBits, "Master Output Bits"},
    {RegisterType_SlaveOutputBits, "Slave Output Bits"},
};
// "Cancel" needs 7 bytes; a buffer of 3 to 6 takes "Ok" but not this one.
constexpr NameEntry kInputBoxClickedButton[] = {
    {InputBoxClickedButton_Ok, "Ok"},
    {InputBoxClickedButton_Cancel, "Cancel"},
};
// "Double" and "String" also appear in kCallbackArgumentType, but under the keys of another
// enumeration.
constexpr NameEntry kInputBoxKind[] = {
    {InputBoxKind_Double, "Double"},
    {InputBoxKind_String, "String"},
    {InputBoxKind_Integer, "Integer"},
};
// "Information" is the longest text and needs 12 bytes, twice what "Error" needs.
constexpr NameEntry kBuildResultKind[] = {
    {BuildResultKind_Information, "Information"},
    {BuildResultKind_Warning, "Warning"},
    {BuildResultKind_Error, "Error"},
};
// These texts are upper case with underscores, unlike the other tables. FILETYPE_UNKNOWN is a
// successful answer for a listed value; a value without a row fails instead. The longest,
// "FILETYPE_GALVO_POWERCORRECTION", has 30 characters and needs 31 bytes.
constexpr NameEntry kAxisCalibration[] = {
    {AxisCalibration_FileTypeUnknown, "FILETYPE_UNKNOWN"},
    {AxisCalibration_FileType1D, "FILETYPE_1D"},
    {AxisCalibration_FileType2D, "FILETYPE_2D"},
    {AxisCalibration_FileTypeGalvo2D, "FILETYPE_GALVO_2D"},
    {AxisCalibration_FileTypeGalvoPowerCorrection, "FILETYPE_GALVO_POWERCORRECTION"},
    {AxisCalibration_FileTypeBinary, "FILETYPE_BINARY"},
    {AxisCalibration_FileTypeBinary2D, "FILETYPE_BINARY_2D"},
};
// "Linear" and "Scurve" need 7 bytes each.
constexpr NameEntry kRampType[] = {
    {RampType_Linear, "Linear"},
    {RampType_Scurve, "Scurve"},
    {RampType_Sine, "Sine"},
};
// Both texts have 4 characters and need 5 bytes.
constexpr NameEntry kRampMode[] = {
    {RampMode_Rate, "Rate"},
    {RampMode_Time, "Time"},
};
// The gearing and the camming tracking exports both read this table, so an edit reaches both. The
// longest texts have 17 characters and need 18 bytes.
constexpr NameEntry kGearingTrackingMode[] = {
    {GearingTrackingMode_PositionFeedback, "Position Feedback"},
    {GearingTrackingMode_PositionCommand, "Position Command"},
    {GearingTrackingMode_AuxiliaryEncoder, "Auxiliary Encoder"},
};
// "Cubic Spline" needs 13 bytes.
constexpr NameEntry kCammingInterpolationType[] = {
    {CammingInterpolationType_Linear, "Linear"},
    {CammingInterpolationType_CubicSpline, "Cubic Spline"},
};
// "Relative", "Absolute" and "Velocity" have 8 characters each and need 9 bytes.
constexpr NameEntry kCammingSyncMode[] = {
    {CammingSyncMode_Stop, "Stop"},
    {CammingSyncMode_Relative, "Relative"},
    {CammingSyncMode_Absolute, "Absolute"},
    {CammingSyncMode_Velocity, "Velocity"},
};
// The either-edge case has its own row, so its text is found by equality and not put together from
// the other two. It has 15 characters and needs 16 bytes.
constexpr NameEntry kEdge[] = {
    {Edge_Rising, "Rising"},
    {Edge_Falling, "Falling"},
    {Edge_RisingOrFalling, "RisingOrFalling"},
};
// The rows are not sorted by length of the unit, and the lookup does not need them to be. The two
// longest texts need 13 bytes.
constexpr NameEntry kTimeUnit[] = {
    {TimeUnit_Seconds, "Seconds"},
    {TimeUnit_Minutes, "Minutes"},
    {TimeUnit_Milliseconds, "Milliseconds"},
    {TimeUnit_Microseconds, "Microseconds"},
};
// As in kEdge, the combined event is a row of its own; its text has 17 characters and needs 18
// bytes.
constexpr NameEntry kWindowEvent[] = {
    {WindowEvent_Entering, "Entering"},
    {WindowEvent_Exiting, "Exiting"},
    {WindowEvent_EnteringOrExiting, "EnteringOrExiting"},
};
// The axis number is part of each key, so the groups cover different ranges: limits for axes 1 to
// 6, missing edges for 1 to 3, edges out of order for 1 and 2. A new axis needs a row in each
// group it applies to. The out-of-order texts are the longest with 20 characters and need 21
// bytes.
constexpr NameEntry kFiberSearchResult[] = {
    {FiberSearchResult_SuccessfulSearch, "SuccessfulSearch"},
    {FiberSearchResult_ThresholdNotFound, "ThresholdNotFound"},
    {FiberSearchResult_MaxItersExceeded, "MaxItersExceeded"},
    {FiberSearchResult_NegativeLimitAxis1, "NegativeLimitAxis1"},
    {FiberSearchResult_PositiveLimitAxis1, "PositiveLimitAxis1"},
    {FiberSearchResult_NegativeLimitAxis2, "NegativeLimitAxis2"},
    {FiberSearchResult_PositiveLimitAxis2, "PositiveLimitAxis2"},
    {FiberSearchResult_NegativeLimitAxis3, "NegativeLimitAxis3"},
    {FiberSearchResult_PositiveLimitAxis3, "PositiveLimitAxis3"},
    {FiberSearchResult_NegativeLimitAxis4, "NegativeLimitAxis4"},
    {FiberSearchResult_PositiveLimitAxis4, "PositiveLimitAxis4"},
    {FiberSearchResult_NegativeLimitAxis5, "NegativeLimitAxis5"},
    {FiberSearchResult_PositiveLimitAxis5, "PositiveLimitAxis5"},
    {FiberSearchResult_NegativeLimitAxis6, "NegativeLimitAxis6"},
    {FiberSearchResult_PositiveLimitAxis6, "PositiveLimitAxis6"},
    {FiberSearchResult_PowerSaturated, "PowerSaturated"},
    {FiberSearchResult_PeakNotFound, "PeakNotFound"},
    {FiberSearchResult_NoAxis1EdgesFound, "NoAxis1EdgesFound"},
    {FiberSearchResult_NoAxis2EdgesFound, "NoAxis2EdgesFound"},
    {FiberSearchResult_NoAxis3EdgesFound, "NoAxis3EdgesFound"},
    {FiberSearchResult_Axis1EdgesOutOfOrder, "Axis1EdgesOutOfOrder"},
    {FiberSearchResult_Axis2EdgesOutOfOrder, "Axis2EdgesOutOfOrder"},
};
// Both texts have 6 characters and need 7 bytes.
constexpr NameEntry kCallbackArgumentType[] = {
    {CallbackArgumentType_Double, "Double"},
    {CallbackArgumentType_String, "String"},
};
// The axis fault variants are separate values whose text begins with that of the plain one, so a
// prefix comparison would confuse them. "NoEnterAxisFault" needs 17 bytes.
constexpr NameEntry kSafeZoneType[] = {
    {SafeZoneType_NoEnter, "NoEnter"},
    {SafeZoneType_NoExit, "NoExit"},
    {SafeZoneType_NoEnterAxisFault, "NoEnterAxisFault"},
    {SafeZoneType_NoExitAxisFault, "NoExitAxisFault"},
};
// "None" is a name like the others and comes back with result 1.
constexpr NameEntry kCommandOutputType[] = {
    {CommandOutputType_None, "None"},
    {CommandOutputType_Current, "Current"},
    {CommandOutputType_Voltage, "Voltage"},
};
// "OnAnyChange" is the longest text and needs 12 bytes.
constexpr NameEntry kDataCollectionSampleTrigger[] = {
    {DataCollectionSampleTrigger_OnAnyChange, "OnAnyChange"},
    {DataCollectionSampleTrigger_OnIncrease, "OnIncrease"},
    {DataCollectionSampleTrigger_OnDecrease, "OnDecrease"},
};
// Both texts have 13 characters and need 14 bytes.
constexpr NameEntry kBinaryCalibrationActionTableType[] = {
    {BinaryCalibrationActionTableType_Calibration1D, "Calibration1D"},
    {BinaryCalibrationActionTableType_Calibration2D, "Calibration2D"},
};
// "TableNotAdded" is a named outcome, so looking it up succeeds; the lookup's result says nothing
// about the calibration action itself. It needs 14 bytes.
constexpr NameEntry kBinaryCalibrationActionStatus[] = {
    {BinaryCalibrationActionStatus_TableAdded, "TableAdded"},
    {BinaryCalibrationActionStatus_TableRemoved, "TableRemoved"},
    {BinaryCalibrationActionStatus_TableNotAdded, "TableNotAdded"},
};
// Velocity and position channel exports share these rows. Default is a key of its own beside the
// eight numbered channels, and its text does not say which channel it stands for. The numbered
// texts need 10 bytes.
constexpr NameEntry kVelocityFeedbackChannel[] = {
    {VelocityFeedbackChannel_Channel0, "Channel 0"},
    {VelocityFeedbackChannel_Channel1, "Channel 1"},
    {VelocityFeedbackChannel_Channel2, "Channel 2"},
    {VelocityFeedbackChannel_Channel3, "Channel 3"},
    {VelocityFeedbackChannel_Channel4, "Channel 4"},
    {VelocityFeedbackChannel_Channel5, "Channel 5"},
    {VelocityFeedbackChannel_Channel6, "Channel 6"},
    {VelocityFeedbackChannel_Channel7, "Channel 7"},
    {VelocityFeedbackChannel_Default, "Default"},
};
// The longest texts have 8 characters and need 9 bytes.
constexpr NameEntry kDriveCommunicationType[] = {
    {DriveCommunicationType_NoCard, "NoCard"},
    {DriveCommunicationType_Quillnet, "Quillnet"},
    {DriveCommunicationType_FireWire, "FireWire"},
};

}  // namespace

using zelto::enums::CopyName;

// PiezoDefaultServoState, GearingTrackingMode and VelocityFeedbackChannel are
// also exported under a second name that reaches the same table.
extern "C" {
// This table comes from a shared header as an inline constant, so a text changed there changes for
// its other users as well.
int32_t ZeltoEnumTaskStateGetValueName(int32_t value, char* buffer, uint32_t size) {
  // "Program Feedheld" and "Program Complete" have 16 characters, so 17 bytes hold any task state
  // name.
  return CopyName(kTaskStateNames, value, buffer, size);
}
// The value is a plain int32_t, so nothing checks that it came from this enumeration; any number
// may be passed, and one without a row fails.
int32_t ZeltoEnumMotorTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kMotorType, value, buffer, size);
}
// With size 20, "To Marker Only" is copied in full, while "At Current Position" just fits with its
// 19 characters and terminator.
int32_t ZeltoEnumHomeTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kHomeType, value, buffer, size);
}
// Must stay paired with the position table, whose extra encoder types are absent from the velocity
// one.
int32_t ZeltoEnumPositionFeedbackTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kPositionFeedbackType, value, buffer, size);
}
int32_t ZeltoEnumVelocityFeedbackTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kVelocityFeedbackType, value, buffer, size);
}
int32_t ZeltoEnumTaskExecutionModeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kTaskExecutionMode, value, buffer, size);
}
int32_t ZeltoEnumProgramAutomationModeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kProgramAutomationMode, value, buffer, size);
}
// On failure the return value is 0, which is not to be mistaken for an enumeration value.
int32_t ZeltoEnumUnitsTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kUnitsType, value, buffer, size);
}
int32_t ZeltoEnumWaitOptionGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kWaitOption, value, buffer, size);
}
int32_t ZeltoEnumPiezoDefaultServoStateGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kPiezoDefaultServoState, value, buffer, size);
}
// Reuses the piezo servo table, so the numbers accepted for on and off are those of
// PiezoDefaultServoState.
int32_t ZeltoEnumOnOffGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kPiezoDefaultServoState, value, buffer, size);
}
// The transmission mode names the excitation signal; the kind of loop has its own enumeration and
// the export after this one.
int32_t ZeltoEnumLoopTransmissionModeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kLoopTransmissionMode, value, buffer, size);
}
int32_t ZeltoEnumLoopTransmissionTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kLoopTransmissionType, value, buffer, size);
}
int32_t ZeltoEnumPsoModeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kPsoMode, value, buffer, size);
}
// The spelling "Dependance" is part of the exported symbol, so correcting it would break callers
// that link by name.
int32_t ZeltoEnumPsoWindowDependanceGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kPsoWindowDependance, value, buffer, size);
}
int32_t ZeltoEnumRegisterTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kRegisterType, value, buffer, size);
}
int32_t ZeltoEnumInputBoxClickedButtonGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kInputBoxClickedButton, value, buffer, size);
}
int32_t ZeltoEnumInputBoxKindGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kInputBoxKind, value, buffer, size);
}
int32_t ZeltoEnumBuildResultKindGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kBuildResultKind, value, buffer, size);
}
// Callers get the FILETYPE_ texts unchanged; no conversion to a display form takes place.
int32_t ZeltoEnumAxisCalibrationGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kAxisCalibration, value, buffer, size);
}
int32_t ZeltoEnumRampTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kRampType, value, buffer, size);
}
int32_t ZeltoEnumRampModeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kRampMode, value, buffer, size);
}
int32_t ZeltoEnumGearingTrackingModeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kGearingTrackingMode, value, buffer, size);
}
// Hands on the gearing table, so camming values are matched against GearingTrackingMode keys.
// Should the two enumerations ever differ, this export would need its own table.
int32_t ZeltoEnumCammingTrackingModeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kGearingTrackingMode, value, buffer, size);
}
int32_t ZeltoEnumCammingInterpolationTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kCammingInterpolationType, value, buffer, size);
}
int32_t ZeltoEnumCammingSyncModeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kCammingSyncMode, value, buffer, size);
}
int32_t ZeltoEnumEdgeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kEdge, value, buffer, size);
}
int32_t ZeltoEnumTimeUnitGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kTimeUnit, value, buffer, size);
}
int32_t ZeltoEnumWindowEventGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kWindowEvent, value, buffer, size);
}
// Names failed searches as well: a 1 means the result code has a name, not that the search
// succeeded.
int32_t ZeltoEnumFiberSearchResultGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kFiberSearchResult, value, buffer, size);
}
int32_t ZeltoEnumCallbackArgumentTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kCallbackArgumentType, value, buffer, size);
}
int32_t ZeltoEnumSafeZoneTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kSafeZoneType, value, buffer, size);
}
int32_t ZeltoEnumCommandOutputTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kCommandOutputType, value, buffer, size);
}
// Takes one value of the trigger enumeration, unlike the DataCollectionFlags export, which takes a
// bit mask.
int32_t ZeltoEnumDataCollectionSampleTriggerGetValueName(int32_t value, char* buffer,
                                                         uint32_t size) {
  return CopyName(kDataCollectionSampleTrigger, value, buffer, size);
}
int32_t ZeltoEnumBinaryCalibrationActionTableTypeGetValueName(int32_t value, char* buffer,
                                                              uint32_t size) {
  return CopyName(kBinaryCalibrationActionTableType, value, buffer, size);
}
int32_t ZeltoEnumBinaryCalibrationActionStatusGetValueName(int32_t value, char* buffer,
                                                           uint32_t size) {
  return CopyName(kBinaryCalibrationActionStatus, value, buffer, size);
}
int32_t ZeltoEnumVelocityFeedbackChannelGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kVelocityFeedbackChannel, value, buffer, size);
}
// Position channels are matched against VelocityFeedbackChannel keys, so a row added for one kind
// of channel also becomes valid for the other.
int32_t ZeltoEnumPositionFeedbackChannelGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kVelocityFeedbackChannel, value, buffer, size);
}
// "NoCard" is a found name with result 1, so a caller testing for a missing card has to compare
// the value, not the result.
int32_t ZeltoEnumDriveCommunicationTypeGetValueName(int32_t value, char* buffer, uint32_t size) {
  return CopyName(kDriveCommunicationType, value, buffer, size);
}
}
