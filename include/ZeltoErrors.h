/* Zelto host library: every error code and location with its name, and the
 * named constants made from them. C99 and C++; needs only <stdint.h>. ZeltoC.h
 * includes it. */
#ifndef ZELTO_ERRORS_H
#define ZELTO_ERRORS_H

#include <stdint.h>

/* An error value (ErrorValue in ZeltoC.h) holds the code in bits 0-31 and the
 * location in bits 32-63; code 0 is success.
 *
 * ZELTO_ERROR_LIST(CODE, LOCATION, RESERVED) is the one list of these names:
 * the constants below, the library's own error values and the identifier table
 * of ErrorTags are made from it. It expands every row with the macro of its kind:
 *   CODE(code, Error)                          an error code and its name;
 *   LOCATION(code, location, Error, Location)  a location of that code and its name;
 *   RESERVED(code, location, Error, Location)  a location whose name other locations
 *                                              of the same code share: it has the
 *                                              name but no constant.
 * Codes ascend, and the locations of a code follow it, numbered from 0
 * (NoLocation) without a gap. A code without location rows names no location,
 * and a code not in the list has no name. */
/* clang-format off */
#define ZELTO_ERROR_LIST(CODE, LOCATION, RESERVED) \
  CODE(0, NoError) \
  CODE(1, VersionMismatch) \
  LOCATION(1, 0, VersionMismatch, NoLocation) \
  LOCATION(1, 1, VersionMismatch, CsSmcVersion) \
  LOCATION(1, 2, VersionMismatch, DriveVersion) \
  LOCATION(1, 3, VersionMismatch, CardVersion) \
  CODE(3, UnsupportedHardware) \
  LOCATION(3, 0, UnsupportedHardware, NoLocation) \
  LOCATION(3, 1, UnsupportedHardware, Legacy) \
  LOCATION(3, 2, UnsupportedHardware, CompactServoDrive) \
  LOCATION(3, 3, UnsupportedHardware, DualAxisRackDrive) \
  LOCATION(3, 4, UnsupportedHardware, HighCurrentLinearDrive) \
  LOCATION(3, 5, UnsupportedHardware, PiezoStageDrive) \
  LOCATION(3, 6, UnsupportedHardware, PanelStepperDrive) \
  CODE(6, ResetTimeout) \
  CODE(8, AllocationFailed) \
  LOCATION(8, 0, AllocationFailed, NoLocation) \
  LOCATION(8, 1, AllocationFailed, Allocate) \
  LOCATION(8, 2, AllocationFailed, AllocatePlot) \
  LOCATION(8, 3, AllocationFailed, AllocateLookahead) \
  CODE(9, NotConnected) \
  LOCATION(9, 0, NotConnected, NoLocation) \
  LOCATION(9, 1, NotConnected, HQelCtrl) \
  LOCATION(9, 2, NotConnected, NotOpened) \
  CODE(10, InvalidAxisIndex) \
  CODE(11, ToolTableError) \
  LOCATION(11, 0, ToolTableError, NoLocation) \
  LOCATION(11, 1, ToolTableError, ToolAlreadyAllocated) \
  LOCATION(11, 2, ToolTableError, InvalidTool) \
  LOCATION(11, 3, ToolTableError, ToolNotInUse) \
  LOCATION(11, 4, ToolTableError, ToolActive) \
  LOCATION(11, 5, ToolTableError, DuplicateTool) \
  CODE(13, DriveCommandResponse) \
  LOCATION(13, 0, DriveCommandResponse, NoLocation) \
  LOCATION(13, 1, DriveCommandResponse, DriveResponseDataTimeout) \
  LOCATION(13, 2, DriveCommandResponse, DriveResponseMoveActive) \
  LOCATION(13, 3, DriveCommandResponse, DriveResponseLost) \
  LOCATION(13, 4, DriveCommandResponse, FlashConfigTimeout) \
  CODE(14, IsochronousCommunicationError) \
  LOCATION(14, 0, IsochronousCommunicationError, NoLocation) \
  LOCATION(14, 1, IsochronousCommunicationError, TxEventTimeout) \
  LOCATION(14, 2, IsochronousCommunicationError, RxEventTimeout) \
  LOCATION(14, 3, IsochronousCommunicationError, RxEventAllTimeout) \
  CODE(15, AsynchronousCommunicationError) \
  LOCATION(15, 0, AsynchronousCommunicationError, NoLocation) \
  LOCATION(15, 1, AsynchronousCommunicationError, AsyncErrorRespTimeout) \
  LOCATION(15, 2, AsynchronousCommunicationError, AsyncTransmitAckComplete) \
  LOCATION(15, 3, AsynchronousCommunicationError, AsyncReceiveAckComplete) \
  LOCATION(15, 4, AsynchronousCommunicationError, AsyncReceiveBadNode) \
  LOCATION(15, 5, AsynchronousCommunicationError, AsyncTimeoutTx) \
  LOCATION(15, 6, AsynchronousCommunicationError, AsyncTimeoutRx) \
  LOCATION(15, 7, AsynchronousCommunicationError, AsyncError4) \
  LOCATION(15, 8, AsynchronousCommunicationError, AsyncBadNodes) \
  LOCATION(15, 9, AsynchronousCommunicationError, AsyncBadDipSwitch) \
  LOCATION(15, 10, AsynchronousCommunicationError, AsyncCommandBadNode) \
  CODE(16, PCModbusError) \
  LOCATION(16, 0, PCModbusError, NoLocation) \
  LOCATION(16, 1, PCModbusError, RTEnetCreateMutex) \
  LOCATION(16, 2, PCModbusError, RTEnetRegSizeInvalid) \
  LOCATION(16, 3, PCModbusError, RTEnetMalloc) \
  LOCATION(16, 4, PCModbusError, RTEnetNoRegs) \
  LOCATION(16, 5, PCModbusError, RTEnetMutexTimeout) \
  LOCATION(16, 6, PCModbusError, RTEnetSend) \
  LOCATION(16, 7, PCModbusError, RTEnetReceive) \
  LOCATION(16, 8, PCModbusError, RTEnetInitReceive) \
  LOCATION(16, 9, PCModbusError, RTEnetInvalidAddress) \
  LOCATION(16, 10, PCModbusError, RTEnetInvalidConnection) \
  RESERVED(16, 11, PCModbusError, Reserved) \
  LOCATION(16, 12, PCModbusError, RTEnetInvalidRegister) \
  RESERVED(16, 13, PCModbusError, Reserved) \
  LOCATION(16, 14, PCModbusError, RTEnetInvalidPointer) \
  LOCATION(16, 15, PCModbusError, RTEnetNotInitialized) \
  LOCATION(16, 16, PCModbusError, RTEnetBufferTooSmall) \
  RESERVED(16, 17, PCModbusError, Reserved) \
  LOCATION(16, 18, PCModbusError, ModbusRegReadOnly) \
  LOCATION(16, 19, PCModbusError, ModbusTooManySlaves) \
  LOCATION(16, 20, PCModbusError, ModbusTooManyMasters) \
  CODE(17, CommunicationLost) \
  CODE(18, EthernetCommunicationLost) \
  LOCATION(18, 0, EthernetCommunicationLost, NoLocation) \
  LOCATION(18, 1, EthernetCommunicationLost, EnetCommunTimeout) \
  LOCATION(18, 2, EthernetCommunicationLost, EnetReceiveError1) \
  LOCATION(18, 3, EthernetCommunicationLost, EnetReceiveError2) \
  LOCATION(18, 4, EthernetCommunicationLost, EnetSendError1) \
  LOCATION(18, 5, EthernetCommunicationLost, EnetInternalError) \
  LOCATION(18, 6, EthernetCommunicationLost, EnetInternalError3) \
  CODE(19, ServiceCommunicationLost) \
  LOCATION(19, 0, ServiceCommunicationLost, NoLocation) \
  LOCATION(19, 1, ServiceCommunicationLost, DriverTimeout1) \
  LOCATION(19, 2, ServiceCommunicationLost, DriverTimeout2) \
  LOCATION(19, 3, ServiceCommunicationLost, DriverTimeout3) \
  LOCATION(19, 4, ServiceCommunicationLost, DriverMutexAbandoned) \
  CODE(20, CommunicationsCardConfiguration) \
  LOCATION(20, 0, CommunicationsCardConfiguration, NoLocation) \
  LOCATION(20, 1, CommunicationsCardConfiguration, NoRealTimeCardSupport) \
  LOCATION(20, 2, CommunicationsCardConfiguration, SpecificCommunicationsCardSelection) \
  CODE(21, PCICardError) \
  LOCATION(21, 0, PCICardError, NoLocation) \
  LOCATION(21, 1, PCICardError, PciNoCardFound) \
  LOCATION(21, 2, PCICardError, PciInvalidCard) \
  LOCATION(21, 3, PCICardError, PciMaxCards) \
  LOCATION(21, 4, PCICardError, PciCardNotOpened) \
  LOCATION(21, 5, PCICardError, PciNoResources) \
  LOCATION(21, 6, PCICardError, PciInvalidResource) \
  LOCATION(21, 7, PCICardError, PciMemmapError) \
  CODE(22, AxisMismatch) \
  LOCATION(22, 0, AxisMismatch, NoLocation) \
  LOCATION(22, 1, AxisMismatch, TooManyAxesConnected) \
  LOCATION(22, 2, AxisMismatch, InsufficientDrives) \
  CODE(23, TaskMismatch) \
  CODE(24, InvalidCommandLine) \
  CODE(25, MachineConfiguration) \
  LOCATION(25, 0, MachineConfiguration, NoLocation) \
  LOCATION(25, 1, MachineConfiguration, InvalidMachineConfigurationPointer) \
  LOCATION(25, 2, MachineConfiguration, InvalidMachineConfigurationFile) \
  LOCATION(25, 3, MachineConfiguration, ErrorSavingMachineConfigurationFile) \
  LOCATION(25, 4, MachineConfiguration, ErrorOpeningMachineConfigurationFile) \
  LOCATION(25, 5, MachineConfiguration, DuplicateEntry) \
  CODE(28, CommunicationsConfiguration) \
  LOCATION(28, 0, CommunicationsConfiguration, NoLocation) \
  LOCATION(28, 1, CommunicationsConfiguration, CardInitPortNone) \
  LOCATION(28, 2, CommunicationsConfiguration, CardInitBadSlot) \
  LOCATION(28, 3, CommunicationsConfiguration, FireWireBadSpeed) \
  LOCATION(28, 4, CommunicationsConfiguration, FireWireBadSpace) \
  LOCATION(28, 5, CommunicationsConfiguration, FireWireUnableSoftReset) \
  LOCATION(28, 6, CommunicationsConfiguration, FireWireInvalidNodeValid) \
  LOCATION(28, 7, CommunicationsConfiguration, FireWireInvalidNodeMaster) \
  LOCATION(28, 8, CommunicationsConfiguration, FireWireDuplicateCommunicationsChannel) \
  CODE(29, GantryConfiguration) \
  LOCATION(29, 0, GantryConfiguration, NoLocation) \
  LOCATION(29, 1, GantryConfiguration, GantrySetupM) \
  LOCATION(29, 2, GantryConfiguration, GantryChannels) \
  LOCATION(29, 3, GantryConfiguration, GantryDrives) \
  LOCATION(29, 4, GantryConfiguration, GantrySetupS) \
  LOCATION(29, 5, GantryConfiguration, GantrySetup2) \
  LOCATION(29, 6, GantryConfiguration, GantryMultiSpan) \
  LOCATION(29, 7, GantryConfiguration, GantryUnsupportedDrive) \
  LOCATION(29, 8, GantryConfiguration, GantryTwoAxes) \
  LOCATION(29, 9, GantryConfiguration, GantryModeMix) \
  LOCATION(29, 10, GantryConfiguration, GantryFaultParameters) \
  LOCATION(29, 11, GantryConfiguration, GantryMotorType) \
  LOCATION(29, 12, GantryConfiguration, GantryMultiChain) \
  CODE(31, CallbackTimeout) \
  CODE(32, CallbackError) \
  LOCATION(32, 0, CallbackError, NoLocation) \
  LOCATION(32, 1, CallbackError, CallbackElementTypeUnknown) \
  LOCATION(32, 2, CallbackError, CallbackElementOutNoRoom) \
  LOCATION(32, 3, CallbackError, CallbackInElementNoRoom) \
  LOCATION(32, 4, CallbackError, CallbackOutHeaderNoRoom) \
  LOCATION(32, 5, CallbackError, CallbackInHeaderNoRoom) \
  LOCATION(32, 6, CallbackError, CallbackAlreadyResponding) \
  CODE(33, TooManyStatusItems) \
  CODE(34, ProgramError) \
  LOCATION(34, 0, ProgramError, NoLocation) \
  LOCATION(34, 1, ProgramError, ProgramOpcodeNosuch) \
  LOCATION(34, 2, ProgramError, ProgramInvalidAxisMask) \
  LOCATION(34, 3, ProgramError, CannotExecuteArrayReadFast) \
  LOCATION(34, 4, ProgramError, CannotPerformQCommand) \
  LOCATION(34, 5, ProgramError, CannotPerformFiber) \
  LOCATION(34, 6, ProgramError, CannotExecuteArrayReadFast2) \
  LOCATION(34, 7, ProgramError, CannotExecuteFiberWaitMode) \
  LOCATION(34, 8, ProgramError, CannotExecuteFiberCutterCorner) \
  LOCATION(34, 9, ProgramError, CannotExecuteFiberNormalcy) \
  CODE(35, StringOverflow) \
  CODE(36, DivideByZero) \
  CODE(37, ProgramTimeout) \
  LOCATION(37, 0, ProgramTimeout, NoLocation) \
  LOCATION(37, 1, ProgramTimeout, WaitMoveTimeout) \
  LOCATION(37, 2, ProgramTimeout, WaitQueueTimeout) \
  LOCATION(37, 3, ProgramTimeout, WaitTimeout) \
  LOCATION(37, 4, ProgramTimeout, WaitDoneTimeout) \
  LOCATION(37, 5, ProgramTimeout, WaitPauseTimeout) \
  LOCATION(37, 6, ProgramTimeout, WaitStopTimeout) \
  CODE(38, ProfileQueueError) \
  LOCATION(38, 0, ProfileQueueError, NoLocation) \
  LOCATION(38, 1, ProfileQueueError, ProfileQueueEmpty) \
  LOCATION(38, 2, ProfileQueueError, ProfileQueueBadSize) \
  LOCATION(38, 3, ProfileQueueError, ProfileQueueCannotAllocate) \
  LOCATION(38, 4, ProfileQueueError, ProfileQueueCannotModify) \
  CODE(39, InvalidArgument) \
  LOCATION(39, 0, InvalidArgument, NoLocation) \
  LOCATION(39, 1, InvalidArgument, InvalidTask) \
  LOCATION(39, 2, InvalidArgument, InvalidPtrType) \
  LOCATION(39, 3, InvalidArgument, InvalidPtrNum) \
  LOCATION(39, 4, InvalidArgument, InvalidPtrOffset) \
  LOCATION(39, 5, InvalidArgument, InvalidPtrIndex) \
  LOCATION(39, 6, InvalidArgument, InvalidParm) \
  LOCATION(39, 7, InvalidArgument, InvalidQueueCodeType) \
  LOCATION(39, 8, InvalidArgument, InvalidProgHandle) \
  LOCATION(39, 9, InvalidArgument, InvalidNumLines) \
  LOCATION(39, 10, InvalidArgument, InvalidQueueSize) \
  LOCATION(39, 11, InvalidArgument, InvalidLineIndex) \
  LOCATION(39, 12, InvalidArgument, InvalidLabel) \
  LOCATION(39, 13, InvalidArgument, InvalidCsParm) \
  LOCATION(39, 14, InvalidArgument, InvalidPhysAxis) \
  LOCATION(39, 15, InvalidArgument, InvalidSpindle) \
  LOCATION(39, 16, InvalidArgument, InvalidSpindleType) \
  LOCATION(39, 17, InvalidArgument, InvalidRotationAxes) \
  LOCATION(39, 18, InvalidArgument, InvalidRThetaAxes) \
  LOCATION(39, 19, InvalidArgument, InvalidCutterPhysAxis) \
  LOCATION(39, 20, InvalidArgument, InvalidCircularOffset) \
  LOCATION(39, 21, InvalidArgument, InvalidCircularTarget) \
  LOCATION(39, 22, InvalidArgument, InvalidNormalcyPhysAxis) \
  LOCATION(39, 23, InvalidArgument, InvalidHandwheelMode) \
  LOCATION(39, 24, InvalidArgument, InvalidReturnType) \
  LOCATION(39, 25, InvalidArgument, InvalidPriorityLevel) \
  LOCATION(39, 26, InvalidArgument, InvalidCornerRoundParam) \
  LOCATION(39, 27, InvalidArgument, InvalidJoystickAxisgroup) \
  LOCATION(39, 28, InvalidArgument, ValueOutOfRange) \
  LOCATION(39, 29, InvalidArgument, ValueNotInteger) \
  LOCATION(39, 30, InvalidArgument, IndexNotInteger) \
  LOCATION(39, 31, InvalidArgument, InternalInvalidCtrlCode) \
  LOCATION(39, 32, InvalidArgument, ArgumentOutOfRange) \
  LOCATION(39, 33, InvalidArgument, GlobalVarIndexOutOfRange) \
  LOCATION(39, 34, InvalidArgument, ValueNotPositive) \
  LOCATION(39, 35, InvalidArgument, MissingCommandArgument) \
  LOCATION(39, 36, InvalidArgument, PsoBadArgument) \
  LOCATION(39, 37, InvalidArgument, InvalidPacketIndex) \
  LOCATION(39, 38, InvalidArgument, InvalidStatusItem) \
  LOCATION(39, 39, InvalidArgument, TimerIndexBad) \
  LOCATION(39, 40, InvalidArgument, ZeroCountsPerUserUnit) \
  LOCATION(39, 41, InvalidArgument, PsowBadRange) \
  LOCATION(39, 42, InvalidArgument, InvalidOperation) \
  LOCATION(39, 43, InvalidArgument, InvalidTypeCast) \
  LOCATION(39, 44, InvalidArgument, InvalidAxisOperation) \
  LOCATION(39, 45, InvalidArgument, IndexNot32Bits) \
  LOCATION(39, 46, InvalidArgument, MaskNotSizeOfOne) \
  LOCATION(39, 47, InvalidArgument, InvalidStatusItemFast) \
  CODE(40, ParameterNotPassed) \
  CODE(41, QueueBufferFull) \
  CODE(42, NullProgramLine) \
  CODE(43, ProgramNumberOutOfBounds) \
  CODE(44, CannedFunctionError) \
  LOCATION(44, 0, CannedFunctionError, NoLocation) \
  LOCATION(44, 1, CannedFunctionError, CannedFuncInvalidID) \
  LOCATION(44, 2, CannedFunctionError, CannedFuncDataFull) \
  LOCATION(44, 3, CannedFunctionError, CannedFuncActive) \
  LOCATION(44, 4, CannedFunctionError, CannedFuncExecuting) \
  LOCATION(44, 5, CannedFunctionError, Reserved) \
  LOCATION(44, 6, CannedFunctionError, CannedFuncInvalidCommand) \
  CODE(46, ZeroSpeed) \
  LOCATION(46, 0, ZeroSpeed, NoLocation) \
  LOCATION(46, 1, ZeroSpeed, FWordRotZero) \
  LOCATION(46, 2, ZeroSpeed, FWordLinZero) \
  LOCATION(46, 3, ZeroSpeed, AsyncSpeedZero) \
  LOCATION(46, 4, ZeroSpeed, RapidFeedZero) \
  CODE(47, StackError) \
  LOCATION(47, 0, StackError, NoLocation) \
  LOCATION(47, 1, StackError, StackString) \
  LOCATION(47, 2, StackError, StackOverflow) \
  LOCATION(47, 3, StackError, StackOverflow2) \
  LOCATION(47, 4, StackError, StackOverflow3) \
  LOCATION(47, 5, StackError, StackEmpty) \
  LOCATION(47, 6, StackError, Reserved) \
  CODE(48, SliceError) \
  LOCATION(48, 0, SliceError, NoLocation) \
  LOCATION(48, 1, SliceError, SliceStartEqJump) \
  LOCATION(48, 2, SliceError, SliceStartEqEnd) \
  LOCATION(48, 3, SliceError, SliceJumpEqEnd) \
  LOCATION(48, 4, SliceError, SliceMotionMode) \
  LOCATION(48, 5, SliceError, SliceDuringTransformation) \
  LOCATION(48, 6, SliceError, SliceCutterOrCornerActive) \
  LOCATION(48, 7, SliceError, SliceNormalcyActive) \
  CODE(50, RetraceError) \
  LOCATION(50, 0, RetraceError, NoLocation) \
  RESERVED(50, 1, RetraceError, Reserved) \
  LOCATION(50, 2, RetraceError, RetraceInvalidStatement) \
  RESERVED(50, 3, RetraceError, Reserved) \
  LOCATION(50, 4, RetraceError, RetraceQueued) \
  RESERVED(50, 5, RetraceError, Reserved) \
  LOCATION(50, 6, RetraceError, NoRetraceHistory) \
  LOCATION(50, 7, RetraceError, HistoryTooSmall) \
  LOCATION(50, 8, RetraceError, EndOfHistory) \
  LOCATION(50, 9, RetraceError, RetraceDuringInterrupt) \
  CODE(51, AxisInFault) \
  CODE(52, AxisNotEnabled) \
  CODE(53, MotionError) \
  LOCATION(53, 0, MotionError, NoLocation) \
  LOCATION(53, 1, MotionError, MotionTypeError2) \
  LOCATION(53, 2, MotionError, MotionTypeError3) \
  LOCATION(53, 3, MotionError, MotionTypeError4) \
  LOCATION(53, 4, MotionError, MotionTypeErrorBezierStart) \
  LOCATION(53, 5, MotionError, MotionTypeErrorBezierAbsolute) \
  CODE(54, GantryMotionError) \
  LOCATION(54, 0, GantryMotionError, NoLocation) \
  LOCATION(54, 1, GantryMotionError, GantrySlaveMotionNotAllowed) \
  LOCATION(54, 2, GantryMotionError, GantrySeparationViolation) \
  LOCATION(54, 3, GantryMotionError, GantryMotionNotAllowed) \
  CODE(55, CutterCompensationError) \
  LOCATION(55, 0, CutterCompensationError, NoLocation) \
  LOCATION(55, 1, CutterCompensationError, CutterOffsetsActive) \
  LOCATION(55, 2, CutterCompensationError, InvalidCutterOperation) \
  CODE(56, CircularMotionError) \
  LOCATION(56, 0, CircularMotionError, NoLocation) \
  LOCATION(56, 1, CircularMotionError, CircRadiusAndSamePoints) \
  LOCATION(56, 2, CircularMotionError, CircCenterNotSpecified) \
  LOCATION(56, 3, CircularMotionError, CircCutCoordPlaneMismatch) \
  LOCATION(56, 4, CircularMotionError, CircNormCoordPlaneMismatch) \
  LOCATION(56, 5, CircularMotionError, CenterOverSpecified) \
  CODE(57, CircularRadiusError) \
  LOCATION(57, 0, CircularRadiusError, NoLocation) \
  LOCATION(57, 1, CircularRadiusError, CircRadiusErrorZeroRadius) \
  LOCATION(57, 2, CircularRadiusError, CircRadiusShortError) \
  LOCATION(57, 3, CircularRadiusError, CircRadiusIncorrectCenterPoint) \
  CODE(58, NormalcyError) \
  LOCATION(58, 0, NormalcyError, NoLocation) \
  LOCATION(58, 1, NormalcyError, RotNormCoordPlaneMismatch) \
  LOCATION(58, 2, NormalcyError, Reserved) \
  LOCATION(58, 3, NormalcyError, NormNotActive) \
  LOCATION(58, 4, NormalcyError, NormalcyRolloverCountsZero) \
  CODE(59, MotionTypeMismatch) \
  CODE(60, SpindleNumberNotAssigned) \
  CODE(61, EllipticalMotionError) \
  LOCATION(61, 0, EllipticalMotionError, NoLocation) \
  LOCATION(61, 1, EllipticalMotionError, InvalidEllipseRadii) \
  LOCATION(61, 2, EllipticalMotionError, InvalidEllipseStart) \
  LOCATION(61, 3, EllipticalMotionError, InvalidEllipseEnd) \
  CODE(62, MotionActive) \
  LOCATION(62, 0, MotionActive, NoLocation) \
  LOCATION(62, 1, MotionActive, AxisAlreadyProfiling) \
  LOCATION(62, 2, MotionActive, AxisAlreadyHoming) \
  LOCATION(62, 3, MotionActive, AxisAlreadyDriving) \
  LOCATION(62, 4, MotionActive, AxisAlreadySmcJogging) \
  LOCATION(62, 5, MotionActive, AxisAlreadyInMotion) \
  LOCATION(62, 6, MotionActive, AxisAlreadySynced) \
  LOCATION(62, 7, MotionActive, SpindleActive) \
  LOCATION(62, 8, MotionActive, RotationActive) \
  LOCATION(62, 9, MotionActive, RThetaActive) \
  LOCATION(62, 10, MotionActive, CutterActive) \
  LOCATION(62, 11, MotionActive, NormalcyActive) \
  LOCATION(62, 12, MotionActive, DuplicateMotionAxis) \
  LOCATION(62, 13, MotionActive, CornerRoundingActive) \
  LOCATION(62, 14, MotionActive, AxisAlreadyFeedheld) \
  LOCATION(62, 15, MotionActive, AxisAlreadyEnabling) \
  CODE(63, AxisNotDependent) \
  CODE(64, AxisNotDominant) \
  CODE(65, NoJoystickGroups) \
  CODE(66, TransformationError) \
  LOCATION(66, 0, TransformationError, NoLocation) \
  LOCATION(66, 1, TransformationError, DHTransActive) \
  LOCATION(66, 2, TransformationError, DHTransNoAxesSet) \
  LOCATION(66, 3, TransformationError, TransformationActive) \
  LOCATION(66, 4, TransformationError, PositionCopyActive) \
  LOCATION(66, 5, TransformationError, PositionCopyNotConfigured) \
  LOCATION(66, 6, TransformationError, PositionCopyInvalidAxes) \
  LOCATION(66, 7, TransformationError, PositionCopyFiltering) \
  LOCATION(66, 8, TransformationError, PositionCopyIncorrectTask) \
  CODE(67, CalibrationTableError) \
  LOCATION(67, 0, CalibrationTableError, NoLocation) \
  LOCATION(67, 1, CalibrationTableError, CalInvalidItemNum) \
  LOCATION(67, 2, CalibrationTableError, CalInvalidTableNum) \
  LOCATION(67, 3, CalibrationTableError, CalInvalidPointNum) \
  LOCATION(67, 4, CalibrationTableError, CalInvalidMode) \
  LOCATION(67, 5, CalibrationTableError, CalAllocateTableFail) \
  LOCATION(67, 6, CalibrationTableError, CalTableNotAllocated) \
  LOCATION(67, 7, CalibrationTableError, CalTableInUse) \
  LOCATION(67, 8, CalibrationTableError, CalMaxTablesInUse) \
  LOCATION(67, 9, CalibrationTableError, Cal2DInvalidRowNum) \
  LOCATION(67, 10, CalibrationTableError, Cal2DInvalidColNum) \
  LOCATION(67, 11, CalibrationTableError, CalGainInvalidTableNum) \
  LOCATION(67, 12, CalibrationTableError, CalGainInvalidPointNum) \
  LOCATION(67, 13, CalibrationTableError, CalGainInvalidMode) \
  LOCATION(67, 14, CalibrationTableError, CalGainAllocateTableFail) \
  LOCATION(67, 15, CalibrationTableError, CalGainTableNotAllocated) \
  LOCATION(67, 16, CalibrationTableError, CalGainTableInUse) \
  CODE(68, CamTableError) \
  LOCATION(68, 0, CamTableError, NoLocation) \
  LOCATION(68, 1, CamTableError, CamInvalidTableNum) \
  LOCATION(68, 2, CamTableError, CamInvalidMode) \
  LOCATION(68, 3, CamTableError, CamInvalidTrackMode) \
  LOCATION(68, 4, CamTableError, CamCoffsNotCalculated) \
  LOCATION(68, 5, CamTableError, CamTableInUse) \
  LOCATION(68, 6, CamTableError, CamInvalidInterpType) \
  LOCATION(68, 7, CamTableError, CamSlaveHasNoMaster) \
  LOCATION(68, 8, CamTableError, CamAlreadySynced) \
  CODE(70, VekProgramming) \
  CODE(71, CNCFiveError) \
  CODE(72, MonitorError) \
  LOCATION(72, 0, MonitorError, NoLocation) \
  LOCATION(72, 1, MonitorError, MonitorDataFull) \
  LOCATION(72, 2, MonitorError, MonitorError) \
  CODE(73, OnGoSubError) \
  LOCATION(73, 0, OnGoSubError, NoLocation) \
  LOCATION(73, 1, OnGoSubError, OnGoSubDataFull) \
  LOCATION(73, 2, OnGoSubError, OnGoSubError) \
  CODE(74, CannotUseTimeRamp) \
  CODE(75, InvalidNumberOfLines) \
  CODE(77, AxisFaultError) \
  CODE(78, RunningSynchronousMotion) \
  CODE(79, ServiceNotImplemented) \
  CODE(81, ServiceInvalidAxisIndex) \
  CODE(82, ServiceTransmissionError) \
  LOCATION(82, 0, ServiceTransmissionError, NoLocation) \
  LOCATION(82, 1, ServiceTransmissionError, ServiceTransLength) \
  LOCATION(82, 2, ServiceTransmissionError, ServiceRecvLength) \
  LOCATION(82, 3, ServiceTransmissionError, ServiceRecvLength2) \
  LOCATION(82, 4, ServiceTransmissionError, ServiceChecksumT) \
  LOCATION(82, 5, ServiceTransmissionError, ServiceChecksumR) \
  CODE(83, ServiceCallbackError) \
  LOCATION(83, 0, ServiceCallbackError, NoLocation) \
  LOCATION(83, 1, ServiceCallbackError, ServiceVirtIRQ2) \
  LOCATION(83, 2, ServiceCallbackError, ServiceVirtIRQ3) \
  CODE(84, ServiceInitializationError) \
  LOCATION(84, 0, ServiceInitializationError, NoLocation) \
  LOCATION(84, 1, ServiceInitializationError, ServiceCreateNoServer) \
  LOCATION(84, 2, ServiceInitializationError, ServiceCreateNoServer0) \
  LOCATION(84, 3, ServiceInitializationError, ServiceCreateServerNoMake) \
  LOCATION(84, 4, ServiceInitializationError, ServiceUnableGetExitCode) \
  LOCATION(84, 5, ServiceInitializationError, ServiceServerBailed) \
  LOCATION(84, 6, ServiceInitializationError, ServiceISyncModeOnly) \
  LOCATION(84, 7, ServiceInitializationError, ServiceCommandSemOpen) \
  LOCATION(84, 8, ServiceInitializationError, ServiceResponseSemOpen) \
  LOCATION(84, 9, ServiceInitializationError, ServiceSemWait2) \
  LOCATION(84, 10, ServiceInitializationError, ServiceSemRelease) \
  LOCATION(84, 11, ServiceInitializationError, ServiceNotReset) \
  LOCATION(84, 12, ServiceInitializationError, SmcProcessStartTimeout) \
  LOCATION(84, 13, ServiceInitializationError, RtCreateEventFail) \
  LOCATION(84, 14, ServiceInitializationError, SmcIsRunningInternalError) \
  LOCATION(84, 15, ServiceInitializationError, SmcIsRunningInternalError2) \
  LOCATION(84, 16, ServiceInitializationError, FieldbusProcessStartFail) \
  LOCATION(84, 17, ServiceInitializationError, FieldbusProcessStartTimeout) \
  CODE(85, ServiceInitializationExitCode) \
  CODE(86, CommunicationServiceError) \
  LOCATION(86, 0, CommunicationServiceError, NoLocation) \
  LOCATION(86, 1, CommunicationServiceError, ServiceDriverTimeout1) \
  LOCATION(86, 2, CommunicationServiceError, ServiceDriverTimeout2) \
  LOCATION(86, 3, CommunicationServiceError, ServiceDriverTimeout3) \
  LOCATION(86, 4, CommunicationServiceError, ServiceDriverDisconnected) \
  LOCATION(86, 5, CommunicationServiceError, ServiceDriverReleaseMutexC) \
  LOCATION(86, 6, CommunicationServiceError, ServiceDriverSetEventC) \
  LOCATION(86, 7, CommunicationServiceError, ServiceDriverNoMemory) \
  LOCATION(86, 8, CommunicationServiceError, ServiceDriverConnect) \
  LOCATION(86, 9, CommunicationServiceError, ServiceDriverEventFailed) \
  LOCATION(86, 10, CommunicationServiceError, ServiceDriverHandleNoDup) \
  LOCATION(86, 11, CommunicationServiceError, ServiceDriverHandleNoClose) \
  LOCATION(86, 12, CommunicationServiceError, ServiceDriverClientNull) \
  LOCATION(86, 13, CommunicationServiceError, ServiceDriverInvInt) \
  LOCATION(86, 14, CommunicationServiceError, ServiceDriverIntFailed) \
  LOCATION(86, 15, CommunicationServiceError, ServiceDriverIntOutOfBounds) \
  LOCATION(86, 16, CommunicationServiceError, ServiceDriverIPNull) \
  LOCATION(86, 17, CommunicationServiceError, ServiceDriverNullP) \
  LOCATION(86, 18, CommunicationServiceError, ServiceDriverConnectRemote) \
  LOCATION(86, 19, CommunicationServiceError, DllLoadFail) \
  CODE(88, OutOfMemory) \
  CODE(90, EventHandleError) \
  LOCATION(90, 0, EventHandleError, NoLocation) \
  LOCATION(90, 1, EventHandleError, EventCreateHandle) \
  LOCATION(90, 2, EventHandleError, EventInvalidHandle) \
  CODE(92, InvalidLibraryArgument) \
  LOCATION(92, 0, InvalidLibraryArgument, NoLocation) \
  LOCATION(92, 1, InvalidLibraryArgument, InvalidLibTask) \
  LOCATION(92, 2, InvalidLibraryArgument, InvalidLibCodeType) \
  LOCATION(92, 3, InvalidLibraryArgument, InvalidLibCoordSystem) \
  LOCATION(92, 4, InvalidLibraryArgument, InvalidLibMotionTypeMode) \
  LOCATION(92, 5, InvalidLibraryArgument, InvalidLibArgument) \
  LOCATION(92, 6, InvalidLibraryArgument, InvalidLibCsParm) \
  LOCATION(92, 7, InvalidLibraryArgument, InvalidLibPhysAxis) \
  LOCATION(92, 8, InvalidLibraryArgument, InvalidLibSpindle) \
  LOCATION(92, 9, InvalidLibraryArgument, InvalidLibSpindleType) \
  LOCATION(92, 10, InvalidLibraryArgument, InvalidLibPassedPointer) \
  LOCATION(92, 11, InvalidLibraryArgument, StatusInvalidDataItem) \
  LOCATION(92, 12, InvalidLibraryArgument, StatusInvalidIndex) \
  LOCATION(92, 13, InvalidLibraryArgument, InvalidProgAutoType) \
  LOCATION(92, 14, InvalidLibraryArgument, ReturnValueExpected) \
  CODE(93, SmcRunning) \
  CODE(94, FirmwareLoadError) \
  LOCATION(94, 0, FirmwareLoadError, NoLocation) \
  LOCATION(94, 1, FirmwareLoadError, LoaderUnknownType) \
  LOCATION(94, 2, FirmwareLoadError, LoaderFileOpen) \
  LOCATION(94, 3, FirmwareLoadError, LoaderMemAlloc) \
  LOCATION(94, 4, FirmwareLoadError, LoaderFileRead) \
  LOCATION(94, 5, FirmwareLoadError, LoaderMissingImage) \
  LOCATION(94, 6, FirmwareLoadError, LoaderCrc) \
  LOCATION(94, 7, FirmwareLoadError, LoaderFlashErase) \
  LOCATION(94, 8, FirmwareLoadError, LoaderFlashProgram) \
  LOCATION(94, 9, FirmwareLoadError, LoaderObsoleteVersion) \
  LOCATION(94, 10, FirmwareLoadError, LoaderGetFileHeader) \
  LOCATION(94, 11, FirmwareLoadError, LoaderGetImageHeader) \
  LOCATION(94, 12, FirmwareLoadError, LoaderCheckFileCrc) \
  LOCATION(94, 13, FirmwareLoadError, LoaderCheckImageCrc) \
  LOCATION(94, 14, FirmwareLoadError, LoaderCheckFamily) \
  LOCATION(94, 15, FirmwareLoadError, LoaderCheckSize) \
  LOCATION(94, 16, FirmwareLoadError, LoaderBadMask) \
  LOCATION(94, 17, FirmwareLoadError, LoaderRunning) \
  LOCATION(94, 18, FirmwareLoadError, LoaderNoCard) \
  LOCATION(94, 19, FirmwareLoadError, LoaderUnsupportedImageFamily) \
  LOCATION(94, 20, FirmwareLoadError, LoaderUnsupportedDriveFamily) \
  LOCATION(94, 21, FirmwareLoadError, LoaderUnsupportedFirmware) \
  LOCATION(94, 22, FirmwareLoadError, LoaderUnsupportedHardware) \
  CODE(95, LibraryCallbackError) \
  LOCATION(95, 0, LibraryCallbackError, NoLocation) \
  LOCATION(95, 1, LibraryCallbackError, CallbackNoSuchBlob) \
  LOCATION(95, 2, LibraryCallbackError, CallbackHeaderNoRoom) \
  LOCATION(95, 3, LibraryCallbackError, CallbackContainerNoRoom) \
  LOCATION(95, 4, LibraryCallbackError, CallbackValueInvalid) \
  LOCATION(95, 5, LibraryCallbackError, CallbackInvalidArgType) \
  LOCATION(95, 6, LibraryCallbackError, CallbackDoubleExpected) \
  LOCATION(95, 7, LibraryCallbackError, CallbackDWORDExpected) \
  LOCATION(95, 8, LibraryCallbackError, CallbackStringExpected) \
  LOCATION(95, 9, LibraryCallbackError, CallbackFormatInvalid) \
  LOCATION(95, 10, LibraryCallbackError, CallbackPointerExpected) \
  LOCATION(95, 11, LibraryCallbackError, CallbackNotRegistered) \
  LOCATION(95, 12, LibraryCallbackError, CallbackMaxReg) \
  LOCATION(95, 13, LibraryCallbackError, CallbackRegAgain) \
  LOCATION(95, 14, LibraryCallbackError, CallbackWaitTimeout) \
  LOCATION(95, 15, LibraryCallbackError, CallbackWaitFailed) \
  LOCATION(95, 16, LibraryCallbackError, CallbackNotFound) \
  LOCATION(95, 17, LibraryCallbackError, CallbackWaitCancel) \
  LOCATION(95, 18, LibraryCallbackError, CallbackInvalidArguments) \
  CODE(96, LibraryEventError) \
  LOCATION(96, 0, LibraryEventError, NoLocation) \
  LOCATION(96, 1, LibraryEventError, EventNotRegistered) \
  LOCATION(96, 2, LibraryEventError, EventMaxReg) \
  LOCATION(96, 3, LibraryEventError, EventRegAgain) \
  LOCATION(96, 4, LibraryEventError, EventWaitTimeout) \
  LOCATION(96, 5, LibraryEventError, EventWaitFailed) \
  LOCATION(96, 6, LibraryEventError, EventNotFound) \
  LOCATION(96, 7, LibraryEventError, EventWaitCancel) \
  CODE(97, CallbackArgumentError) \
  LOCATION(97, 0, CallbackArgumentError, NoLocation) \
  LOCATION(97, 1, CallbackArgumentError, CallbackArgInvalidData) \
  LOCATION(97, 2, CallbackArgumentError, CallbackArgInvalidArg) \
  LOCATION(97, 3, CallbackArgumentError, TooFewArgs) \
  LOCATION(97, 4, CallbackArgumentError, TooManyArgs) \
  CODE(98, CallbackException) \
  LOCATION(98, 0, CallbackException, NoLocation) \
  LOCATION(98, 1, CallbackException, CallbackExceptionOutOfMem) \
  LOCATION(98, 2, CallbackException, CallbackException2) \
  LOCATION(98, 3, CallbackException, CallbackExceptionAbnormTerm) \
  LOCATION(98, 4, CallbackException, CallbackException) \
  LOCATION(98, 5, CallbackException, CallbackExceptionParmReadOnly) \
  LOCATION(98, 6, CallbackException, CallDllFileNotFound) \
  LOCATION(98, 7, CallbackException, CallDllFunctionNotFound) \
  CODE(100, UnknownError) \
  CODE(102, CannotAbortCallingTask) \
  CODE(103, ScopeTimeout) \
  LOCATION(103, 0, ScopeTimeout, NoLocation) \
  LOCATION(103, 1, ScopeTimeout, ScopeClosedBeforeEvent) \
  LOCATION(103, 2, ScopeTimeout, ScopeNoExitCode) \
  LOCATION(103, 3, ScopeTimeout, ScopeNoCreate) \
  CODE(104, ReturnValue) \
  LOCATION(104, 0, ReturnValue, NoLocation) \
  LOCATION(104, 1, ReturnValue, NoReturnVar) \
  LOCATION(104, 2, ReturnValue, ReturnVar) \
  CODE(105, FileError) \
  LOCATION(105, 0, FileError, NoLocation) \
  LOCATION(105, 1, FileError, FileOpenBadName) \
  LOCATION(105, 2, FileError, FileCommandInvalidMode) \
  LOCATION(105, 3, FileError, FileBadHandle) \
  LOCATION(105, 4, FileError, FileTooLarge) \
  CODE(106, DataCollectError) \
  LOCATION(106, 0, DataCollectError, NoLocation) \
  LOCATION(106, 1, DataCollectError, DataCollectBadMode) \
  LOCATION(106, 2, DataCollectError, DataCollectBadRate) \
  LOCATION(106, 3, DataCollectError, DataCollectBadModif) \
  LOCATION(106, 4, DataCollectError, DataCollectBadAxis) \
  LOCATION(106, 5, DataCollectError, DataCollectAlreadyInProgress) \
  LOCATION(106, 6, DataCollectError, DataCollectBadThreadStart) \
  LOCATION(106, 7, DataCollectError, DataCollectOutOfMemPC) \
  LOCATION(106, 8, DataCollectError, DataCollectNoData) \
  LOCATION(106, 9, DataCollectError, DataCollectBadWaitTime) \
  LOCATION(106, 10, DataCollectError, DataCollectOverflow) \
  CODE(107, InvalidCallbackArgument) \
  CODE(108, ConsoleError) \
  LOCATION(108, 0, ConsoleError, NoLocation) \
  LOCATION(108, 1, ConsoleError, ConsoleInvalidSyntax) \
  LOCATION(108, 2, ConsoleError, ConsoleNotCompiledYet) \
  LOCATION(108, 3, ConsoleError, ConsoleInvalidCommandLineOpt) \
  LOCATION(108, 4, ConsoleError, ConsoleInvalidParameter) \
  LOCATION(108, 5, ConsoleError, ConsoleInvalidPlaybackFile) \
  LOCATION(108, 6, ConsoleError, ConsoleInvalidOutputFile) \
  LOCATION(108, 7, ConsoleError, ConsoleMissingFileName) \
  LOCATION(108, 8, ConsoleError, ConsoleOutputAlreadyOpen) \
  LOCATION(108, 9, ConsoleError, ConsoleTooManyPlaybackFilesOpen) \
  LOCATION(108, 10, ConsoleError, ConsoleDisplayError) \
  LOCATION(108, 11, ConsoleError, ConsoleLoaderExitError) \
  LOCATION(108, 12, ConsoleError, ConsoleMissingParameter) \
  LOCATION(108, 13, ConsoleError, ConsoleInvalidCompilerHandle) \
  LOCATION(108, 14, ConsoleError, ConsoleInvalidInputFile) \
  CODE(109, InvalidIOArgument) \
  LOCATION(109, 0, InvalidIOArgument, NoLocation) \
  LOCATION(109, 1, InvalidIOArgument, InvalidIOInputNum) \
  LOCATION(109, 2, InvalidIOArgument, InvalidIOOutputNum) \
  LOCATION(109, 3, InvalidIOArgument, InvalidIOInputType) \
  LOCATION(109, 4, InvalidIOArgument, OutputTypeNone) \
  LOCATION(109, 5, InvalidIOArgument, NoIOMemAlloc) \
  LOCATION(109, 6, InvalidIOArgument, InvalidPortIOAxis) \
  CODE(110, TooManyIO) \
  CODE(111, ParameterNotFound) \
  CODE(112, ParameterTypeInvalid) \
  CODE(113, ParameterFileNotFound) \
  CODE(114, InvalidParameterFileFormat) \
  LOCATION(114, 0, InvalidParameterFileFormat, NoLocation) \
  LOCATION(114, 1, InvalidParameterFileFormat, ParameterFileErrorLoadingFile) \
  LOCATION(114, 2, InvalidParameterFileFormat, ParameterFileMissingParametersSection) \
  LOCATION(114, 3, InvalidParameterFileFormat, ParameterFileMissingAxesSection) \
  LOCATION(114, 4, InvalidParameterFileFormat, ParameterFileMissingAxisSection) \
  LOCATION(114, 5, InvalidParameterFileFormat, ParameterFileMissingControllerSection) \
  LOCATION(114, 6, InvalidParameterFileFormat, ParameterFileMissingTasksSection) \
  LOCATION(114, 7, InvalidParameterFileFormat, ParameterFileMissingTaskSection) \
  LOCATION(114, 8, InvalidParameterFileFormat, ParameterFileEmptyValue) \
  LOCATION(114, 9, InvalidParameterFileFormat, ParameterFileMissingConfigurationSection) \
  LOCATION(114, 10, InvalidParameterFileFormat, ParameterFileMissingDataSection) \
  LOCATION(114, 11, InvalidParameterFileFormat, ParameterFileMissingCompatibleVersionSection) \
  LOCATION(114, 12, InvalidParameterFileFormat, ParameterFileUnsupportedVersion) \
  CODE(115, EndOfFileFound) \
  CODE(116, FileAccessDenied) \
  LOCATION(116, 0, FileAccessDenied, NoLocation) \
  LOCATION(116, 1, FileAccessDenied, ParameterFileAccessDenied) \
  LOCATION(116, 2, FileAccessDenied, ProgramFileAccessDenied) \
  LOCATION(116, 3, FileAccessDenied, UnknownFileAccessDenied) \
  CODE(117, CalibrationFileError) \
  LOCATION(117, 0, CalibrationFileError, NoLocation) \
  LOCATION(117, 1, CalibrationFileError, CalFileNoOpenTables) \
  LOCATION(117, 2, CalibrationFileError, CalFileBadNumPoints) \
  LOCATION(117, 3, CalibrationFileError, CalFileNoNumPoints) \
  LOCATION(117, 4, CalibrationFileError, CalFileOutOfOrderPos) \
  LOCATION(117, 5, CalibrationFileError, CalFileBadCorrectionValue) \
  LOCATION(117, 6, CalibrationFileError, CalFileUnableOpen) \
  LOCATION(117, 7, CalibrationFileError, CalFileUnableReadSize) \
  LOCATION(117, 8, CalibrationFileError, CalFileInvalidAxisNumber) \
  LOCATION(117, 9, CalibrationFileError, CalFileInvalidPosUnit) \
  LOCATION(117, 10, CalibrationFileError, CalFileInvalidCorrUnit) \
  LOCATION(117, 11, CalibrationFileError, CalFileInvalidSampleDist) \
  LOCATION(117, 12, CalibrationFileError, CalFileInvalidOffset) \
  LOCATION(117, 13, CalibrationFileError, CalFileInvalidExpandCoeff) \
  LOCATION(117, 14, CalibrationFileError, CalFileInvalidMaterialTemp) \
  LOCATION(117, 15, CalibrationFileError, CalFileInvalidHomeDir) \
  LOCATION(117, 16, CalibrationFileError, CalFileInvalidHomeOffset) \
  LOCATION(117, 17, CalibrationFileError, CalFileInvalidFullTravel) \
  LOCATION(117, 18, CalibrationFileError, CalFileInvalidParmNumber) \
  LOCATION(117, 19, CalibrationFileError, CalFileErrorReading) \
  LOCATION(117, 20, CalibrationFileError, CalFileInvalidRowOffset) \
  LOCATION(117, 21, CalibrationFileError, CalFileInvalidColOffset) \
  LOCATION(117, 22, CalibrationFileError, CalFileLineTooLong) \
  LOCATION(117, 23, CalibrationFileError, CalFileInvalidRolloverOffset) \
  LOCATION(117, 24, CalibrationFileError, CalFileInvalidRolloverValue) \
  LOCATION(117, 25, CalibrationFileError, CalFileGainNoOpenTables) \
  LOCATION(117, 26, CalibrationFileError, CalFileGainNoNumPoints) \
  LOCATION(117, 27, CalibrationFileError, CalFileGainBadGainValue) \
  LOCATION(117, 28, CalibrationFileError, CalFileGainInvalidAxisNumber) \
  LOCATION(117, 29, CalibrationFileError, CalFileGalvoBadFileType) \
  LOCATION(117, 30, CalibrationFileError, CalFileGalvoNotEnabled) \
  LOCATION(117, 31, CalibrationFileError, CalFileInvalidType) \
  LOCATION(117, 32, CalibrationFileError, CalFileInvalidGalvoFormat) \
  LOCATION(117, 33, CalibrationFileError, CalFileInvalidAbsoluteFeedbackOffset) \
  LOCATION(117, 34, CalibrationFileError, CalFileInvalidAnalogOutput) \
  LOCATION(117, 35, CalibrationFileError, CalFileInvalidCorScale) \
  LOCATION(117, 36, CalibrationFileError, CalFileNoAnalogOutput) \
  LOCATION(117, 37, CalibrationFileError, CalFileNoNumColumns) \
  LOCATION(117, 38, CalibrationFileError, CalFileInvalidNumColumns) \
  LOCATION(117, 39, CalibrationFileError, CalFileMutliplePowerCorrectionTablesSameAxis) \
  LOCATION(117, 40, CalibrationFileError, CalFileInvalidCorrectionMultiplier) \
  LOCATION(117, 41, CalibrationFileError, CalFileInvalidArgumentSpecified) \
  LOCATION(117, 42, CalibrationFileError, CalFileTooManyTables) \
  LOCATION(117, 43, CalibrationFileError, CalFileInvalidSerialNumber) \
  LOCATION(117, 44, CalibrationFileError, CalFileCorruptBinaryData) \
  LOCATION(117, 45, CalibrationFileError, CalFileInvalidBinaryVersion) \
  LOCATION(117, 46, CalibrationFileError, CalFileInvalidAbsoluteFeedbackOffsetRow) \
  LOCATION(117, 47, CalibrationFileError, CalFileInvalidAbsoluteFeedbackOffsetCol) \
  CODE(118, CamFileError) \
  LOCATION(118, 0, CamFileError, NoLocation) \
  LOCATION(118, 1, CamFileError, CamFileNoMasterUnit) \
  LOCATION(118, 2, CamFileError, CamFileNoSlaveUnit) \
  LOCATION(118, 3, CamFileError, CamFileBadNumPoints) \
  LOCATION(118, 4, CamFileError, CamFileBadPointNumber) \
  LOCATION(118, 5, CamFileError, CamFileBadPositionValue) \
  LOCATION(118, 6, CamFileError, CamFileOutOfOrderValue) \
  LOCATION(118, 7, CamFileError, CamFileBadCorrectionValue) \
  LOCATION(118, 8, CamFileError, CamFileTooFewPoints) \
  LOCATION(118, 9, CamFileError, CamFileTooManyPoints) \
  CODE(119, RegistryError) \
  LOCATION(119, 0, RegistryError, NoLocation) \
  LOCATION(119, 1, RegistryError, Registry) \
  LOCATION(119, 2, RegistryError, RegistryKey) \
  LOCATION(119, 3, RegistryError, Registry0Open) \
  CODE(122, InvalidOperation) \
  CODE(123, VmeError) \
  LOCATION(123, 0, VmeError, NoLocation) \
  LOCATION(123, 1, VmeError, VmeInitTundraMemMap) \
  LOCATION(123, 2, VmeError, VmeInitTundraRead) \
  LOCATION(123, 3, VmeError, VmeInitVMICMemMap) \
  LOCATION(123, 4, VmeError, VmeExit1) \
  LOCATION(123, 5, VmeError, VmeExit2) \
  LOCATION(123, 6, VmeError, VmeExit3) \
  LOCATION(123, 7, VmeError, VmeInvalidDevice) \
  CODE(124, GalvoConfiguration) \
  LOCATION(124, 0, GalvoConfiguration, NoLocation) \
  LOCATION(124, 1, GalvoConfiguration, GalvoNoGalvoAxis) \
  LOCATION(124, 2, GalvoConfiguration, GalvoNotSupported) \
  LOCATION(124, 3, GalvoConfiguration, GalvoInvalidLaserOnDelay1K) \
  LOCATION(124, 4, GalvoConfiguration, MarkingOnTheFlyInUse) \
  LOCATION(124, 5, GalvoConfiguration, GalvoWobbleNotConfigured) \
  LOCATION(124, 6, GalvoConfiguration, GalvoInvalidLaserOnDelay2K) \
  LOCATION(124, 7, GalvoConfiguration, GalvoInvalidLaserOnDelayIFOV) \
  LOCATION(124, 8, GalvoConfiguration, GalvoInvalidLaserOnDelayNotAutoMode) \
  LOCATION(124, 9, GalvoConfiguration, GalvoFeatureSpecificToQTROrQT7) \
  CODE(125, GalvoCalibration) \
  LOCATION(125, 0, GalvoCalibration, NoLocation) \
  LOCATION(125, 1, GalvoCalibration, GalvoCalAllocate) \
  LOCATION(125, 2, GalvoCalibration, GalvoCalNotAllocated) \
  LOCATION(125, 3, GalvoCalibration, GalvoCalFull) \
  LOCATION(125, 4, GalvoCalibration, GalvoCalIncorrectType) \
  CODE(127, WindowsError) \
  CODE(128, WinsockError) \
  CODE(129, CompilerError) \
  LOCATION(129, 0, CompilerError, NoLocation) \
  LOCATION(129, 1, CompilerError, FailedToCompile) \
  LOCATION(129, 2, CompilerError, FileNotFound) \
  LOCATION(129, 3, CompilerError, IncompatibleCompilerMode) \
  LOCATION(129, 4, CompilerError, BadCompilerHandle) \
  LOCATION(129, 5, CompilerError, QelParamOpenFail) \
  LOCATION(129, 6, CompilerError, AutoIncludeOpenFail) \
  LOCATION(129, 7, CompilerError, NoProgramCompiled) \
  LOCATION(129, 8, CompilerError, FileNameTooLong) \
  LOCATION(129, 9, CompilerError, NoExecutableLinesInProgram) \
  LOCATION(129, 10, CompilerError, TooManyTempVariables) \
  CODE(130, CutterRadiusTooLargeForShape) \
  CODE(133, CamRolloverJerk) \
  CODE(134, CalRolloverJerk) \
  CODE(135, TooManySubIntervalMoves) \
  CODE(136, JoystickInterlockOpen) \
  CODE(138, QueueEmpty) \
  CODE(140, NoCommunicationsCard) \
  CODE(141, NoSelfIDSeen) \
  CODE(142, NoLinkLayer) \
  CODE(145, DrvCommTestFailed) \
  CODE(146, CannotOpenShutdownHandler) \
  CODE(147, InvalidOpcode) \
  CODE(148, TaskInternalError) \
  LOCATION(148, 0, TaskInternalError, NoLocation) \
  LOCATION(148, 1, TaskInternalError, TaskInternalError2) \
  LOCATION(148, 2, TaskInternalError, TaskInternalError3) \
  LOCATION(148, 3, TaskInternalError, TaskInternalError4) \
  LOCATION(148, 4, TaskInternalError, TaskInternalError5) \
  LOCATION(148, 5, TaskInternalError, TaskInternalError6) \
  LOCATION(148, 6, TaskInternalError, TaskInternalError7) \
  LOCATION(148, 7, TaskInternalError, TaskInternalError8) \
  LOCATION(148, 8, TaskInternalError, TaskInternalError9) \
  LOCATION(148, 9, TaskInternalError, TaskInternalError10) \
  LOCATION(148, 10, TaskInternalError, TaskInternalError11) \
  LOCATION(148, 11, TaskInternalError, TaskInternalError12) \
  LOCATION(148, 12, TaskInternalError, TaskInternalError13) \
  LOCATION(148, 13, TaskInternalError, TaskInternalError14) \
  LOCATION(148, 14, TaskInternalError, TaskInternalError15) \
  LOCATION(148, 15, TaskInternalError, TaskInternalError16) \
  LOCATION(148, 16, TaskInternalError, TaskInternalError17) \
  LOCATION(148, 17, TaskInternalError, TaskInternalError18) \
  LOCATION(148, 18, TaskInternalError, TaskInternalError19) \
  LOCATION(148, 19, TaskInternalError, TaskInternalError20) \
  LOCATION(148, 20, TaskInternalError, TaskInternalError21) \
  LOCATION(148, 21, TaskInternalError, TaskInternalError24) \
  LOCATION(148, 22, TaskInternalError, TaskInternalError25) \
  LOCATION(148, 23, TaskInternalError, TaskInternalError26) \
  LOCATION(148, 24, TaskInternalError, TaskInternalError27) \
  LOCATION(148, 25, TaskInternalError, TaskInternalError29) \
  LOCATION(148, 26, TaskInternalError, TaskInternalError31) \
  LOCATION(148, 27, TaskInternalError, TaskInternalError32) \
  LOCATION(148, 28, TaskInternalError, TaskInternalError33) \
  CODE(149, InvalidInternalArgument) \
  LOCATION(149, 0, InvalidInternalArgument, NoLocation) \
  LOCATION(149, 1, InvalidInternalArgument, InvalidIntLibPointerType) \
  LOCATION(149, 2, InvalidInternalArgument, InvalidIntLibMathDblType) \
  LOCATION(149, 3, InvalidInternalArgument, InvalidIntLibMathStrType) \
  LOCATION(149, 4, InvalidInternalArgument, InvalidIntLibMotionType) \
  LOCATION(149, 5, InvalidInternalArgument, InvalidIntLibCondType) \
  LOCATION(149, 6, InvalidInternalArgument, InvalidIntDataType) \
  LOCATION(149, 7, InvalidInternalArgument, InvalidIntMathDblType) \
  LOCATION(149, 8, InvalidInternalArgument, InvalidIntMathStrType) \
  LOCATION(149, 9, InvalidInternalArgument, InvalidIntProgType) \
  LOCATION(149, 10, InvalidInternalArgument, InvalidIntCodeType) \
  LOCATION(149, 11, InvalidInternalArgument, InvalidIntLabelIndex) \
  LOCATION(149, 12, InvalidInternalArgument, InvalidIntMathList) \
  LOCATION(149, 13, InvalidInternalArgument, InvalidIntCondType) \
  LOCATION(149, 14, InvalidInternalArgument, InvalidIntDblToStrCount) \
  LOCATION(149, 15, InvalidInternalArgument, InvalidIntPointerIndexType) \
  LOCATION(149, 16, InvalidInternalArgument, InvalidIntMonitorIndex) \
  LOCATION(149, 17, InvalidInternalArgument, InvalidIntOnGoSubIndex) \
  LOCATION(149, 18, InvalidInternalArgument, ArcReadjustmentFailure) \
  LOCATION(149, 19, InvalidInternalArgument, CutterRadiusDoubleCheckFailure) \
  LOCATION(149, 20, InvalidInternalArgument, ArcIntersectionError) \
  LOCATION(149, 21, InvalidInternalArgument, InvalidInterruptReturnType) \
  CODE(150, SmcInternalError) \
  LOCATION(150, 0, SmcInternalError, NoLocation) \
  LOCATION(150, 1, SmcInternalError, SmcInternalError1) \
  LOCATION(150, 2, SmcInternalError, SmcInternalError2) \
  LOCATION(150, 3, SmcInternalError, TrajectoryError) \
  LOCATION(150, 4, SmcInternalError, SmcInternalError4) \
  LOCATION(150, 5, SmcInternalError, SmcInternalError5) \
  LOCATION(150, 6, SmcInternalError, SmcNoActiveMove) \
  LOCATION(150, 7, SmcInternalError, InvalidMaxLookaheadMoves) \
  LOCATION(150, 8, SmcInternalError, ResumeMoveIncorrectPosition) \
  LOCATION(150, 9, SmcInternalError, ResumeMoveInvalidCondition) \
  LOCATION(150, 10, SmcInternalError, ReturnMoveInvalidCondition) \
  LOCATION(150, 11, SmcInternalError, SmcInternalError11) \
  CODE(151, InitializationError) \
  LOCATION(151, 0, InitializationError, NoLocation) \
  LOCATION(151, 1, InitializationError, InitTaskEngineFail1) \
  LOCATION(151, 2, InitializationError, InitTaskEngineFail3) \
  LOCATION(151, 3, InitializationError, InitTaskEngineFail4) \
  LOCATION(151, 4, InitializationError, EventSMCStartedFailed) \
  CODE(152, GetStatusBad) \
  CODE(154, ProfileError) \
  LOCATION(154, 0, ProfileError, NoLocation) \
  LOCATION(154, 1, ProfileError, ProfileProblem8) \
  CODE(155, RestartLogicException) \
  CODE(157, DrvCommandNotComplete) \
  CODE(158, CommandNotComplete) \
  CODE(162, ResourceError) \
  LOCATION(162, 0, ResourceError, NoLocation) \
  LOCATION(162, 1, ResourceError, ResourceInvalidModule) \
  LOCATION(162, 2, ResourceError, ResourceStringNotFound) \
  CODE(164, NoAxesSpecified) \
  CODE(165, QueueNotInitialized) \
  CODE(168, MasterSlaveConfiguration) \
  LOCATION(168, 0, MasterSlaveConfiguration, NoLocation) \
  LOCATION(168, 1, MasterSlaveConfiguration, DriveMotionUpdateRateMismatch) \
  LOCATION(168, 2, MasterSlaveConfiguration, MasterOrSlaveCannotbeGantrySlave) \
  LOCATION(168, 3, MasterSlaveConfiguration, GearInvalidMasterAxis) \
  LOCATION(168, 4, MasterSlaveConfiguration, GearCircularReference) \
  CODE(169, DataCollection) \
  LOCATION(169, 0, DataCollection, NoLocation) \
  LOCATION(169, 1, DataCollection, DataCollectionInProgress) \
  LOCATION(169, 2, DataCollection, DataCollectionNotConfigured) \
  LOCATION(169, 3, DataCollection, DataCollectionInvalidSampleRequested) \
  LOCATION(169, 4, DataCollection, DataCollectionInvalidTriggerMode) \
  LOCATION(169, 5, DataCollection, DataCollectionCannotRetrieveNonContinuousData) \
  LOCATION(169, 6, DataCollection, DataCollectionCannotRetrieveContinuousData) \
  LOCATION(169, 7, DataCollection, DataCollectionArrayReadFastIsRunning) \
  LOCATION(169, 8, DataCollection, DataCollectionCoreTimeout) \
  LOCATION(169, 9, DataCollection, DataCollectionContinuousRate) \
  LOCATION(169, 10, DataCollection, DataCollectionContinuousItems) \
  LOCATION(169, 11, DataCollection, DataCollectionInvalidProcess) \
  CODE(170, DataCollectionConfiguration) \
  LOCATION(170, 0, DataCollectionConfiguration, NoLocation) \
  LOCATION(170, 1, DataCollectionConfiguration, DataCollectionInvalidNumberOfRecords) \
  LOCATION(170, 2, DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples) \
  LOCATION(170, 3, DataCollectionConfiguration, DataCollectionInvalidSampleTime) \
  LOCATION(170, 4, DataCollectionConfiguration, DataCollectionTooManyRecordsConfigured) \
  LOCATION(170, 5, DataCollectionConfiguration, DataCollectionNotEnoughMemory) \
  LOCATION(170, 6, DataCollectionConfiguration, DataCollectionInvalidDataItem) \
  LOCATION(170, 7, DataCollectionConfiguration, DataCollectionDriveMaxRecords) \
  LOCATION(170, 8, DataCollectionConfiguration, DataCollectionDriveOutOfMemory) \
  LOCATION(170, 9, DataCollectionConfiguration, DataCollectionDriveInvalidResponse) \
  LOCATION(170, 10, DataCollectionConfiguration, DataCollectionInvalidIndex) \
  LOCATION(170, 11, DataCollectionConfiguration, DataCollectionInvalidSampleTrigger) \
  CODE(171, ParameterValueOutOfRange) \
  CODE(172, SubmillisecondTimeInterval) \
  CODE(173, TrajectoryFilterConfiguration) \
  LOCATION(173, 0, TrajectoryFilterConfiguration, NoLocation) \
  LOCATION(173, 1, TrajectoryFilterConfiguration, TooManyTrajectoryDelayFiltersRequested) \
  CODE(174, PTInterpolationMode) \
  CODE(175, EnableAlignmentMove) \
  CODE(176, MoveTargetViolatesSoftwareLimit) \
  LOCATION(176, 0, MoveTargetViolatesSoftwareLimit, NoLocation) \
  LOCATION(176, 1, MoveTargetViolatesSoftwareLimit, PastSoftwareCwLimit) \
  LOCATION(176, 2, MoveTargetViolatesSoftwareLimit, PastSoftwareCcwLimit) \
  CODE(177, CommunicationsFailure) \
  LOCATION(177, 0, CommunicationsFailure, NoLocation) \
  LOCATION(177, 1, CommunicationsFailure, DriveMiscommun2) \
  LOCATION(177, 2, CommunicationsFailure, CommunicationsEventSetTx) \
  LOCATION(177, 3, CommunicationsFailure, CommunicationsEventSetRx) \
  CODE(178, LibraryCommunicationsError) \
  LOCATION(178, 0, LibraryCommunicationsError, NoLocation) \
  LOCATION(178, 1, LibraryCommunicationsError, ResponseEventError) \
  LOCATION(178, 2, LibraryCommunicationsError, CommandEventError) \
  CODE(179, MathError) \
  LOCATION(179, 0, MathError, NoLocation) \
  LOCATION(179, 1, MathError, DomainError) \
  LOCATION(179, 2, MathError, RangeError) \
  LOCATION(179, 3, MathError, UnknownMathError) \
  CODE(180, UserDefinedError) \
  CODE(181, UserDefinedWarning) \
  CODE(182, UnexpectedFailure) \
  LOCATION(182, 0, UnexpectedFailure, NoLocation) \
  LOCATION(182, 1, UnexpectedFailure, ForeverLoopEventFail) \
  LOCATION(182, 2, UnexpectedFailure, FireWireInitMemMap) \
  LOCATION(182, 3, UnexpectedFailure, FireWireInitMemAlloc) \
  LOCATION(182, 4, UnexpectedFailure, FireWireInitMemPhys) \
  LOCATION(182, 5, UnexpectedFailure, FireWireInitIntFail) \
  LOCATION(182, 6, UnexpectedFailure, FireWireExit1) \
  LOCATION(182, 7, UnexpectedFailure, FireWireExit2) \
  LOCATION(182, 8, UnexpectedFailure, FireWireExit3) \
  LOCATION(182, 9, UnexpectedFailure, CommandSemCreate) \
  LOCATION(182, 10, UnexpectedFailure, ResponseSemCreate) \
  LOCATION(182, 11, UnexpectedFailure, SharedMemCreate) \
  LOCATION(182, 12, UnexpectedFailure, CallbackIntCreate) \
  LOCATION(182, 13, UnexpectedFailure, PriorityError) \
  LOCATION(182, 14, UnexpectedFailure, FireWireEventIsoTx) \
  LOCATION(182, 15, UnexpectedFailure, FireWireEventIsoRx) \
  LOCATION(182, 16, UnexpectedFailure, FireWireEventMoveActiveFail) \
  LOCATION(182, 17, UnexpectedFailure, FireWireEventSelfIDFail) \
  LOCATION(182, 18, UnexpectedFailure, EventSelfIDTimeout) \
  LOCATION(182, 19, UnexpectedFailure, FireWireEventAsyncRcvFail) \
  LOCATION(182, 20, UnexpectedFailure, FireWireEventIsoRcvAllFail) \
  LOCATION(182, 21, UnexpectedFailure, EventSetCallback) \
  LOCATION(182, 22, UnexpectedFailure, FireWireContextInitFail1) \
  LOCATION(182, 23, UnexpectedFailure, FireWireContextInitFailR) \
  LOCATION(182, 24, UnexpectedFailure, FireWireContextInitFailT) \
  LOCATION(182, 25, UnexpectedFailure, FireWireContextInitMem) \
  LOCATION(182, 26, UnexpectedFailure, FireWireSelfIDFormat) \
  LOCATION(182, 27, UnexpectedFailure, DriveResponseFail) \
  CODE(183, AntlrError) \
  LOCATION(183, 0, AntlrError, NoLocation) \
  LOCATION(183, 1, AntlrError, StringStreamFailure) \
  LOCATION(183, 2, AntlrError, LexerInitFail) \
  LOCATION(183, 3, AntlrError, TokenStreamFailure) \
  LOCATION(183, 4, AntlrError, ParserInitFail) \
  CODE(186, INtimeNode) \
  LOCATION(186, 0, INtimeNode, NoLocation) \
  LOCATION(186, 1, INtimeNode, NodeNotFound) \
  LOCATION(186, 2, INtimeNode, NodeStartFailed) \
  LOCATION(186, 3, INtimeNode, NodeStartTimeout) \
  LOCATION(186, 4, INtimeNode, INtimeServicesTimeout) \
  LOCATION(186, 5, INtimeNode, INtimeNetworkingTimeout) \
  LOCATION(186, 6, INtimeNode, INtimeNetworkConfiguration) \
  LOCATION(186, 7, INtimeNode, INtimeRegistryConfiguration) \
  CODE(187, ControllerShuttingDown) \
  CODE(188, ResetInProgress) \
  CODE(189, AnalogOutputLocked) \
  CODE(192, SignalLogError) \
  LOCATION(192, 0, SignalLogError, NoLocation) \
  LOCATION(192, 1, SignalLogError, SignaLogCannotTrigger) \
  LOCATION(192, 2, SignalLogError, SignaLogCannotRetrieveData) \
  LOCATION(192, 3, SignalLogError, SignaLogInvalidSampleRequested) \
  CODE(194, InvalidPassword) \
  CODE(195, FieldbusDriverError) \
  CODE(196, FieldbusError) \
  LOCATION(196, 0, FieldbusError, NoLocation) \
  LOCATION(196, 1, FieldbusError, PciLookupFail) \
  LOCATION(196, 2, FieldbusError, PciInvalidAddress) \
  LOCATION(196, 3, FieldbusError, InvalidFieldbusType) \
  LOCATION(196, 4, FieldbusError, PollingThreadFail) \
  LOCATION(196, 5, FieldbusError, InvalidFieldbusHandle) \
  LOCATION(196, 6, FieldbusError, FieldbusLogFileNotFound) \
  LOCATION(196, 7, FieldbusError, FieldbusTooManyCards) \
  LOCATION(196, 8, FieldbusError, FieldbusStartupFailed) \
  LOCATION(196, 9, FieldbusError, FieldbusOutOfBounds) \
  LOCATION(196, 10, FieldbusError, FieldbusInvalidEtherCatConfigFile) \
  LOCATION(196, 11, FieldbusError, FieldbusConfigFileNotFound) \
  LOCATION(196, 12, FieldbusError, FieldbusIoBadCardNum) \
  LOCATION(196, 13, FieldbusError, FieldbusTooManyMappings) \
  LOCATION(196, 14, FieldbusError, FieldbusTypeMismatch) \
  LOCATION(196, 15, FieldbusError, FieldbusDuplicateCardId) \
  LOCATION(196, 16, FieldbusError, FieldbusMappingNoDevice) \
  CODE(197, FiberError) \
  LOCATION(197, 0, FiberError, NoLocation) \
  LOCATION(197, 1, FiberError, NegativeLimitAxis1) \
  LOCATION(197, 2, FiberError, PositiveLimitAxis1) \
  LOCATION(197, 3, FiberError, NegativeLimitAxis2) \
  LOCATION(197, 4, FiberError, PositiveLimitAxis2) \
  LOCATION(197, 5, FiberError, NegativeLimitAxis3) \
  LOCATION(197, 6, FiberError, PositiveLimitAxis3) \
  LOCATION(197, 7, FiberError, NegativeLimitAxis4) \
  LOCATION(197, 8, FiberError, PositiveLimitAxis4) \
  LOCATION(197, 9, FiberError, NegativeLimitAxis5) \
  LOCATION(197, 10, FiberError, PositiveLimitAxis5) \
  LOCATION(197, 11, FiberError, NegativeLimitAxis6) \
  LOCATION(197, 12, FiberError, PositiveLimitAxis6) \
  CODE(198, FieldbusProcessConnectError) \
  CODE(199, FieldbusProcessCommandError) \
  CODE(200, FieldbusSmcError) \
  CODE(201, FieldbusVariablesError) \
  LOCATION(201, 0, FieldbusVariablesError, NoLocation) \
  LOCATION(201, 1, FieldbusVariablesError, FieldbusVarAddrOOB) \
  LOCATION(201, 2, FieldbusVariablesError, FieldbusVarMemNoAlloc) \
  LOCATION(201, 3, FieldbusVariablesError, FieldbusVarInvalidCardId) \
  LOCATION(201, 4, FieldbusVariablesError, FieldbusVarInputWrite) \
  CODE(203, FieldbusMap) \
  LOCATION(203, 0, FieldbusMap, NoLocation) \
  LOCATION(203, 1, FieldbusMap, InvalidFieldbusMapHandle) \
  LOCATION(203, 2, FieldbusMap, InvalidFieldbusMapFile) \
  LOCATION(203, 3, FieldbusMap, InvalidFieldbusMapData) \
  LOCATION(203, 4, FieldbusMap, ErrorSavingFieldbusMap) \
  LOCATION(203, 5, FieldbusMap, InvalidBitAddressUsage) \
  LOCATION(203, 6, FieldbusMap, FieldbusMappingTooLarge) \
  LOCATION(203, 7, FieldbusMap, FieldbusMapDefinesFail) \
  LOCATION(203, 8, FieldbusMap, InvalidFieldbusMappingType) \
  LOCATION(203, 9, FieldbusMap, FieldbusMapMisalignment) \
  LOCATION(203, 10, FieldbusMap, FieldbusAddressOutOfBounds) \
  CODE(204, ResetFailed) \
  CODE(206, SafeZoneConfigurationError) \
  LOCATION(206, 0, SafeZoneConfigurationError, NoLocation) \
  LOCATION(206, 1, SafeZoneConfigurationError, InvalidSafeZoneIndex) \
  LOCATION(206, 2, SafeZoneConfigurationError, InvalidSafeZoneType) \
  CODE(207, BezierInternalError) \
  CODE(208, BezierCompilationError) \
  CODE(210, MaxLookaheadMovesExceeded) \
  CODE(212, DriveOutputCommandDelayError) \
  LOCATION(212, 0, DriveOutputCommandDelayError, NoLocation) \
  LOCATION(212, 1, DriveOutputCommandDelayError, DriveOutputCommandBufferInUse) \
  LOCATION(212, 2, DriveOutputCommandDelayError, TooManyDriveOutputCommandBuffers) \
  LOCATION(212, 3, DriveOutputCommandDelayError, DriveOutputCommandBufferActive) \
  CODE(213, IncompatibleParameterFileVersion) \
  LOCATION(213, 0, IncompatibleParameterFileVersion, NoLocation) \
  LOCATION(213, 1, IncompatibleParameterFileVersion, ParameterFileVersion_OldVersionDetected) \
  LOCATION(213, 2, IncompatibleParameterFileVersion, ParameterFileVersion_NewVersionDetected) \
  CODE(214, ImmediateCommandCannotExecuteWhileProfiling) \
  CODE(215, NetworkSocketError) \
  LOCATION(215, 0, NetworkSocketError, NoLocation) \
  LOCATION(215, 1, NetworkSocketError, NetworkSocket_TimeoutOccurred) \
  LOCATION(215, 2, NetworkSocketError, NetworkSocket_ConnectionDoesNotExist) \
  LOCATION(215, 3, NetworkSocketError, NetworkSocket_InvalidArgument) \
  LOCATION(215, 4, NetworkSocketError, NetworkSocket_RemoteEndDisconnected) \
  LOCATION(215, 5, NetworkSocketError, NetworkSocket_InvalidFormat) \
  LOCATION(215, 6, NetworkSocketError, NetworkSocket_OperationCanceled) \
  CODE(216, BuildResult) \
  CODE(217, ProgramControlRestricted) \
  CODE(218, AuxiliaryDeviceError) \
  LOCATION(218, 0, AuxiliaryDeviceError, NoLocation) \
  LOCATION(218, 1, AuxiliaryDeviceError, AuxiliaryDevice_InvalidConfiguration) \
  LOCATION(218, 2, AuxiliaryDeviceError, AuxiliaryDevice_DeviceNotDetected) \
  CODE(219, BarcodeError) \
  LOCATION(219, 0, BarcodeError, NoLocation) \
  LOCATION(219, 1, BarcodeError, Barcode_InvalidInputStringSize) \
  LOCATION(219, 2, BarcodeError, Barcode_InvalidInputStringTooLarge) \
  LOCATION(219, 3, BarcodeError, Barcode_InvalidEncodingType) \
  LOCATION(219, 4, BarcodeError, Barcode_InvalidEncodingFormat) \
  CODE(221, CutterRadiusTooLargeForCurve) \
  CODE(222, CutterOvercutNoArcIntersection) \
  CODE(223, ParameterSettingHasNoEffect) \
  CODE(224, CannotChangeAnalogAxes) \
  CODE(225, ControllerNotReset) \
  CODE(227, DistanceLoggingError) \
  LOCATION(227, 0, DistanceLoggingError, NoLocation) \
  LOCATION(227, 1, DistanceLoggingError, InvalidDistanceLoggingFormat) \
  LOCATION(227, 2, DistanceLoggingError, DistanceLoggingFileOpen) \
  CODE(228, ProgramQueueNotActive) \
  CODE(229, IFOVError) \
  LOCATION(229, 0, IFOVError, NoLocation) \
  LOCATION(229, 1, IFOVError, IFOVInternalConfiguration) \
  LOCATION(229, 2, IFOVError, IFOVInvalidGalvoAxis) \
  LOCATION(229, 3, IFOVError, IFOVInvalidServoAxis) \
  LOCATION(229, 4, IFOVError, IFOVInvalidAxisPairCombination) \
  LOCATION(229, 5, IFOVError, IFOVTooManyAxes) \
  LOCATION(229, 6, IFOVError, IFOVFovSize) \
  LOCATION(229, 7, IFOVError, IFOVSearchTime) \
  LOCATION(229, 8, IFOVError, IFOVAlreadyActive) \
  LOCATION(229, 9, IFOVError, IFOVNoBuffers) \
  LOCATION(229, 10, IFOVError, IFOVTrackingSpeed) \
  LOCATION(229, 11, IFOVError, IFOVTrackingAccel) \
  LOCATION(229, 12, IFOVError, IFOVInvalidAxisPairNumber) \
  LOCATION(229, 13, IFOVError, IFOVMovingTooFast) \
  LOCATION(229, 14, IFOVError, IFOVEncoderScaleFactor) \
  LOCATION(229, 15, IFOVError, IFOVProgrammedAxesNotConfigured) \
  LOCATION(229, 16, IFOVError, IFOVGranularityTime) \
  CODE(230, PiezoError) \
  LOCATION(230, 0, PiezoError, NoLocation) \
  LOCATION(230, 1, PiezoError, PiezoInvalidDriveType) \
  CODE(232, ProgramLoadingError) \
  LOCATION(232, 0, ProgramLoadingError, NoLocation) \
  LOCATION(232, 1, ProgramLoadingError, ProgramAssociated) \
  LOCATION(232, 2, ProgramLoadingError, ProgramNotAssociated) \
  LOCATION(232, 3, ProgramLoadingError, ProgramNotActive) \
  LOCATION(232, 4, ProgramLoadingError, ProgramAssociated2) \
  LOCATION(232, 5, ProgramLoadingError, ImmediateAlreadyExecuting) \
  LOCATION(232, 6, ProgramLoadingError, InvalidExecuteMode) \
  LOCATION(232, 7, ProgramLoadingError, ProgramNameExists) \
  LOCATION(232, 8, ProgramLoadingError, ProgramListFull) \
  LOCATION(232, 9, ProgramLoadingError, ProgramNotAllocated) \
  LOCATION(232, 10, ProgramLoadingError, ProgramLoadNotComplete) \
  LOCATION(232, 11, ProgramLoadingError, ProgramCodeFull) \
  LOCATION(232, 12, ProgramLoadingError, ProgramCodeOverflow) \
  RESERVED(232, 13, ProgramLoadingError, Reserved) \
  LOCATION(232, 14, ProgramLoadingError, ProgramLabelFull) \
  LOCATION(232, 15, ProgramLoadingError, ProgramQueueAssociated) \
  LOCATION(232, 16, ProgramLoadingError, ProgramQueueJumpOutOfRange) \
  RESERVED(232, 17, ProgramLoadingError, Reserved) \
  LOCATION(232, 18, ProgramLoadingError, ProgramLastLineIndex) \
  LOCATION(232, 19, ProgramLoadingError, WrongTaskState) \
  LOCATION(232, 20, ProgramLoadingError, ImmediateCannotExecute) \
  LOCATION(232, 21, ProgramLoadingError, ImmediateQueueCannotExecute) \
  LOCATION(232, 22, ProgramLoadingError, ImmediateRestrictsProgram) \
  LOCATION(232, 23, ProgramLoadingError, ImmediateFailedToExecute) \
  LOCATION(232, 24, ProgramLoadingError, ThreadCreateFailed) \
  LOCATION(232, 25, ProgramLoadingError, LPThreadRunning) \
  LOCATION(232, 26, ProgramLoadingError, ImmediateTooManyLines) \
  LOCATION(232, 27, ProgramLoadingError, TaskIsStopping) \
  CODE(233, MoveDelayMotionRate) \
  CODE(234, ControllerStarvation) \
  CODE(235, AutofocusNotEnabled) \
  CODE(236, QueueModeCompilerError) \
  CODE(237, FlashConfigNotSupported) \
  CODE(238, FlashConfigReadFailed) \
  LOCATION(238, 0, FlashConfigReadFailed, NoLocation) \
  LOCATION(238, 1, FlashConfigReadFailed, FlashConfigRetrieve) \
  LOCATION(238, 2, FlashConfigReadFailed, FlashConfigRead) \
  CODE(239, FlashConfigWriteFailed) \
  LOCATION(239, 0, FlashConfigWriteFailed, NoLocation) \
  LOCATION(239, 1, FlashConfigWriteFailed, FlashConfigCommit) \
  LOCATION(239, 2, FlashConfigWriteFailed, FlashConfigWrite) \
  CODE(240, RequiredStageSerialMismatch) \
  CODE(241, OscillateCommandArgumentIncorrect) \
  LOCATION(241, 0, OscillateCommandArgumentIncorrect, NoLocation) \
  LOCATION(241, 1, OscillateCommandArgumentIncorrect, DistanceArgument) \
  LOCATION(241, 2, OscillateCommandArgumentIncorrect, FrequencyArgument) \
  LOCATION(241, 3, OscillateCommandArgumentIncorrect, CyclesArgument) \
  LOCATION(241, 4, OscillateCommandArgumentIncorrect, NumIterationsArgument) \
  CODE(242, QuillnetCommunicationError) \
  LOCATION(242, 0, QuillnetCommunicationError, NoLocation) \
  LOCATION(242, 1, QuillnetCommunicationError, InvalidAsynchronousNode) \
  LOCATION(242, 2, QuillnetCommunicationError, InvalidCommunicationState) \
  LOCATION(242, 3, QuillnetCommunicationError, InvalidAsynchronousCommand) \
  LOCATION(242, 4, QuillnetCommunicationError, InvalidCommunicationChannel) \
  LOCATION(242, 5, QuillnetCommunicationError, ConfiguringDrives) \
  LOCATION(242, 6, QuillnetCommunicationError, TooLargeAsyncSend) \
  LOCATION(242, 7, QuillnetCommunicationError, AsyncBusRetries) \
  LOCATION(242, 8, QuillnetCommunicationError, TooLargeAsyncResponse) \
  LOCATION(242, 9, QuillnetCommunicationError, BusResetTimeout) \
  LOCATION(242, 10, QuillnetCommunicationError, NotNetworkMaster) \
  LOCATION(242, 11, QuillnetCommunicationError, EmptyAsyncResponse) \
  CODE(243, HeatwiseError) \
  LOCATION(243, 0, HeatwiseError, NoLocation) \
  LOCATION(243, 1, HeatwiseError, ThermoInvalidReset) \
  LOCATION(243, 2, HeatwiseError, ThermoInvalidMode) \
  LOCATION(243, 3, HeatwiseError, ThermoTemperatureConfig) \
  LOCATION(243, 4, HeatwiseError, ThermoInvalidUpdateInterval) \
  LOCATION(243, 5, HeatwiseError, ThermoConfigError) \
  LOCATION(243, 6, HeatwiseError, ThermoInvalidAnalogChannel) \
  LOCATION(243, 7, HeatwiseError, HeatwiseIsOff) \
  CODE(244, PsoError) \
  LOCATION(244, 0, PsoError, NoLocation) \
  LOCATION(244, 1, PsoError, PsoNotIssued) \
  LOCATION(244, 2, PsoError, EncoderMeshFull) \
  LOCATION(244, 3, PsoError, Reserved) \
  LOCATION(244, 4, PsoError, PsoInvalidAxis) \
  LOCATION(244, 5, PsoError, EncoderMeshLocked) \
  CODE(245, CardLoadingError) \
  LOCATION(245, 0, CardLoadingError, NoLocation) \
  LOCATION(245, 1, CardLoadingError, CardNotIdentified) \
  LOCATION(245, 2, CardLoadingError, CardLoaderFileOpen) \
  LOCATION(245, 3, CardLoadingError, CardLoaderMemAlloc) \
  LOCATION(245, 4, CardLoadingError, CardLoaderFileRead) \
  LOCATION(245, 5, CardLoadingError, CardLoaderGetFileHeader) \
  LOCATION(245, 6, CardLoadingError, CardLoaderCheckFileCrc) \
  LOCATION(245, 7, CardLoadingError, CardLoaderGetImageHeader) \
  LOCATION(245, 8, CardLoadingError, CardLoaderCheckImageCrc) \
  LOCATION(245, 9, CardLoadingError, CardLoaderCheckSize) \
  LOCATION(245, 10, CardLoadingError, CardLoaderNoImage) \
  LOCATION(245, 11, CardLoadingError, CardLoaderCrc) \
  LOCATION(245, 12, CardLoadingError, CardLoaderQuillnetNotConfigured) \
  LOCATION(245, 13, CardLoadingError, CardLoaderCommFailure) \
  LOCATION(245, 14, CardLoadingError, CardLoaderCheckFamily) \
  LOCATION(245, 15, CardLoadingError, CardLoaderUnknownField) \
  LOCATION(245, 16, CardLoadingError, CardLoaderBadPCIeHeader) \
  CODE(246, QuillnetConfigurationError) \
  LOCATION(246, 0, QuillnetConfigurationError, NoLocation) \
  LOCATION(246, 1, QuillnetConfigurationError, InvalidBackplaneConfig) \
  LOCATION(246, 2, QuillnetConfigurationError, InvalidChannelConfig) \
  LOCATION(246, 3, QuillnetConfigurationError, InvalidPhysicalChain) \
  CODE(248, LibraryCommandTimeout)

/* clang-format on */

#define ZELTO_ERRORS_CODE_CONSTANT(code, Error) ZeltoErrorCode_##Error = code,
/* The code parameter is dropped here, so the compiler never checks that the number in a location
   row matches the code row of the same error. The error name has to be part of the constant
   because location names repeat between errors: NoLocation stands under many codes, and Reserved
   is a location row under both CannedFunctionError and StackError. LOCATION(1, 2, VersionMismatch,
   DriveVersion) becomes ZeltoErrorLocation_VersionMismatch_DriveVersion = 2 followed by a comma.
   That comma separates the enumerators, since the rows of the list have no separator of their own,
   and it also leaves one after the last enumerator, which C99 and C++11 accept. */
#define ZELTO_ERRORS_LOCATION_CONSTANT(code, location, Error, Location) \
  ZeltoErrorLocation_##Error##_##Location = location,
/* Expands to nothing, so a pass over the list can skip its code rows. It needs a separate macro
   from the one for location rows because a code row passes two arguments and a location row four,
   and a function-like macro must be called with the number of arguments it declares. */
#define ZELTO_ERRORS_NO_CODE_CONSTANT(code, Error)
/* Skips a four-argument row. The first enum below uses it for both LOCATION and RESERVED rows, the
   second for RESERVED rows alone. Without that, locations 11, 13 and 17 of PCModbusError would
   each define ZeltoErrorLocation_PCModbusError_Reserved, and the repeated enumerator would not
   compile. A Reserved name that occurs once under its code can stay a LOCATION row and gets a
   constant, as CannedFunctionError does with 5. If a second location of such a code takes the same
   name, both rows have to become RESERVED. */
#define ZELTO_ERRORS_NO_LOCATION_CONSTANT(code, location, Error, Location)

/* ZeltoErrorCode_<Error>: the code of every listed error, e.g.
 * ZeltoErrorCode_InvalidLibraryArgument. */
enum {
  /* CODE(1, VersionMismatch) yields ZeltoErrorCode_VersionMismatch = 1. Each value is written out,
     so the gaps in the numbering (2, 4 and 5, for example) survive, and inserting a row does not
     shift the codes after it. The compiler rejects an error name used by two code rows, but it
     accepts two names with the same number and rows out of ascending order, so those rules must be
     kept by hand. The helper macros are looked up where the list is expanded, which is why they
     are defined before both enums and undefined only after the second. */
  ZELTO_ERROR_LIST(ZELTO_ERRORS_CODE_CONSTANT, ZELTO_ERRORS_NO_LOCATION_CONSTANT,
                   ZELTO_ERRORS_NO_LOCATION_CONSTANT)
};

/* ZeltoErrorLocation_<Error>_<Location>: the number of every location with a
 * name of its own, e.g. ZeltoErrorLocation_InvalidLibraryArgument_InvalidLibArgument. */
enum {
  /* A location name has to be unique only within its error, and it may equal an error name because
     the prefixes differ: InvalidOperation is code 122 and also location 42 of InvalidArgument.
     ZELTO_ERROR pastes the same two names to find these constants, so
     ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument) takes location 5 and code 92 and gives
     0x50000005C. It widens the location to uint64_t before shifting by 32, since the shift would
     be undefined in a 32-bit int. TaskMismatch has no location rows and so not even a NoLocation
     constant here; ZELTO_ERROR_CODE serves such codes. */
  ZELTO_ERROR_LIST(ZELTO_ERRORS_NO_CODE_CONSTANT, ZELTO_ERRORS_LOCATION_CONSTANT,
                   ZELTO_ERRORS_NO_LOCATION_CONSTANT)
};

#undef ZELTO_ERRORS_CODE_CONSTANT
#undef ZELTO_ERRORS_LOCATION_CONSTANT
#undef ZELTO_ERRORS_NO_CODE_CONSTANT
#undef ZELTO_ERRORS_NO_LOCATION_CONSTANT

/* The error value of a named location of an error, e.g.
 * ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument). A constant expression
 * of type uint64_t; a location that is not one of the error's does not compile. */
#define ZELTO_ERROR(Error, Location) \
  (((uint64_t)ZeltoErrorLocation_##Error##_##Location << 32) | (uint64_t)ZeltoErrorCode_##Error)

/* The error value of an error at location 0, for the codes that name no
 * location, e.g. ZELTO_ERROR_CODE(TaskMismatch). */
#define ZELTO_ERROR_CODE(Error) ((uint64_t)ZeltoErrorCode_##Error)

#endif /* ZELTO_ERRORS_H */
