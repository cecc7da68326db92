// Error and location names for GetErrorIdentifier, indexed by error code and location.
#include "ErrorTable.h"

namespace errortags {
namespace {

// 1 VersionMismatch
constexpr const char* const kLocations1[] = {
    "NoLocation",
    "CsSmcVersion",
    "DriveVersion",
    "CardVersion",
};

// 3 UnsupportedHardware
constexpr const char* const kLocations3[] = {
    "NoLocation",
    "Legacy",
    "CompactServoDrive",
    "DualAxisRackDrive",
    "HighCurrentLinearDrive",
    "PiezoStageDrive",
    "PanelStepperDrive",
};

// 8 AllocationFailed
constexpr const char* const kLocations8[] = {
    "NoLocation",
    "Allocate",
    "AllocatePlot",
    "AllocateLookahead",
};

// 9 NotConnected
constexpr const char* const kLocations9[] = {
    "NoLocation",
    "HQelCtrl",
    "NotOpened",
};

// 11 ToolTableError
constexpr const char* const kLocations11[] = {
    "NoLocation",   "ToolAlreadyAllocated", "InvalidTool",
    "ToolNotInUse", "ToolActive",           "DuplicateTool",
};

// 13 DriveCommandResponse
constexpr const char* const kLocations13[] = {
    "NoLocation",        "DriveResponseDataTimeout", "DriveResponseMoveActive",
    "DriveResponseLost", "FlashConfigTimeout",
};

// 14 IsochronousCommunicationError
constexpr const char* const kLocations14[] = {
    "NoLocation",
    "TxEventTimeout",
    "RxEventTimeout",
    "RxEventAllTimeout",
};

// 15 AsynchronousCommunicationError
constexpr const char* const kLocations15[] = {
    "NoLocation",
    "AsyncErrorRespTimeout",
    "AsyncTransmitAckComplete",
    "AsyncReceiveAckComplete",
    "AsyncReceiveBadNode",
    "AsyncTimeoutTx",
    "AsyncTimeoutRx",
    "AsyncError4",
    "AsyncBadNodes",
    "AsyncBadDipSwitch",
    "AsyncCommandBadNode",
};

// 16 PCModbusError
constexpr const char* const kLocations16[] = {
    "NoLocation",
    "RTEnetCreateMutex",
    "RTEnetRegSizeInvalid",
    "RTEnetMalloc",
    "RTEnetNoRegs",
    "RTEnetMutexTimeout",
    "RTEnetSend",
    "RTEnetReceive",
    "RTEnetInitReceive",
    "RTEnetInvalidAddress",
    "RTEnetInvalidConnection",
    "Reserved",
    "RTEnetInvalidRegister",
    "Reserved",
    "RTEnetInvalidPointer",
    "RTEnetNotInitialized",
    "RTEnetBufferTooSmall",
    "Reserved",
    "ModbusRegReadOnly",
    "ModbusTooManySlaves",
    "ModbusTooManyMasters",
};

// 18 EthernetCommunicationLost
constexpr const char* const kLocations18[] = {
    "NoLocation",     "EnetCommunTimeout", "EnetReceiveError1",  "EnetReceiveError2",
    "EnetSendError1", "EnetInternalError", "EnetInternalError3",
};

// 19 ServiceCommunicationLost
constexpr const char* const kLocations19[] = {
    "NoLocation", "DriverTimeout1", "DriverTimeout2", "DriverTimeout3", "DriverMutexAbandoned",
};

// 20 CommunicationsCardConfiguration
constexpr const char* const kLocations20[] = {
    "NoLocation",
    "NoRealTimeCardSupport",
    "SpecificCommunicationsCardSelection",
};

// 21 PCICardError
constexpr const char* const kLocations21[] = {
    "NoLocation",       "PciNoCardFound", "PciInvalidCard",     "PciMaxCards",
    "PciCardNotOpened", "PciNoResources", "PciInvalidResource", "PciMemmapError",
};

// 22 AxisMismatch
constexpr const char* const kLocations22[] = {
    "NoLocation",
    "TooManyAxesConnected",
    "InsufficientDrives",
};

// 25 MachineConfiguration
constexpr const char* const kLocations25[] = {
    "NoLocation",
    "InvalidMachineConfigurationPointer",
    "InvalidMachineConfigurationFile",
    "ErrorSavingMachineConfigurationFile",
    "ErrorOpeningMachineConfigurationFile",
    "DuplicateEntry",
};

// 28 CommunicationsConfiguration
constexpr const char* const kLocations28[] = {
    "NoLocation",
    "CardInitPortNone",
    "CardInitBadSlot",
    "FireWireBadSpeed",
    "FireWireBadSpace",
    "FireWireUnableSoftReset",
    "FireWireInvalidNodeValid",
    "FireWireInvalidNodeMaster",
    "FireWireDuplicateCommunicationsChannel",
};

// 29 GantryConfiguration
constexpr const char* const kLocations29[] = {
    "NoLocation",       "GantrySetupM",  "GantryChannels",        "GantryDrives",
    "GantrySetupS",     "GantrySetup2",  "GantryMultiSpan",       "GantryUnsupportedDrive",
    "GantryTwoAxes",    "GantryModeMix", "GantryFaultParameters", "GantryMotorType",
    "GantryMultiChain",
};

// 32 CallbackError
constexpr const char* const kLocations32[] = {
    "NoLocation",
    "CallbackElementTypeUnknown",
    "CallbackElementOutNoRoom",
    "CallbackInElementNoRoom",
    "CallbackOutHeaderNoRoom",
    "CallbackInHeaderNoRoom",
    "CallbackAlreadyResponding",
};

// 34 ProgramError
constexpr const char* const kLocations34[] = {
    "NoLocation",
    "ProgramOpcodeNosuch",
    "ProgramInvalidAxisMask",
    "CannotExecuteArrayReadFast",
    "CannotPerformQCommand",
    "CannotPerformFiber",
    "CannotExecuteArrayReadFast2",
    "CannotExecuteFiberWaitMode",
    "CannotExecuteFiberCutterCorner",
    "CannotExecuteFiberNormalcy",
};

// 37 ProgramTimeout
constexpr const char* const kLocations37[] = {
    "NoLocation",      "WaitMoveTimeout",  "WaitQueueTimeout", "WaitTimeout",
    "WaitDoneTimeout", "WaitPauseTimeout", "WaitStopTimeout",
};

// 38 ProfileQueueError
constexpr const char* const kLocations38[] = {
    "NoLocation",
    "ProfileQueueEmpty",
    "ProfileQueueBadSize",
    "ProfileQueueCannotAllocate",
    "ProfileQueueCannotModify",
};

// 39 InvalidArgument
constexpr const char* const kLocations39[] = {
    "NoLocation",
    "InvalidTask",
    "InvalidPtrType",
    "InvalidPtrNum",
    "InvalidPtrOffset",
    "InvalidPtrIndex",
    "InvalidParm",
    "InvalidQueueCodeType",
    "InvalidProgHandle",
    "InvalidNumLines",
    "InvalidQueueSize",
    "InvalidLineIndex",
    "InvalidLabel",
    "InvalidCsParm",
    "InvalidPhysAxis",
    "InvalidSpindle",
    "InvalidSpindleType",
    "InvalidRotationAxes",
    "InvalidRThetaAxes",
    "InvalidCutterPhysAxis",
    "InvalidCircularOffset",
    "InvalidCircularTarget",
    "InvalidNormalcyPhysAxis",
    "InvalidHandwheelMode",
    "InvalidReturnType",
    "InvalidPriorityLevel",
    "InvalidCornerRoundParam",
    "InvalidJoystickAxisgroup",
    "ValueOutOfRange",
    "ValueNotInteger",
    "IndexNotInteger",
    "InternalInvalidCtrlCode",
    "ArgumentOutOfRange",
    "GlobalVarIndexOutOfRange",
    "ValueNotPositive",
    "MissingCommandArgument",
    "PsoBadArgument",
    "InvalidPacketIndex",
    "InvalidStatusItem",
    "TimerIndexBad",
    "ZeroCountsPerUserUnit",
    "PsowBadRange",
    "InvalidOperation",
    "InvalidTypeCast",
    "InvalidAxisOperation",
    "IndexNot32Bits",
    "MaskNotSizeOfOne",
    "InvalidStatusItemFast",
};

// 44 CannedFunctionError
constexpr const char* const kLocations44[] = {
    "NoLocation",
    "CannedFuncInvalidID",
    "CannedFuncDataFull",
    "CannedFuncActive",
    "CannedFuncExecuting",
    "Reserved",
    "CannedFuncInvalidCommand",
};

// 46 ZeroSpeed
constexpr const char* const kLocations46[] = {
    "NoLocation", "FWordRotZero", "FWordLinZero", "AsyncSpeedZero", "RapidFeedZero",
};

// 47 StackError
constexpr const char* const kLocations47[] = {
    "NoLocation",     "StackString", "StackOverflow", "StackOverflow2",
    "StackOverflow3", "StackEmpty",  "Reserved",
};

// 48 SliceError
constexpr const char* const kLocations48[] = {
    "NoLocation",
    "SliceStartEqJump",
    "SliceStartEqEnd",
    "SliceJumpEqEnd",
    "SliceMotionMode",
    "SliceDuringTransformation",
    "SliceCutterOrCornerActive",
    "SliceNormalcyActive",
};

// 50 RetraceError
constexpr const char* const kLocations50[] = {
    "NoLocation",
    "Reserved",
    "RetraceInvalidStatement",
    "Reserved",
    "RetraceQueued",
    "Reserved",
    "NoRetraceHistory",
    "HistoryTooSmall",
    "EndOfHistory",
    "RetraceDuringInterrupt",
};

// 53 MotionError
constexpr const char* const kLocations53[] = {
    "NoLocation",       "MotionTypeError2",           "MotionTypeError3",
    "MotionTypeError4", "MotionTypeErrorBezierStart", "MotionTypeErrorBezierAbsolute",
};

// 54 GantryMotionError
constexpr const char* const kLocations54[] = {
    "NoLocation",
    "GantrySlaveMotionNotAllowed",
    "GantrySeparationViolation",
    "GantryMotionNotAllowed",
};

// 55 CutterCompensationError
constexpr const char* const kLocations55[] = {
    "NoLocation",
    "CutterOffsetsActive",
    "InvalidCutterOperation",
};

// 56 CircularMotionError
constexpr const char* const kLocations56[] = {
    "NoLocation",
    "CircRadiusAndSamePoints",
    "CircCenterNotSpecified",
    "CircCutCoordPlaneMismatch",
    "CircNormCoordPlaneMismatch",
    "CenterOverSpecified",
};

// 57 CircularRadiusError
constexpr const char* const kLocations57[] = {
    "NoLocation",
    "CircRadiusErrorZeroRadius",
    "CircRadiusShortError",
    "CircRadiusIncorrectCenterPoint",
};

// 58 NormalcyError
constexpr const char* const kLocations58[] = {
    "NoLocation",    "RotNormCoordPlaneMismatch",  "Reserved",
    "NormNotActive", "NormalcyRolloverCountsZero",
};

// 61 EllipticalMotionError
constexpr const char* const kLocations61[] = {
    "NoLocation",
    "InvalidEllipseRadii",
    "InvalidEllipseStart",
    "InvalidEllipseEnd",
};

// 62 MotionActive
constexpr const char* const kLocations62[] = {
    "NoLocation",          "AxisAlreadyProfiling",  "AxisAlreadyHoming",
    "AxisAlreadyDriving",  "AxisAlreadySmcJogging", "AxisAlreadyInMotion",
    "AxisAlreadySynced",   "SpindleActive",         "RotationActive",
    "RThetaActive",        "CutterActive",          "NormalcyActive",
    "DuplicateMotionAxis", "CornerRoundingActive",  "AxisAlreadyFeedheld",
    "AxisAlreadyEnabling",
};

// 66 TransformationError
constexpr const char* const kLocations66[] = {
    "NoLocation",
    "DHTransActive",
    "DHTransNoAxesSet",
    "TransformationActive",
    "PositionCopyActive",
    "PositionCopyNotConfigured",
    "PositionCopyInvalidAxes",
    "PositionCopyFiltering",
    "PositionCopyIncorrectTask",
};

// 67 CalibrationTableError
constexpr const char* const kLocations67[] = {
    "NoLocation",
    "CalInvalidItemNum",
    "CalInvalidTableNum",
    "CalInvalidPointNum",
    "CalInvalidMode",
    "CalAllocateTableFail",
    "CalTableNotAllocated",
    "CalTableInUse",
    "CalMaxTablesInUse",
    "Cal2DInvalidRowNum",
    "Cal2DInvalidColNum",
    "CalGainInvalidTableNum",
    "CalGainInvalidPointNum",
    "CalGainInvalidMode",
    "CalGainAllocateTableFail",
    "CalGainTableNotAllocated",
    "CalGainTableInUse",
};

// 68 CamTableError
constexpr const char* const kLocations68[] = {
    "NoLocation",           "CamInvalidTableNum",    "CamInvalidMode",
    "CamInvalidTrackMode",  "CamCoffsNotCalculated", "CamTableInUse",
    "CamInvalidInterpType", "CamSlaveHasNoMaster",   "CamAlreadySynced",
};

// 72 MonitorError
constexpr const char* const kLocations72[] = {
    "NoLocation",
    "MonitorDataFull",
    "MonitorError",
};

// 73 OnGoSubError
constexpr const char* const kLocations73[] = {
    "NoLocation",
    "OnGoSubDataFull",
    "OnGoSubError",
};

// 82 ServiceTransmissionError
constexpr const char* const kLocations82[] = {
    "NoLocation",         "ServiceTransLength", "ServiceRecvLength",
    "ServiceRecvLength2", "ServiceChecksumT",   "ServiceChecksumR",
};

// 83 ServiceCallbackError
constexpr const char* const kLocations83[] = {
    "NoLocation",
    "ServiceVirtIRQ2",
    "ServiceVirtIRQ3",
};

// 84 ServiceInitializationError
constexpr const char* const kLocations84[] = {
    "NoLocation",
    "ServiceCreateNoServer",
    "ServiceCreateNoServer0",
    "ServiceCreateServerNoMake",
    "ServiceUnableGetExitCode",
    "ServiceServerBailed",
    "ServiceISyncModeOnly",
    "ServiceCommandSemOpen",
    "ServiceResponseSemOpen",
    "ServiceSemWait2",
    "ServiceSemRelease",
    "ServiceNotReset",
    "SmcProcessStartTimeout",
    "RtCreateEventFail",
    "SmcIsRunningInternalError",
    "SmcIsRunningInternalError2",
    "FieldbusProcessStartFail",
    "FieldbusProcessStartTimeout",
};

// 86 CommunicationServiceError
constexpr const char* const kLocations86[] = {
    "NoLocation",
    "ServiceDriverTimeout1",
    "ServiceDriverTimeout2",
    "ServiceDriverTimeout3",
    "ServiceDriverDisconnected",
    "ServiceDriverReleaseMutexC",
    "ServiceDriverSetEventC",
    "ServiceDriverNoMemory",
    "ServiceDriverConnect",
    "ServiceDriverEventFailed",
    "ServiceDriverHandleNoDup",
    "ServiceDriverHandleNoClose",
    "ServiceDriverClientNull",
    "ServiceDriverInvInt",
    "ServiceDriverIntFailed",
    "ServiceDriverIntOutOfBounds",
    "ServiceDriverIPNull",
    "ServiceDriverNullP",
    "ServiceDriverConnectRemote",
    "DllLoadFail",
};

// 90 EventHandleError
constexpr const char* const kLocations90[] = {
    "NoLocation",
    "EventCreateHandle",
    "EventInvalidHandle",
};

// 92 InvalidLibraryArgument
constexpr const char* const kLocations92[] = {
    "NoLocation",
    "InvalidLibTask",
    "InvalidLibCodeType",
    "InvalidLibCoordSystem",
    "InvalidLibMotionTypeMode",
    "InvalidLibArgument",
    "InvalidLibCsParm",
    "InvalidLibPhysAxis",
    "InvalidLibSpindle",
    "InvalidLibSpindleType",
    "InvalidLibPassedPointer",
    "StatusInvalidDataItem",
    "StatusInvalidIndex",
    "InvalidProgAutoType",
    "ReturnValueExpected",
};

// 94 FirmwareLoadError
constexpr const char* const kLocations94[] = {
    "NoLocation",
    "LoaderUnknownType",
    "LoaderFileOpen",
    "LoaderMemAlloc",
    "LoaderFileRead",
    "LoaderMissingImage",
    "LoaderCrc",
    "LoaderFlashErase",
    "LoaderFlashProgram",
    "LoaderObsoleteVersion",
    "LoaderGetFileHeader",
    "LoaderGetImageHeader",
    "LoaderCheckFileCrc",
    "LoaderCheckImageCrc",
    "LoaderCheckFamily",
    "LoaderCheckSize",
    "LoaderBadMask",
    "LoaderRunning",
    "LoaderNoCard",
    "LoaderUnsupportedImageFamily",
    "LoaderUnsupportedDriveFamily",
    "LoaderUnsupportedFirmware",
    "LoaderUnsupportedHardware",
};

// 95 LibraryCallbackError
constexpr const char* const kLocations95[] = {
    "NoLocation",
    "CallbackNoSuchBlob",
    "CallbackHeaderNoRoom",
    "CallbackContainerNoRoom",
    "CallbackValueInvalid",
    "CallbackInvalidArgType",
    "CallbackDoubleExpected",
    "CallbackDWORDExpected",
    "CallbackStringExpected",
    "CallbackFormatInvalid",
    "CallbackPointerExpected",
    "CallbackNotRegistered",
    "CallbackMaxReg",
    "CallbackRegAgain",
    "CallbackWaitTimeout",
    "CallbackWaitFailed",
    "CallbackNotFound",
    "CallbackWaitCancel",
    "CallbackInvalidArguments",
};

// 96 LibraryEventError
constexpr const char* const kLocations96[] = {
    "NoLocation",       "EventNotRegistered", "EventMaxReg",   "EventRegAgain",
    "EventWaitTimeout", "EventWaitFailed",    "EventNotFound", "EventWaitCancel",
};

// 97 CallbackArgumentError
constexpr const char* const kLocations97[] = {
    "NoLocation", "CallbackArgInvalidData", "CallbackArgInvalidArg", "TooFewArgs", "TooManyArgs",
};

// 98 CallbackException
constexpr const char* const kLocations98[] = {
    "NoLocation",          "CallbackExceptionOutOfMem",
    "CallbackException2",  "CallbackExceptionAbnormTerm",
    "CallbackException",   "CallbackExceptionParmReadOnly",
    "CallDllFileNotFound", "CallDllFunctionNotFound",
};

// 103 ScopeTimeout
constexpr const char* const kLocations103[] = {
    "NoLocation",
    "ScopeClosedBeforeEvent",
    "ScopeNoExitCode",
    "ScopeNoCreate",
};

// 104 ReturnValue
constexpr const char* const kLocations104[] = {
    "NoLocation",
    "NoReturnVar",
    "ReturnVar",
};

// 105 FileError
constexpr const char* const kLocations105[] = {
    "NoLocation", "FileOpenBadName", "FileCommandInvalidMode", "FileBadHandle", "FileTooLarge",
};

// 106 DataCollectError
constexpr const char* const kLocations106[] = {
    "NoLocation",
    "DataCollectBadMode",
    "DataCollectBadRate",
    "DataCollectBadModif",
    "DataCollectBadAxis",
    "DataCollectAlreadyInProgress",
    "DataCollectBadThreadStart",
    "DataCollectOutOfMemPC",
    "DataCollectNoData",
    "DataCollectBadWaitTime",
    "DataCollectOverflow",
};

// 108 ConsoleError
constexpr const char* const kLocations108[] = {
    "NoLocation",
    "ConsoleInvalidSyntax",
    "ConsoleNotCompiledYet",
    "ConsoleInvalidCommandLineOpt",
    "ConsoleInvalidParameter",
    "ConsoleInvalidPlaybackFile",
    "ConsoleInvalidOutputFile",
    "ConsoleMissingFileName",
    "ConsoleOutputAlreadyOpen",
    "ConsoleTooManyPlaybackFilesOpen",
    "ConsoleDisplayError",
    "ConsoleLoaderExitError",
    "ConsoleMissingParameter",
    "ConsoleInvalidCompilerHandle",
    "ConsoleInvalidInputFile",
};

// 109 InvalidIOArgument
constexpr const char* const kLocations109[] = {
    "NoLocation",     "InvalidIOInputNum", "InvalidIOOutputNum", "InvalidIOInputType",
    "OutputTypeNone", "NoIOMemAlloc",      "InvalidPortIOAxis",
};

// 114 InvalidParameterFileFormat
constexpr const char* const kLocations114[] = {
    "NoLocation",
    "ParameterFileErrorLoadingFile",
    "ParameterFileMissingParametersSection",
    "ParameterFileMissingAxesSection",
    "ParameterFileMissingAxisSection",
    "ParameterFileMissingControllerSection",
    "ParameterFileMissingTasksSection",
    "ParameterFileMissingTaskSection",
    "ParameterFileEmptyValue",
    "ParameterFileMissingConfigurationSection",
    "ParameterFileMissingDataSection",
    "ParameterFileMissingCompatibleVersionSection",
    "ParameterFileUnsupportedVersion",
};

// 116 FileAccessDenied
constexpr const char* const kLocations116[] = {
    "NoLocation",
    "ParameterFileAccessDenied",
    "ProgramFileAccessDenied",
    "UnknownFileAccessDenied",
};

// 117 CalibrationFileError
constexpr const char* const kLocations117[] = {
    "NoLocation",
    "CalFileNoOpenTables",
    "CalFileBadNumPoints",
    "CalFileNoNumPoints",
    "CalFileOutOfOrderPos",
    "CalFileBadCorrectionValue",
    "CalFileUnableOpen",
    "CalFileUnableReadSize",
    "CalFileInvalidAxisNumber",
    "CalFileInvalidPosUnit",
    "CalFileInvalidCorrUnit",
    "CalFileInvalidSampleDist",
    "CalFileInvalidOffset",
    "CalFileInvalidExpandCoeff",
    "CalFileInvalidMaterialTemp",
    "CalFileInvalidHomeDir",
    "CalFileInvalidHomeOffset",
    "CalFileInvalidFullTravel",
    "CalFileInvalidParmNumber",
    "CalFileErrorReading",
    "CalFileInvalidRowOffset",
    "CalFileInvalidColOffset",
    "CalFileLineTooLong",
    "CalFileInvalidRolloverOffset",
    "CalFileInvalidRolloverValue",
    "CalFileGainNoOpenTables",
    "CalFileGainNoNumPoints",
    "CalFileGainBadGainValue",
    "CalFileGainInvalidAxisNumber",
    "CalFileGalvoBadFileType",
    "CalFileGalvoNotEnabled",
    "CalFileInvalidType",
    "CalFileInvalidGalvoFormat",
    "CalFileInvalidAbsoluteFeedbackOffset",
    "CalFileInvalidAnalogOutput",
    "CalFileInvalidCorScale",
    "CalFileNoAnalogOutput",
    "CalFileNoNumColumns",
    "CalFileInvalidNumColumns",
    "CalFileMutliplePowerCorrectionTablesSameAxis",
    "CalFileInvalidCorrectionMultiplier",
    "CalFileInvalidArgumentSpecified",
    "CalFileTooManyTables",
    "CalFileInvalidSerialNumber",
    "CalFileCorruptBinaryData",
    "CalFileInvalidBinaryVersion",
    "CalFileInvalidAbsoluteFeedbackOffsetRow",
    "CalFileInvalidAbsoluteFeedbackOffsetCol",
};

// 118 CamFileError
constexpr const char* const kLocations118[] = {
    "NoLocation",
    "CamFileNoMasterUnit",
    "CamFileNoSlaveUnit",
    "CamFileBadNumPoints",
    "CamFileBadPointNumber",
    "CamFileBadPositionValue",
    "CamFileOutOfOrderValue",
    "CamFileBadCorrectionValue",
    "CamFileTooFewPoints",
    "CamFileTooManyPoints",
};

// 119 RegistryError
constexpr const char* const kLocations119[] = {
    "NoLocation",
    "Registry",
    "RegistryKey",
    "Registry0Open",
};

// 123 VmeError
constexpr const char* const kLocations123[] = {
    "NoLocation",        "VmeInitTundraMemMap",
    "VmeInitTundraRead", "VmeInitVMICMemMap",
    "VmeExit1",          "VmeExit2",
    "VmeExit3",          "VmeInvalidDevice",
};

// 124 GalvoConfiguration
constexpr const char* const kLocations124[] = {
    "NoLocation",
    "GalvoNoGalvoAxis",
    "GalvoNotSupported",
    "GalvoInvalidLaserOnDelay1K",
    "MarkingOnTheFlyInUse",
    "GalvoWobbleNotConfigured",
    "GalvoInvalidLaserOnDelay2K",
    "GalvoInvalidLaserOnDelayIFOV",
    "GalvoInvalidLaserOnDelayNotAutoMode",
    "GalvoFeatureSpecificToQTROrQT7",
};

// 125 GalvoCalibration
constexpr const char* const kLocations125[] = {
    "NoLocation",   "GalvoCalAllocate",      "GalvoCalNotAllocated",
    "GalvoCalFull", "GalvoCalIncorrectType",
};

// 129 CompilerError
constexpr const char* const kLocations129[] = {
    "NoLocation",           "FailedToCompile",
    "FileNotFound",         "IncompatibleCompilerMode",
    "BadCompilerHandle",    "QelParamOpenFail",
    "AutoIncludeOpenFail",  "NoProgramCompiled",
    "FileNameTooLong",      "NoExecutableLinesInProgram",
    "TooManyTempVariables",
};

// 148 TaskInternalError
constexpr const char* const kLocations148[] = {
    "NoLocation",          "TaskInternalError2",  "TaskInternalError3",  "TaskInternalError4",
    "TaskInternalError5",  "TaskInternalError6",  "TaskInternalError7",  "TaskInternalError8",
    "TaskInternalError9",  "TaskInternalError10", "TaskInternalError11", "TaskInternalError12",
    "TaskInternalError13", "TaskInternalError14", "TaskInternalError15", "TaskInternalError16",
    "TaskInternalError17", "TaskInternalError18", "TaskInternalError19", "TaskInternalError20",
    "TaskInternalError21", "TaskInternalError24", "TaskInternalError25", "TaskInternalError26",
    "TaskInternalError27", "TaskInternalError29", "TaskInternalError31", "TaskInternalError32",
    "TaskInternalError33",
};

// 149 InvalidInternalArgument
constexpr const char* const kLocations149[] = {
    "NoLocation",
    "InvalidIntLibPointerType",
    "InvalidIntLibMathDblType",
    "InvalidIntLibMathStrType",
    "InvalidIntLibMotionType",
    "InvalidIntLibCondType",
    "InvalidIntDataType",
    "InvalidIntMathDblType",
    "InvalidIntMathStrType",
    "InvalidIntProgType",
    "InvalidIntCodeType",
    "InvalidIntLabelIndex",
    "InvalidIntMathList",
    "InvalidIntCondType",
    "InvalidIntDblToStrCount",
    "InvalidIntPointerIndexType",
    "InvalidIntMonitorIndex",
    "InvalidIntOnGoSubIndex",
    "ArcReadjustmentFailure",
    "CutterRadiusDoubleCheckFailure",
    "ArcIntersectionError",
    "InvalidInterruptReturnType",
};

// 150 SmcInternalError
constexpr const char* const kLocations150[] = {
    "NoLocation",
    "SmcInternalError1",
    "SmcInternalError2",
    "TrajectoryError",
    "SmcInternalError4",
    "SmcInternalError5",
    "SmcNoActiveMove",
    "InvalidMaxLookaheadMoves",
    "ResumeMoveIncorrectPosition",
    "ResumeMoveInvalidCondition",
    "ReturnMoveInvalidCondition",
    "SmcInternalError11",
};

// 151 InitializationError
constexpr const char* const kLocations151[] = {
    "NoLocation",          "InitTaskEngineFail1",   "InitTaskEngineFail3",
    "InitTaskEngineFail4", "EventSMCStartedFailed",
};

// 154 ProfileError
constexpr const char* const kLocations154[] = {
    "NoLocation",
    "ProfileProblem8",
};

// 162 ResourceError
constexpr const char* const kLocations162[] = {
    "NoLocation",
    "ResourceInvalidModule",
    "ResourceStringNotFound",
};

// 168 MasterSlaveConfiguration
constexpr const char* const kLocations168[] = {
    "NoLocation",
    "DriveMotionUpdateRateMismatch",
    "MasterOrSlaveCannotbeGantrySlave",
    "GearInvalidMasterAxis",
    "GearCircularReference",
};

// 169 DataCollection
constexpr const char* const kLocations169[] = {
    "NoLocation",
    "DataCollectionInProgress",
    "DataCollectionNotConfigured",
    "DataCollectionInvalidSampleRequested",
    "DataCollectionInvalidTriggerMode",
    "DataCollectionCannotRetrieveNonContinuousData",
    "DataCollectionCannotRetrieveContinuousData",
    "DataCollectionArrayReadFastIsRunning",
    "DataCollectionCoreTimeout",
    "DataCollectionContinuousRate",
    "DataCollectionContinuousItems",
    "DataCollectionInvalidProcess",
};

// 170 DataCollectionConfiguration
constexpr const char* const kLocations170[] = {
    "NoLocation",
    "DataCollectionInvalidNumberOfRecords",
    "DataCollectionInvalidNumberOfSamples",
    "DataCollectionInvalidSampleTime",
    "DataCollectionTooManyRecordsConfigured",
    "DataCollectionNotEnoughMemory",
    "DataCollectionInvalidDataItem",
    "DataCollectionDriveMaxRecords",
    "DataCollectionDriveOutOfMemory",
    "DataCollectionDriveInvalidResponse",
    "DataCollectionInvalidIndex",
    "DataCollectionInvalidSampleTrigger",
};

// 173 TrajectoryFilterConfiguration
constexpr const char* const kLocations173[] = {
    "NoLocation",
    "TooManyTrajectoryDelayFiltersRequested",
};

// 176 MoveTargetViolatesSoftwareLimit
constexpr const char* const kLocations176[] = {
    "NoLocation",
    "PastSoftwareCwLimit",
    "PastSoftwareCcwLimit",
};

// 177 CommunicationsFailure
constexpr const char* const kLocations177[] = {
    "NoLocation",
    "DriveMiscommun2",
    "CommunicationsEventSetTx",
    "CommunicationsEventSetRx",
};

// 178 LibraryCommunicationsError
constexpr const char* const kLocations178[] = {
    "NoLocation",
    "ResponseEventError",
    "CommandEventError",
};

// 179 MathError
constexpr const char* const kLocations179[] = {
    "NoLocation",
    "DomainError",
    "RangeError",
    "UnknownMathError",
};

// 182 UnexpectedFailure
constexpr const char* const kLocations182[] = {
    "NoLocation",
    "ForeverLoopEventFail",
    "FireWireInitMemMap",
    "FireWireInitMemAlloc",
    "FireWireInitMemPhys",
    "FireWireInitIntFail",
    "FireWireExit1",
    "FireWireExit2",
    "FireWireExit3",
    "CommandSemCreate",
    "ResponseSemCreate",
    "SharedMemCreate",
    "CallbackIntCreate",
    "PriorityError",
    "FireWireEventIsoTx",
    "FireWireEventIsoRx",
    "FireWireEventMoveActiveFail",
    "FireWireEventSelfIDFail",
    "EventSelfIDTimeout",
    "FireWireEventAsyncRcvFail",
    "FireWireEventIsoRcvAllFail",
    "EventSetCallback",
    "FireWireContextInitFail1",
    "FireWireContextInitFailR",
    "FireWireContextInitFailT",
    "FireWireContextInitMem",
    "FireWireSelfIDFormat",
    "DriveResponseFail",
};

// 183 AntlrError
constexpr const char* const kLocations183[] = {
    "NoLocation", "StringStreamFailure", "LexerInitFail", "TokenStreamFailure", "ParserInitFail",
};

// 186 INtimeNode
constexpr const char* const kLocations186[] = {
    "NoLocation",
    "NodeNotFound",
    "NodeStartFailed",
    "NodeStartTimeout",
    "INtimeServicesTimeout",
    "INtimeNetworkingTimeout",
    "INtimeNetworkConfiguration",
    "INtimeRegistryConfiguration",
};

// 192 SignalLogError
constexpr const char* const kLocations192[] = {
    "NoLocation",
    "SignaLogCannotTrigger",
    "SignaLogCannotRetrieveData",
    "SignaLogInvalidSampleRequested",
};

// 196 FieldbusError
constexpr const char* const kLocations196[] = {
    "NoLocation",
    "PciLookupFail",
    "PciInvalidAddress",
    "InvalidFieldbusType",
    "PollingThreadFail",
    "InvalidFieldbusHandle",
    "FieldbusLogFileNotFound",
    "FieldbusTooManyCards",
    "FieldbusStartupFailed",
    "FieldbusOutOfBounds",
    "FieldbusInvalidEtherCatConfigFile",
    "FieldbusConfigFileNotFound",
    "FieldbusIoBadCardNum",
    "FieldbusTooManyMappings",
    "FieldbusTypeMismatch",
    "FieldbusDuplicateCardId",
    "FieldbusMappingNoDevice",
};

// 197 FiberError
constexpr const char* const kLocations197[] = {
    "NoLocation",         "NegativeLimitAxis1", "PositiveLimitAxis1", "NegativeLimitAxis2",
    "PositiveLimitAxis2", "NegativeLimitAxis3", "PositiveLimitAxis3", "NegativeLimitAxis4",
    "PositiveLimitAxis4", "NegativeLimitAxis5", "PositiveLimitAxis5", "NegativeLimitAxis6",
    "PositiveLimitAxis6",
};

// 201 FieldbusVariablesError
constexpr const char* const kLocations201[] = {
    "NoLocation",
    "FieldbusVarAddrOOB",
    "FieldbusVarMemNoAlloc",
    "FieldbusVarInvalidCardId",
    "FieldbusVarInputWrite",
};

// 203 FieldbusMap
constexpr const char* const kLocations203[] = {
    "NoLocation",
    "InvalidFieldbusMapHandle",
    "InvalidFieldbusMapFile",
    "InvalidFieldbusMapData",
    "ErrorSavingFieldbusMap",
    "InvalidBitAddressUsage",
    "FieldbusMappingTooLarge",
    "FieldbusMapDefinesFail",
    "InvalidFieldbusMappingType",
    "FieldbusMapMisalignment",
    "FieldbusAddressOutOfBounds",
};

// 206 SafeZoneConfigurationError
constexpr const char* const kLocations206[] = {
    "NoLocation",
    "InvalidSafeZoneIndex",
    "InvalidSafeZoneType",
};

// 212 DriveOutputCommandDelayError
constexpr const char* const kLocations212[] = {
    "NoLocation",
    "DriveOutputCommandBufferInUse",
    "TooManyDriveOutputCommandBuffers",
    "DriveOutputCommandBufferActive",
};

// 213 IncompatibleParameterFileVersion
constexpr const char* const kLocations213[] = {
    "NoLocation",
    "ParameterFileVersion_OldVersionDetected",
    "ParameterFileVersion_NewVersionDetected",
};

// 215 NetworkSocketError
constexpr const char* const kLocations215[] = {
    "NoLocation",
    "NetworkSocket_TimeoutOccurred",
    "NetworkSocket_ConnectionDoesNotExist",
    "NetworkSocket_InvalidArgument",
    "NetworkSocket_RemoteEndDisconnected",
    "NetworkSocket_InvalidFormat",
    "NetworkSocket_OperationCanceled",
};

// 218 AuxiliaryDeviceError
constexpr const char* const kLocations218[] = {
    "NoLocation",
    "AuxiliaryDevice_InvalidConfiguration",
    "AuxiliaryDevice_DeviceNotDetected",
};

// 219 BarcodeError
constexpr const char* const kLocations219[] = {
    "NoLocation",
    "Barcode_InvalidInputStringSize",
    "Barcode_InvalidInputStringTooLarge",
    "Barcode_InvalidEncodingType",
    "Barcode_InvalidEncodingFormat",
};

// 227 DistanceLoggingError
constexpr const char* const kLocations227[] = {
    "NoLocation",
    "InvalidDistanceLoggingFormat",
    "DistanceLoggingFileOpen",
};

// 229 IFOVError
constexpr const char* const kLocations229[] = {
    "NoLocation",
    "IFOVInternalConfiguration",
    "IFOVInvalidGalvoAxis",
    "IFOVInvalidServoAxis",
    "IFOVInvalidAxisPairCombination",
    "IFOVTooManyAxes",
    "IFOVFovSize",
    "IFOVSearchTime",
    "IFOVAlreadyActive",
    "IFOVNoBuffers",
    "IFOVTrackingSpeed",
    "IFOVTrackingAccel",
    "IFOVInvalidAxisPairNumber",
    "IFOVMovingTooFast",
    "IFOVEncoderScaleFactor",
    "IFOVProgrammedAxesNotConfigured",
    "IFOVGranularityTime",
};

// 230 PiezoError
constexpr const char* const kLocations230[] = {
    "NoLocation",
    "PiezoInvalidDriveType",
};

// 232 ProgramLoadingError
constexpr const char* const kLocations232[] = {
    "NoLocation",
    "ProgramAssociated",
    "ProgramNotAssociated",
    "ProgramNotActive",
    "ProgramAssociated2",
    "ImmediateAlreadyExecuting",
    "InvalidExecuteMode",
    "ProgramNameExists",
    "ProgramListFull",
    "ProgramNotAllocated",
    "ProgramLoadNotComplete",
    "ProgramCodeFull",
    "ProgramCodeOverflow",
    "Reserved",
    "ProgramLabelFull",
    "ProgramQueueAssociated",
    "ProgramQueueJumpOutOfRange",
    "Reserved",
    "ProgramLastLineIndex",
    "WrongTaskState",
    "ImmediateCannotExecute",
    "ImmediateQueueCannotExecute",
    "ImmediateRestrictsProgram",
    "ImmediateFailedToExecute",
    "ThreadCreateFailed",
    "LPThreadRunning",
    "ImmediateTooManyLines",
    "TaskIsStopping",
};

// 238 FlashConfigReadFailed
constexpr const char* const kLocations238[] = {
    "NoLocation",
    "FlashConfigRetrieve",
    "FlashConfigRead",
};

// 239 FlashConfigWriteFailed
constexpr const char* const kLocations239[] = {
    "NoLocation",
    "FlashConfigCommit",
    "FlashConfigWrite",
};

// 241 OscillateCommandArgumentIncorrect
constexpr const char* const kLocations241[] = {
    "NoLocation",     "DistanceArgument",      "FrequencyArgument",
    "CyclesArgument", "NumIterationsArgument",
};

// 242 QuillnetCommunicationError
constexpr const char* const kLocations242[] = {
    "NoLocation",
    "InvalidAsynchronousNode",
    "InvalidCommunicationState",
    "InvalidAsynchronousCommand",
    "InvalidCommunicationChannel",
    "ConfiguringDrives",
    "TooLargeAsyncSend",
    "AsyncBusRetries",
    "TooLargeAsyncResponse",
    "BusResetTimeout",
    "NotNetworkMaster",
    "EmptyAsyncResponse",
};

// 243 HeatwiseError
constexpr const char* const kLocations243[] = {
    "NoLocation",
    "ThermoInvalidReset",
    "ThermoInvalidMode",
    "ThermoTemperatureConfig",
    "ThermoInvalidUpdateInterval",
    "ThermoConfigError",
    "ThermoInvalidAnalogChannel",
    "HeatwiseIsOff",
};

// 244 PsoError
constexpr const char* const kLocations244[] = {
    "NoLocation", "PsoNotIssued",   "EncoderMeshFull",
    "Reserved",   "PsoInvalidAxis", "EncoderMeshLocked",
};

// 245 CardLoadingError
constexpr const char* const kLocations245[] = {
    "NoLocation",
    "CardNotIdentified",
    "CardLoaderFileOpen",
    "CardLoaderMemAlloc",
    "CardLoaderFileRead",
    "CardLoaderGetFileHeader",
    "CardLoaderCheckFileCrc",
    "CardLoaderGetImageHeader",
    "CardLoaderCheckImageCrc",
    "CardLoaderCheckSize",
    "CardLoaderNoImage",
    "CardLoaderCrc",
    "CardLoaderQuillnetNotConfigured",
    "CardLoaderCommFailure",
    "CardLoaderCheckFamily",
    "CardLoaderUnknownField",
    "CardLoaderBadPCIeHeader",
};

// 246 QuillnetConfigurationError
constexpr const char* const kLocations246[] = {
    "NoLocation",
    "InvalidBackplaneConfig",
    "InvalidChannelConfig",
    "InvalidPhysicalChain",
};

}  // namespace

// A row's position is its error code, and a name's position in its list is the location number:
// code 47, location 4 gives "StackError" and "StackOverflow3". The trailing numbers are only
// comments, so unused codes keep a blank row; dropping one would shift every later code.
// "Reserved" holds places inside the lists in the same way. Rows with {} have no names at all, not
// even "NoLocation", so location 0 needs a bounds check too. More rows than kErrorCount won't
// compile, but too few are not rejected for their number alone. constexpr implies const, hence
// internal linkage by default; extern makes the table visible to other translation units.
extern constexpr ErrorEntry kErrors[kErrorCount] = {
    {"NoError", {}},                                       // 0
    {"VersionMismatch", kLocations1},                      // 1
    {"", {}},                                              // 2
    {"UnsupportedHardware", kLocations3},                  // 3
    {"", {}},                                              // 4
    {"", {}},                                              // 5
    {"ResetTimeout", {}},                                  // 6
    {"", {}},                                              // 7
    {"AllocationFailed", kLocations8},                     // 8
    {"NotConnected", kLocations9},                         // 9
    {"InvalidAxisIndex", {}},                              // 10
    {"ToolTableError", kLocations11},                      // 11
    {"", {}},                                              // 12
    {"DriveCommandResponse", kLocations13},                // 13
    {"IsochronousCommunicationError", kLocations14},       // 14
    {"AsynchronousCommunicationError", kLocations15},      // 15
    {"PCModbusError", kLocations16},                       // 16
    {"CommunicationLost", {}},                             // 17
    {"EthernetCommunicationLost", kLocations18},           // 18
    {"ServiceCommunicationLost", kLocations19},            // 19
    {"CommunicationsCardConfiguration", kLocations20},     // 20
    {"PCICardError", kLocations21},                        // 21
    {"AxisMismatch", kLocations22},                        // 22
    {"TaskMismatch", {}},                                  // 23
    {"InvalidCommandLine", {}},                            // 24
    {"MachineConfiguration", kLocations25},                // 25
    {"", {}},                                              // 26
    {"", {}},                                              // 27
    {"CommunicationsConfiguration", kLocations28},         // 28
    {"GantryConfiguration", kLocations29},                 // 29
    {"", {}},                                              // 30
    {"CallbackTimeout", {}},                               // 31
    {"CallbackError", kLocations32},                       // 32
    {"TooManyStatusItems", {}},                            // 33
    {"ProgramError", kLocations34},                        // 34
    {"StringOverflow", {}},                                // 35
    {"DivideByZero", {}},                                  // 36
    {"ProgramTimeout", kLocations37},                      // 37
    {"ProfileQueueError", kLocations38},                   // 38
    {"InvalidArgument", kLocations39},                     // 39
    {"ParameterNotPassed", {}},                            // 40
    {"QueueBufferFull", {}},                               // 41
    {"NullProgramLine", {}},                               // 42
    {"ProgramNumberOutOfBounds", {}},                      // 43
    {"CannedFunctionError", kLocations44},                 // 44
    {"", {}},                                              // 45
    {"ZeroSpeed", kLocations46},                           // 46
    {"StackError", kLocations47},                          // 47
    {"SliceError", kLocations48},                          // 48
    {"", {}},                                              // 49
    {"RetraceError", kLocations50},                        // 50
    {"AxisInFault", {}},                                   // 51
    {"AxisNotEnabled", {}},                                // 52
    {"MotionError", kLocations53},                         // 53
    {"GantryMotionError", kLocations54},                   // 54
    {"CutterCompensationError", kLocations55},             // 55
    {"CircularMotionError", kLocations56},                 // 56
    {"CircularRadiusError", kLocations57},                 // 57
    {"NormalcyError", kLocations58},                       // 58
    {"MotionTypeMismatch", {}},                            // 59
    {"SpindleNumberNotAssigned", {}},                      // 60
    {"EllipticalMotionError", kLocations61},               // 61
    {"MotionActive", kLocations62},                        // 62
    {"AxisNotDependent", {}},                              // 63
    {"AxisNotDominant", {}},                               // 64
    {"NoJoystickGroups", {}},                              // 65
    {"TransformationError", kLocations66},                 // 66
    {"CalibrationTableError", kLocations67},               // 67
    {"CamTableError", kLocations68},                       // 68
    {"", {}},                                              // 69
    {"VekProgramming", {}},                                // 70
    {"CNCFiveError", {}},                                  // 71
    {"MonitorError", kLocations72},                        // 72
    {"OnGoSubError", kLocations73},                        // 73
    {"CannotUseTimeRamp", {}},                             // 74
    {"InvalidNumberOfLines", {}},                          // 75
    {"", {}},                                              // 76
    {"AxisFaultError", {}},                                // 77
    {"RunningSynchronousMotion", {}},                      // 78
    {"ServiceNotImplemented", {}},                         // 79
    {"", {}},                                              // 80
    {"ServiceInvalidAxisIndex", {}},                       // 81
    {"ServiceTransmissionError", kLocations82},            // 82
    {"ServiceCallbackError", kLocations83},                // 83
    {"ServiceInitializationError", kLocations84},          // 84
    {"ServiceInitializationExitCode", {}},                 // 85
    {"CommunicationServiceError", kLocations86},           // 86
    {"", {}},                                              // 87
    {"OutOfMemory", {}},                                   // 88
    {"", {}},                                              // 89
    {"EventHandleError", kLocations90},                    // 90
    {"", {}},                                              // 91
    {"InvalidLibraryArgument", kLocations92},              // 92
    {"SmcRunning", {}},                                    // 93
    {"FirmwareLoadError", kLocations94},                   // 94
    {"LibraryCallbackError", kLocations95},                // 95
    {"LibraryEventError", kLocations96},                   // 96
    {"CallbackArgumentError", kLocations97},               // 97
    {"CallbackException", kLocations98},                   // 98
    {"", {}},                                              // 99
    {"UnknownError", {}},                                  // 100
    {"", {}},                                              // 101
    {"CannotAbortCallingTask", {}},                        // 102
    {"ScopeTimeout", kLocations103},                       // 103
    {"ReturnValue", kLocations104},                        // 104
    {"FileError", kLocations105},                          // 105
    {"DataCollectError", kLocations106},                   // 106
    {"InvalidCallbackArgument", {}},                       // 107
    {"ConsoleError", kLocations108},                       // 108
    {"InvalidIOArgument", kLocations109},                  // 109
    {"TooManyIO", {}},                                     // 110
    {"ParameterNotFound", {}},                             // 111
    {"ParameterTypeInvalid", {}},                          // 112
    {"ParameterFileNotFound", {}},                         // 113
    {"InvalidParameterFileFormat", kLocations114},         // 114
    {"EndOfFileFound", {}},                                // 115
    {"FileAccessDenied", kLocations116},                   // 116
    {"CalibrationFileError", kLocations117},               // 117
    {"CamFileError", kLocations118},                       // 118
    {"RegistryError", kLocations119},                      // 119
    {"", {}},                                              // 120
    {"", {}},                                              // 121
    {"InvalidOperation", {}},                              // 122
    {"VmeError", kLocations123},                           // 123
    {"GalvoConfiguration", kLocations124},                 // 124
    {"GalvoCalibration", kLocations125},                   // 125
    {"", {}},                                              // 126
    {"WindowsError", {}},                                  // 127
    {"WinsockError", {}},                                  // 128
    {"CompilerError", kLocations129},                      // 129
    {"CutterRadiusTooLargeForShape", {}},                  // 130
    {"", {}},                                              // 131
    {"", {}},                                              // 132
    {"CamRolloverJerk", {}},                               // 133
    {"CalRolloverJerk", {}},                               // 134
    {"TooManySubIntervalMoves", {}},                       // 135
    {"JoystickInterlockOpen", {}},                         // 136
    {"", {}},                                              // 137
    {"QueueEmpty", {}},                                    // 138
    {"", {}},                                              // 139
    {"NoCommunicationsCard", {}},                          // 140
    {"NoSelfIDSeen", {}},                                  // 141
    {"NoLinkLayer", {}},                                   // 142
    {"", {}},                                              // 143
    {"", {}},                                              // 144
    {"DrvCommTestFailed", {}},                             // 145
    {"CannotOpenShutdownHandler", {}},                     // 146
    {"InvalidOpcode", {}},                                 // 147
    {"TaskInternalError", kLocations148},                  // 148
    {"InvalidInternalArgument", kLocations149},            // 149
    {"SmcInternalError", kLocations150},                   // 150
    {"InitializationError", kLocations151},                // 151
    {"GetStatusBad", {}},                                  // 152
    {"", {}},                                              // 153
    {"ProfileError", kLocations154},                       // 154
    {"RestartLogicException", {}},                         // 155
    {"", {}},                                              // 156
    {"DrvCommandNotComplete", {}},                         // 157
    {"CommandNotComplete", {}},                            // 158
    {"", {}},                                              // 159
    {"", {}},                                              // 160
    {"", {}},                                              // 161
    {"ResourceError", kLocations162},                      // 162
    {"", {}},                                              // 163
    {"NoAxesSpecified", {}},                               // 164
    {"QueueNotInitialized", {}},                           // 165
    {"", {}},                                              // 166
    {"", {}},                                              // 167
    {"MasterSlaveConfiguration", kLocations168},           // 168
    {"DataCollection", kLocations169},                     // 169
    {"DataCollectionConfiguration", kLocations170},        // 170
    {"ParameterValueOutOfRange", {}},                      // 171
    {"SubmillisecondTimeInterval", {}},                    // 172
    {"TrajectoryFilterConfiguration", kLocations173},      // 173
    {"PTInterpolationMode", {}},                           // 174
    {"EnableAlignmentMove", {}},                           // 175
    {"MoveTargetViolatesSoftwareLimit", kLocations176},    // 176
    {"CommunicationsFailure", kLocations177},              // 177
    {"LibraryCommunicationsError", kLocations178},         // 178
    {"MathError", kLocations179},                          // 179
    {"UserDefinedError", {}},                              // 180
    {"UserDefinedWarning", {}},                            // 181
    {"UnexpectedFailure", kLocations182},                  // 182
    {"AntlrError", kLocations183},                         // 183
    {"", {}},                                              // 184
    {"", {}},                                              // 185
    {"INtimeNode", kLocations186},                         // 186
    {"ControllerShuttingDown", {}},                        // 187
    {"ResetInProgress", {}},                               // 188
    {"AnalogOutputLocked", {}},                            // 189
    {"", {}},                                              // 190
    {"", {}},                                              // 191
    {"SignalLogError", kLocations192},                     // 192
    {"", {}},                                              // 193
    {"InvalidPassword", {}},                               // 194
    {"FieldbusDriverError", {}},                           // 195
    {"FieldbusError", kLocations196},                      // 196
    {"FiberError", kLocations197},                         // 197
    {"FieldbusProcessConnectError", {}},                   // 198
    {"FieldbusProcessCommandError", {}},                   // 199
    {"FieldbusSmcError", {}},                              // 200
    {"FieldbusVariablesError", kLocations201},             // 201
    {"", {}},                                              // 202
    {"FieldbusMap", kLocations203},                        // 203
    {"ResetFailed", {}},                                   // 204
    {"", {}},                                              // 205
    {"SafeZoneConfigurationError", kLocations206},         // 206
    {"BezierInternalError", {}},                           // 207
    {"BezierCompilationError", {}},                        // 208
    {"", {}},                                              // 209
    {"MaxLookaheadMovesExceeded", {}},                     // 210
    {"", {}},                                              // 211
    {"DriveOutputCommandDelayError", kLocations212},       // 212
    {"IncompatibleParameterFileVersion", kLocations213},   // 213
    {"ImmediateCommandCannotExecuteWhileProfiling", {}},   // 214
    {"NetworkSocketError", kLocations215},                 // 215
    {"BuildResult", {}},                                   // 216
    {"ProgramControlRestricted", {}},                      // 217
    {"AuxiliaryDeviceError", kLocations218},               // 218
    {"BarcodeError", kLocations219},                       // 219
    {"", {}},                                              // 220
    {"CutterRadiusTooLargeForCurve", {}},                  // 221
    {"CutterOvercutNoArcIntersection", {}},                // 222
    {"ParameterSettingHasNoEffect", {}},                   // 223
    {"CannotChangeAnalogAxes", {}},                        // 224
    {"ControllerNotReset", {}},                            // 225
    {"", {}},                                              // 226
    {"DistanceLoggingError", kLocations227},               // 227
    {"ProgramQueueNotActive", {}},                         // 228
    {"IFOVError", kLocations229},                          // 229
    {"PiezoError", kLocations230},                         // 230
    {"", {}},                                              // 231
    {"ProgramLoadingError", kLocations232},                // 232
    {"MoveDelayMotionRate", {}},                           // 233
    {"ControllerStarvation", {}},                          // 234
    {"AutofocusNotEnabled", {}},                           // 235
    {"QueueModeCompilerError", {}},                        // 236
    {"FlashConfigNotSupported", {}},                       // 237
    {"FlashConfigReadFailed", kLocations238},              // 238
    {"FlashConfigWriteFailed", kLocations239},             // 239
    {"RequiredStageSerialMismatch", {}},                   // 240
    {"OscillateCommandArgumentIncorrect", kLocations241},  // 241
    {"QuillnetCommunicationError", kLocations242},         // 242
    {"HeatwiseError", kLocations243},                      // 243
    {"PsoError", kLocations244},                           // 244
    {"CardLoadingError", kLocations245},                   // 245
    {"QuillnetConfigurationError", kLocations246},         // 246
    {"", {}},                                              // 247
    {"LibraryCommandTimeout", {}},                         // 248
};

}  // namespace errortags
