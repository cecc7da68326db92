// The one test that writes error values as numbers: every value the library, the simulated
// controller and the tests name from the error list, pinned to its code and location, so that
// a wrong row of the list is caught. ErrorTags, made from the same list, must name each one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ErrorTags.h"
#include "ZeltoErrors.h"

namespace {

// Pins symbolic error values to numbers written by hand, so a changed row in the error list shows
// up as a mismatch here. Each table entry takes its value from the header through a macro and its
// code and location from literals, and its identifier is the spelling of the same symbols. The
// single test walks the table, rebuilds each value from the two numbers and asks ErrorTags for the
// name. Header, hand-written numbers and ErrorTags therefore have to agree on each row.
struct Pinned {
  // The packed value as the header's macro gives it; the two fields after it are the independent
  // numbers it is checked against.
  std::uint64_t value;
  std::uint32_t code;
  std::uint32_t location;
  const char* identifier;  // what ErrorTags makes of it, after "Morvanel:Zelto:"
};

// The # operator turns the arguments into text as they are spelled, so the expected identifier
// cannot drift from the symbols used for the value. ROW(VersionMismatch, DriveVersion, 1, 2)
// expects the value 8589934593, which is 2 * 2^32 + 1, and the text
// "VersionMismatch:DriveVersion".
#define ROW(Error, Location, code, location) \
  { ZELTO_ERROR(Error, Location), code, location, #Error ":" #Location }
// For codes named without a location. The location is 0 and ErrorTags is expected to call it
// Location_0, so InvalidAxisIndex becomes "InvalidAxisIndex:Location_0". Codes whose location 0 is
// named NoLocation use ROW instead; mixing the two up would make the identifier check fail.
#define CODE_ROW(Error, code) \
  { ZELTO_ERROR_CODE(Error), code, 0, #Error ":Location_0" }
// The numbers must be typed in by hand and not copied from a generated source, or a wrong row
// would simply confirm itself. A symbol missing from the header stops the build, while a changed
// number fails the test. Locations under one code need not be consecutive: InvalidArgument goes
// from 3 to 5 and later from 11 to 28.
const Pinned kPinned[] = {
    ROW(VersionMismatch, DriveVersion, 1, 2),
    ROW(UnsupportedHardware, Legacy, 3, 1),
    ROW(UnsupportedHardware, DualAxisRackDrive, 3, 3),
    ROW(NotConnected, HQelCtrl, 9, 1),
    CODE_ROW(InvalidAxisIndex, 10),
    CODE_ROW(CommunicationLost, 17),
    ROW(EthernetCommunicationLost, EnetReceiveError2, 18, 3),
    CODE_ROW(TaskMismatch, 23),
    ROW(MachineConfiguration, InvalidMachineConfigurationPointer, 25, 1),
    ROW(MachineConfiguration, InvalidMachineConfigurationFile, 25, 2),
    ROW(MachineConfiguration, ErrorSavingMachineConfigurationFile, 25, 3),
    ROW(MachineConfiguration, ErrorOpeningMachineConfigurationFile, 25, 4),
    ROW(MachineConfiguration, DuplicateEntry, 25, 5),
    ROW(CallbackError, CallbackAlreadyResponding, 32, 6),
    CODE_ROW(TooManyStatusItems, 33),
    CODE_ROW(StringOverflow, 35),
    CODE_ROW(DivideByZero, 36),
    ROW(ProgramTimeout, WaitMoveTimeout, 37, 1),
    ROW(ProgramTimeout, WaitQueueTimeout, 37, 2),
    ROW(ProgramTimeout, WaitTimeout, 37, 3),
    ROW(ProgramTimeout, WaitDoneTimeout, 37, 4),
    ROW(InvalidArgument, NoLocation, 39, 0),
    ROW(InvalidArgument, InvalidTask, 39, 1),
    ROW(InvalidArgument, InvalidPtrType, 39, 2),
    ROW(InvalidArgument, InvalidPtrNum, 39, 3),
    ROW(InvalidArgument, InvalidPtrIndex, 39, 5),
    ROW(InvalidArgument, InvalidProgHandle, 39, 8),
    ROW(InvalidArgument, InvalidQueueSize, 39, 10),
    ROW(InvalidArgument, InvalidLineIndex, 39, 11),
    ROW(InvalidArgument, ValueOutOfRange, 39, 28),
    ROW(InvalidArgument, ArgumentOutOfRange, 39, 32),
    ROW(InvalidArgument, GlobalVarIndexOutOfRange, 39, 33),
    CODE_ROW(NullProgramLine, 42),
    CODE_ROW(ProgramNumberOutOfBounds, 43),
    CODE_ROW(AxisNotEnabled, 52),
    ROW(MotionError, NoLocation, 53, 0),
    ROW(MotionError, MotionTypeError2, 53, 1),
    CODE_ROW(AxisFaultError, 77),
    CODE_ROW(OutOfMemory, 88),
    ROW(InvalidLibraryArgument, InvalidLibArgument, 92, 5),
    ROW(InvalidLibraryArgument, ReturnValueExpected, 92, 14),
    ROW(LibraryCallbackError, CallbackNoSuchBlob, 95, 1),
    ROW(LibraryCallbackError, CallbackNotFound, 95, 16),
    ROW(LibraryCallbackError, CallbackWaitCancel, 95, 17),
    ROW(CallbackArgumentError, CallbackArgInvalidData, 97, 1),
    ROW(CallbackArgumentError, CallbackArgInvalidArg, 97, 2),
    ROW(CallbackArgumentError, TooFewArgs, 97, 3),
    ROW(CallbackArgumentError, TooManyArgs, 97, 4),
    ROW(CallbackException, CallbackException2, 98, 2),
    CODE_ROW(InvalidCallbackArgument, 107),
    CODE_ROW(ParameterNotFound, 111),
    CODE_ROW(ParameterTypeInvalid, 112),
    CODE_ROW(ParameterFileNotFound, 113),
    ROW(InvalidParameterFileFormat, ParameterFileErrorLoadingFile, 114, 1),
    ROW(InvalidParameterFileFormat, ParameterFileMissingParametersSection, 114, 2),
    ROW(InvalidParameterFileFormat, ParameterFileMissingAxesSection, 114, 3),
    ROW(InvalidParameterFileFormat, ParameterFileMissingAxisSection, 114, 4),
    ROW(InvalidParameterFileFormat, ParameterFileMissingControllerSection, 114, 5),
    ROW(InvalidParameterFileFormat, ParameterFileMissingTasksSection, 114, 6),
    ROW(InvalidParameterFileFormat, ParameterFileMissingTaskSection, 114, 7),
    ROW(InvalidParameterFileFormat, ParameterFileEmptyValue, 114, 8),
    ROW(InvalidParameterFileFormat, ParameterFileMissingConfigurationSection, 114, 9),
    ROW(InvalidParameterFileFormat, ParameterFileMissingDataSection, 114, 10),
    ROW(InvalidParameterFileFormat, ParameterFileMissingCompatibleVersionSection, 114, 11),
    ROW(InvalidParameterFileFormat, ParameterFileUnsupportedVersion, 114, 12),
    ROW(FileAccessDenied, ParameterFileAccessDenied, 116, 1),
    CODE_ROW(InvalidOperation, 122),
    ROW(CompilerError, NoLocation, 129, 0),
    ROW(CompilerError, FailedToCompile, 129, 1),
    ROW(CompilerError, FileNotFound, 129, 2),
    ROW(CompilerError, BadCompilerHandle, 129, 4),
    ROW(CompilerError, NoProgramCompiled, 129, 7),
    ROW(CompilerError, TooManyTempVariables, 129, 10),
    ROW(InitializationError, NoLocation, 151, 0),
    CODE_ROW(CommandNotComplete, 158),
    ROW(DataCollection, NoLocation, 169, 0),
    ROW(DataCollectionConfiguration, DataCollectionInvalidNumberOfRecords, 170, 1),
    ROW(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples, 170, 2),
    ROW(DataCollectionConfiguration, DataCollectionInvalidSampleTime, 170, 3),
    ROW(DataCollectionConfiguration, DataCollectionTooManyRecordsConfigured, 170, 4),
    ROW(DataCollectionConfiguration, DataCollectionNotEnoughMemory, 170, 5),
    ROW(DataCollectionConfiguration, DataCollectionInvalidDataItem, 170, 6),
    ROW(DataCollectionConfiguration, DataCollectionInvalidSampleTrigger, 170, 11),
    CODE_ROW(ParameterValueOutOfRange, 171),
    CODE_ROW(UserDefinedWarning, 181),
    CODE_ROW(ResetFailed, 204),
    CODE_ROW(BuildResult, 216),
    CODE_ROW(ControllerStarvation, 234),
};
#undef ROW
#undef CODE_ROW

// Uses expectations and not assertions, so one run reports all the rows that disagree.
TEST(ErrorListTest, NamedValuesKeepTheirNumbers) {
  for (const Pinned& p : kPinned) {
    // Puts the row's identifier into each failure message, since the numbers alone would not say
    // which entry is wrong.
    SCOPED_TRACE(p.identifier);
    // The location is widened to 64 bits before the shift, because shifting a 32-bit value by 32
    // is undefined. ProgramTimeout with WaitMoveTimeout, code 37 and location 1, gives 4294967296
    // + 37 = 4294967333.
    EXPECT_EQ(p.value, (std::uint64_t{p.location} << 32) | p.code);
    // Sized by the constant from ErrorTags, so the buffer follows the header if the longest
    // identifier grows.
    char identifier[ERRORTAGS_IDENTIFIER_SIZE];
    GetErrorIdentifier(p.code, p.location, identifier);
    // Both sides are made std::string so that the characters are compared and not the pointers.
    // The table leaves out the common prefix, which is added back here.
    EXPECT_EQ(std::string(identifier), std::string("Morvanel:Zelto:") + p.identifier);
  }
}

}  // namespace
