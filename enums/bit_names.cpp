// Display names of the bits of the controller's status words, one constant table
// per word. The key is the bit's mask, so a bit number, 0 or a value with several
// bits set finds no name.
#include "ZeltoC.h"
#include "enums/name_lookup.hpp"

namespace {

using zelto::enums::NameEntry;

// A query walks the rows from the top and stops at the first equal key, so row order does not
// matter while the masks differ. A second row with the same mask would compile, but its text would
// not be reached. The array turns into a span with its length deduced, so a new row needs no count
// changed elsewhere. The longest text, "Queue Large Program Executing", has 29 characters and
// needs a 30-byte buffer.
constexpr NameEntry kQueueStatus[] = {
    {QueueStatus_QueueModeActive, "Queue Mode Active"},
    {QueueStatus_QueueBufferEmpty, "Queue Buffer Empty"},
    {QueueStatus_QueueBufferFull, "Queue Buffer Full"},
    {QueueStatus_QueueBufferStarted, "Queue Buffer Started"},
    {QueueStatus_QueueBufferPaused, "Queue Buffer Paused"},
    {QueueStatus_QueueLargeProgramExecuting, "Queue Large Program Executing"},
};
// Keys are int32_t and the rows use brace initialisation, so a constant that does not fit in 32
// signed bits is a compile error rather than a silently altered mask. "Uploading Drive Buffers" is
// the longest text here: 23 characters, 24 bytes with the terminator.
constexpr NameEntry kDataCollectionFlags[] = {
    {DataCollectionFlags_Triggered, "Triggered"},
    {DataCollectionFlags_Done, "Done"},
    {DataCollectionFlags_Overflow, "Overflow"},
    {DataCollectionFlags_SampleTrigger, "Sample Trigger"},
    {DataCollectionFlags_ContinuousMode, "Continuous Mode"},
    {DataCollectionFlags_IsScopeTrigInitiated, "Is ScopeTrig Initiated"},
    {DataCollectionFlags_UploadingDriveBuffers, "Uploading Drive Buffers"},
};
// "Serial Mismatch" has 15 characters, so size 16 is the smallest that takes all three names. With
// size 15 the other two still succeed, which means a short buffer may go unnoticed until this bit
// is looked up.
constexpr NameEntry kFlashConfigStatus[] = {
    {FlashConfigStatus_Supported, "Supported"},
    {FlashConfigStatus_DataValid, "Data Valid"},
    {FlashConfigStatus_SerialMismatch, "Serial Mismatch"},
};
// Rows are matched by mask and not by position, so related bits such as Stability 0 and Stability
// 1 may stand apart. The longest texts are the two "Calibration Enabled" ones with 22 characters,
// so 23 bytes hold any name of this table.
constexpr NameEntry kAxisStatus[] = {
    {AxisStatus_Homed, "Homed"},
    {AxisStatus_Profiling, "Profiling"},
    {AxisStatus_WaitDone, "Wait Done"},
    {AxisStatus_CommandValid, "Command Valid"},
    {AxisStatus_Homing, "Homing"},
    {AxisStatus_Enabling, "Enabling"},
    {AxisStatus_JogGenerating, "Jog Generating"},
    {AxisStatus_Jogging, "Jogging"},
    {AxisStatus_DrivePending, "Drive Pending"},
    {AxisStatus_DriveAbortPending, "Drive Abort Pending"},
    {AxisStatus_TrajectoryFiltering, "Trajectory Filtering"},
    {AxisStatus_IFOVEnabled, "IFOV Enabled"},
    {AxisStatus_NotVirtual, "Not Virtual"},
    {AxisStatus_CalibrationEnabled1D, "Calibration Enabled 1D"},
    {AxisStatus_CalibrationEnabled2D, "Calibration Enabled 2D"},
    {AxisStatus_MasterSlaveControl, "Master Slave Control"},
    {AxisStatus_JoystickControl, "Joystick Control"},
    {AxisStatus_BacklashActive, "Backlash Active"},
    {AxisStatus_GainMappingEnabled, "Gain Mapping Enabled"},
    {AxisStatus_Stability0, "Stability 0"},
    {AxisStatus_MotionBlocked, "Motion Blocked"},
    {AxisStatus_MoveDone, "Move Done"},
    {AxisStatus_MotionClamped, "Motion Clamped"},
    {AxisStatus_GantryAligned, "Gantry Aligned"},
    {AxisStatus_GantryRealigning, "Gantry Realigning"},
    {AxisStatus_Stability1, "Stability 1"},
    {AxisStatus_HeatwiseEnabled, "Heatwise Enabled"},
};
// The texts keep the word "Fault" at the end, which sets a limit fault here apart from the limit
// input of the same direction in kDriveStatus. "Ccw End Of Travel Limit Fault" is the longest with
// 29 characters and needs 30 bytes.
constexpr NameEntry kAxisFault[] = {
    {AxisFault_PositionErrorFault, "Position Error Fault"},
    {AxisFault_OverCurrentFault, "Over Current Fault"},
    {AxisFault_CwEndOfTravelLimitFault, "Cw End Of Travel Limit Fault"},
    {AxisFault_CcwEndOfTravelLimitFault, "Ccw End Of Travel Limit Fault"},
    {AxisFault_CwSoftwareLimitFault, "Cw Software Limit Fault"},
    {AxisFault_CcwSoftwareLimitFault, "Ccw Software Limit Fault"},
    {AxisFault_AmplifierFault, "Amplifier Fault"},
    {AxisFault_PositionFeedbackFault, "Position Feedback Fault"},
    {AxisFault_VelocityFeedbackFault, "Velocity Feedback Fault"},
    {AxisFault_HallSensorFault, "Hall Sensor Fault"},
    {AxisFault_MaxVelocityCommandFault, "Max Velocity Command Fault"},
    {AxisFault_EmergencyStopFault, "Emergency Stop Fault"},
    {AxisFault_VelocityErrorFault, "Velocity Error Fault"},
    {AxisFault_ProbeInputFault, "Probe Input Fault"},
    {AxisFault_ExternalFault, "External Fault"},
    {AxisFault_MotorTemperatureFault, "Motor Temperature Fault"},
    {AxisFault_AmplifierTemperatureFault, "Amplifier Temperature Fault"},
    {AxisFault_EncoderFault, "Encoder Fault"},
    {AxisFault_CommunicationLostFault, "Communication Lost Fault"},
    {AxisFault_GantryMisalignFault, "Gantry Misalign Fault"},
    {AxisFault_FeedbackScalingFault, "Feedback Scaling Fault"},
    {AxisFault_MarkerSearchFault, "Marker Search Fault"},
    {AxisFault_SafeZoneFault, "Safe Zone Fault"},
    {AxisFault_InPositionTimeoutFault, "In Position Timeout Fault"},
    {AxisFault_VoltageClampFault, "Voltage Clamp Fault"},
    {AxisFault_PowerSupplyFault, "Power Supply Fault"},
    {AxisFault_MissedInterruptFault, "Missed Interrupt Fault"},
    {AxisFault_InternalFault, "Internal Fault"},
};
// In Position and In Position 2 are separate bits with separate rows; a word with both set needs
// two lookups. The longest text, "Ccw End Of Travel Limit Input", has 29 characters, so a 30-byte
// buffer is enough for this table.
constexpr NameEntry kDriveStatus[] = {
    {DriveStatus_Enabled, "Enabled"},
    {DriveStatus_CwEndOfTravelLimitInput, "Cw End Of Travel Limit Input"},
    {DriveStatus_CcwEndOfTravelLimitInput, "Ccw End Of Travel Limit Input"},
    {DriveStatus_HomeLimitInput, "Home Limit Input"},
    {DriveStatus_MarkerInput, "Marker Input"},
    {DriveStatus_HallAInput, "Hall A Input"},
    {DriveStatus_HallBInput, "Hall B Input"},
    {DriveStatus_HallCInput, "Hall C Input"},
    {DriveStatus_SineEncoderError, "Sine Encoder Error"},
    {DriveStatus_CosineEncoderError, "Cosine Encoder Error"},
    {DriveStatus_EmergencyStopInput, "Emergency Stop Input"},
    {DriveStatus_BrakeOutput, "Brake Output"},
    {DriveStatus_GalvoPowerCorrection, "Galvo Power Correction"},
    {DriveStatus_NoMotorSupply, "No Motor Supply"},
    {DriveStatus_CurrentClamp, "Current Clamp"},
    {DriveStatus_MarkerLatch, "Marker Latch"},
    {DriveStatus_PowerLimiting, "Power Limiting"},
    {DriveStatus_PSOHaltLatch, "PSO Halt Latch"},
    {DriveStatus_HighResolutionMode, "High Resolution Mode"},
    {DriveStatus_GalvoCalibrationEnabled, "Galvo Calibration Enabled"},
    {DriveStatus_AutofocusActive, "Autofocus Active"},
    {DriveStatus_ProgrammingFlash, "Programming Flash"},
    {DriveStatus_ProgrammingVEK, "Programming VEK"},
    {DriveStatus_ServoControl, "Servo Control"},
    {DriveStatus_InPosition, "In Position"},
    {DriveStatus_MoveActive, "Move Active"},
    {DriveStatus_AccelerationPhase, "Acceleration Phase"},
    {DriveStatus_DecelerationPhase, "Deceleration Phase"},
    {DriveStatus_EncoderClipping, "Encoder Clipping"},
    {DriveStatus_DualLoopActive, "Dual Loop Active"},
    {DriveStatus_InPosition2, "In Position 2"},
};
// The three task status words have separate tables because a mask does not say which word it was
// taken from. A bit of this word must be looked up here, or it may get another word's name or
// none. "Program Control Restricted" is the longest text: 26 characters, 27 bytes.
constexpr NameEntry kTaskStatus0[] = {
    {TaskStatus0_ProgramAssociated, "Program Associated"},
    {TaskStatus0_ImmediateConcurrent, "Immediate Concurrent"},
    {TaskStatus0_ImmediateExecuting, "Immediate Executing"},
    {TaskStatus0_ReturnMotionExecuting, "Return Motion Executing"},
    {TaskStatus0_SingleStepInto, "Single Step Into"},
    {TaskStatus0_SingleStepOver, "Single Step Over"},
    {TaskStatus0_ProgramReset, "Program Reset"},
    {TaskStatus0_PendingAxesStop, "Pending Axes Stop"},
    {TaskStatus0_SoftwareESTOPActive, "Software ESTOP Active"},
    {TaskStatus0_FeedHoldActive, "FeedHold Active"},
    {TaskStatus0_CallbackHoldActive, "Callback Hold Active"},
    {TaskStatus0_CallbackResponding, "Callback Responding"},
    {TaskStatus0_SpindleActive0, "Spindle Active 0"},
    {TaskStatus0_SpindleActive1, "Spindle Active 1"},
    {TaskStatus0_SpindleActive2, "Spindle Active 2"},
    {TaskStatus0_SpindleActive3, "Spindle Active 3"},
    {TaskStatus0_ProbeCycle, "Probe Cycle"},
    {TaskStatus0_Retrace, "Retrace"},
    {TaskStatus0_SoftHomeActive, "Soft Home Active"},
    {TaskStatus0_InterruptMotionActive, "Interrupt Motion Active"},
    {TaskStatus0_JoystickActive, "Joystick Active"},
    {TaskStatus0_CornerRounding, "Corner Rounding"},
    {TaskStatus0_JoystickLowSpeedActive, "Joystick Low Speed Active"},
    {TaskStatus0_CannedFunctionExecuting, "Canned Function Executing"},
    {TaskStatus0_ProgramControlRestricted, "Program Control Restricted"},
};
// This table sets the buffer size for the whole file: "Cutter Offsets Enabling Positive" and its
// Negative twin have 32 characters, more than any other bit name here. A 33-byte buffer therefore
// takes every name in these tables, while a 32-byte one fails on these two and comes back as an
// empty string.
constexpr NameEntry kTaskStatus1[] = {
    {TaskStatus1_MotionModeAbsOffsets, "Motion Mode Abs Offsets"},
    {TaskStatus1_AsyncSMCMotionAbortPending, "Async SMC Motion Abort Pending"},
    {TaskStatus1_RetraceRequested, "Retrace Requested"},
    {TaskStatus1_MSOChange, "MSO Change"},
    {TaskStatus1_SpindleFeedHeld, "Spindle FeedHeld"},
    {TaskStatus1_FeedHeldAxesStopped, "FeedHeld Axes Stopped"},
    {TaskStatus1_CutterRadiusEnabling, "Cutter Radius Enabling"},
    {TaskStatus1_CutterRadiusDisabling, "Cutter Radius Disabling"},
    {TaskStatus1_CutterOffsetsEnablingPositive, "Cutter Offsets Enabling Positive"},
    {TaskStatus1_CutterOffsetsEnablingNegative, "Cutter Offsets Enabling Negative"},
    {TaskStatus1_CutterOffsetsDisabling, "Cutter Offsets Disabling"},
    {TaskStatus1_OnGosubPending, "On Gosub Pending"},
    {TaskStatus1_ProgramStopPending, "Program Stop Pending"},
    {TaskStatus1_CannedFunctionPending, "Canned Function Pending"},
    {TaskStatus1_NoMFOFloor, "No MFO Floor"},
    {TaskStatus1_Interrupted, "Interrupted"},
    {TaskStatus1_GalvoIFVDeactivationPending, "Galvo IFV Deactivation Pending"},
    {TaskStatus1_IFOVBufferHold, "IFOV Buffer Hold"},
};
// Cutter compensation is spread over two words: the enabling and disabling bits are named in
// kTaskStatus1, the active ones here. "Cutter Radius Active Right" is the longest text with 26
// characters and needs 27 bytes.
constexpr NameEntry kTaskStatus2[] = {
    {TaskStatus2_RotationActive, "Rotation Active"},
    {TaskStatus2_RThetaPolarActive, "RTheta Polar Active"},
    {TaskStatus2_RThetaCylindricalActive, "RTheta Cylindrical Active"},
    {TaskStatus2_ScalingActive, "Scaling Active"},
    {TaskStatus2_OffsetFixtureActive, "Offset Fixture Active"},
    {TaskStatus2_ProfileActive, "Profile Active"},
    {TaskStatus2_MotionModeRapid, "Motion Mode Rapid"},
    {TaskStatus2_MotionModeCoordinated, "Motion Mode Coordinated"},
    {TaskStatus2_MotionPVT, "Motion PVT"},
    {TaskStatus2_MotionContinuousActive, "Motion Continuous Active"},
    {TaskStatus2_MotionFiber, "Motion Fiber"},
    {TaskStatus2_CutterOffsetsActivePos, "Cutter Offsets Active Pos"},
    {TaskStatus2_CutterRadiusActiveLeft, "Cutter Radius Active Left"},
    {TaskStatus2_CutterRadiusActiveRight, "Cutter Radius Active Right"},
    {TaskStatus2_CutterOffsetsActiveNeg, "Cutter Offsets Active Neg"},
    {TaskStatus2_NormalcyActiveLeft, "Normalcy Active Left"},
    {TaskStatus2_NormalcyActiveRight, "Normalcy Active Right"},
    {TaskStatus2_NormalcyAlignment, "Normalcy Alignment"},
    {TaskStatus2_MotionModeCW, "Motion Mode CW"},
    {TaskStatus2_MotionModeCCW, "Motion Mode CCW"},
    {TaskStatus2_LimitFeedRateActive, "Limit FeedRate Active"},
    {TaskStatus2_LimitMFOActive, "Limit MFO Active"},
    {TaskStatus2_Coord1Plane1, "Coord1 Plane1"},
    {TaskStatus2_Coord1Plane2, "Coord1 Plane2"},
    {TaskStatus2_Coord1Plane3, "Coord1 Plane3"},
    {TaskStatus2_Coord2Plane1, "Coord2 Plane1"},
    {TaskStatus2_Coord2Plane2, "Coord2 Plane2"},
    {TaskStatus2_Coord2Plane3, "Coord2 Plane3"},
    {TaskStatus2_MirrorActive, "Mirror Active"},
};
// Linear and S-curve ramps have a bit of their own for acceleration and for deceleration, so
// describing a mode word takes one lookup per set bit. "Spindle Stop On Program Halt" is the
// longest text: 28 characters, 29 bytes.
constexpr NameEntry kTaskMode[] = {
    {TaskMode_Secondary, "Secondary"},
    {TaskMode_Absolute, "Absolute"},
    {TaskMode_AccelTypeLinear, "Accel Type Linear"},
    {TaskMode_AccelModeRate, "Accel Mode Rate"},
    {TaskMode_InverseDominance, "Inverse Dominance"},
    {TaskMode_MotionContinuous, "Motion Continuous"},
    {TaskMode_InverseCircular, "Inverse Circular"},
    {TaskMode_SpindleStopOnProgramHalt, "Spindle Stop On Program Halt"},
    {TaskMode_BlockDelete, "Block Delete"},
    {TaskMode_OptionalPause, "Optional Pause"},
    {TaskMode_AccelTypeScurve, "Accel Type Scurve"},
    {TaskMode_MFOLock, "MFO Lock"},
    {TaskMode_MSOLock, "MSO Lock"},
    {TaskMode_DecelTypeLinear, "Decel Type Linear"},
    {TaskMode_DecelTypeScurve, "Decel Type Scurve"},
    {TaskMode_AutoMode, "Auto Mode"},
    {TaskMode_ProgramFeedRateMPU, "Program Feed Rate MPU"},
    {TaskMode_ProgramFeedRateUPR, "Program Feed Rate UPR"},
    {TaskMode_BlockDelete2, "Block Delete 2"},
    {TaskMode_OverMode, "Over Mode"},
    {TaskMode_DecelModeRate, "Decel Mode Rate"},
    {TaskMode_MFOActiveOnJog, "MFO Active On Jog"},
    {TaskMode_WaitForInPos, "Wait For In Pos"},
    {TaskMode_Minutes, "Minutes"},
    {TaskMode_WaitAuto, "Wait Auto"},
};

}  // namespace

using zelto::enums::CopyName;

extern "C" {
// To describe a whole status word, the caller splits it and asks bit by bit: for a word of 5 that
// is one call with 1 and one with 4, joining the texts itself.
int32_t ZeltoEnumQueueStatusGetBitName(int32_t mask, char* buffer, uint32_t size) {
  // All failures store the same error code, but the buffer tells two of them apart: a name that is
  // too long leaves an empty string, an unknown mask leaves the caller's old bytes. The result
  // must be checked before the buffer is read.
  return CopyName(kQueueStatus, mask, buffer, size);
}
// The functions have C linkage, which rules out overloading by word, so the word is part of the
// exported name.
int32_t ZeltoEnumDataCollectionFlagsGetBitName(int32_t mask, char* buffer, uint32_t size) {
  // The result is 1 for success and not the length of the text; the copied text ends at its
  // terminator.
  return CopyName(kDataCollectionFlags, mask, buffer, size);
}
// The size counts bytes including the terminator, so "Supported" with 9 characters needs at least
// 10.
int32_t ZeltoEnumFlashConfigStatusGetBitName(int32_t mask, char* buffer, uint32_t size) {
  return CopyName(kFlashConfigStatus, mask, buffer, size);
}
// The mask is signed, so a bit 31 mask arrives as a negative number; it still matches, since equal
// bit patterns are equal int32_t values.
int32_t ZeltoEnumAxisStatusGetBitName(int32_t mask, char* buffer, uint32_t size) {
  // The text is copied out of the constant table, so the caller owns the result and has nothing to
  // release.
  return CopyName(kAxisStatus, mask, buffer, size);
}
// The argument is the mask itself: for bit 3 pass 8, not 3, which has two bits set.
int32_t ZeltoEnumAxisFaultGetBitName(int32_t mask, char* buffer, uint32_t size) {
  return CopyName(kAxisFault, mask, buffer, size);
}
// A drive status mask passed to the axis status function is not detected; it would be searched in
// that table as a plain number.
int32_t ZeltoEnumDriveStatusGetBitName(int32_t mask, char* buffer, uint32_t size) {
  return CopyName(kDriveStatus, mask, buffer, size);
}
// The digit belongs to the word's name and has to agree with the table handed on below.
int32_t ZeltoEnumTaskStatus0GetBitName(int32_t mask, char* buffer, uint32_t size) {
  // CopyName is noexcept, so no C++ exception can leave through this C interface.
  return CopyName(kTaskStatus0, mask, buffer, size);
}
// Pending and enabling states are named through this function, their active counterparts largely
// through the TaskStatus2 one.
int32_t ZeltoEnumTaskStatus1GetBitName(int32_t mask, char* buffer, uint32_t size) {
  return CopyName(kTaskStatus1, mask, buffer, size);
}
// A successful call leaves the last error as it was, so an older error can still be stored after a
// 1.
int32_t ZeltoEnumTaskStatus2GetBitName(int32_t mask, char* buffer, uint32_t size) {
  return CopyName(kTaskStatus2, mask, buffer, size);
}
// A clear bit has no text of its own: with Absolute not set, the caller has to choose the wording
// for the opposite mode.
int32_t ZeltoEnumTaskModeGetBitName(int32_t mask, char* buffer, uint32_t size) {
  return CopyName(kTaskMode, mask, buffer, size);
}
}
