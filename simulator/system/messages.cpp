// Message texts and severities of error values.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QelPlatform.h"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/journal.hpp"
#include "simulator/include/sim_errors.hpp"
#include "simulator/include/sim_parameters.hpp"
#include "simulator/system/sys_calls.hpp"

namespace qelsim {
namespace {

// Turns error values into sentences and severities, and keeps one extra detail text per thread. A
// failing call passes its value and detail through Raise, which stores both and hands the value
// back to be returned. When the host then asks QelNewErrGetMessage about that value, the fixed
// sentence is looked up in a table and the detail is added if it was stored for the same value.
// Because the storage is per thread and holds only the latest detail, the question has to come
// from the thread that got the error, before another call there replaces or clears it.
struct Message {
  // The whole value is the key: the error code sits in the low 32 bits and the location in the
  // high 32, so one code can have a different sentence for each location.
  QelErrorValue error;
  // Points to a string literal, so the table owns nothing and the text outlives every caller.
  const char* text;
};

// These three share the InvalidArgument code and differ only in location, which is what lets the
// table give a task number, a value and an index their own sentences.
constexpr QelErrorValue kBadArgumentTask = ZELTO_ERROR(InvalidArgument, InvalidTask);
constexpr QelErrorValue kBadArgumentValue = ZELTO_ERROR(InvalidArgument, ValueOutOfRange);
constexpr QelErrorValue kBadArgumentIndex = ZELTO_ERROR(InvalidArgument, ArgumentOutOfRange);
// Shortens the table rows that share one code and differ in location. It is undefined right after
// the table so that the name does not reach the code below.
#define ParameterFileFormat(Location) ZELTO_ERROR(InvalidParameterFileFormat, Location)

// The detail of the last error raised on this thread. Plain storage: a
// thread_local with a destructor is not safe in every DLL runtime we build for.
thread_local QelErrorValue t_detailError = 0;
// Holds up to 255 characters and a terminator, and means something only together with
// t_detailError. A plain array needs no destructor, which keeps to the rule above.
thread_local char t_detail[256] = "";

// Every value the host library raises itself has its own sentence, and so does
// every value this controller (its system, compiler and utilities) raises. Only
// a value from elsewhere (a fault a test injects) gets the generic text.
constexpr Message kMessages[] = {
    {0, "No error."},
    // Raised by the host library itself.
    {ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument),
     "An argument passed to the library is invalid: a null pointer, a zero size "
     "or count, an empty axis mask, a value outside its range, or a text that "
     "does not fit."},
    {ZELTO_ERROR(InvalidLibraryArgument, ReturnValueExpected),
     "The command returned no value, but a return value was expected."},
    {ZELTO_ERROR_CODE(OutOfMemory), "The library could not allocate memory."},
    {ZELTO_ERROR(CallbackException, CallbackException2), "A message callback handler failed."},
    {ZELTO_ERROR(ProgramTimeout, WaitMoveTimeout), "The wait for motion to finish timed out."},
    {ZELTO_ERROR(CallbackArgumentError, TooFewArgs), "A callback argument has the wrong type."},
    {ZELTO_ERROR(CallbackArgumentError, TooManyArgs),
     "A callback has the wrong number of arguments."},
    {ZELTO_ERROR_CODE(InvalidCallbackArgument), "The callback argument is not valid."},
    {ZELTO_ERROR_CODE(ControllerStarvation),
     "The controller's real-time load reached 100% of its servo cycle."},

    // Connections, commands and the machine.
    {kBadHandle, "The connection handle is not valid: not connected to the controller."},
    {kBadAxis, "The axis index does not name an axis of the controller."},
    {kBadTask, "The task number does not name a task of the controller."},
    {kBadArgument, "An argument passed to the controller is invalid."},
    {kEmptyLine, "The command line is empty."},
    {kAxisNotEnabled, "The axis is not enabled."},
    {kBadStatusItem, "The controller has no such status item."},
    {kSyntaxError, "The command line could not be compiled."},
    {kDivideByZero, "Division by zero in a command expression."},

    // Followers, the brake and the servo loop.
    {ZELTO_ERROR(MotionError, NoLocation),
     "The axis cannot make that motion in its present state."},
    {ZELTO_ERROR(MotionActive, AxisAlreadySynced),
     "The axis follows another motion; it makes no moves of its own meanwhile."},
    {ZELTO_ERROR(MasterSlaveConfiguration, GearInvalidMasterAxis),
     "The axis has no valid master axis configured."},
    {ZELTO_ERROR(MasterSlaveConfiguration, GearCircularReference),
     "The master and slave axes would follow each other in a circle."},
    {ZELTO_ERROR(CamTableError, CamInvalidTableNum), "The cam table number is not valid."},
    {ZELTO_ERROR(CamTableError, CamInvalidMode), "The cam synchronisation mode is not valid."},
    {ZELTO_ERROR(CamTableError, CamInvalidTrackMode),
     "The cam table's master position source is not valid."},
    {ZELTO_ERROR(CamTableError, CamTableInUse), "The cam table is in use."},
    {ZELTO_ERROR(CamTableError, CamInvalidInterpType),
     "The cam table's interpolation type is not valid."},
    {ZELTO_ERROR(CamTableError, CamSlaveHasNoMaster),
     "The cam table does not belong to that slave axis."},
    {ZELTO_ERROR(CamTableError, CamAlreadySynced), "The slave axis already follows a cam table."},
    {ZELTO_ERROR(CamFileError, NoLocation), "The cam file could not be read."},
    {ZELTO_ERROR(CamFileError, CamFileBadPositionValue), "A cam file position is not valid."},
    {ZELTO_ERROR(CamFileError, CamFileOutOfOrderValue),
     "The cam table's master positions are out of order."},
    {ZELTO_ERROR(CamFileError, CamFileTooFewPoints), "The cam table has too few points."},
    {ZELTO_ERROR(CamFileError, CamFileTooManyPoints), "The cam table has too many points."},
    {ZELTO_ERROR(OscillateCommandArgumentIncorrect, DistanceArgument),
     "The oscillation distance is not valid."},
    {ZELTO_ERROR(OscillateCommandArgumentIncorrect, FrequencyArgument),
     "The oscillation frequency is not valid."},
    {ZELTO_ERROR(OscillateCommandArgumentIncorrect, CyclesArgument),
     "The oscillation cycle count is not valid."},
    {ZELTO_ERROR(OscillateCommandArgumentIncorrect, NumIterationsArgument),
     "The oscillation iteration count is not valid."},

    // Motion.
    {ZELTO_ERROR_CODE(AxisInFault), "The axis is in fault; acknowledge the fault first."},
    {ZELTO_ERROR(MotionActive, NoLocation), "The axis is still moving."},
    {ZELTO_ERROR_CODE(AxisFaultError),
     "An axis fault stopped the motion before the command ended."},
    {ZELTO_ERROR_CODE(CommandNotComplete),
     "The command did not complete: its motion was aborted before its end."},
    {ZELTO_ERROR(ZeroSpeed, NoLocation),
     "The speed of the move is zero, negative or not a number."},
    {ZELTO_ERROR(ZeroSpeed, FWordLinZero),
     "The feed rate of the coordinated move is zero, negative or not a number."},
    {ZELTO_ERROR(ZeroSpeed, RapidFeedZero),
     "The speed of a rapid move is zero, negative or not a number."},
    {ZELTO_ERROR_CODE(ServiceNotImplemented), "The controller does not provide that command."},
    {ZELTO_ERROR(MoveTargetViolatesSoftwareLimit, NoLocation),
     "The move would take the axis past a software limit or a safe zone."},
    {ZELTO_ERROR(CircularMotionError, CircRadiusAndSamePoints),
     "An arc given by its radius cannot end where it starts."},
    {ZELTO_ERROR(CircularRadiusError, CircRadiusErrorZeroRadius), "The arc's radius is zero."},
    {ZELTO_ERROR(CircularRadiusError, CircRadiusIncorrectCenterPoint),
     "The arc's centre is not equally far from its start and its end."},
    {ZELTO_ERROR(CircularRadiusError, CircRadiusShortError),
     "The arc's radius is shorter than half the distance from its start to its end."},
    {ZELTO_ERROR(SafeZoneConfigurationError, InvalidSafeZoneIndex),
     "The safe zone number is not one the controller has."},
    {ZELTO_ERROR(SafeZoneConfigurationError, InvalidSafeZoneType),
     "The safe zone type is not valid."},

    // Programs, tasks and variables.
    {kStringOverflow, "The text does not fit its buffer or variable."},
    {kProgramNumber, "The program number is outside 0 to 99, or every number is in use."},
    {kBadPointerType, "The variable is not of the kind the call reads or writes."},
    {kBadPointer, "The text names no variable the controller knows."},
    {kBadPointerIndex, "The element index lies outside the variable."},
    {kNoProgram, "There is no such program."},
    {kBadQueueSize, "The queue size is not valid."},
    {kBadLine, "The program has no line to run at or after that line."},
    {kBadGlobalIndex, "The global variable index is out of range."},
    {kTaskBusy, "The task cannot do that in its present state."},

    // The compiler.
    {kFailedToCompile, "The program did not compile; the build results tell why."},
    {kFileNotFound, "The program file cannot be opened."},
    {kBadCompiler, "The compiler handle is not valid."},
    {kNothingCompiled, "No program has been compiled yet."},
    {kTooManyVariables, "The program declares too many variable elements."},
    {kBuildWarning, "The program's build gave a warning of its own."},
    {kBuildInformation, "The program's build gave a message of information."},

    // Parameters.
    {kParameterNotFound,
     "The controller has no parameter of that type and number, or no such key."},
    {kParameterTypeInvalid,
     "The parameter holds a number and was used as a text, or the other way round."},
    {kParameterOutOfRange, "The value lies outside the parameter's range."},

    // Data collection.
    {ZELTO_ERROR(DataCollection, NoLocation),
     "There is no data collection of that kind to read samples from."},
    {ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfRecords),
     "The data collection has no signals configured."},
    {ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples),
     "The number of data collection samples is not valid."},
    {ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidSampleTime),
     "The data collection period is not valid."},
    {ZELTO_ERROR(DataCollectionConfiguration, DataCollectionTooManyRecordsConfigured),
     "The data collection has more signals than the controller collects at once."},
    {ZELTO_ERROR(DataCollectionConfiguration, DataCollectionNotEnoughMemory),
     "There is not enough memory for the data collection."},
    {ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidDataItem),
     "A data collection signal is not valid."},
    {ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidSampleTrigger),
     "The data collection's sample trigger is not valid."},

    // Callbacks.
    {ZELTO_ERROR(LibraryCallbackError, CallbackNoSuchBlob),
     "No callback waits for an answer on the task."},
    {ZELTO_ERROR(LibraryCallbackError, CallbackNotFound),
     "No callback was raised before the wait timed out."},
    {ZELTO_ERROR(LibraryCallbackError, CallbackWaitCancel), "The callback wait was cancelled."},
    {ZELTO_ERROR(CallbackArgumentError, CallbackArgInvalidData),
     "The callback has no argument of that index."},
    {ZELTO_ERROR(CallbackArgumentError, CallbackArgInvalidArg),
     "The callback argument is a number read as a text, or a text read as a number."},

    // Parameter files and the machine configuration.
    {kBadArgumentTask, "The task number is outside 0 to 7."},
    {kBadArgumentValue, "The value is not one the call accepts."},
    {kBadArgumentIndex, "The index lies beyond the end of its list."},
    {ZELTO_ERROR_CODE(ParameterFileNotFound), "The parameter file does not exist."},
    {ZELTO_ERROR(FileAccessDenied, ParameterFileAccessDenied),
     "The parameter file cannot be read or written."},
    {ParameterFileFormat(ParameterFileErrorLoadingFile),
     "The parameter file has a line that cannot be read: an unknown section or name, a bad "
     "number, an unquoted text or a section written twice."},
    {ParameterFileFormat(ParameterFileMissingParametersSection),
     "The parameter file does not start with its [Parameters] section."},
    {ParameterFileFormat(ParameterFileMissingAxesSection),
     "The parameter file has no [Axes] section."},
    {ParameterFileFormat(ParameterFileMissingAxisSection),
     "The parameter file lacks the section of an axis its mask names."},
    {ParameterFileFormat(ParameterFileMissingControllerSection),
     "The parameter file has no [Controller] section."},
    {ParameterFileFormat(ParameterFileMissingTasksSection),
     "The parameter file has no [Tasks] section."},
    {ParameterFileFormat(ParameterFileMissingTaskSection),
     "The parameter file lacks the section of a task."},
    {ParameterFileFormat(ParameterFileEmptyValue),
     "The parameter file names a parameter without a value."},
    {ParameterFileFormat(ParameterFileMissingConfigurationSection),
     "The parameter file has no [Configuration] section."},
    {ParameterFileFormat(ParameterFileMissingDataSection),
     "The parameter file has no [Data] section."},
    {ParameterFileFormat(ParameterFileMissingCompatibleVersionSection),
     "The parameter file has no [CompatibleVersion] section."},
    {ParameterFileFormat(ParameterFileUnsupportedVersion),
     "The parameter file is of a version the controller does not read."},
    {ZELTO_ERROR(MachineConfiguration, InvalidMachineConfigurationPointer),
     "The handle is not an open machine configuration."},
    {ZELTO_ERROR(MachineConfiguration, InvalidMachineConfigurationFile),
     "The machine configuration file is malformed."},
    {ZELTO_ERROR(MachineConfiguration, ErrorSavingMachineConfigurationFile),
     "The machine configuration file could not be saved."},
    {ZELTO_ERROR(MachineConfiguration, ErrorOpeningMachineConfigurationFile),
     "The machine configuration file could not be read."},
    {ZELTO_ERROR(MachineConfiguration, DuplicateEntry),
     "The name is already in the machine configuration's list."},
};
#undef ParameterFileFormat

}  // namespace

// Stores the detail for this thread, replacing the one before, and returns the value unchanged so
// that a caller can report and leave in one statement, as Limits::CheckTarget does with "return
// Raise(...)".
QelErrorValue Raise(QelErrorValue error, std::string_view detail) {
  // One byte is kept back for the terminator: a detail of 300 characters is cut to its first 255,
  // while one of 40 is kept whole.
  const size_t length = std::min(detail.size(), sizeof t_detail - 1);
  // The source must not overlap t_detail, since memcpy does not allow it. To store the current
  // detail again, pass a separate copy, as QelNewErrGetMessage does.
  std::memcpy(t_detail, detail.data(), length);
  // A string_view need not end in a terminator, and a shorter detail would otherwise be followed
  // by the tail of the previous one.
  t_detail[length] = '\0';
  t_detailError = error;
  return error;
}

// The result points into this thread's own buffer, not to a copy: the next Raise or ClearDetail on
// the thread changes the text under it. A caller that needs it for longer has to copy it first.
// The result is an empty string, not null, when no detail belongs to the value.
const char* DetailText(QelErrorValue error) {
  // The test for 0 matters because ClearDetail leaves t_detailError at 0: success would otherwise
  // match the cleared state. The whole value is compared, so the same code with another location
  // gets no detail.
  return error != 0 && error == t_detailError ? t_detail : "";
}

// Afterwards DetailText gives an empty string for whatever value it is asked about, until the next
// Raise on this thread.
void ClearDetail() {
  t_detailError = 0;
  t_detail[0] = '\0';
}

}  // namespace qelsim

using namespace qelsim;

extern "C" {

// Builds the message in a local buffer and then copies what fits to the caller. The detail is
// saved before the journal entry and put back after it, so asking twice for the same value on one
// thread gives the same text. Options and reserved are only passed to the journal and have no
// effect on the text.
QEL_API QelErrorValue QelNewErrGetMessage(QelErrorValue error, uint32_t options, char* buffer,
                                          uint32_t size, void* reserved) try {
  // The journal's entry clears the detail of the last error; this call only reads it.
  const QelErrorValue detailError = t_detailError;
  // Sized from t_detail so that the two cannot drift apart if the storage is resized.
  char detail[sizeof t_detail];
  // This copy has to be taken before the journal line below. Taken after it, the text would
  // already be cleared and each message would lose its detail. The array is copied whole,
  // terminator included.
  std::memcpy(detail, t_detail, sizeof detail);
  QEL_JOURNAL_ENTER("QelNewErrGetMessage", {}, calltext::ErrorPair{error}, options,
                    calltext::TextBuffer{buffer}, size, reserved);
  // Puts the saved pair back, and does so before the arguments are checked, so that a call with a
  // bad buffer does not lose the detail either. If nothing was stored, this restores 0 and an
  // empty text, the same state ClearDetail leaves.
  Raise(detailError, detail);
  // Besides being unusable, a size of 0 would make size - 1 below wrap round to the largest
  // uint32_t and lift the bound on the copy.
  if (buffer == nullptr || size == 0) return kBadArgument;
  // Still null after the search means that the table has no sentence for the value, which selects
  // the generic text.
  const char* text = nullptr;
  // The search does not stop at a match, so if two rows ever had the same value the later one
  // would be used. Keep the values distinct when adding rows.
  for (const Message& message : kMessages) {
    if (message.error == error) text = message.text;
  }
  // Room for a sentence and a full detail of 255 characters. Should a longer sentence be added,
  // snprintf cuts the result at 511 characters and still terminates it.
  char composed[512];
  // Uses the saved copies, not the thread's storage. The detail is added only if it was raised for
  // exactly this value; one left from a different error would describe the wrong failure. The
  // check for an empty text avoids a trailing space after the sentence.
  const bool detailed = error != 0 && error == detailError && detail[0] != '\0';
  if (text == nullptr) {
    // A value with no sentence of its own still carries what the controller
    // knew, such as the text a host's callback handler failed with.
    std::snprintf(composed, sizeof composed, "Controller error code %u, location %u.%s%s",
                  static_cast<unsigned>(error & 0xFFFFFFFFu), static_cast<unsigned>(error >> 32),
                  detailed ? " " : "", detailed ? detail : "");
  } else if (detailed) {
    // The sentence of the value, then what the controller knew: "... Axis "Q"."
    std::snprintf(composed, sizeof composed, "%s %s", text, detail);
  } else {
    // The sentence goes through "%s" and not in as the format itself, because a sentence may hold
    // a percent sign: the one for ControllerStarvation contains "100%".
    std::snprintf(composed, sizeof composed, "%s", text);
  }
  // Cut to the caller's size, always terminated.
  const size_t length = std::min<size_t>(std::strlen(composed), size - 1);
  // With a size of 10, at most 9 characters are copied and the terminator goes right after them. A
  // size of 1 copies none and leaves an empty string.
  std::memcpy(buffer, composed, length);
  buffer[length] = '\0';
  // A message that was cut also returns 0, so the return value does not tell a host that its
  // buffer was too small.
  return 0;
}
// The body is a function try block, which the language requires to be followed by a handler. This
// macro supplies it, so it must stay directly after the closing brace.
QEL_SIM_GUARD

// The build result kind of a message: 0 information, 1 warning, 2 error.
QEL_API int32_t QelErrGetSeverity(QelErrorValue error) try {
  // Compared with the code alone, without a location. This is the one code that gives severity 1.
  constexpr uint32_t kUserDefinedWarning = 181;
  constexpr uint32_t kBuildResult = 216;
  // The cast keeps the low 32 bits and drops the location: code 181 at location 3 is still 181
  // here and gives a warning.
  const uint32_t code = static_cast<uint32_t>(error);
  // Only the code is tested for 0, so success and the build result code both count as information,
  // whatever location comes with them.
  if (code == 0 || code == kBuildResult) return 0;
  // Everything else is an error, including codes for which the message table has no sentence. A
  // new code that should be milder needs its own case here.
  return code == kUserDefinedWarning ? 1 : 2;
}
QEL_SIM_GUARD_RETURN(0)

}  // extern "C"
