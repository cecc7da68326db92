/* Zelto host library: the C programming interface of the motion controller.
 * This is the only header a user program includes (it brings ZeltoErrors.h, the
 * named error values, with it). Every function returns 1 on success and 0 on
 * failure; the detail is the calling thread's last error.
 *
 * Conventions of the comments:
 * - An error value is named as in code, ZELTO_ERROR(Error, Location) or
 *   ZELTO_ERROR_CODE(Error); see ZeltoErrors.h.
 * - "[out: x]" names the parameters a function writes through; "may be NULL"
 *   marks a pointer the caller may leave null, and the comment says what null
 *   means. Every other pointer must point to valid memory.
 * - Each section opens with a sentence of what it holds and names the source
 *   file that implements it.
 * - What a function can report: ZELTO_ERROR(InvalidLibraryArgument,
 *   InvalidLibArgument) for an argument it refuses before asking the
 *   controller (a null handle or pointer that must not be null, a task or
 *   value it cannot pass, a number of a command line that is not finite, a
 *   text that does not fit a command line); otherwise
 *   the error value the controller reports, unchanged. The few values the
 *   library makes itself are named at the functions that make them. */
#ifndef ZELTO_C_H
#define ZELTO_C_H

#include <stddef.h>
#include <stdint.h>

#include "ZeltoErrors.h"

#if defined(_WIN32)
#if defined(ZELTO_BUILDING_LIBRARY)
#define ZELTO_API __declspec(dllexport)
#else
#define ZELTO_API __declspec(dllimport)
#endif
#else
#define ZELTO_API __attribute__((visibility("default")))
#endif

/* Checks a fact of a record's layout when the header is compiled; the records
 * have the layout the controller software uses in the 64-bit and the 32-bit
 * builds. C99 has no static assertion: there a false fact makes an array type of
 * negative size, which does not compile either. Undefined at the end. */
#if defined(__cplusplus)
#define ZELTO_LAYOUT_CHECK(condition) static_assert(condition, #condition);
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define ZELTO_LAYOUT_CHECK(condition) _Static_assert(condition, #condition);
#else
#define ZELTO_LAYOUT_CHECK_NAME(line) zelto_layout_check_##line
#define ZELTO_LAYOUT_CHECK_AT(condition, line) \
  typedef char ZELTO_LAYOUT_CHECK_NAME(line)[(condition) ? 1 : -1];
#define ZELTO_LAYOUT_CHECK(condition) ZELTO_LAYOUT_CHECK_AT(condition, __LINE__)
#endif

/* In C++ the interface's enumerations have a fixed type, the one C compilers
 * give them: a value outside the list, which a caller may pass, is then an
 * ordinary value that a function refuses, not undefined behaviour. Undefined
 * at the end. clang-format reads the macro as a call, so the enumerations
 * that use it stand between clang-format off and on markers. */
#if defined(__cplusplus)
#define ZELTO_ENUM_TYPE(type) : type
#else
#define ZELTO_ENUM_TYPE(type)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Shared types ------------------------------------------------------- */
/* The connection handle, the error value, the task and axis numbers and the
 * library's version, which the other sections use. */

/* Opaque connection handle, made by ZeltoConnect and released by ZeltoDisconnect. */
typedef struct ZeltoConnection* ZeltoHandle;
/* Error value: bits 0-31 the code, bits 32-63 the location; code 0 is success. */
typedef uint64_t ErrorValue;
/* Controller task number. */
typedef uint32_t TaskIndex;
/* Set of axes: bit i stands for axis i. */
typedef uint32_t AxisMask;
/* Axis number. */
typedef uint32_t AxisIndex;

/* The library's own version, filled by ZeltoInformationGetLibraryVersion. */
typedef struct LibraryVersion {
  int32_t Major;
  int32_t Minor;
  int32_t Patch;
  int32_t Build;
  int32_t Reserved[4];
} LibraryVersion;

/* What ZeltoMotionWaitForMotionDone waits for. */
/* clang-format off */
typedef enum WaitOption ZELTO_ENUM_TYPE(uint32_t) { WaitOption_MoveDone = 0, WaitOption_InPosition = 1 } WaitOption;
/* clang-format on */

/* ---- Errors ------------------------------------------------------------- */
/* The calling thread's last error as a value and as text, and the text of a
 * task's error. Implemented in core/last_error.cpp. */

/* Returns the calling thread's last error value
 * (ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument) when it cannot be had). */
ZELTO_API ErrorValue ZeltoGetLastError(void);
/* Writes the message text of the thread's last error into buffer (at most size bytes); always 1.
 * [out: buffer] */
ZELTO_API int32_t ZeltoGetLastErrorString(char* buffer, uint32_t size);
/* Writes the message text of the error a controller task currently holds; 1 once the task's
 * error was read, whatever the message lookup returns. A NULL handle or buffer, size 0 or a task
 * above 65535 (the task is read as a 16-bit status item index) stores
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument) before the controller is asked.
 * [out: buffer] */
ZELTO_API int32_t ZeltoGetTaskErrorString(ZeltoHandle handle, TaskIndex task, char* buffer,
                                          uint32_t size);

/* ---- Connection --------------------------------------------------------- */
/* Connecting to the controller and closing the connection, initialising the
 * controller and the library's own version. Implemented in core/connection.cpp. */

/* Connects to the controller, initialising it when needed, and writes the handle. [out: handle] */
ZELTO_API int32_t ZeltoConnect(ZeltoHandle* handle);
/* Closes a connection made by ZeltoConnect. */
ZELTO_API int32_t ZeltoDisconnect(ZeltoHandle handle);
/* Initialises the controller again on an open connection. */
ZELTO_API int32_t ZeltoReset(ZeltoHandle handle);
/* Writes 1 to initialized when the controller system reports itself initialised, else 0.
 * [out: initialized] */
ZELTO_API int32_t ZeltoIsInitialized(int32_t* initialized);
/* Fills version with the library's own version, Major.Minor.Patch.Build. [out: version] */
ZELTO_API int32_t ZeltoInformationGetLibraryVersion(LibraryVersion* version);

/* ---- Controller facts: additions beside the standard set ---- */
/* Additions of this library beside the controller's standard set of functions:
 * the facts of the connected controller that every layer asks instead of
 * remembering (how many axes it has and their names, as its compiler names
 * them), and the fixed numbers and rules of the controller's interface.
 * Implemented in core/information.cpp. */

/* Bytes of the longest axis name with its terminator: the buffer the library
 * gives the compiler for an axis name, so a buffer of this size holds any name
 * a command line can carry. */
#define ZELTO_AXIS_NAME_SIZE 256
/* Tasks the controller has; a TaskIndex runs from 0 to ZELTO_TASK_COUNT - 1. */
#define ZELTO_TASK_COUNT 8
/* The identifier of a parameter (ZeltoParameterGetValue and the rest): the
 * parameter type in bits 24-31 and the parameter number in bits 0-23, each
 * cut to its bits; an int32_t, negative for a type of 128 or more. */
#define ZELTO_PARAMETER_IDENTIFIER(type, number) \
  ((int32_t)((((uint32_t)(type)&0xFFu) << 24) | ((uint32_t)(number)&0xFFFFFFu)))

/* Writes the number of axes the controller has, the axis indexes 0 to count - 1 that commands
 * and ZeltoInformationGetAxisName accept. [out: count] */
ZELTO_API int32_t ZeltoInformationGetAxisCount(ZeltoHandle handle, uint32_t* count);
/* Writes the compiler's name of an axis index into name (size bytes, terminated;
 * ZELTO_AXIS_NAME_SIZE hold any name). An index the controller does not have fails as the
 * compiler reports it (ZELTO_ERROR_CODE(InvalidAxisIndex) from the simulated controller); a NULL
 * handle or name, size 0, or a name that does not fit size bytes with its terminator stores
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument), and name is then empty when size is
 * not 0. [out: name] [name: ZELTO_AXIS_NAME_SIZE bytes] */
ZELTO_API int32_t ZeltoInformationGetAxisName(ZeltoHandle handle, AxisIndex axis, char* name,
                                              uint32_t size);
/* Writes the index of the axis the compiler names name, matched exactly (case and all), among
 * the axes the controller has. A NULL handle, name or axis, or a name no axis has, stores
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument); axis is then left as it was.
 * [out: axis] */
ZELTO_API int32_t ZeltoInformationGetAxisIndex(ZeltoHandle handle, const char* name,
                                               AxisIndex* axis);

/* ---- Immediate commands and motion wait -------------------------------- */
/* Running one command line on a task, clearing faults, aborting motion and
 * waiting until motion is done. Implemented in core/commands.cpp; the abort and
 * the motion wait with the axis state commands, in commands/motion/axis_state.cpp. */

/* Runs one command line on a task; result receives the value it returns; a line
 * that returns none when result is not NULL stores
 * ZELTO_ERROR(InvalidLibraryArgument, ReturnValueExpected). [out: result, may be NULL] */
ZELTO_API int32_t ZeltoCommandExecute(ZeltoHandle handle, TaskIndex task, const char* command,
                                      double* result);
/* Clears all faults on the controller ("ACKNOWLEDGEALL"). */
ZELTO_API int32_t ZeltoAcknowledgeAll(ZeltoHandle handle, TaskIndex task);
/* Aborts the motion of the axes of the mask. */
ZELTO_API int32_t ZeltoMotionAbort(ZeltoHandle handle, AxisMask axes);
/* Waits until the axes' motion is done or timeout ms pass; timedOut tells which.
 * [out: timedOut, may be NULL] */
ZELTO_API int32_t ZeltoMotionWaitForMotionDone(ZeltoHandle handle, AxisMask axes,
                                               WaitOption waitOption, uint32_t timeout,
                                               int32_t* timedOut);

/* ---- Enumeration and status bit names ---- */
/* The value sets of the interface and the status words' bits, with the
 * display names of their values and bits. Implemented in enums/value_names.cpp
 * and enums/bit_names.cpp. */

/* Value sets used across the interface, named <Type>_<Value>. Each has a
 * ZeltoEnum<Type>GetValueName export for its display names. WaitOption is
 * declared with the motion wait above. */

/* clang-format off */
typedef enum TaskState ZELTO_ENUM_TYPE(uint32_t) {
  TaskState_Unavailable = 0,
  TaskState_Inactive = 1,
  TaskState_Idle = 2,
  TaskState_ProgramReady = 3,
  TaskState_ProgramRunning = 4,
  TaskState_ProgramFeedheld = 5,
  TaskState_ProgramPaused = 6,
  TaskState_ProgramComplete = 7,
  TaskState_Error = 8,
  TaskState_Queue = 9
} TaskState;

typedef enum MotorType ZELTO_ENUM_TYPE(uint32_t) {
  MotorType_ACBrushlessHallEffect = 0,
  MotorType_ACBrushlessAutoMSET = 1,
  MotorType_DCBrush = 2,
  MotorType_StepperMotor = 3,
  MotorType_Ceramic = 4,
  MotorType_ACBrushlessActuator = 5,
  MotorType_TwoPhaseACBrushless = 6,
  MotorType_ACBrushlessCommutationSearch = 7,
  MotorType_PiezoActuator = 8
} MotorType;

typedef enum HomeType ZELTO_ENUM_TYPE(uint32_t) {
  HomeType_PastLimitToMarker = 0,
  HomeType_ToLimitAndReverseToMarker = 1,
  HomeType_ToMarkerOnly = 2,
  HomeType_ToLimitOnly = 3,
  HomeType_AtCurrentPosition = 4,
  HomeType_AtCurrentPositionFeedback = 5,
  HomeType_AtCurrentPositionAbsolute = 6
} HomeType;

typedef enum PositionFeedbackType ZELTO_ENUM_TYPE(uint32_t) {
  PositionFeedbackType_None = 0,
  PositionFeedbackType_LocalEncoderCounter = 1,
  PositionFeedbackType_EncoderMultiplier = 2,
  PositionFeedbackType_AnalogInput = 3,
  PositionFeedbackType_EnDatAbsoluteEncoder = 4,
  PositionFeedbackType_HallEffectSwitches = 5,
  PositionFeedbackType_Resolver = 6,
  PositionFeedbackType_ParallelLaserInterface = 7,
  PositionFeedbackType_SerialEncoder = 8,
  PositionFeedbackType_ResoluteAbsoluteEncoder = 9,
  PositionFeedbackType_PositionDetector = 10,
  PositionFeedbackType_CapacitanceSensor = 11
} PositionFeedbackType;

typedef enum VelocityFeedbackType ZELTO_ENUM_TYPE(uint32_t) {
  VelocityFeedbackType_None = 0,
  VelocityFeedbackType_LocalEncoderCounter = 1,
  VelocityFeedbackType_EncoderMultiplier = 2,
  VelocityFeedbackType_AnalogInput = 3,
  VelocityFeedbackType_Resolver = 6,
  VelocityFeedbackType_ParallelLaserInterface = 7,
  VelocityFeedbackType_SerialEncoder = 8
} VelocityFeedbackType;

typedef enum TaskExecutionMode ZELTO_ENUM_TYPE(uint32_t) {
  TaskExecutionMode_RunInto = 0,
  TaskExecutionMode_StepInto = 1,
  TaskExecutionMode_StepOver = 2,
  TaskExecutionMode_RunOver = 3
} TaskExecutionMode;

typedef enum ProgramAutomationMode ZELTO_ENUM_TYPE(uint32_t) {
  ProgramAutomationMode_Include = 0,
  ProgramAutomationMode_Download = 1,
  ProgramAutomationMode_RunSilent = 2,
  ProgramAutomationMode_Run = 3,
  ProgramAutomationMode_DownloadAndAssociate = 5
} ProgramAutomationMode;

typedef enum UnitsType ZELTO_ENUM_TYPE(uint32_t) { UnitsType_Secondary = 0, UnitsType_Primary = 1 } UnitsType;

typedef enum PiezoDefaultServoState ZELTO_ENUM_TYPE(uint32_t) {
  PiezoDefaultServoState_Off = 0,
  PiezoDefaultServoState_On = 1
} PiezoDefaultServoState;

typedef enum LoopTransmissionMode ZELTO_ENUM_TYPE(uint32_t) {
  LoopTransmissionMode_Off = 0,
  LoopTransmissionMode_Sinusoid = 1,
  LoopTransmissionMode_WhiteNoise = 2,
  LoopTransmissionMode_SinusoidGantry = 3,
  LoopTransmissionMode_WhiteNoiseGantry = 4,
  LoopTransmissionMode_Multisine = 5,
  LoopTransmissionMode_MultisineGantry = 6
} LoopTransmissionMode;

typedef enum LoopTransmissionType ZELTO_ENUM_TYPE(uint32_t) {
  LoopTransmissionType_OpenLoop = 0,
  LoopTransmissionType_ClosedLoop = 1,
  LoopTransmissionType_CurrentLoop = 2,
  LoopTransmissionType_AFOpenLoop = 3,
  LoopTransmissionType_AFClosedLoop = 4
} LoopTransmissionType;

typedef enum PsoMode ZELTO_ENUM_TYPE(uint32_t) {
  PsoMode_Reset = 0,
  PsoMode_Off = 1,
  PsoMode_Arm = 2,
  PsoMode_Fire = 3,
  PsoMode_On = 4,
  PsoMode_FireContinuous = 5,
  PsoMode_ArmPwm = 6
} PsoMode;

typedef enum PsoWindowDependance ZELTO_ENUM_TYPE(uint32_t) {
  PsoWindowDependance_CoDependent = 0,
  PsoWindowDependance_Independent = 1
} PsoWindowDependance;

typedef enum RegisterType ZELTO_ENUM_TYPE(uint32_t) {
  RegisterType_MasterInputWords = 0,
  RegisterType_SlaveInputWords = 1,
  RegisterType_MasterOutputWords = 2,
  RegisterType_SlaveOutputWords = 3,
  RegisterType_MasterInputBits = 4,
  RegisterType_SlaveInputBits = 5,
  RegisterType_MasterOutputBits = 6,
  RegisterType_SlaveOutputBits = 7
} RegisterType;

typedef enum InputBoxClickedButton ZELTO_ENUM_TYPE(uint32_t) {
  InputBoxClickedButton_Ok = 1,
  InputBoxClickedButton_Cancel = 2
} InputBoxClickedButton;

typedef enum InputBoxKind ZELTO_ENUM_TYPE(uint32_t) {
  InputBoxKind_Double = 0,
  InputBoxKind_String = 0x400000,
  InputBoxKind_Integer = 0x800000
} InputBoxKind;

typedef enum BuildResultKind ZELTO_ENUM_TYPE(uint32_t) {
  BuildResultKind_Information = 0,
  BuildResultKind_Warning = 1,
  BuildResultKind_Error = 2
} BuildResultKind;

typedef enum AxisCalibration ZELTO_ENUM_TYPE(uint32_t) {
  AxisCalibration_FileTypeUnknown = 0,
  AxisCalibration_FileType1D = 1,
  AxisCalibration_FileType2D = 2,
  AxisCalibration_FileTypeGalvo2D = 3,
  AxisCalibration_FileTypeGalvoPowerCorrection = 4,
  AxisCalibration_FileTypeBinary = 5,
  AxisCalibration_FileTypeBinary2D = 6
} AxisCalibration;

typedef enum RampType ZELTO_ENUM_TYPE(uint32_t) { RampType_Linear = 0, RampType_Scurve = 1, RampType_Sine = 2 } RampType;

typedef enum RampMode ZELTO_ENUM_TYPE(uint32_t) { RampMode_Rate = 0, RampMode_Time = 1 } RampMode;

typedef enum GearingTrackingMode ZELTO_ENUM_TYPE(uint32_t) {
  GearingTrackingMode_PositionFeedback = 0,
  GearingTrackingMode_PositionCommand = 1,
  GearingTrackingMode_AuxiliaryEncoder = 2
} GearingTrackingMode;

typedef enum CammingInterpolationType ZELTO_ENUM_TYPE(uint32_t) {
  CammingInterpolationType_Linear = 0,
  CammingInterpolationType_CubicSpline = 1
} CammingInterpolationType;

typedef enum CammingSyncMode ZELTO_ENUM_TYPE(uint32_t) {
  CammingSyncMode_Stop = 0,
  CammingSyncMode_Relative = 1,
  CammingSyncMode_Absolute = 2,
  CammingSyncMode_Velocity = 3
} CammingSyncMode;

typedef enum Edge ZELTO_ENUM_TYPE(uint32_t) { Edge_Rising = 0, Edge_Falling = 1, Edge_RisingOrFalling = 2 } Edge;

typedef enum TimeUnit ZELTO_ENUM_TYPE(uint32_t) {
  TimeUnit_Seconds = 0,
  TimeUnit_Minutes = 1,
  TimeUnit_Milliseconds = 2,
  TimeUnit_Microseconds = 3
} TimeUnit;

typedef enum WindowEvent ZELTO_ENUM_TYPE(uint32_t) {
  WindowEvent_Entering = 0,
  WindowEvent_Exiting = 1,
  WindowEvent_EnteringOrExiting = 2
} WindowEvent;

typedef enum FiberSearchResult ZELTO_ENUM_TYPE(uint32_t) {
  FiberSearchResult_SuccessfulSearch = 0,
  FiberSearchResult_ThresholdNotFound = 1,
  FiberSearchResult_MaxItersExceeded = 2,
  FiberSearchResult_NegativeLimitAxis1 = 3,
  FiberSearchResult_PositiveLimitAxis1 = 4,
  FiberSearchResult_NegativeLimitAxis2 = 5,
  FiberSearchResult_PositiveLimitAxis2 = 6,
  FiberSearchResult_NegativeLimitAxis3 = 7,
  FiberSearchResult_PositiveLimitAxis3 = 8,
  FiberSearchResult_NegativeLimitAxis4 = 9,
  FiberSearchResult_PositiveLimitAxis4 = 10,
  FiberSearchResult_NegativeLimitAxis5 = 11,
  FiberSearchResult_PositiveLimitAxis5 = 12,
  FiberSearchResult_NegativeLimitAxis6 = 13,
  FiberSearchResult_PositiveLimitAxis6 = 14,
  FiberSearchResult_PowerSaturated = 15,
  FiberSearchResult_PeakNotFound = 16,
  FiberSearchResult_NoAxis1EdgesFound = 17,
  FiberSearchResult_NoAxis2EdgesFound = 18,
  FiberSearchResult_NoAxis3EdgesFound = 19,
  FiberSearchResult_Axis1EdgesOutOfOrder = 20,
  FiberSearchResult_Axis2EdgesOutOfOrder = 21
} FiberSearchResult;

typedef enum CallbackArgumentType ZELTO_ENUM_TYPE(uint32_t) {
  CallbackArgumentType_Double = 1,
  CallbackArgumentType_String = 3
} CallbackArgumentType;

typedef enum SafeZoneType ZELTO_ENUM_TYPE(uint32_t) {
  SafeZoneType_NoEnter = 0,
  SafeZoneType_NoExit = 1,
  SafeZoneType_NoEnterAxisFault = 2,
  SafeZoneType_NoExitAxisFault = 3
} SafeZoneType;

typedef enum CommandOutputType ZELTO_ENUM_TYPE(uint32_t) {
  CommandOutputType_None = 0,
  CommandOutputType_Current = 1,
  CommandOutputType_Voltage = 2
} CommandOutputType;

typedef enum DataCollectionSampleTrigger ZELTO_ENUM_TYPE(uint32_t) {
  DataCollectionSampleTrigger_OnAnyChange = 1,
  DataCollectionSampleTrigger_OnIncrease = 2,
  DataCollectionSampleTrigger_OnDecrease = 3
} DataCollectionSampleTrigger;

typedef enum BinaryCalibrationActionTableType ZELTO_ENUM_TYPE(uint32_t) {
  BinaryCalibrationActionTableType_Calibration1D = 0,
  BinaryCalibrationActionTableType_Calibration2D = 1
} BinaryCalibrationActionTableType;

typedef enum BinaryCalibrationActionStatus ZELTO_ENUM_TYPE(uint32_t) {
  BinaryCalibrationActionStatus_TableAdded = 0,
  BinaryCalibrationActionStatus_TableRemoved = 1,
  BinaryCalibrationActionStatus_TableNotAdded = 2
} BinaryCalibrationActionStatus;

typedef enum VelocityFeedbackChannel ZELTO_ENUM_TYPE(int32_t) {
  VelocityFeedbackChannel_Channel0 = 0,
  VelocityFeedbackChannel_Channel1 = 1,
  VelocityFeedbackChannel_Channel2 = 2,
  VelocityFeedbackChannel_Channel3 = 3,
  VelocityFeedbackChannel_Channel4 = 4,
  VelocityFeedbackChannel_Channel5 = 5,
  VelocityFeedbackChannel_Channel6 = 6,
  VelocityFeedbackChannel_Channel7 = 7,
  VelocityFeedbackChannel_Default = -1
} VelocityFeedbackChannel;

typedef enum DriveCommunicationType ZELTO_ENUM_TYPE(uint32_t) {
  DriveCommunicationType_NoCard = 0,
  DriveCommunicationType_Quillnet = 1,
  DriveCommunicationType_FireWire = 2
} DriveCommunicationType;
/* clang-format on */

/* Status word bits as single-bit masks, named <Word>_<Bit>. ZeltoEnum<Word>GetBitName
 * takes one such mask (not the bit number). */

/* Bits of the QueueStatus word. */
enum {
  QueueStatus_QueueModeActive = 0x00000001,
  QueueStatus_QueueBufferEmpty = 0x00000002,
  QueueStatus_QueueBufferFull = 0x00000004,
  QueueStatus_QueueBufferStarted = 0x00000008,
  QueueStatus_QueueBufferPaused = 0x00000010,
  QueueStatus_QueueLargeProgramExecuting = 0x00000020
};

/* Bits of the DataCollectionFlags word. */
enum {
  DataCollectionFlags_Triggered = 0x00000004,
  DataCollectionFlags_Done = 0x00000008,
  DataCollectionFlags_Overflow = 0x00000010,
  DataCollectionFlags_SampleTrigger = 0x00000020,
  DataCollectionFlags_ContinuousMode = 0x00000200,
  DataCollectionFlags_IsScopeTrigInitiated = 0x00000800,
  DataCollectionFlags_UploadingDriveBuffers = 0x00010000
};

/* Bits of the FlashConfigStatus word. */
enum {
  FlashConfigStatus_Supported = 0x00000001,
  FlashConfigStatus_DataValid = 0x00000002,
  FlashConfigStatus_SerialMismatch = 0x00000004
};

/* Bits of the AxisStatus word. */
enum {
  AxisStatus_Homed = 0x00000001,
  AxisStatus_Profiling = 0x00000002,
  AxisStatus_WaitDone = 0x00000004,
  AxisStatus_CommandValid = 0x00000008,
  AxisStatus_Homing = 0x00000010,
  AxisStatus_Enabling = 0x00000020,
  AxisStatus_JogGenerating = 0x00000080,
  AxisStatus_Jogging = 0x00000100,
  AxisStatus_DrivePending = 0x00000200,
  AxisStatus_DriveAbortPending = 0x00000400,
  AxisStatus_TrajectoryFiltering = 0x00000800,
  AxisStatus_IFOVEnabled = 0x00001000,
  AxisStatus_NotVirtual = 0x00002000,
  AxisStatus_CalibrationEnabled1D = 0x00004000,
  AxisStatus_CalibrationEnabled2D = 0x00008000,
  AxisStatus_MasterSlaveControl = 0x00010000,
  AxisStatus_JoystickControl = 0x00020000,
  AxisStatus_BacklashActive = 0x00040000,
  AxisStatus_GainMappingEnabled = 0x00080000,
  AxisStatus_Stability0 = 0x00100000,
  AxisStatus_MotionBlocked = 0x00200000,
  AxisStatus_MoveDone = 0x00400000,
  AxisStatus_MotionClamped = 0x00800000,
  AxisStatus_GantryAligned = 0x01000000,
  AxisStatus_GantryRealigning = 0x02000000,
  AxisStatus_Stability1 = 0x04000000,
  AxisStatus_HeatwiseEnabled = 0x08000000
};

/* Bits of the AxisFault word. */
enum {
  AxisFault_PositionErrorFault = 0x00000001,
  AxisFault_OverCurrentFault = 0x00000002,
  AxisFault_CwEndOfTravelLimitFault = 0x00000004,
  AxisFault_CcwEndOfTravelLimitFault = 0x00000008,
  AxisFault_CwSoftwareLimitFault = 0x00000010,
  AxisFault_CcwSoftwareLimitFault = 0x00000020,
  AxisFault_AmplifierFault = 0x00000040,
  AxisFault_PositionFeedbackFault = 0x00000080,
  AxisFault_VelocityFeedbackFault = 0x00000100,
  AxisFault_HallSensorFault = 0x00000200,
  AxisFault_MaxVelocityCommandFault = 0x00000400,
  AxisFault_EmergencyStopFault = 0x00000800,
  AxisFault_VelocityErrorFault = 0x00001000,
  AxisFault_ProbeInputFault = 0x00004000,
  AxisFault_ExternalFault = 0x00008000,
  AxisFault_MotorTemperatureFault = 0x00020000,
  AxisFault_AmplifierTemperatureFault = 0x00040000,
  AxisFault_EncoderFault = 0x00080000,
  AxisFault_CommunicationLostFault = 0x00100000,
  AxisFault_GantryMisalignFault = 0x00400000,
  AxisFault_FeedbackScalingFault = 0x00800000,
  AxisFault_MarkerSearchFault = 0x01000000,
  AxisFault_SafeZoneFault = 0x02000000,
  AxisFault_InPositionTimeoutFault = 0x04000000,
  AxisFault_VoltageClampFault = 0x08000000,
  AxisFault_PowerSupplyFault = 0x10000000,
  AxisFault_MissedInterruptFault = 0x20000000,
  AxisFault_InternalFault = 0x40000000
};

/* Bits of the DriveStatus word. */
enum {
  DriveStatus_Enabled = 0x00000001,
  DriveStatus_CwEndOfTravelLimitInput = 0x00000002,
  DriveStatus_CcwEndOfTravelLimitInput = 0x00000004,
  DriveStatus_HomeLimitInput = 0x00000008,
  DriveStatus_MarkerInput = 0x00000010,
  DriveStatus_HallAInput = 0x00000020,
  DriveStatus_HallBInput = 0x00000040,
  DriveStatus_HallCInput = 0x00000080,
  DriveStatus_SineEncoderError = 0x00000100,
  DriveStatus_CosineEncoderError = 0x00000200,
  DriveStatus_EmergencyStopInput = 0x00000400,
  DriveStatus_BrakeOutput = 0x00000800,
  DriveStatus_GalvoPowerCorrection = 0x00001000,
  DriveStatus_NoMotorSupply = 0x00004000,
  DriveStatus_CurrentClamp = 0x00008000,
  DriveStatus_MarkerLatch = 0x00010000,
  DriveStatus_PowerLimiting = 0x00020000,
  DriveStatus_PSOHaltLatch = 0x00040000,
  DriveStatus_HighResolutionMode = 0x00080000,
  DriveStatus_GalvoCalibrationEnabled = 0x00100000,
  DriveStatus_AutofocusActive = 0x00200000,
  DriveStatus_ProgrammingFlash = 0x00400000,
  DriveStatus_ProgrammingVEK = 0x00800000,
  DriveStatus_ServoControl = 0x01000000,
  DriveStatus_InPosition = 0x02000000,
  DriveStatus_MoveActive = 0x04000000,
  DriveStatus_AccelerationPhase = 0x08000000,
  DriveStatus_DecelerationPhase = 0x10000000,
  DriveStatus_EncoderClipping = 0x20000000,
  DriveStatus_DualLoopActive = 0x40000000,
  DriveStatus_InPosition2 = -0x7FFFFFFF - 1 /* 0x80000000 */
};

/* Bits of the TaskStatus0 word. */
enum {
  TaskStatus0_ProgramAssociated = 0x00000001,
  TaskStatus0_ImmediateConcurrent = 0x00000004,
  TaskStatus0_ImmediateExecuting = 0x00000008,
  TaskStatus0_ReturnMotionExecuting = 0x00000010,
  TaskStatus0_SingleStepInto = 0x00000040,
  TaskStatus0_SingleStepOver = 0x00000080,
  TaskStatus0_ProgramReset = 0x00000100,
  TaskStatus0_PendingAxesStop = 0x00000200,
  TaskStatus0_SoftwareESTOPActive = 0x00000400,
  TaskStatus0_FeedHoldActive = 0x00000800,
  TaskStatus0_CallbackHoldActive = 0x00001000,
  TaskStatus0_CallbackResponding = 0x00002000,
  TaskStatus0_SpindleActive0 = 0x00004000,
  TaskStatus0_SpindleActive1 = 0x00008000,
  TaskStatus0_SpindleActive2 = 0x00010000,
  TaskStatus0_SpindleActive3 = 0x00020000,
  TaskStatus0_ProbeCycle = 0x00040000,
  TaskStatus0_Retrace = 0x00080000,
  TaskStatus0_SoftHomeActive = 0x00100000,
  TaskStatus0_InterruptMotionActive = 0x00200000,
  TaskStatus0_JoystickActive = 0x00400000,
  TaskStatus0_CornerRounding = 0x00800000,
  TaskStatus0_JoystickLowSpeedActive = 0x02000000,
  TaskStatus0_CannedFunctionExecuting = 0x08000000,
  TaskStatus0_ProgramControlRestricted = 0x20000000
};

/* Bits of the TaskStatus1 word. */
enum {
  TaskStatus1_MotionModeAbsOffsets = 0x00000001,
  TaskStatus1_AsyncSMCMotionAbortPending = 0x00000002,
  TaskStatus1_RetraceRequested = 0x00000008,
  TaskStatus1_MSOChange = 0x00000010,
  TaskStatus1_SpindleFeedHeld = 0x00000020,
  TaskStatus1_FeedHeldAxesStopped = 0x00000040,
  TaskStatus1_CutterRadiusEnabling = 0x00000080,
  TaskStatus1_CutterRadiusDisabling = 0x00000100,
  TaskStatus1_CutterOffsetsEnablingPositive = 0x00000200,
  TaskStatus1_CutterOffsetsEnablingNegative = 0x00000400,
  TaskStatus1_CutterOffsetsDisabling = 0x00000800,
  TaskStatus1_OnGosubPending = 0x00008000,
  TaskStatus1_ProgramStopPending = 0x00010000,
  TaskStatus1_CannedFunctionPending = 0x00020000,
  TaskStatus1_NoMFOFloor = 0x00040000,
  TaskStatus1_Interrupted = 0x00080000,
  TaskStatus1_GalvoIFVDeactivationPending = 0x01000000,
  TaskStatus1_IFOVBufferHold = 0x02000000
};

/* Bits of the TaskStatus2 word. */
enum {
  TaskStatus2_RotationActive = 0x00000001,
  TaskStatus2_RThetaPolarActive = 0x00000002,
  TaskStatus2_RThetaCylindricalActive = 0x00000004,
  TaskStatus2_ScalingActive = 0x00000008,
  TaskStatus2_OffsetFixtureActive = 0x00000010,
  TaskStatus2_ProfileActive = 0x00000020,
  TaskStatus2_MotionModeRapid = 0x00000040,
  TaskStatus2_MotionModeCoordinated = 0x00000080,
  TaskStatus2_MotionPVT = 0x00000100,
  TaskStatus2_MotionContinuousActive = 0x00000200,
  TaskStatus2_MotionFiber = 0x00000800,
  TaskStatus2_CutterOffsetsActivePos = 0x00001000,
  TaskStatus2_CutterRadiusActiveLeft = 0x00002000,
  TaskStatus2_CutterRadiusActiveRight = 0x00004000,
  TaskStatus2_CutterOffsetsActiveNeg = 0x00008000,
  TaskStatus2_NormalcyActiveLeft = 0x00010000,
  TaskStatus2_NormalcyActiveRight = 0x00020000,
  TaskStatus2_NormalcyAlignment = 0x00040000,
  TaskStatus2_MotionModeCW = 0x00080000,
  TaskStatus2_MotionModeCCW = 0x00100000,
  TaskStatus2_LimitFeedRateActive = 0x00200000,
  TaskStatus2_LimitMFOActive = 0x00400000,
  TaskStatus2_Coord1Plane1 = 0x00800000,
  TaskStatus2_Coord1Plane2 = 0x01000000,
  TaskStatus2_Coord1Plane3 = 0x02000000,
  TaskStatus2_Coord2Plane1 = 0x04000000,
  TaskStatus2_Coord2Plane2 = 0x08000000,
  TaskStatus2_Coord2Plane3 = 0x10000000,
  TaskStatus2_MirrorActive = 0x40000000
};

/* Bits of the TaskMode word. */
enum {
  TaskMode_Secondary = 0x00000001,
  TaskMode_Absolute = 0x00000002,
  TaskMode_AccelTypeLinear = 0x00000004,
  TaskMode_AccelModeRate = 0x00000008,
  TaskMode_InverseDominance = 0x00000010,
  TaskMode_MotionContinuous = 0x00000020,
  TaskMode_InverseCircular = 0x00000040,
  TaskMode_SpindleStopOnProgramHalt = 0x00000080,
  TaskMode_BlockDelete = 0x00000100,
  TaskMode_OptionalPause = 0x00000200,
  TaskMode_AccelTypeScurve = 0x00000400,
  TaskMode_MFOLock = 0x00000800,
  TaskMode_MSOLock = 0x00001000,
  TaskMode_DecelTypeLinear = 0x00002000,
  TaskMode_DecelTypeScurve = 0x00004000,
  TaskMode_AutoMode = 0x00008000,
  TaskMode_ProgramFeedRateMPU = 0x00010000,
  TaskMode_ProgramFeedRateUPR = 0x00020000,
  TaskMode_BlockDelete2 = 0x00400000,
  TaskMode_OverMode = 0x00800000,
  TaskMode_DecelModeRate = 0x01000000,
  TaskMode_MFOActiveOnJog = 0x04000000,
  TaskMode_WaitForInPos = 0x08000000,
  TaskMode_Minutes = 0x10000000,
  TaskMode_WaitAuto = 0x40000000
};

/* Name functions. Each copies the display name of one value (or of one single-bit mask) into
 * buffer, terminator included, and returns 1, leaving the last error as it was. A NULL buffer,
 * size 0 or a value without a name stores
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument), returns 0 and leaves the buffer
 * untouched; a name that needs more than size bytes stores
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument), returns 0 and leaves an empty string. */

/* Writes the name of a TaskState value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumTaskStateGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a MotorType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumMotorTypeGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a HomeType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumHomeTypeGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a PositionFeedbackType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumPositionFeedbackTypeGetValueName(int32_t value, char* buffer,
                                                            uint32_t size);
/* Writes the name of a VelocityFeedbackType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumVelocityFeedbackTypeGetValueName(int32_t value, char* buffer,
                                                            uint32_t size);
/* Writes the name of a TaskExecutionMode value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumTaskExecutionModeGetValueName(int32_t value, char* buffer,
                                                         uint32_t size);
/* Writes the name of a ProgramAutomationMode value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumProgramAutomationModeGetValueName(int32_t value, char* buffer,
                                                             uint32_t size);
/* Writes the name of a UnitsType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumUnitsTypeGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a WaitOption value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumWaitOptionGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a PiezoDefaultServoState value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumPiezoDefaultServoStateGetValueName(int32_t value, char* buffer,
                                                              uint32_t size);
/* Second name of ZeltoEnumPiezoDefaultServoStateGetValueName. [out: buffer] */
ZELTO_API int32_t ZeltoEnumOnOffGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a LoopTransmissionMode value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumLoopTransmissionModeGetValueName(int32_t value, char* buffer,
                                                            uint32_t size);
/* Writes the name of a LoopTransmissionType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumLoopTransmissionTypeGetValueName(int32_t value, char* buffer,
                                                            uint32_t size);
/* Writes the name of a PsoMode value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumPsoModeGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a PsoWindowDependance value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumPsoWindowDependanceGetValueName(int32_t value, char* buffer,
                                                           uint32_t size);
/* Writes the name of a RegisterType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumRegisterTypeGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a InputBoxClickedButton value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumInputBoxClickedButtonGetValueName(int32_t value, char* buffer,
                                                             uint32_t size);
/* Writes the name of a InputBoxKind value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumInputBoxKindGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a BuildResultKind value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumBuildResultKindGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a AxisCalibration value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumAxisCalibrationGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a RampType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumRampTypeGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a RampMode value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumRampModeGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a GearingTrackingMode value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumGearingTrackingModeGetValueName(int32_t value, char* buffer,
                                                           uint32_t size);
/* Second name of ZeltoEnumGearingTrackingModeGetValueName. [out: buffer] */
ZELTO_API int32_t ZeltoEnumCammingTrackingModeGetValueName(int32_t value, char* buffer,
                                                           uint32_t size);
/* Writes the name of a CammingInterpolationType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumCammingInterpolationTypeGetValueName(int32_t value, char* buffer,
                                                                uint32_t size);
/* Writes the name of a CammingSyncMode value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumCammingSyncModeGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a Edge value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumEdgeGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a TimeUnit value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumTimeUnitGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a WindowEvent value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumWindowEventGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a FiberSearchResult value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumFiberSearchResultGetValueName(int32_t value, char* buffer,
                                                         uint32_t size);
/* Writes the name of a CallbackArgumentType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumCallbackArgumentTypeGetValueName(int32_t value, char* buffer,
                                                            uint32_t size);
/* Writes the name of a SafeZoneType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumSafeZoneTypeGetValueName(int32_t value, char* buffer, uint32_t size);
/* Writes the name of a CommandOutputType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumCommandOutputTypeGetValueName(int32_t value, char* buffer,
                                                         uint32_t size);
/* Writes the name of a DataCollectionSampleTrigger value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumDataCollectionSampleTriggerGetValueName(int32_t value, char* buffer,
                                                                   uint32_t size);
/* Writes the name of a BinaryCalibrationActionTableType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumBinaryCalibrationActionTableTypeGetValueName(int32_t value, char* buffer,
                                                                        uint32_t size);
/* Writes the name of a BinaryCalibrationActionStatus value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumBinaryCalibrationActionStatusGetValueName(int32_t value, char* buffer,
                                                                     uint32_t size);
/* Writes the name of a VelocityFeedbackChannel value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumVelocityFeedbackChannelGetValueName(int32_t value, char* buffer,
                                                               uint32_t size);
/* Second name of ZeltoEnumVelocityFeedbackChannelGetValueName. [out: buffer] */
ZELTO_API int32_t ZeltoEnumPositionFeedbackChannelGetValueName(int32_t value, char* buffer,
                                                               uint32_t size);
/* Writes the name of a DriveCommunicationType value into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumDriveCommunicationTypeGetValueName(int32_t value, char* buffer,
                                                              uint32_t size);
/* Writes the name of one QueueStatus bit, given as its mask, into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumQueueStatusGetBitName(int32_t mask, char* buffer, uint32_t size);
/* Writes the name of one DataCollectionFlags bit, given as its mask, into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumDataCollectionFlagsGetBitName(int32_t mask, char* buffer, uint32_t size);
/* Writes the name of one FlashConfigStatus bit, given as its mask, into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumFlashConfigStatusGetBitName(int32_t mask, char* buffer, uint32_t size);
/* Writes the name of one AxisStatus bit, given as its mask, into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumAxisStatusGetBitName(int32_t mask, char* buffer, uint32_t size);
/* Writes the name of one AxisFault bit, given as its mask, into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumAxisFaultGetBitName(int32_t mask, char* buffer, uint32_t size);
/* Writes the name of one DriveStatus bit, given as its mask, into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumDriveStatusGetBitName(int32_t mask, char* buffer, uint32_t size);
/* Writes the name of one TaskStatus0 bit, given as its mask, into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumTaskStatus0GetBitName(int32_t mask, char* buffer, uint32_t size);
/* Writes the name of one TaskStatus1 bit, given as its mask, into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumTaskStatus1GetBitName(int32_t mask, char* buffer, uint32_t size);
/* Writes the name of one TaskStatus2 bit, given as its mask, into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumTaskStatus2GetBitName(int32_t mask, char* buffer, uint32_t size);
/* Writes the name of one TaskMode bit, given as its mask, into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoEnumTaskModeGetBitName(int32_t mask, char* buffer, uint32_t size);

/* ---- Motion commands ---- */
/* Enabling, homing and moving axes, their ramps and setup, coordinated and
 * advanced motion, each as one command line on a task. Implemented in
 * commands/motion/, one file per group below. */

/* Each sends one command line to the task and returns 1 when the controller ran it. A mask names
 * axes by bit; arrays hold one value per set bit, in ascending axis order. An empty mask, an
 * on-off other than 0 or 1, a ramp type or mode outside its enumeration or a command text over
 * 4095 characters stores ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument) and sends
 * nothing. */

/* Axis state and point-to-point moves: commands/motion/axis_state.cpp. */
/* Enables the axes of the mask ("ENABLE X Y "). */
ZELTO_API int32_t ZeltoMotionEnable(ZeltoHandle handle, TaskIndex task, AxisMask axes);
/* Disables the axes of the mask. */
ZELTO_API int32_t ZeltoMotionDisable(ZeltoHandle handle, TaskIndex task, AxisMask axes);
/* Acknowledges the faults of the axes of the mask. */
ZELTO_API int32_t ZeltoMotionFaultAck(ZeltoHandle handle, TaskIndex task, AxisMask axes);
/* Homes the axes of the mask; returns once they are home (the controller holds HOME until then),
 * or with the error of what ended the home short: an abort, a disable, a fault. */
ZELTO_API int32_t ZeltoMotionHome(ZeltoHandle handle, TaskIndex task, AxisMask axes);
/* Homes the axes of the mask with the CONDITIONAL option (those already homed stay), and
 * returns once they are home as ZeltoMotionHome does. */
ZELTO_API int32_t ZeltoMotionHomeConditional(ZeltoHandle handle, TaskIndex task, AxisMask axes);
/* Starts homing the axes of the mask without waiting for it to end. */
ZELTO_API int32_t ZeltoMotionAdvancedHomeAsync(ZeltoHandle handle, TaskIndex task, AxisMask axes);
/* Starts homing the axes of the mask with the CONDITIONAL option, without waiting. */
ZELTO_API int32_t ZeltoMotionAdvancedHomeAsyncConditional(ZeltoHandle handle, TaskIndex task,
                                                          AxisMask axes);
/* Moves an axis to position (units) at speed (units/s; units/min after ZeltoUnitsMinutes);
 * returns once the move is started (ZeltoMotionWaitForMotionDone waits for its end). */
ZELTO_API int32_t ZeltoMotionMoveAbs(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     double position, double speed);
/* Moves an axis by distance (units) at speed (units/s; units/min after ZeltoUnitsMinutes);
 * returns once the move is started. */
ZELTO_API int32_t ZeltoMotionMoveInc(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     double distance, double speed);
/* Runs an axis at speed (units/s, signed: the sign is the direction) until it is stopped. */
ZELTO_API int32_t ZeltoMotionFreeRun(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     double speed);
/* Stops a free-running axis. */
ZELTO_API int32_t ZeltoMotionFreeRunStop(ZeltoHandle handle, TaskIndex task, AxisIndex axis);
/* Sets the slave offset of an axis (units). */
ZELTO_API int32_t ZeltoMotionSlaveOffset(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                         double offset);
/* Switches auto focus of an axis off (0) or on (1). */
ZELTO_API int32_t ZeltoMotionAutoFocus(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       int32_t on);

/* Ramps, offsets, programming mode, servo and units: commands/motion/setup.cpp. */
/* Sets the ramp type of the axes of the mask. */
ZELTO_API int32_t ZeltoMotionSetupRampTypeAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                               RampType type);
/* Sets the ramp mode (rate or time) of the axes of the mask. */
ZELTO_API int32_t ZeltoMotionSetupRampModeAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                               RampMode mode);
/* Sets the ramp rate of each axis of the mask (units/s^2), one rate per axis.
 * [rates: one per axis of axes] */
ZELTO_API int32_t ZeltoMotionSetupRampRateAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                               const double* rates);
/* Sets the acceleration ramp rate of each axis of the mask (units/s^2).
 * [rates: one per axis of axes] */
ZELTO_API int32_t ZeltoMotionSetupRampRateAccelAxis(ZeltoHandle handle, TaskIndex task,
                                                    AxisMask axes, const double* rates);
/* Sets the deceleration ramp rate of each axis of the mask (units/s^2).
 * [rates: one per axis of axes] */
ZELTO_API int32_t ZeltoMotionSetupRampRateDecelAxis(ZeltoHandle handle, TaskIndex task,
                                                    AxisMask axes, const double* rates);
/* Sets the ramp time of each axis of the mask (s), one time per axis.
 * [times: one per axis of axes] */
ZELTO_API int32_t ZeltoMotionSetupRampTimeAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                               const double* times);
/* Sets the acceleration ramp time of each axis of the mask (s).
 * [times: one per axis of axes] */
ZELTO_API int32_t ZeltoMotionSetupRampTimeAccelAxis(ZeltoHandle handle, TaskIndex task,
                                                    AxisMask axes, const double* times);
/* Sets the deceleration ramp time of each axis of the mask (s).
 * [times: one per axis of axes] */
ZELTO_API int32_t ZeltoMotionSetupRampTimeDecelAxis(ZeltoHandle handle, TaskIndex task,
                                                    AxisMask axes, const double* times);
/* Gives each axis of the mask a new program position (units), one per axis: the axis stays where
 * it is and reads as that position from then on. [offsets: one per axis of axes] */
ZELTO_API int32_t ZeltoMotionSetupPosOffsetSet(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                               const double* offsets);
/* Clears the position offsets of the axes of the mask. */
ZELTO_API int32_t ZeltoMotionSetupPosOffsetClear(ZeltoHandle handle, TaskIndex task, AxisMask axes);
/* Sets the ramp type of coordinated motion on the task. */
ZELTO_API int32_t ZeltoMotionSetupRampTypeCoordinated(ZeltoHandle handle, TaskIndex task,
                                                      RampType type);
/* Sets the ramp mode of coordinated motion on the task. */
ZELTO_API int32_t ZeltoMotionSetupRampModeCoordinated(ZeltoHandle handle, TaskIndex task,
                                                      RampMode mode);
/* Sets the ramp rate of coordinated motion (units/s^2). */
ZELTO_API int32_t ZeltoMotionSetupRampRateCoordinated(ZeltoHandle handle, TaskIndex task,
                                                      double rate);
/* Sets the acceleration ramp rate of coordinated motion (units/s^2). */
ZELTO_API int32_t ZeltoMotionSetupRampRateAccelCoordinated(ZeltoHandle handle, TaskIndex task,
                                                           double rate);
/* Sets the deceleration ramp rate of coordinated motion (units/s^2). */
ZELTO_API int32_t ZeltoMotionSetupRampRateDecelCoordinated(ZeltoHandle handle, TaskIndex task,
                                                           double rate);
/* Sets the dependent acceleration ramp rate (units/s^2). */
ZELTO_API int32_t ZeltoMotionSetupRampRateDependentAccel(ZeltoHandle handle, TaskIndex task,
                                                         double rate);
/* Sets the dependent deceleration ramp rate (units/s^2). */
ZELTO_API int32_t ZeltoMotionSetupRampRateDependentDecel(ZeltoHandle handle, TaskIndex task,
                                                         double rate);
/* Sets the ramp time of coordinated motion (s). */
ZELTO_API int32_t ZeltoMotionSetupRampTimeCoordinated(ZeltoHandle handle, TaskIndex task,
                                                      double time);
/* Sets the acceleration ramp time of coordinated motion (s). */
ZELTO_API int32_t ZeltoMotionSetupRampTimeAccelCoordinated(ZeltoHandle handle, TaskIndex task,
                                                           double time);
/* Sets the deceleration ramp time of coordinated motion (s). */
ZELTO_API int32_t ZeltoMotionSetupRampTimeDecelCoordinated(ZeltoHandle handle, TaskIndex task,
                                                           double time);
/* Sets the S-curve value of the task (percent, 0 to 100; 0 is a linear ramp). */
ZELTO_API int32_t ZeltoMotionSetupScurve(ZeltoHandle handle, TaskIndex task, double value);
/* Makes later positions on the task absolute. */
ZELTO_API int32_t ZeltoMotionSetupAbsolute(ZeltoHandle handle, TaskIndex task);
/* Makes later positions on the task incremental. */
ZELTO_API int32_t ZeltoMotionSetupIncremental(ZeltoHandle handle, TaskIndex task);
/* Sets the external position of an axis (units; "SETEXTPOS X, 12.5"). */
ZELTO_API int32_t ZeltoMotionSetupSetExtPos(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                            double position);
/* Switches the servo loop of an axis off (0) or on (1). */
ZELTO_API int32_t ZeltoMotionSetupServo(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t on);
/* Selects primary units on the task. */
ZELTO_API int32_t ZeltoUnitsPrimary(ZeltoHandle handle, TaskIndex task);
/* Selects secondary units on the task. */
ZELTO_API int32_t ZeltoUnitsSecondary(ZeltoHandle handle, TaskIndex task);
/* Selects minutes as the time unit of the task. */
ZELTO_API int32_t ZeltoUnitsMinutes(ZeltoHandle handle, TaskIndex task);
/* Selects seconds as the time unit of the task. */
ZELTO_API int32_t ZeltoUnitsSeconds(ZeltoHandle handle, TaskIndex task);

/* Coordinated motion: commands/motion/coordinated.cpp. */
/* Moves the axes of the mask in a straight line to positions (units), one per axis, at the task's
 * feed rate; returns once the move is started. [positions: one per axis of axes] */
ZELTO_API int32_t ZeltoMotionLinear(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                    const double* positions);
/* Moves the axes of the mask in a straight line to positions (units) at feedRate (units/s along
 * the path); returns once the move is started. [positions: one per axis of axes] */
ZELTO_API int32_t ZeltoMotionLinearVelocity(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                            const double* positions, double feedRate);
/* Moves the axes of the mask rapidly to positions (units), each at its own speed (units/s).
 * [positions, speeds: one per axis of axes] */
ZELTO_API int32_t ZeltoMotionRapid(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                   const double* positions, const double* speeds);
/* Clockwise arc of axis1 and axis2 to (end1, end2) (units) with radius (units), at feedRate
 * (units/s along the arc). */
ZELTO_API int32_t ZeltoMotionCWAxisRadius(ZeltoHandle handle, TaskIndex task, AxisIndex axis1,
                                          double end1, AxisIndex axis2, double end2, double radius,
                                          double feedRate);
/* Counterclockwise arc of axis1 and axis2 to (end1, end2) (units) with radius (units), at
 * feedRate (units/s along the arc). */
ZELTO_API int32_t ZeltoMotionCCWAxisRadius(ZeltoHandle handle, TaskIndex task, AxisIndex axis1,
                                           double end1, AxisIndex axis2, double end2, double radius,
                                           double feedRate);
/* Clockwise arc to (end1, end2) (units) around the centre (centerI, centerJ), given in units
 * from the arc's start point, at feedRate (units/s along the arc). */
ZELTO_API int32_t ZeltoMotionCWAxisCenter(ZeltoHandle handle, TaskIndex task, AxisIndex axis1,
                                          double end1, AxisIndex axis2, double end2, double centerI,
                                          double centerJ, double feedRate);
/* Counterclockwise arc to (end1, end2) (units) around the centre (centerI, centerJ), given in
 * units from the arc's start point, at feedRate (units/s along the arc). */
ZELTO_API int32_t ZeltoMotionCCWAxisCenter(ZeltoHandle handle, TaskIndex task, AxisIndex axis1,
                                           double end1, AxisIndex axis2, double end2,
                                           double centerI, double centerJ, double feedRate);

/* Limit switch moves, slice move, fiber searches and safe zones:
 * commands/motion/advanced.cpp. */
/* Moves an axis off its limit switch. */
ZELTO_API int32_t ZeltoMotionAdvancedMoveOutLim(ZeltoHandle handle, TaskIndex task, AxisIndex axis);
/* Moves an axis onto its clockwise limit switch. */
ZELTO_API int32_t ZeltoMotionAdvancedMoveToLimCW(ZeltoHandle handle, TaskIndex task,
                                                 AxisIndex axis);
/* Moves an axis onto its counterclockwise limit switch. */
ZELTO_API int32_t ZeltoMotionAdvancedMoveToLimCCW(ZeltoHandle handle, TaskIndex task,
                                                  AxisIndex axis);
/* Slice move of axis1 and axis2 with seven values, sent in argument order. */
ZELTO_API int32_t ZeltoMotionAdvancedSlice(ZeltoHandle handle, TaskIndex task, AxisIndex axis1,
                                           AxisIndex axis2, double value1, double value2,
                                           double value3, double value4, double value5,
                                           double value6, double value7);
/* Starts the one-dimensional fiber centroid search. */
ZELTO_API int32_t ZeltoMotionFiberCentroid1D(ZeltoHandle handle, TaskIndex task);
/* Starts the one-dimensional fiber centroid search with value. */
ZELTO_API int32_t ZeltoMotionFiberCentroid1DControllerVariable(ZeltoHandle handle, TaskIndex task,
                                                               double value);
/* Starts the two-dimensional fiber centroid search. */
ZELTO_API int32_t ZeltoMotionFiberCentroid2D(ZeltoHandle handle, TaskIndex task);
/* Starts the two-dimensional fiber centroid search with value. */
ZELTO_API int32_t ZeltoMotionFiberCentroid2DControllerVariable(ZeltoHandle handle, TaskIndex task,
                                                               double value);
/* Starts the three-dimensional fiber centroid search. */
ZELTO_API int32_t ZeltoMotionFiberCentroid3D(ZeltoHandle handle, TaskIndex task);
/* Starts the three-dimensional fiber centroid search with value. */
ZELTO_API int32_t ZeltoMotionFiberCentroid3DControllerVariable(ZeltoHandle handle, TaskIndex task,
                                                               double value);
/* Starts the two-dimensional fiber fast align ("FIBER FASTALIGN"). */
ZELTO_API int32_t ZeltoMotionFiberFastAlign2D(ZeltoHandle handle, TaskIndex task);
/* Starts the three-dimensional fiber fast align. */
ZELTO_API int32_t ZeltoMotionFiberFastAlign3D(ZeltoHandle handle, TaskIndex task);
/* Starts the four-dimensional fiber fast align. */
ZELTO_API int32_t ZeltoMotionFiberFastAlign4D(ZeltoHandle handle, TaskIndex task);
/* Starts the five-dimensional fiber fast align. */
ZELTO_API int32_t ZeltoMotionFiberFastAlign5D(ZeltoHandle handle, TaskIndex task);
/* Starts the six-dimensional fiber fast align. */
ZELTO_API int32_t ZeltoMotionFiberFastAlign6D(ZeltoHandle handle, TaskIndex task);
/* Starts the fiber geometric centre search. */
ZELTO_API int32_t ZeltoMotionFiberGeoCenter(ZeltoHandle handle, TaskIndex task);
/* Starts the fiber hill climb search. */
ZELTO_API int32_t ZeltoMotionFiberHillClimb(ZeltoHandle handle, TaskIndex task);
/* Starts the rough fiber spiral search. */
ZELTO_API int32_t ZeltoMotionFiberSpiralRough(ZeltoHandle handle, TaskIndex task);
/* Starts the fine fiber spiral search. */
ZELTO_API int32_t ZeltoMotionFiberSpiralFine(ZeltoHandle handle, TaskIndex task);
/* Switches safe zone number zone off (0) or on (1). */
ZELTO_API int32_t ZeltoMotionSafeZone(ZeltoHandle handle, TaskIndex task, int32_t zone, int32_t on);
/* Sets the type of a safe zone; the controller checks the value. */
ZELTO_API int32_t ZeltoMotionSafeZoneType(ZeltoHandle handle, TaskIndex task, int32_t zone,
                                          SafeZoneType type);
/* Sets the bounds of a safe zone along one axis (units). */
ZELTO_API int32_t ZeltoMotionSafeZoneSet(ZeltoHandle handle, TaskIndex task, int32_t zone,
                                         AxisIndex axis, double bound1, double bound2);
/* Clears the bounds of a safe zone along one axis. */
ZELTO_API int32_t ZeltoMotionSafeZoneClear(ZeltoHandle handle, TaskIndex task, int32_t zone,
                                           AxisIndex axis);

/* ---- Process and I/O commands ---- */
/* I/O and brakes, tuning, analog control, gearing and camming, data
 * acquisition into arrays, PSO and Modbus, each as one command line on a task.
 * Implemented in commands/process/, one file per group below. */

/* Each sends one command line to the task and returns 1 when the controller ran it. Reads assign
 * to "$return" and hand the value back; the integer reads truncate it toward zero and keep its
 * low 32 bits, the single reads round it to the nearest single, and neither takes a NULL result
 * (ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument), nothing sent). A PsoMode or
 * RegisterType outside its enumeration, NULL text or a command text over 4095 characters stores
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument) and sends nothing. */

/* I/O and brake: commands/process/io.cpp. */
/* Sets the brake of the axes of the mask to value ("BRAKE X Z  1"). */
ZELTO_API int32_t ZeltoIOBrake(ZeltoHandle handle, TaskIndex task, AxisMask axes, int32_t value);
/* Reads analog input $AI[index] of the axis into result; with NULL it reads and asks for no
 * value. [out: result, may be NULL] */
ZELTO_API int32_t ZeltoIOAnalogInput(ZeltoHandle handle, TaskIndex task, int32_t index,
                                     AxisIndex axis, double* result);
/* Writes value to analog output $AO[index] of the axis. */
ZELTO_API int32_t ZeltoIOAnalogOutput(ZeltoHandle handle, TaskIndex task, int32_t index,
                                      AxisIndex axis, double value);
/* Reads digital input word $WI[index] of the axis into result (NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). [out: result] */
ZELTO_API int32_t ZeltoIODigitalInput(ZeltoHandle handle, TaskIndex task, int32_t index,
                                      AxisIndex axis, int32_t* result);
/* Writes value to digital output word $WO[index] of the axis. */
ZELTO_API int32_t ZeltoIODigitalOutput(ZeltoHandle handle, TaskIndex task, int32_t index,
                                       AxisIndex axis, int32_t value);
/* Reads digital input bit $DI[index] of the axis into result (NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). [out: result] */
ZELTO_API int32_t ZeltoIODigitalInputBit(ZeltoHandle handle, TaskIndex task, int32_t index,
                                         AxisIndex axis, int32_t* result);
/* Writes value to digital output bit $DO[index] of the axis. */
ZELTO_API int32_t ZeltoIODigitalOutputBit(ZeltoHandle handle, TaskIndex task, int32_t index,
                                          AxisIndex axis, int32_t value);

/* Tuning and task signals: commands/process/tuning.cpp. */
/* Runs a loop transmission on the axis ("LOOPTRANS X, int1, real1, real2, int2"). */
ZELTO_API int32_t ZeltoTuningLoopTrans(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       int32_t int1, double real1, double real2, int32_t int2);
/* Sends the motor commutation command "MC X real1". */
ZELTO_API int32_t ZeltoTuningMComm(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                   double real1);
/* Sends the motor set command "MSET X real1 int1". */
ZELTO_API int32_t ZeltoTuningMSet(ZeltoHandle handle, TaskIndex task, AxisIndex axis, double real1,
                                  int32_t int1);
/* Oscillates the axis ("OSCILLATE X, real1, real2, int1, int2"). */
ZELTO_API int32_t ZeltoTuningOscillate(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       double real1, double real2, int32_t int1, int32_t int2);
/* Sets four servo gains of the axis ("SET X GAIN real1, ..., real4"). */
ZELTO_API int32_t ZeltoTuningSetGain(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     double real1, double real2, double real3, double real4);
/* Sets ten servo gains of the axis ("SET X GAIN real1, ..., real10"). */
ZELTO_API int32_t ZeltoTuningSetGainAdvanced(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                             double real1, double real2, double real3, double real4,
                                             double real5, double real6, double real7, double real8,
                                             double real9, double real10);
/* Sets the feedrate override ("MFO int1, real1"). */
ZELTO_API int32_t ZeltoTasksMFO(ZeltoHandle handle, TaskIndex task, int32_t int1, double real1);
/* Raises a user task error ("USERTASKERROR int1, int2"). */
ZELTO_API int32_t ZeltoTasksUserTaskError(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                          int32_t int2);
/* Raises a user task warning ("USERTASKWARNING int1, int2"). */
ZELTO_API int32_t ZeltoTasksUserTaskWarning(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                            int32_t int2);

/* Analog control, password check, gearing and camming:
 * commands/process/analog_gearing_camming.cpp. */
/* Makes the axis track an analog input ("ANALOG TRACK X, int1, int2 SCALE s OFFSET o"). */
ZELTO_API int32_t ZeltoAdvancedAnalogTrack(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           int32_t int1, int32_t int2, double scale, double offset);
/* Analog tracking with limits ("... OFFSET o LIMIT real1, real2"). */
ZELTO_API int32_t ZeltoAdvancedAnalogTrackLimit(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                int32_t int1, int32_t int2, double scale,
                                                double offset, double real1, double real2);
/* Switches analog control of the axis on ("ANALOG CONTROL X ON int1, real1, real2"). */
ZELTO_API int32_t ZeltoAdvancedAnalogControlOn(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                               int32_t int1, double real1, double real2);
/* Switches analog control on with a speed ("... real2, real3"). */
ZELTO_API int32_t ZeltoAdvancedAnalogControlOnSpeed(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, int32_t int1, double real1,
                                                    double real2, double real3);
/* Switches analog control of the axis off. */
ZELTO_API int32_t ZeltoAdvancedAnalogControlOff(ZeltoHandle handle, TaskIndex task, AxisIndex axis);
/* Sends CHECKPASSWORD "password"; a double quote, CR or LF in it is refused
 * (ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). */
ZELTO_API int32_t ZeltoAdvancedCheckPassword(ZeltoHandle handle, TaskIndex task,
                                             const char* password);
/* Sets the master axis of the axis's gearing ("GEAR Y MASTERCONFIG X int1"). */
ZELTO_API int32_t ZeltoGearingGearSetup(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        AxisIndex master, int32_t int1);
/* Sets the axis's gear ratio ("GEAR Y RATIO int1 int2"). */
ZELTO_API int32_t ZeltoGearingGearRatio(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t int1, int32_t int2);
/* Switches gearing of the axis on. */
ZELTO_API int32_t ZeltoGearingGearOn(ZeltoHandle handle, TaskIndex task, AxisIndex axis);
/* Switches filtered gearing of the axis on ("GEAR Y ON FILTERED"). */
ZELTO_API int32_t ZeltoGearingGearOnFiltered(ZeltoHandle handle, TaskIndex task, AxisIndex axis);
/* Switches gearing of the axis off. */
ZELTO_API int32_t ZeltoGearingGearOff(ZeltoHandle handle, TaskIndex task, AxisIndex axis);
/* Loads a cam table from the quoted text; a double quote, CR or LF in it is refused
 * (ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). */
ZELTO_API int32_t ZeltoCammingLoadCamTable(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           int32_t int1, AxisIndex master, int32_t int2,
                                           int32_t int3, const char* text, int32_t wrap);
/* Loads a cam table from global variables, in units (wrap 0: NOWRAP, else WRAP). */
ZELTO_API int32_t ZeltoCammingLoadCamVariablesUnits(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, int32_t int1, AxisIndex master,
                                                    int32_t int2, int32_t int3, double real1,
                                                    double real2, int32_t globalIndex, int32_t int4,
                                                    int32_t wrap);
/* Loads a cam table from global variables, in counts (wrap 0: NOWRAP, else WRAP). */
ZELTO_API int32_t ZeltoCammingLoadCamVariablesCounts(ZeltoHandle handle, TaskIndex task,
                                                     AxisIndex axis, int32_t int1, AxisIndex master,
                                                     int32_t int2, int32_t int3, double real1,
                                                     double real2, int32_t globalIndex,
                                                     int32_t int4, int32_t wrap);
/* Synchronises the axis to a cam table ("CAMSYNC Y, int1, int2"). */
ZELTO_API int32_t ZeltoCammingCamSync(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                      int32_t int1, int32_t int2);
/* Frees cam table int1. */
ZELTO_API int32_t ZeltoCammingFreeCamTable(ZeltoHandle handle, TaskIndex task, int32_t int1);

/* Data acquisition arrays: commands/process/data_acquisition.cpp. */
/* Sets up acquisition of the axis into array memory ("DATAACQ X 1 ARRAY int1, int2"). */
ZELTO_API int32_t ZeltoDataAcquisitionArraySetup(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                 int32_t int1, int32_t int2);
/* Chooses the input the axis's acquisition samples. */
ZELTO_API int32_t ZeltoDataAcquisitionInput(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                            int32_t int1);
/* Chooses the trigger of the axis's acquisition. */
ZELTO_API int32_t ZeltoDataAcquisitionTrigger(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                              int32_t int1);
/* Stops the axis's acquisition. */
ZELTO_API int32_t ZeltoDataAcquisitionOff(ZeltoHandle handle, TaskIndex task, AxisIndex axis);
/* Reads array memory into the variables text names; CR or LF in text is refused
 * (ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). */
ZELTO_API int32_t ZeltoDataAcquisitionArrayRead(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                const char* text, int32_t int1, int32_t int2);
/* As ZeltoDataAcquisitionArrayRead, with the FAST option. */
ZELTO_API int32_t ZeltoDataAcquisitionArrayReadFast(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, const char* text, int32_t int1,
                                                    int32_t int2);

/* PSO distance, output, pulse and array memory: commands/process/pso.cpp. */
/* Sets the PSO state of the axis ("PSOCONTROL X FIRE CONTINUOUS" for mode 5). */
ZELTO_API int32_t ZeltoPSOControl(ZeltoHandle handle, TaskIndex task, AxisIndex axis, PsoMode mode);
/* Fires PSO at a fixed distance. */
ZELTO_API int32_t ZeltoPSODistanceFixed(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        double distance);
/* Fires PSO at distances from array memory ("PSODISTANCE X ARRAY int1 int2"). */
ZELTO_API int32_t ZeltoPSODistanceArray(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t int1, int32_t int2);
/* Switches PSO distance firing off. */
ZELTO_API int32_t ZeltoPSODistanceOff(ZeltoHandle handle, TaskIndex task, AxisIndex axis);
/* PSO output: "PSOOUTPUT X int1 PULSE". */
ZELTO_API int32_t ZeltoPSOOutputPulse(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                      int32_t int1);
/* PSO output: "PSOOUTPUT X PULSE EXTSYNC". */
ZELTO_API int32_t ZeltoPSOOutputPulseExtSync(ZeltoHandle handle, TaskIndex task, AxisIndex axis);
/* PSO output: "PSOOUTPUT X int1 PULSE2 WINDOW MASK". */
ZELTO_API int32_t ZeltoPSOOutputPulse2WindowMask(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                 int32_t int1);
/* PSO output: "PSOOUTPUT X int1 PULSE BIT MASK int2 int3". */
ZELTO_API int32_t ZeltoPSOOutputPulseBitMask(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                             int32_t int1, int32_t int2, int32_t int3);
/* PSO output: "PSOOUTPUT X PULSE BIT MASK int1 int2 EXTSYNC". */
ZELTO_API int32_t ZeltoPSOOutputPulseBitMaskExtSync(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, int32_t int1, int32_t int2);
/* PSO output: "PSOOUTPUT X int1 TOGGLE". */
ZELTO_API int32_t ZeltoPSOOutputToggle(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       int32_t int1);
/* PSO output: "PSOOUTPUT X PULSE LASER MASK". */
ZELTO_API int32_t ZeltoPSOOutputPulseLaserMask(ZeltoHandle handle, TaskIndex task, AxisIndex axis);
/* PSO output: "PSOOUTPUT X PULSE LASER MASK EXTSYNC". */
ZELTO_API int32_t ZeltoPSOOutputPulseLaserMaskExtSync(ZeltoHandle handle, TaskIndex task,
                                                      AxisIndex axis);
/* PSO output: "PSOOUTPUT X int1 WINDOW". */
ZELTO_API int32_t ZeltoPSOOutputWindow(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       int32_t int1);
/* PSO output: "PSOOUTPUT X int1 PULSE WINDOW MASK EDGE edge". */
ZELTO_API int32_t ZeltoPSOOutputPulseWindowMask(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                int32_t int1, int32_t edge);
/* PSO output: "PSOOUTPUT X int1 PULSE WINDOW MASK HARD EDGE edge". */
ZELTO_API int32_t ZeltoPSOOutputPulseWindowMaskHard(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, int32_t int1, int32_t edge);
/* PSO output: "PSOOUTPUT X PULSE WINDOW MASK EDGE edge EXTSYNC". */
ZELTO_API int32_t ZeltoPSOOutputPulseWindowMaskExtSync(ZeltoHandle handle, TaskIndex task,
                                                       AxisIndex axis, int32_t edge);
/* PSO output: "PSOOUTPUT X PULSE WINDOW MASK HARD EDGE edge EXTSYNC". */
ZELTO_API int32_t ZeltoPSOOutputPulseWindowMaskExtSyncHard(ZeltoHandle handle, TaskIndex task,
                                                           AxisIndex axis, int32_t edge);
/* PSO output: "PSOOUTPUT X PULSE WINDOW BIT MASK int1, int2 EDGE edge". */
ZELTO_API int32_t ZeltoPSOOutputPulseWindowBitMask(ZeltoHandle handle, TaskIndex task,
                                                   AxisIndex axis, int32_t int1, int32_t int2,
                                                   int32_t edge);
/* PSO output: as the window bit mask, followed by EXTSYNC. */
ZELTO_API int32_t ZeltoPSOOutputPulseWindowBitMaskExtSync(ZeltoHandle handle, TaskIndex task,
                                                          AxisIndex axis, int32_t int1,
                                                          int32_t int2, int32_t edge);
/* PSO output: "PSOOUTPUT X CONTROL int1 int2". */
ZELTO_API int32_t ZeltoPSOOutputControl(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t int1, int32_t int2);
/* PSO output: "PSOOUTPUT X int1 BIT MAP int2, int3". */
ZELTO_API int32_t ZeltoPSOOutputBitMap(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                       int32_t int1, int32_t int2, int32_t int3);
/* PSO output: "PSOOUTPUT X BIT MAP int1, int2, int3". */
ZELTO_API int32_t ZeltoPSOOutputBitMapMode(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           int32_t int1, int32_t int2, int32_t int3);
/* PSO output: "PSOOUTPUT X COMBINE int1". */
ZELTO_API int32_t ZeltoPSOOutputCombine(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t int1);
/* PSO pulse of times time1, time2 and a cycle count. */
ZELTO_API int32_t ZeltoPSOPulseCyclesOnly(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                          double time1, double time2, double cycles);
/* PSO pulse of times time1, time2 and a delay. */
ZELTO_API int32_t ZeltoPSOPulseDelayOnly(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                         double time1, double time2, double delay);
/* PSO pulse of times time1, time2, a cycle count and a delay. */
ZELTO_API int32_t ZeltoPSOPulseCyclesAndDelay(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                              double time1, double time2, double cycles,
                                              double delay);
/* Writes the values text names into array memory; CR or LF in text is refused
 * (ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). */
ZELTO_API int32_t ZeltoPSOArray(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                const char* text, int32_t int1, int32_t int2);

/* PSO tracking and windows: commands/process/pso_tracking.cpp. */
/* PSO tracks one input. */
ZELTO_API int32_t ZeltoPSOTrackInput(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     int32_t int1);
/* PSO tracks two inputs. */
ZELTO_API int32_t ZeltoPSOTrackInputInput2(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           int32_t int1, int32_t int2);
/* PSO tracks three inputs. */
ZELTO_API int32_t ZeltoPSOTrackInputInput2Input3(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                                 int32_t int1, int32_t int2, int32_t int3);
/* Sets the PSO tracking reset ("PSOTRACK X RESET int1"). */
ZELTO_API int32_t ZeltoPSOTrackReset(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     int32_t int1);
/* Sets the PSO tracking scale ("PSOTRACK X SCALE int1, int2, int3"). */
ZELTO_API int32_t ZeltoPSOTrackScale(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     int32_t int1, int32_t int2, int32_t int3);
/* Sets the PSO tracking direction. */
ZELTO_API int32_t ZeltoPSOTrackDirection(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                         int32_t int1);
/* Switches PSO window window on. */
ZELTO_API int32_t ZeltoPSOWindowOn(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                   int32_t window);
/* Switches PSO window window on, inverted. */
ZELTO_API int32_t ZeltoPSOWindowOnInvert(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                         int32_t window);
/* Switches PSO window window off. */
ZELTO_API int32_t ZeltoPSOWindowOff(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                    int32_t window);
/* Sets the input of PSO window window. */
ZELTO_API int32_t ZeltoPSOWindowInput(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                      int32_t window, int32_t int1);
/* Sets the input of PSO window window, inverted. */
ZELTO_API int32_t ZeltoPSOWindowInputInvert(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                            int32_t window, int32_t int1);
/* Sets the reset of PSO window window ("PSOWINDOW X w RESET int1"). */
ZELTO_API int32_t ZeltoPSOWindowReset(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                      int32_t window, int32_t int1);
/* Loads PSO window window's counter ("PSOWINDOW X w LOAD int1"). */
ZELTO_API int32_t ZeltoPSOWindowLoad(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                     int32_t window, int32_t int1);
/* Sets the range of PSO window window ("PSOWINDOW X w RANGE real1, real2"). */
ZELTO_API int32_t ZeltoPSOWindowRange(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                      int32_t window, double real1, double real2);
/* PSO window ranges from array memory ("... RANGE ARRAY real1, real2 EDGE real3"). */
ZELTO_API int32_t ZeltoPSOWindowRangeArray(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           int32_t window, double real1, double real2,
                                           double real3);
/* Sets the PSO window control ("PSOWINDOW X CONTROL int1"). */
ZELTO_API int32_t ZeltoPSOWindowControl(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                        int32_t int1);

/* Modbus registers and bits: commands/process/modbus.cpp. */
/* Writes a 16-bit integer register of unit int1 ("MODBUSREGINT16 0, ..."). */
ZELTO_API int32_t ZeltoModbusRegisterInt16Write(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                                RegisterType type, int32_t registerNumber,
                                                int32_t value);
/* Writes a 16-bit integer register of the axis's drive. */
ZELTO_API int32_t ZeltoModbusRegisterInt16WriteDrive(ZeltoHandle handle, TaskIndex task,
                                                     AxisIndex axis, RegisterType type,
                                                     int32_t registerNumber, int32_t value);
/* Reads a 16-bit integer register of unit int1 into result (32 bits; NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). [out: result] */
ZELTO_API int32_t ZeltoModbusRegisterInt16Read(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                               RegisterType type, int32_t registerNumber,
                                               int32_t* result);
/* Reads a 16-bit integer register of the axis's drive into result (NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). [out: result] */
ZELTO_API int32_t ZeltoModbusRegisterInt16ReadDrive(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, RegisterType type,
                                                    int32_t registerNumber, int32_t* result);
/* Writes a 32-bit integer register of unit int1 ("MODBUSREGINT32 0, ..."). */
ZELTO_API int32_t ZeltoModbusRegisterInt32Write(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                                RegisterType type, int32_t registerNumber,
                                                int32_t value);
/* Writes a 32-bit integer register of the axis's drive. */
ZELTO_API int32_t ZeltoModbusRegisterInt32WriteDrive(ZeltoHandle handle, TaskIndex task,
                                                     AxisIndex axis, RegisterType type,
                                                     int32_t registerNumber, int32_t value);
/* Reads a 32-bit integer register of unit int1 into result (NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). [out: result] */
ZELTO_API int32_t ZeltoModbusRegisterInt32Read(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                               RegisterType type, int32_t registerNumber,
                                               int32_t* result);
/* Reads a 32-bit integer register of the axis's drive into result (NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). [out: result] */
ZELTO_API int32_t ZeltoModbusRegisterInt32ReadDrive(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, RegisterType type,
                                                    int32_t registerNumber, int32_t* result);
/* Writes a single-precision register of unit int1 ("MODBUSREGSINGLE 0, ..."). */
ZELTO_API int32_t ZeltoModbusRegisterFloatWrite(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                                RegisterType type, int32_t registerNumber,
                                                float value);
/* Writes a single-precision register of the axis's drive. */
ZELTO_API int32_t ZeltoModbusRegisterFloatWriteDrive(ZeltoHandle handle, TaskIndex task,
                                                     AxisIndex axis, RegisterType type,
                                                     int32_t registerNumber, float value);
/* Reads a single-precision register of unit int1 into result (NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). [out: result] */
ZELTO_API int32_t ZeltoModbusRegisterFloatRead(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                               RegisterType type, int32_t registerNumber,
                                               float* result);
/* Reads a single-precision register of the axis's drive into result (NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). [out: result] */
ZELTO_API int32_t ZeltoModbusRegisterFloatReadDrive(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, RegisterType type,
                                                    int32_t registerNumber, float* result);
/* Writes a double-precision register of unit int1 ("MODBUSREGDOUBLE 0, ..."). */
ZELTO_API int32_t ZeltoModbusRegisterDoubleWrite(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                                 RegisterType type, int32_t registerNumber,
                                                 double value);
/* Writes a double-precision register of the axis's drive. */
ZELTO_API int32_t ZeltoModbusRegisterDoubleWriteDrive(ZeltoHandle handle, TaskIndex task,
                                                      AxisIndex axis, RegisterType type,
                                                      int32_t registerNumber, double value);
/* Reads a double-precision register of unit int1 into result; with NULL it asks for no value.
 * [out: result, may be NULL] */
ZELTO_API int32_t ZeltoModbusRegisterDoubleRead(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                                RegisterType type, int32_t registerNumber,
                                                double* result);
/* Reads a double-precision register of the axis's drive into result; with NULL it asks for no
 * value. [out: result, may be NULL] */
ZELTO_API int32_t ZeltoModbusRegisterDoubleReadDrive(ZeltoHandle handle, TaskIndex task,
                                                     AxisIndex axis, RegisterType type,
                                                     int32_t registerNumber, double* result);
/* Writes a Modbus bit of unit int1 ("MODBUSBIT 0, MASTEROUTPUTBITS, 7, v"). */
ZELTO_API int32_t ZeltoModbusBitWrite(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                      RegisterType type, int32_t registerNumber, int32_t value);
/* Writes a Modbus bit of the axis's drive. */
ZELTO_API int32_t ZeltoModbusBitWriteDrive(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           RegisterType type, int32_t registerNumber,
                                           int32_t value);
/* Reads a Modbus bit of unit int1 into result (NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). [out: result] */
ZELTO_API int32_t ZeltoModbusBitRead(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                     RegisterType type, int32_t registerNumber, int32_t* result);
/* Reads a Modbus bit of the axis's drive into result (NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)). [out: result] */
ZELTO_API int32_t ZeltoModbusBitReadDrive(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                          RegisterType type, int32_t registerNumber,
                                          int32_t* result);

/* ---- Runtime services: data collection, parameters, machine configuration ---- */
/* Collecting sampled signals, reading and writing parameters live and in
 * parameter files, and the machine configuration. Implemented in services/, one
 * file per group below. */

/* A data collection configuration in host memory: made with the controller's
 * defaults by ZeltoDataCollectionConfigCreate, released by
 * ZeltoDataCollectionConfigFree. It is a handle, not the record's address:
 * every function that takes one refuses a value the library did not hand out,
 * or one already released, with ZELTO_ERROR(InvalidLibraryArgument,
 * InvalidLibArgument) before it reads or changes anything. Each thread may
 * work on a configuration of its own; a release waits for the calls already
 * using that configuration on other threads. */
typedef struct ZeltoDataCollectionConfiguration* DataCollectionConfig;
/* An open parameter file, from ZeltoParameterFileOpen or
 * ZeltoParameterFileGetDefaults until ZeltoParameterFileClose. */
typedef struct ZeltoParameterFile* ParameterFileHandle;
/* An open machine configuration, from ZeltoConfigurationOpen until
 * ZeltoConfigurationClose. */
typedef struct ZeltoMachineConfiguration* MachineConfigurationHandle;

/* Filled by ZeltoDataCollectionGetStatus. StatusFlags holds DataCollectionFlags bits. */
typedef struct DataCollectionStatus {
  uint32_t StatusFlags;
  uint32_t SamplePointsAllocated;
  uint32_t SamplePointsCollected;
  uint32_t SamplePointsRetrieved;
} DataCollectionStatus;

/* A G-calibration file of the machine configuration. */
typedef struct CalibrationFileEntry {
  char FileName[260]; /* NUL-terminated, at most 259 characters */
  uint32_t Setting;
  uint8_t Reserved[16];
} CalibrationFileEntry;

/* A program the controller software loads or runs by itself. One of the two
 * settings is a ProgramAutomationMode value. */
typedef struct ProgramAutomationEntry {
  char FileName[260]; /* NUL-terminated, at most 259 characters */
  uint32_t SettingA;
  uint32_t SettingB;
  uint8_t Reserved[16];
} ProgramAutomationEntry;

ZELTO_LAYOUT_CHECK(sizeof(DataCollectionStatus) == 16)
ZELTO_LAYOUT_CHECK(offsetof(DataCollectionStatus, StatusFlags) == 0)
ZELTO_LAYOUT_CHECK(offsetof(DataCollectionStatus, SamplePointsAllocated) == 4)
ZELTO_LAYOUT_CHECK(offsetof(DataCollectionStatus, SamplePointsCollected) == 8)
ZELTO_LAYOUT_CHECK(offsetof(DataCollectionStatus, SamplePointsRetrieved) == 12)
ZELTO_LAYOUT_CHECK(sizeof(CalibrationFileEntry) == 280)
ZELTO_LAYOUT_CHECK(offsetof(CalibrationFileEntry, FileName) == 0)
ZELTO_LAYOUT_CHECK(offsetof(CalibrationFileEntry, Setting) == 260)
ZELTO_LAYOUT_CHECK(offsetof(CalibrationFileEntry, Reserved) == 264)
ZELTO_LAYOUT_CHECK(sizeof(ProgramAutomationEntry) == 284)
ZELTO_LAYOUT_CHECK(offsetof(ProgramAutomationEntry, FileName) == 0)
ZELTO_LAYOUT_CHECK(offsetof(ProgramAutomationEntry, SettingA) == 260)
ZELTO_LAYOUT_CHECK(offsetof(ProgramAutomationEntry, SettingB) == 264)
ZELTO_LAYOUT_CHECK(offsetof(ProgramAutomationEntry, Reserved) == 268)

/* Data collection: services/data_collection.cpp. A signal, like the sample
 * trigger, is named by three numbers that go to the controller as they are:
 * item, the controller's data item number, 0 to 448; index, the axis of an
 * axis item or the task of a task item; argument, a further number the item
 * may use. The simulated controller lists its items in QelSimMachine.h
 * (QelSimStatusItem). Samples come back as one run of sampleCount values per
 * signal. */

/* Creates a configuration with the controller's signal capacity and default
 * sample count, period 1.0 and no sample trigger; ZELTO_ERROR_CODE(OutOfMemory)
 * when it cannot be allocated or 4096 configurations exist already. [out: config] */
ZELTO_API int32_t ZeltoDataCollectionConfigCreate(ZeltoHandle handle, DataCollectionConfig* config);
/* Releases a configuration; releasing it again is refused like any value the library did not
 * hand out. */
ZELTO_API int32_t ZeltoDataCollectionConfigFree(DataCollectionConfig config);
/* Sets the number of samples to collect (0 is refused with
 * ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples)). */
ZELTO_API int32_t ZeltoDataCollectionConfigSetSamples(DataCollectionConfig config,
                                                      uint32_t sampleCount);
/* Samples at a fixed period (ms; the controller turns it into its sampling rate). */
ZELTO_API int32_t ZeltoDataCollectionConfigSetPeriod(DataCollectionConfig config, double period);
/* Samples whenever a trigger signal changes as condition says, instead of at
 * the period: item (its low 16 bits), index and argument name the signal as
 * for ZeltoDataCollectionConfigAddSignal; the controller checks them when the
 * configuration is applied. */
ZELTO_API int32_t ZeltoDataCollectionConfigSetSampleTrigger(DataCollectionConfig config,
                                                            uint32_t item, uint16_t index,
                                                            uint32_t argument,
                                                            DataCollectionSampleTrigger condition);
/* Appends a signal, sampled at every sample: item is the controller's data item number, index
 * the axis of an axis item or the task of a task item, argument a further number the item may
 * use. The simulated controller's items are its status items (QelSimStatusItem of
 * QelSimMachine.h), where the argument selects nothing but the pulse (and input) of the PSO
 * pulse items, and QelSimItem_DataCollectionClock, its clock at the sample in ms plus the
 * argument. Stores
 * ZELTO_ERROR(DataCollectionConfiguration, DataCollectionNotEnoughMemory) when the configuration
 * is full and ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidDataItem) for an item
 * above 448. */
ZELTO_API int32_t ZeltoDataCollectionConfigAddSignal(DataCollectionConfig config, uint32_t item,
                                                     uint16_t index, uint32_t argument);
/* Writes the number of signals in use. [out: count] */
ZELTO_API int32_t ZeltoDataCollectionConfigGetSignalCount(DataCollectionConfig config,
                                                          uint16_t* count);
/* Removes every signal. */
ZELTO_API int32_t ZeltoDataCollectionConfigRemoveSignalAll(DataCollectionConfig config);
/* Sends a configuration to the controller. */
ZELTO_API int32_t ZeltoDataCollectionConfigApply(ZeltoHandle handle, DataCollectionConfig config);
/* Applies config, unless it is NULL, and starts a one-shot collection. [config may be NULL] */
ZELTO_API int32_t ZeltoDataCollectionStart(ZeltoHandle handle, DataCollectionConfig config);
/* Applies config, unless it is NULL, and starts a continuous collection.
 * [config may be NULL] */
ZELTO_API int32_t ZeltoDataCollectionStartContinuous(ZeltoHandle handle,
                                                     DataCollectionConfig config);
/* Stops collecting. */
ZELTO_API int32_t ZeltoDataCollectionStop(ZeltoHandle handle);
/* Reads the state of the collection. [out: status] */
ZELTO_API int32_t ZeltoDataCollectionGetStatus(ZeltoHandle handle, DataCollectionStatus* status);
/* Fetches sampleCount samples of signalCount signals (the low 16 bits) into
 * data, signal by signal: data[s * sampleCount + n] is signal s in sample n. A NULL data
 * stores ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument). Before any transfer space
 * is taken, the counts are held against the controller's: more samples than the collection's
 * SamplePointsAllocated (ZeltoDataCollectionGetStatus) store
 * ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples), more signals
 * than a configuration holds (the controller's signal capacity, as ZeltoDataCollectionConfigCreate
 * reads it) ZELTO_ERROR(DataCollectionConfiguration, DataCollectionTooManyRecordsConfigured);
 * ZELTO_ERROR_CODE(OutOfMemory) when the transfer space cannot be had. [out: data]
 * [data: signalCount * sampleCount elements] */
ZELTO_API int32_t ZeltoDataCollectionDataRetrieve(ZeltoHandle handle, uint32_t signalCount,
                                                  uint32_t sampleCount, double* data);

/* Live parameters: services/parameters.cpp. An identifier holds the parameter
 * type in bits 24-31 and the number in bits 0-23 (ZELTO_PARAMETER_IDENTIFIER
 * makes one); index selects the axis, task or other element. */

/* Bytes of the longest text parameter with its terminator: a buffer of this size holds any text
 * parameter the controller or a parameter file retrieved from it hands back, and the controller
 * refuses a longer text (more than 65535 characters) when it is written. */
#define ZELTO_PARAMETER_TEXT_SIZE 65536

/* Reads a numeric parameter. [out: value] */
ZELTO_API int32_t ZeltoParameterGetValue(ZeltoHandle handle, int32_t identifier, uint32_t index,
                                         double* value);
/* Reads a text parameter into buffer (size bytes; ZELTO_PARAMETER_TEXT_SIZE hold any); note the
 * size comes before the buffer. [out: buffer] [buffer: ZELTO_PARAMETER_TEXT_SIZE bytes] */
ZELTO_API int32_t ZeltoParameterGetValueString(ZeltoHandle handle, int32_t identifier,
                                               uint32_t index, uint32_t size, char* buffer);
/* Writes a numeric parameter. */
ZELTO_API int32_t ZeltoParameterSetValue(ZeltoHandle handle, int32_t identifier, uint32_t index,
                                         double value);
/* Writes a text parameter (NULL refused with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument)); the controller refuses a text that
 * does not fit ZELTO_PARAMETER_TEXT_SIZE bytes with its terminator. */
ZELTO_API int32_t ZeltoParameterSetValueString(ZeltoHandle handle, int32_t identifier,
                                               uint32_t index, const char* text);
/* Copies every live parameter into an open parameter file. */
ZELTO_API int32_t ZeltoParameterRetrieveFromController(ZeltoHandle handle,
                                                       ParameterFileHandle destination);

/* Parameter files: services/parameters.cpp. Identifiers are passed whole. */

/* Opens a parameter file holding every parameter's default. [out: file] */
ZELTO_API int32_t ZeltoParameterFileGetDefaults(ParameterFileHandle* file);
/* Opens a parameter file from disk. [out: file] */
ZELTO_API int32_t ZeltoParameterFileOpen(const char* fileName, ParameterFileHandle* file);
/* Closes a parameter file without saving it. */
ZELTO_API int32_t ZeltoParameterFileClose(ParameterFileHandle file);
/* Saves a parameter file under fileName, or where it was opened from when fileName is NULL.
 * [fileName may be NULL] */
ZELTO_API int32_t ZeltoParameterFileSave(ParameterFileHandle file, const char* fileName);
/* Reads a numeric parameter of the file. [out: value] */
ZELTO_API int32_t ZeltoParameterFileGetValue(ParameterFileHandle file, int32_t identifier,
                                             uint32_t index, double* value);
/* Reads a text parameter of the file into buffer (size bytes; ZELTO_PARAMETER_TEXT_SIZE hold any
 * the controller hands over). [out: buffer] [buffer: ZELTO_PARAMETER_TEXT_SIZE bytes] */
ZELTO_API int32_t ZeltoParameterFileGetValueString(ParameterFileHandle file, int32_t identifier,
                                                   uint32_t index, char* buffer, uint32_t size);
/* Writes a numeric parameter of the file. */
ZELTO_API int32_t ZeltoParameterFileSetValue(ParameterFileHandle file, int32_t identifier,
                                             uint32_t index, double value);
/* Writes a text parameter of the file. */
ZELTO_API int32_t ZeltoParameterFileSetValueString(ParameterFileHandle file, int32_t identifier,
                                                   uint32_t index, const char* text);
/* Reads the data stored under key into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoParameterFileGetData(ParameterFileHandle file, const char* key, char* buffer,
                                            uint32_t size);
/* Stores "key=value" as data of the file ("key=" removes the key). */
ZELTO_API int32_t ZeltoParameterFileSetData(ParameterFileHandle file, const char* text);
/* Reads the mask of the axes the file describes. [out: mask] */
ZELTO_API int32_t ZeltoParameterFileGetAxisMask(ParameterFileHandle file, AxisMask* mask);
/* Sets the mask of the axes the file describes. */
ZELTO_API int32_t ZeltoParameterFileSetAxisMask(ParameterFileHandle file, AxisMask mask);

/* Machine configuration: services/machine_configuration.cpp. A NULL handle is
 * refused with ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument). */

/* Opens the machine configuration. [out: handle] */
ZELTO_API int32_t ZeltoConfigurationOpen(MachineConfigurationHandle* handle);
/* Saves the machine configuration. */
ZELTO_API int32_t ZeltoConfigurationSave(MachineConfigurationHandle handle);
/* Closes the machine configuration without saving it; always 1, the last error unchanged. */
ZELTO_API int32_t ZeltoConfigurationClose(MachineConfigurationHandle handle);
/* Sets the parameter file the controller software uses. */
ZELTO_API int32_t ZeltoConfigurationParameterFileSet(MachineConfigurationHandle handle,
                                                     const char* fileName);
/* Reads the parameter file name into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoConfigurationParameterFileGet(MachineConfigurationHandle handle,
                                                     char* buffer, uint32_t size);
/* Sets the distance-logging file. */
ZELTO_API int32_t ZeltoConfigurationDistanceLoggingFileSet(MachineConfigurationHandle handle,
                                                           const char* fileName);
/* Reads the distance-logging file name into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoConfigurationDistanceLoggingFileGet(MachineConfigurationHandle handle,
                                                           char* buffer, uint32_t size);
/* Sets the directory the compiler writes its output to. */
ZELTO_API int32_t ZeltoConfigurationCompilerOutputDirectorySet(MachineConfigurationHandle handle,
                                                               const char* directory);
/* Reads the compiler output directory into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoConfigurationCompilerOutputDirectoryGet(MachineConfigurationHandle handle,
                                                               char* buffer, uint32_t size);
/* Sets calibration file number which. */
ZELTO_API int32_t ZeltoConfigurationCalibrationFileSet(MachineConfigurationHandle handle,
                                                       uint32_t which, const char* fileName);
/* Reads the name of calibration file number which into buffer. [out: buffer] */
ZELTO_API int32_t ZeltoConfigurationCalibrationFileGet(MachineConfigurationHandle handle,
                                                       uint32_t which, char* buffer, uint32_t size);
/* Writes the number of G-calibration files. [out: count] */
ZELTO_API int32_t ZeltoConfigurationCalibrationGCalGetCount(MachineConfigurationHandle handle,
                                                            uint32_t* count);
/* Reads G-calibration file index into entry. [out: entry] */
ZELTO_API int32_t ZeltoConfigurationCalibrationGCalGet(MachineConfigurationHandle handle,
                                                       uint32_t index, CalibrationFileEntry* entry);
/* Replaces G-calibration file index. */
ZELTO_API int32_t ZeltoConfigurationCalibrationGCalSet(MachineConfigurationHandle handle,
                                                       uint32_t index, CalibrationFileEntry entry);
/* Appends a G-calibration file. */
ZELTO_API int32_t ZeltoConfigurationCalibrationGCalAdd(MachineConfigurationHandle handle,
                                                       CalibrationFileEntry entry);
/* Removes G-calibration file index. */
ZELTO_API int32_t ZeltoConfigurationCalibrationGCalRemove(MachineConfigurationHandle handle,
                                                          uint32_t index);
/* Writes the number of automated programs. [out: count] */
ZELTO_API int32_t ZeltoConfigurationProgramAutomationGetCount(MachineConfigurationHandle handle,
                                                              uint32_t* count);
/* Reads automated program index into entry. [out: entry] */
ZELTO_API int32_t ZeltoConfigurationProgramAutomationGet(MachineConfigurationHandle handle,
                                                         uint32_t index,
                                                         ProgramAutomationEntry* entry);
/* Replaces automated program index. */
ZELTO_API int32_t ZeltoConfigurationProgramAutomationSet(MachineConfigurationHandle handle,
                                                         uint32_t index,
                                                         ProgramAutomationEntry entry);
/* Appends an automated program. */
ZELTO_API int32_t ZeltoConfigurationProgramAutomationAdd(MachineConfigurationHandle handle,
                                                         ProgramAutomationEntry entry);
/* Removes automated program index. */
ZELTO_API int32_t ZeltoConfigurationProgramAutomationRemove(MachineConfigurationHandle handle,
                                                            uint32_t index);

/* ---- Runtime services: programs, variables, status, build results ---- */
/* Loading and running controller programs on tasks, reading and writing
 * variables, reading status items and the messages of the last program build.
 * Implemented in services/, one file per group below. */

/* One program added to the controller, filled by ZeltoProgramGetAddedPrograms. */
typedef struct AddedProgramInfo {
  char Name[128];           /* NUL-terminated; longer names are cut at 127 characters */
  uint32_t AssociatedTasks; /* the controller's task value for the program, unchanged */
  uint8_t Reserved[32];     /* always zero */
} AddedProgramInfo;

/* One message of the last build, filled by ZeltoGetLastBuildResults. */
typedef struct BuildResultEntry {
  char FilePath[261];  /* NUL-terminated, at most 260 characters */
  uint32_t LineNumber; /* line of the message */
  int32_t Kind;        /* a BuildResultKind value */
  char Message[544];   /* NUL-terminated message text; the rest is zero */
} BuildResultEntry;

ZELTO_LAYOUT_CHECK(sizeof(AddedProgramInfo) == 164)
ZELTO_LAYOUT_CHECK(offsetof(AddedProgramInfo, Name) == 0)
ZELTO_LAYOUT_CHECK(offsetof(AddedProgramInfo, AssociatedTasks) == 128)
ZELTO_LAYOUT_CHECK(offsetof(AddedProgramInfo, Reserved) == 132)
ZELTO_LAYOUT_CHECK(sizeof(BuildResultEntry) == 816)
ZELTO_LAYOUT_CHECK(offsetof(BuildResultEntry, FilePath) == 0)
ZELTO_LAYOUT_CHECK(offsetof(BuildResultEntry, LineNumber) == 264)
ZELTO_LAYOUT_CHECK(offsetof(BuildResultEntry, Kind) == 268)
ZELTO_LAYOUT_CHECK(offsetof(BuildResultEntry, Message) == 272)

/* Programs and tasks: services/programs.cpp. Each forwards to the controller's system library
 * and returns 1 when it reports success; the failure is the last error. Run, Load and Add make
 * the path absolute first (relative to the current directory, resolving "." and ".." without
 * asking whether the file exists); a NULL path, or an absolute path of 260 characters or more,
 * stores ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument) and calls nothing. */
/* Runs a program file on a task. */
ZELTO_API int32_t ZeltoProgramRun(ZeltoHandle handle, TaskIndex task, const char* path);
/* Runs a program file on a task buffered; the path is passed as it is. */
ZELTO_API int32_t ZeltoProgramBufferedRun(ZeltoHandle handle, TaskIndex task, const char* path);
/* Loads a program file onto a task without running it. */
ZELTO_API int32_t ZeltoProgramLoad(ZeltoHandle handle, TaskIndex task, const char* path);
/* Associates an added program with a task (the identifier is the system library's). */
ZELTO_API int32_t ZeltoProgramAssociate(ZeltoHandle handle, TaskIndex task, uintptr_t program);
/* Adds a program file to the controller. */
ZELTO_API int32_t ZeltoProgramAdd(ZeltoHandle handle, const char* path);
/* Removes an added program from the controller. */
ZELTO_API int32_t ZeltoProgramRemove(ZeltoHandle handle, uintptr_t program);
/* Starts or resumes the task's program from its current line. */
ZELTO_API int32_t ZeltoProgramStart(ZeltoHandle handle, TaskIndex task);
/* Runs one line of the task's program, stepping into calls. */
ZELTO_API int32_t ZeltoProgramStepInto(ZeltoHandle handle, TaskIndex task);
/* Runs one line of the task's program, stepping over calls. */
ZELTO_API int32_t ZeltoProgramStepOver(ZeltoHandle handle, TaskIndex task);
/* Stops the task's program. */
ZELTO_API int32_t ZeltoProgramStop(ZeltoHandle handle, TaskIndex task);
/* Stops the task's program and waits until it has stopped, at most timeout ms. */
ZELTO_API int32_t ZeltoProgramStopAndWait(ZeltoHandle handle, TaskIndex task, uint32_t timeout);
/* Pauses the task's program. */
ZELTO_API int32_t ZeltoProgramPause(ZeltoHandle handle, TaskIndex task);
/* Pauses the task's program and waits until it has paused, at most timeout ms. */
ZELTO_API int32_t ZeltoProgramPauseAndWait(ZeltoHandle handle, TaskIndex task, uint32_t timeout);
/* Switches retrace on or off for the task. */
ZELTO_API int32_t ZeltoProgramRetrace(ZeltoHandle handle, TaskIndex task, int32_t on);
/* Holds the task's motion when on is 1, releases it for any other value. */
ZELTO_API int32_t ZeltoProgramFeedhold(ZeltoHandle handle, TaskIndex task, int32_t on);
/* Moves the task's program to a line. */
ZELTO_API int32_t ZeltoProgramSetLineNumber(ZeltoHandle handle, TaskIndex task, uint32_t line);
/* Puts the task into queue mode. */
ZELTO_API int32_t ZeltoProgramInitializeQueue(ZeltoHandle handle, TaskIndex task);
/* Writes the task's state. [out: state] */
ZELTO_API int32_t ZeltoProgramGetTaskState(ZeltoHandle handle, TaskIndex task, TaskState* state);
/* Writes the controller's name of the task's state into buffer (size bytes). [out: buffer] */
ZELTO_API int32_t ZeltoProgramGetTaskStateString(ZeltoHandle handle, TaskIndex task, char* buffer,
                                                 uint32_t size);
/* Writes how many programs are added to the controller. [out: count] */
ZELTO_API int32_t ZeltoProgramGetAddedProgramCount(ZeltoHandle handle, uint32_t* count);
/* Fills programs with the first count added programs in number order; fails with
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument) (after filling those found) when fewer
 * than count are added. [out: programs] [programs: count elements] */
ZELTO_API int32_t ZeltoProgramGetAddedPrograms(ZeltoHandle handle, AddedProgramInfo* programs,
                                               uint32_t count);

/* Variables by index: services/variables.cpp. Each forwards its arguments unchanged to the system
 * library. */
/* Reads global number variable index. [out: value] */
ZELTO_API int32_t ZeltoVariableGetGlobalDouble(ZeltoHandle handle, uint32_t index, double* value);
/* Reads count global number variables from first on. [out: values] [values: count elements] */
ZELTO_API int32_t ZeltoVariableGetGlobalDoubles(ZeltoHandle handle, uint32_t first, double* values,
                                                uint32_t count);
/* Reads global text variable index into buffer (size bytes). [out: buffer] */
ZELTO_API int32_t ZeltoVariableGetGlobalString(ZeltoHandle handle, uint32_t index, char* buffer,
                                               uint32_t size);
/* Writes global number variable index. */
ZELTO_API int32_t ZeltoVariableSetGlobalDouble(ZeltoHandle handle, uint32_t index, double value);
/* Writes count global number variables from first on. [values: count elements] */
ZELTO_API int32_t ZeltoVariableSetGlobalDoubles(ZeltoHandle handle, uint32_t first,
                                                const double* values, uint32_t count);
/* Writes global text variable index. */
ZELTO_API int32_t ZeltoVariableSetGlobalString(ZeltoHandle handle, uint32_t index,
                                               const char* text);
/* Reads number variable index of the task. [out: value] */
ZELTO_API int32_t ZeltoVariableGetTaskDouble(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             double* value);
/* Reads count number variables of the task from first on. [out: values]
 * [values: count elements] */
ZELTO_API int32_t ZeltoVariableGetTaskDoubles(ZeltoHandle handle, TaskIndex task, uint32_t first,
                                              double* values, uint32_t count);
/* Reads text variable index of the task into buffer (size bytes). [out: buffer] */
ZELTO_API int32_t ZeltoVariableGetTaskString(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             char* buffer, uint32_t size);
/* Writes number variable index of the task. */
ZELTO_API int32_t ZeltoVariableSetTaskDouble(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             double value);
/* Writes count number variables of the task from first on. [values: count elements] */
ZELTO_API int32_t ZeltoVariableSetTaskDoubles(ZeltoHandle handle, TaskIndex task, uint32_t first,
                                              const double* values, uint32_t count);
/* Writes text variable index of the task. */
ZELTO_API int32_t ZeltoVariableSetTaskString(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             const char* text);

/* Variables by name: services/variables.cpp. Names such as "$global[3]", "$count", "count" or
 * "$table[2]": the compiler parses the name, retried once with a leading "$" when it does not
 * recognise it; a variable the task's program declares is found by compiling that program
 * (number calls only). A NULL name, a name over 187 characters (186 when the "$" is added) or an
 * element index outside a program variable stores
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument). */
/* Reads the number variable name stands for. [out: value] */
ZELTO_API int32_t ZeltoVariableGetValueByName(ZeltoHandle handle, TaskIndex task, const char* name,
                                              double* value);
/* Writes the number variable name stands for. */
ZELTO_API int32_t ZeltoVariableSetValueByName(ZeltoHandle handle, TaskIndex task, const char* name,
                                              double value);
/* Reads the text variable name stands for into buffer (size bytes). [out: buffer] */
ZELTO_API int32_t ZeltoVariableGetValueStringByName(ZeltoHandle handle, TaskIndex task,
                                                    const char* name, char* buffer, uint32_t size);
/* Writes the text variable name stands for. */
ZELTO_API int32_t ZeltoVariableSetValueStringByName(ZeltoHandle handle, TaskIndex task,
                                                    const char* name, const char* text);

/* Status items: services/status.cpp. */
/* Reads count status items in one request: element i of indexes, items and arguments describes
 * item i and values[i] receives its value. An item is the controller's status item number (only
 * its low 16 bits are sent), its index the axis of an axis item or the task of a task item, its
 * argument a further number the item may use; they go to the controller as they are. The
 * simulated controller lists its items in QelSimMachine.h (QelSimStatusItem), where the argument
 * selects nothing, and fails the whole request for an item it lacks or an index beyond its axes
 * or tasks. Count 0 or a NULL pointer stores
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument); a count too large to allocate for
 * stores ZELTO_ERROR_CODE(OutOfMemory). [out: values]
 * [indexes, items, arguments, values: count elements] */
ZELTO_API int32_t ZeltoStatusGetItems(ZeltoHandle handle, uint32_t count, const uint16_t* indexes,
                                      const uint32_t* items, const uint32_t* arguments,
                                      double* values);
/* Reads one status item: item is the controller's status item number (only its low 16 bits are
 * sent), index the axis of an axis item or the task of a task item, argument a further number the
 * item may use, as for ZeltoStatusGetItems. The simulated controller lists its items in
 * QelSimMachine.h (QelSimStatusItem): QelSimItem_PositionFeedback with index 0 is the position of
 * axis X. [out: value] */
ZELTO_API int32_t ZeltoStatusGetItem(ZeltoHandle handle, uint16_t index, uint32_t item,
                                     uint32_t argument, double* value);

/* Build results: services/build_results.cpp. The messages of the connection's
 * compiler's last build. */
/* Writes how many messages the last build left. [out: count] */
ZELTO_API int32_t ZeltoGetLastBuildResultCount(ZeltoHandle handle, uint32_t* count);
/* Copies the first count messages (at most as many as there are) into results; a file path over
 * 260 characters stores ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument). [out: results]
 * [results: count elements] */
ZELTO_API int32_t ZeltoGetLastBuildResults(ZeltoHandle handle, BuildResultEntry* results,
                                           uint32_t count);

/* ---- Runtime services: callbacks and the message service ---- */
/* Answering the numbered callbacks that controller programs raise, and the
 * message service, which answers their messages through the caller's handlers.
 * Implemented in services/, one file per group below. */

/* Callbacks: services/callbacks.cpp. A controller program raises a numbered callback on its task
 * and waits until the host replies. Each function forwards to the system library. */
/* Registers the connection's interest in callback number on task. */
ZELTO_API int32_t ZeltoCallbackRegistrationAdd(ZeltoHandle handle, TaskIndex task, uint32_t number);
/* Withdraws it. */
ZELTO_API int32_t ZeltoCallbackRegistrationRemove(ZeltoHandle handle, TaskIndex task,
                                                  uint32_t number);
/* Blocks until a registered callback is raised (writing its task and number), timeout
 * milliseconds pass (-1: no limit) or the wait is cancelled
 * (ZELTO_ERROR(LibraryCallbackError, CallbackWaitCancel)). [out: task, number] */
ZELTO_API int32_t ZeltoCallbackWait(ZeltoHandle handle, int32_t* task, uint32_t* number,
                                    int32_t timeout);
/* Ends the connection's wait from another thread. */
ZELTO_API int32_t ZeltoCallbackWaitCancel(ZeltoHandle handle);
/* Writes the number of arguments of the callback waiting on task. [out: count] */
ZELTO_API int32_t ZeltoCallbackArgsGetCount(ZeltoHandle handle, TaskIndex task, uint32_t* count);
/* Writes the type of argument index (a CallbackArgumentType value). [out: type] */
ZELTO_API int32_t ZeltoCallbackArgsGetType(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                           CallbackArgumentType* type);
/* Reads argument index as an integer. [out: value] */
ZELTO_API int32_t ZeltoCallbackArgsGetInteger(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                              int32_t* value);
/* Reads argument index as a number. [out: value] */
ZELTO_API int32_t ZeltoCallbackArgsGetDouble(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             double* value);
/* Reads argument index as a text into buffer (size bytes). [out: buffer] */
ZELTO_API int32_t ZeltoCallbackArgsGetString(ZeltoHandle handle, TaskIndex task, uint32_t index,
                                             char* buffer, uint32_t size);
/* Formats the arguments from first on into buffer (at most size bytes). The
 * system library formats the callback its wait last returned to this thread:
 * task is not passed on. [out: buffer] */
ZELTO_API int32_t ZeltoCallbackArgsMakeString(ZeltoHandle handle, TaskIndex task, uint32_t first,
                                              char* buffer, uint32_t size, int32_t option);
/* The replies: each releases the waiting program, which receives error. */
/* Replies without a value. */
ZELTO_API int32_t ZeltoCallbackReturnVoid(ZeltoHandle handle, TaskIndex task, ErrorValue error,
                                          double extra, uint64_t reserved);
/* Replies with a number. */
ZELTO_API int32_t ZeltoCallbackReturnDouble(ZeltoHandle handle, TaskIndex task, double value,
                                            ErrorValue error, double extra, uint64_t reserved);
/* Replies with a text. */
ZELTO_API int32_t ZeltoCallbackReturnString(ZeltoHandle handle, TaskIndex task, const char* value,
                                            ErrorValue error, double extra, uint64_t reserved);

/* The message service: services/message_service.cpp. It serves callback 1001 on
 * a task with the caller's handlers. */

/* Shows a text (kind 0x00000000). */
typedef struct MessageData {
  uint32_t Number; /* argument 1 */
  char Text[1024]; /* formatted text of arguments 2 on */
} MessageData;

/* Asks for a number (kind 0x20000000). */
typedef struct NumberQueryData {
  uint32_t Number;
  uint32_t Answer; /* set by the handler */
  char Text[1024];
} NumberQueryData;

/* Two numbers and a text (kind 0x08000000). */
typedef struct NumbersAndTextData {
  uint32_t Number1;
  uint32_t Number2;
  char Text[1024]; /* argument 3 */
} NumbersAndTextData;

/* Asks for a text (kind 0x00080000). */
typedef struct TextQueryData {
  uint32_t Number;
  int32_t Button; /* set by the handler */
  char Segment1[1024];
  char Segment2[1024];
  char Segment3[1024];
  char Segment4[1024];
  char Answer[1024]; /* set by the handler */
} TextQueryData;

/* An input box (kind 0x10000000). */
typedef struct InputBoxData {
  uint32_t InputKind; /* an InputBoxKind value */
  int32_t Button;     /* an InputBoxClickedButton value, set by the handler */
  uint32_t LowNibble;
  int32_t IntegerValue;
  double DoubleValue;
  char StringValue[1024];
  char Segment1[1024];
  char Segment2[1024];
} InputBoxData;

/* One item of the service's list, as a choice shows it. */
typedef struct ListEntry {
  const char* Text;
  int32_t Id;
} ListEntry;

/* A choice from the list (kind 0x04400000). */
typedef struct ListSelectData {
  uint32_t Number;
  int32_t Selected;   /* initial choice */
  int32_t Button;     /* set by the handler */
  ListEntry* Entries; /* valid during the handler only; NULL with an empty list */
  int32_t EntryCount;
  int32_t Answer; /* set by the handler */
  char Segment1[1024];
  char Segment2[1024];
} ListSelectData;

typedef ErrorValue (*MessageHandler)(ZeltoHandle handle, TaskIndex task, MessageData* data);
typedef ErrorValue (*InputBoxHandler)(ZeltoHandle handle, TaskIndex task, InputBoxData* data);
typedef ErrorValue (*NumbersAndTextHandler)(ZeltoHandle handle, TaskIndex task,
                                            NumbersAndTextData* data);
typedef ErrorValue (*KindHandler)(ZeltoHandle handle, TaskIndex task);
typedef ErrorValue (*NumberHandler)(ZeltoHandle handle, TaskIndex task, uint32_t* number);
typedef ErrorValue (*NumberQueryHandler)(ZeltoHandle handle, TaskIndex task, NumberQueryData* data);
typedef ErrorValue (*TextQueryHandler)(ZeltoHandle handle, TaskIndex task, TextQueryData* data);
typedef ErrorValue (*ListSelectHandler)(ZeltoHandle handle, TaskIndex task, ListSelectData* data);

/* The handlers of the message service, one per message kind; a NULL slot
 * answers with error 0. */
typedef struct MessageHandlers {
  size_t Size; /* as given to ZeltoCallbackInitializeMessageHandlers; never read */
  MessageHandler OnMessage;
  InputBoxHandler OnInputBox;
  NumbersAndTextHandler OnNumbersAndText;
  KindHandler OnKind400000;
  KindHandler OnKind200000;
  NumberHandler OnNumber;
  NumberQueryHandler OnNumberQuery;
  TextQueryHandler OnTextQuery;
  ListSelectHandler OnListSelect;
} MessageHandlers;

ZELTO_LAYOUT_CHECK(sizeof(MessageData) == 1028)
ZELTO_LAYOUT_CHECK(offsetof(MessageData, Text) == 4)
ZELTO_LAYOUT_CHECK(sizeof(NumberQueryData) == 1032)
ZELTO_LAYOUT_CHECK(offsetof(NumberQueryData, Answer) == 4)
ZELTO_LAYOUT_CHECK(offsetof(NumberQueryData, Text) == 8)
ZELTO_LAYOUT_CHECK(sizeof(NumbersAndTextData) == 1032)
ZELTO_LAYOUT_CHECK(offsetof(NumbersAndTextData, Number2) == 4)
ZELTO_LAYOUT_CHECK(offsetof(NumbersAndTextData, Text) == 8)
ZELTO_LAYOUT_CHECK(sizeof(TextQueryData) == 5128)
ZELTO_LAYOUT_CHECK(offsetof(TextQueryData, Button) == 4)
ZELTO_LAYOUT_CHECK(offsetof(TextQueryData, Segment1) == 8)
ZELTO_LAYOUT_CHECK(offsetof(TextQueryData, Segment4) == 3080)
ZELTO_LAYOUT_CHECK(offsetof(TextQueryData, Answer) == 4104)
ZELTO_LAYOUT_CHECK(sizeof(InputBoxData) == 3096)
ZELTO_LAYOUT_CHECK(offsetof(InputBoxData, Button) == 4)
ZELTO_LAYOUT_CHECK(offsetof(InputBoxData, LowNibble) == 8)
ZELTO_LAYOUT_CHECK(offsetof(InputBoxData, IntegerValue) == 12)
ZELTO_LAYOUT_CHECK(offsetof(InputBoxData, DoubleValue) == 16)
ZELTO_LAYOUT_CHECK(offsetof(InputBoxData, StringValue) == 24)
ZELTO_LAYOUT_CHECK(offsetof(InputBoxData, Segment1) == 1048)
ZELTO_LAYOUT_CHECK(offsetof(InputBoxData, Segment2) == 2072)
/* The records holding pointers follow the pointer size. */
ZELTO_LAYOUT_CHECK(offsetof(ListEntry, Id) == sizeof(void*))
ZELTO_LAYOUT_CHECK(sizeof(ListEntry) == 2 * sizeof(void*))
ZELTO_LAYOUT_CHECK(offsetof(ListSelectData, Button) == 8)
ZELTO_LAYOUT_CHECK(offsetof(ListSelectData, Entries) == (sizeof(void*) == 8 ? 16 : 12))
ZELTO_LAYOUT_CHECK(offsetof(ListSelectData, EntryCount) == (sizeof(void*) == 8 ? 24 : 16))
ZELTO_LAYOUT_CHECK(offsetof(ListSelectData, Answer) == (sizeof(void*) == 8 ? 28 : 20))
ZELTO_LAYOUT_CHECK(offsetof(ListSelectData, Segment1) == (sizeof(void*) == 8 ? 32 : 24))
ZELTO_LAYOUT_CHECK(sizeof(ListSelectData) == (sizeof(void*) == 8 ? 2080 : 2072))
ZELTO_LAYOUT_CHECK(offsetof(MessageHandlers, OnMessage) == sizeof(void*))
ZELTO_LAYOUT_CHECK(offsetof(MessageHandlers, OnListSelect) == 9 * sizeof(void*))
ZELTO_LAYOUT_CHECK(sizeof(MessageHandlers) == 10 * sizeof(void*))

/* Zeroes all size bytes of handlers and stores size in its Size field. A NULL
 * table stores ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument). [out: handlers] */
ZELTO_API int32_t ZeltoCallbackInitializeMessageHandlers(MessageHandlers* handlers, size_t size);
/* Serves message callbacks (number 1001) on task with handlers until another
 * thread cancels the connection's wait (1, last error 0) or an error ends the
 * service (0, the error as the last error; ZELTO_ERROR_CODE(OutOfMemory) when a
 * message's arguments cannot be copied). Blocks the calling thread. */
ZELTO_API int32_t ZeltoCallbackHandleMessageCallbacks(ZeltoHandle handle, TaskIndex task,
                                                      const MessageHandlers* handlers);

#ifdef __cplusplus
}
#endif

#undef ZELTO_LAYOUT_CHECK
#undef ZELTO_LAYOUT_CHECK_AT
#undef ZELTO_LAYOUT_CHECK_NAME
#undef ZELTO_ENUM_TYPE

#endif /* ZELTO_C_H */
