// Message texts and severities of error values.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QelPlatform.h"
#include "journal.hpp"
#include "sim_errors.hpp"

namespace qelsim {
namespace {

// Pairs a whole error value, code and location together, with a string literal, so the text
// pointer stays valid for the life of the process.
struct Message {
  QelErrorValue error;
  const char* text;
};

// Every value the host library raises itself has its own sentence, and so does
// every value this controller reports.
constexpr Message kMessages[] = {
    {0, "No error."},
    {ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument),
     "An argument passed to the library is invalid: a null pointer, a zero size "
     "or count, an empty axis mask, a value outside its range, or a text that "
     "does not fit."},
    {ZELTO_ERROR(InvalidLibraryArgument, ReturnValueExpected),
     "The command returned no value, but a return value was expected."},
    {ZELTO_ERROR_CODE(OutOfMemory), "The library could not allocate memory."},
    {ZELTO_ERROR(CallbackException, CallbackException2), "A message callback handler failed."},
    {ZELTO_ERROR(NotConnected, HQelCtrl),
     "The connection handle is not valid: not connected to the controller."},
    {ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples),
     "The number of data collection samples is not valid."},
    {ZELTO_ERROR(DataCollectionConfiguration, DataCollectionNotEnoughMemory),
     "There is not enough memory for the data collection."},
    {ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidDataItem),
     "A data collection signal is not valid."},
    {ZELTO_ERROR(ProgramTimeout, WaitMoveTimeout), "The wait for motion to finish timed out."},
    {ZELTO_ERROR(CallbackArgumentError, TooFewArgs), "A callback argument has the wrong type."},
    {ZELTO_ERROR(CallbackArgumentError, TooManyArgs),
     "A callback has the wrong number of arguments."},
    {ZELTO_ERROR_CODE(InvalidCallbackArgument), "The callback argument is not valid."},
    {ZELTO_ERROR(LibraryCallbackError, CallbackWaitCancel), "The callback wait was cancelled."},
    {kBadAxis, "The axis index does not name an axis of the controller."},
    {kBadTask, "The task number does not name a task of the controller."},
    {kBadArgument, "An argument passed to the controller is invalid."},
    {kEmptyLine, "The command line is empty."},
    {kAxisNotEnabled, "The axis is not enabled."},
    {kBadStatusItem, "The controller has no such status item."},
    {kSyntaxError, "The command line could not be compiled."},
    {kDivideByZero, "Division by zero in a command expression."},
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
    {kFailedToCompile, "The program did not compile; the build results tell why."},
    {kFileNotFound, "The program file cannot be opened."},
    {kBadCompiler, "The compiler handle is not valid."},
    {kNothingCompiled, "No program has been compiled yet."},
    {kTooManyVariables, "The program declares too many variable elements."},
    {ZELTO_ERROR_CODE(ControllerStarvation),
     "The controller's real-time load reached 100% of its servo cycle."},
};

}  // namespace
}  // namespace qelsim

using namespace qelsim;

extern "C" {

// Looks the value up in kMessages and falls back to a sentence made from its two halves. The
// options are only written to the journal; they do not change the text.
QEL_API QelErrorValue QelNewErrGetMessage(QelErrorValue error, uint32_t options, char* buffer,
                                          uint32_t size, void* reserved) {
  char arguments[96];
  // Pointers are noted as words, not addresses, so the same call gives the same journal text in
  // each run.
  std::snprintf(arguments, sizeof arguments, "%u/%u, %u, %s, %u, %s",
                static_cast<unsigned>(error & 0xFFFFFFFFu), static_cast<unsigned>(error >> 32),
                options, buffer != nullptr ? "buffer" : "null", size,
                reserved != nullptr ? "ptr" : "null");
  // The call is recorded before its arguments are checked, so a call with a null buffer still
  // appears in the journal, and a planted fault takes precedence over kBadArgument.
  if (QelErrorValue fault = Journal::Instance().Enter("QelNewErrGetMessage", arguments)) {
    return fault;
  }
  // Must come before the length is worked out: with a size of 0, size - 1 would wrap round to
  // 4294967295 and the copy would run past the buffer.
  if (buffer == nullptr || size == 0) return kBadArgument;
  // Declared outside the fallback branch because text may point into it until the copy at the end.
  char generic[96];
  const char* text = nullptr;
  for (const Message& message : kMessages) {
    // Compares all 64 bits, so values with the same code but different locations get their own
    // sentences: kBadArgument and kBadPointer share code 39. The loop runs on after a match, so a
    // later entry with the same value would win.
    if (message.error == error) text = message.text;
  }
  if (text == nullptr) {
    // Error(39, 7), for example, has no entry here among the controller's own constants and would
    // need this form; two ten-digit numbers still fit in the 96 bytes.
    std::snprintf(generic, sizeof generic, "Controller error code %u, location %u.",
                  static_cast<unsigned>(error & 0xFFFFFFFFu), static_cast<unsigned>(error >> 32));
    text = generic;
  }
  // Cut to the caller's size, always terminated.
  const size_t length = std::min<size_t>(std::strlen(text), size - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return 0;
}

// The build result kind of a message: 0 information, 1 warning, 2 error.
QEL_API int32_t QelErrGetSeverity(QelErrorValue error) {
  constexpr uint32_t kUserDefinedWarning = 181;
  constexpr uint32_t kBuildResult = 216;
  // The cast keeps the low 32 bits and so drops the location: kFailedToCompile becomes 129, the
  // same as kSyntaxError.
  const uint32_t code = static_cast<uint32_t>(error);
  // A zero code counts as information whatever the location.
  if (code == 0 || code == kBuildResult) return 0;
  // Codes not named here are errors: 181 gives 1, while 129 gives 2.
  return code == kUserDefinedWarning ? 1 : 2;
}

}  // extern "C"
