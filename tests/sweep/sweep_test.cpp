// The sweep over every export of ZeltoC.h, from the table generated from the
// header: bad input (each pointer null in turn, each size and count 0 or at
// its maximum, each enumeration just outside its table) and a failure of each
// outside call in turn, checked against how the header says each export fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QelSim.h"
#include "ZeltoC.h"
#include "tests/sweep/export_table.h"

namespace {

// What a failing outside call reports: a value no export makes by itself.
constexpr ErrorValue kInjected =
    ZELTO_ERROR(AsynchronousCommunicationError, AsyncTransmitAckComplete);
// Good both as the size an export is given and as the length of a text buffer's block, so a good
// size claims no more than the block holds.
constexpr uint32_t kBufferSize = 4096;
// Bytes behind every array, record and output pointer. The export's real need is not known here,
// so the block is generous: 65536 bytes are 8192 doubles, against a good count of 2.
constexpr size_t kBlockSize = 1 << 16;
// The good task argument, and also the task the preparations raise callbacks and load programs on.
// They have to agree, or a prepared export would be called on a task where nothing was arranged.
constexpr TaskIndex kTask = 1;

// ---- The hand-written part: good arguments that the rules cannot guess, and
//      what an export needs in place before its call. ----

struct Override {
  const char* function;  // nullptr: every export with such a parameter
  const char* parameter;
  // Read only when text is null; a row with a text replaces the argument's pointer and leaves its
  // integer as the kind's rule set it.
  int64_t integer;
  const char* text;  // a text, or a file of the scratch folder after "file:"
};

// Stage::Good applies these rows after its rule for the parameter's kind, in table order, so of
// two matching rows the later wins. Several values are tied to code further down: callback number
// 7 is the one RaiseCallback raises, "Key" is what StoreData stores, and signalCount 1 is the
// single signal the Stage adds to its configuration. Change both ends together.
constexpr Override kOverrides[] = {
    {nullptr, "axis2", 1, nullptr},
    {nullptr, "master", 1, nullptr},
    {"ZeltoCommandExecute", "command", 0, "$return = 1"},
    {"ZeltoVariableGetValueByName", "name", 0, "$global[1]"},
    {"ZeltoVariableSetValueByName", "name", 0, "$global[1]"},
    {"ZeltoVariableGetValueStringByName", "name", 0, "$strglobal[1]"},
    {"ZeltoVariableSetValueStringByName", "name", 0, "$strglobal[1]"},
    {"ZeltoProgramRun", "path", 0, "file:program.pgm"},
    {"ZeltoProgramBufferedRun", "path", 0, "file:program.pgm"},
    {"ZeltoProgramLoad", "path", 0, "file:program.pgm"},
    {"ZeltoProgramAdd", "path", 0, "file:program.pgm"},
    {"ZeltoParameterFileOpen", "fileName", 0, "file:parameters.prm"},
    {"ZeltoParameterFileSave", "fileName", 0, "file:saved.prm"},
    {"ZeltoParameterFileSetData", "text", 0, "Key=value"},
    {"ZeltoParameterFileGetData", "key", 0, "Key"},
    // ControllerName, the controller's text parameter.
    {"ZeltoParameterGetValueString", "identifier", 2 << 24 | 2, nullptr},
    {"ZeltoParameterSetValueString", "identifier", 2 << 24 | 2, nullptr},
    {"ZeltoParameterFileGetValueString", "identifier", 2 << 24 | 2, nullptr},
    {"ZeltoParameterFileSetValueString", "identifier", 2 << 24 | 2, nullptr},
    {"ZeltoCallbackWait", "timeout", 1000, nullptr},
    {"ZeltoCallbackRegistrationAdd", "number", 7, nullptr},
    {"ZeltoCallbackRegistrationRemove", "number", 7, nullptr},
    {"ZeltoDataCollectionDataRetrieve", "signalCount", 1, nullptr},
    {"ZeltoStatusGetItem", "item", 79, nullptr},
    {"ZeltoDataCollectionConfigAddSignal", "item", 1, nullptr},
    {"ZeltoDataCollectionConfigSetSampleTrigger", "item", 1, nullptr},
    {"ZeltoCallbackArgsGetString", "index", 1, nullptr},  // the raised callback's text
    {"ZeltoProgramSetLineNumber", "line", 1, nullptr},
};

// Declared early because the preparation table needs the type in its function pointers, while the
// functions that use its members can only be defined after the class.
class Stage;
using Arrange = void (*)(Stage&);

struct Preparation {
  const char* function;
  // Runs at the end of the Stage's constructor, when the handles and good arguments exist, so it
  // may use or change them. Call empties the journal afterwards, so outside calls made here are
  // neither counted nor made to fail.
  Arrange arrange;
};

// A callback with one number argument raised on the task and returned by a
// wait, as a program's callback reaches the host.
void RaiseCallback(Stage& stage);
// The same, returned to the host by a wait.
void TakeCallback(Stage& stage);
// Two programs, because the good count is 2 and asking for more programs than were added fails.
void AddTwoPrograms(Stage&) {
  QelSimAddProgram(0, "first");
  QelSimAddProgram(1, "second");
}
void StoreData(Stage& stage);
void CollectSamples(Stage& stage);
void CancelWait(Stage& stage);
void AddCalibrationFile(Stage& stage);
void AddAutomatedProgram(Stage& stage);
void LoadProgram(Stage& stage);
void AskForTaskErrorItems(Stage& stage);
// A controller that a new connection initialises.
void Uninitialise(Stage&) { QelSimSetInitialized(0); }

// Matched by the export's exact name; an export without a row is called on the plain Stage.
// ZeltoCallbackWait gets RaiseCallback and not TakeCallback, since its own call has to find the
// callback still waiting to be returned.
constexpr Preparation kPreparations[] = {
    {"ZeltoCallbackArgsGetCount", RaiseCallback},
    {"ZeltoCallbackArgsGetType", RaiseCallback},
    {"ZeltoCallbackArgsGetInteger", RaiseCallback},
    {"ZeltoCallbackArgsGetDouble", RaiseCallback},
    {"ZeltoCallbackArgsGetString", RaiseCallback},
    {"ZeltoCallbackArgsMakeString", TakeCallback},
    {"ZeltoCallbackReturnVoid", RaiseCallback},
    {"ZeltoCallbackReturnDouble", RaiseCallback},
    {"ZeltoCallbackReturnString", RaiseCallback},
    {"ZeltoCallbackWait", RaiseCallback},
    {"ZeltoProgramGetAddedPrograms", AddTwoPrograms},
    {"ZeltoProgramAssociate", AddTwoPrograms},
    {"ZeltoProgramRemove", AddTwoPrograms},
    {"ZeltoParameterFileGetData", StoreData},
    {"ZeltoDataCollectionDataRetrieve", CollectSamples},
    {"ZeltoCallbackHandleMessageCallbacks", CancelWait},
    {"ZeltoConfigurationCalibrationGCalGet", AddCalibrationFile},
    {"ZeltoConfigurationCalibrationGCalSet", AddCalibrationFile},
    {"ZeltoConfigurationCalibrationGCalRemove", AddCalibrationFile},
    {"ZeltoConfigurationProgramAutomationGet", AddAutomatedProgram},
    {"ZeltoConfigurationProgramAutomationSet", AddAutomatedProgram},
    {"ZeltoConfigurationProgramAutomationRemove", AddAutomatedProgram},
    {"ZeltoProgramStart", LoadProgram},
    {"ZeltoProgramStepInto", LoadProgram},
    {"ZeltoProgramStepOver", LoadProgram},
    {"ZeltoProgramSetLineNumber", LoadProgram},
    {"ZeltoStatusGetItems", AskForTaskErrorItems},
    {"ZeltoConnect", Uninitialise},
};

// ---- What the header documents beyond "0 and an error value". ----

// Bad input that an export takes, and why.
struct AcceptedInput {
  const char* function;
  const char* parameter;
  // Compared as text with VariantName's result, so the spelling must match exactly. "maximum"
  // needs no rows: the bad input test demands no failure for that variant.
  const char* variant;  // "null", "zero", "below", "above"
  // Not read by the code; it tells the reader why the row is justified.
  const char* behaviour;
};

// A row lifts only the demand that the export returns 0. Its result and last error must still
// agree, so a listed export may succeed or fail, but not return 1 with an error code. Pointers the
// header allows to be null need no row, as their flag covers them.
constexpr AcceptedInput kAcceptedInput[] = {
    {"ZeltoGetLastErrorString", "buffer", "null", "always returns 1"},
    {"ZeltoGetLastErrorString", "size", "zero", "always returns 1"},
    {"ZeltoDataCollectionConfigSetSampleTrigger", "condition", "below",
     "stores the condition as given; the controller checks it when the configuration is applied"},
    {"ZeltoDataCollectionConfigSetSampleTrigger", "condition", "above",
     "stores the condition as given; the controller checks it when the configuration is applied"},
    {"ZeltoDataCollectionDataRetrieve", "sampleCount", "zero",
     "asks the controller for the samples as counted; none asked, none written"},
    {"ZeltoDataCollectionDataRetrieve", "signalCount", "zero",
     "asks the controller for the samples as counted; the array holds signals x samples values"},
    {"ZeltoCallbackInitializeMessageHandlers", "size", "zero",
     "zeroes size bytes of the table and stores size in its Size field"},
    {"ZeltoGetLastBuildResults", "count", "zero",
     "copies at most count messages: with none to copy it succeeds"},
    {"ZeltoProgramGetAddedPrograms", "count", "zero",
     "fails only when fewer programs than count are added"},
    // The variable exports forward their arguments unchanged; the controller's
    // answer is the outcome.
    {"ZeltoVariableGetGlobalDoubles", "count", "zero", "forwards count unchanged"},
    {"ZeltoVariableSetGlobalDoubles", "count", "zero", "forwards count unchanged"},
    {"ZeltoVariableGetTaskDoubles", "count", "zero", "forwards count unchanged"},
    {"ZeltoVariableSetTaskDoubles", "count", "zero", "forwards count unchanged"},
};

// An outside call whose failure an export does not report, and why.
struct UnreportedFailure {
  const char* function;
  const char* call;
  const char* behaviour;
};

// A row drops the checks on the result, the last error and the calls that follow the failure. The
// run must still reach the failing call by the same path as the good run.
constexpr UnreportedFailure kUnreportedFailures[] = {
    {"ZeltoGetLastErrorString", "QelNewErrGetMessage", "always returns 1"},
    {"ZeltoConnect", "QelSysServerIsInitialized",
     "its result is not looked at: the record's initialised word decides"},
    {"ZeltoConfigurationClose", "UtilMachineConfClose",
     "always returns 1 and leaves the last error unchanged"},
    {"ZeltoGetTaskErrorString", "QelNewErrGetMessage",
     "returns 1 once the task's error was read, whatever the message lookup returns"},
};

// Calls an export makes after an outside call failed, to leave nothing open.
struct CleanUp {
  const char* function;
  const char* call;
  const char* reason;
};

// Rows match by name alone: neither the order of these calls nor how often they occur is checked.
// Any other outside call after the failed one makes the test fail.
constexpr CleanUp kCleanUps[] = {
    {"ZeltoConnect", "QelSysDisconnect", "closes the connection that failed to initialise"},
    // The service's ending: a program still waiting for its message is
    // answered, and the registration goes even after a failure.
    {"ZeltoCallbackHandleMessageCallbacks", "QelStatusGetItems", "reads whether a program waits"},
    {"ZeltoCallbackHandleMessageCallbacks", "QelCallbackReturnVoid", "answers the waiting program"},
    {"ZeltoCallbackHandleMessageCallbacks", "QelCallbackUnregister", "withdraws its registration"},
};

// ---- The run of one export. ----

// A folder of its own for the files the exports read and write, and the
// machine configuration's file.
class Scratch {
 public:
  // The library writes the parameter file itself, from its defaults, so the exports that open it
  // read the library's own format. The environment variable is set last and must be in place
  // before a Stage opens the machine configuration.
  Scratch() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("zelto-sweep-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
    std::ofstream(path_ / "program.pgm") << "$global[3] = 3\n";
    ParameterFileHandle defaults = nullptr;
    ZeltoParameterFileGetDefaults(&defaults);
    ZeltoParameterFileSave(defaults, File("parameters.prm").c_str());
    ZeltoParameterFileClose(defaults);
    // Copied into a string at once, because the pointer getenv returns may not survive the change
    // of the variable on the next line.
    if (const char* old = std::getenv(kConfigurationVariable)) old_ = old;
    SetConfigurationVariable(File("machine.ini").c_str());
  }
  ~Scratch() {
    SetConfigurationVariable(old_ ? old_->c_str() : nullptr);
    // The overload that takes an error code reports a failed removal without throwing, which
    // matters in a destructor: an exception leaving it would end the program. A folder that cannot
    // be removed is left behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  static constexpr const char* kConfigurationVariable = "QEL_MACHINE_CONFIGURATION";
  // Null asks for the variable to be removed, which is how the destructor restores an environment
  // that did not have it.
  static void SetConfigurationVariable(const char* value) {
#ifdef _WIN32
    _putenv_s(kConfigurationVariable, value != nullptr ? value : "");
#else
    if (value != nullptr) {
      setenv(kConfigurationVariable, value, 1);
    } else {
      unsetenv(kConfigurationVariable);
    }
#endif
  }

  std::filesystem::path path_;
  // Empty when the variable was not set before, which is kept apart from any value it had.
  std::optional<std::string> old_;
};

// The ways Stage::Spoil can change one argument; kGood changes nothing. A new variant needs a case
// in VariantName and in Spoil, and a place in the bad input test's list.
enum class Variant { kGood, kNull, kZero, kMaximum, kBelow, kAbove };

const char* VariantName(Variant variant) {
  switch (variant) {
    case Variant::kGood:
      return "good";
    case Variant::kNull:
      return "null";
    case Variant::kZero:
      return "zero";
    case Variant::kMaximum:
      return "maximum";
    case Variant::kBelow:
      return "below";
    case Variant::kAbove:
      return "above";
  }
  return "";
}

// Cuts a journal entry at its first parenthesis: "QelSysDisconnect(1)" gives "QelSysDisconnect".
// An entry without one comes back whole, since find then returns npos.
std::string FunctionOf(const std::string& entry) { return entry.substr(0, entry.find('(')); }

// A fresh controller with every axis enabled, an open connection, parameter
// file, machine configuration and data collection configuration, and the
// export's good arguments; the handles are released at the end.
class Stage {
 public:
  // The order matters: the connection comes first because the data collection configuration needs
  // it, the good arguments follow because they carry the handles, and the preparations come last
  // because they use both. The configuration has one signal and two samples. EXPECT is used
  // because gtest's ASSERT macros return from the function, which a constructor does not allow; a
  // failed step is recorded and the construction goes on.
  Stage(const SweepExport& function, const Scratch& scratch)
      : function_(function), scratch_(scratch) {
    QelSimSetSpeed(0);
    QelSimReset();
    QelSimSetInitialized(1);
    EXPECT_EQ(ZeltoConnect(&handle), 1);
    EXPECT_EQ(
        ZeltoCommandExecute(
            handle, kTask, "ENABLE X Y Z U A B C D AX8 AX9 AX10 AX11 AX12 AX13 AX14 AX15", nullptr),
        1);
    EXPECT_EQ(ZeltoParameterFileGetDefaults(&file), 1);
    EXPECT_EQ(ZeltoConfigurationOpen(&configuration), 1);
    EXPECT_EQ(ZeltoDataCollectionConfigCreate(handle, &config), 1);
    EXPECT_EQ(ZeltoDataCollectionConfigAddSignal(config, 1, 0, 0), 1);
    EXPECT_EQ(ZeltoDataCollectionConfigSetSamples(config, 2), 1);
    for (uint32_t i = 0; i < function.parameterCount; ++i) arguments.push_back(Good(i));
    for (const Preparation& preparation : kPreparations) {
      if (function.name == std::string_view(preparation.function)) preparation.arrange(*this);
    }
  }
  ~Stage() {
    // Faults go first, so that none is left to hit the releases below. The connection closes last,
    // after everything made while it was open.
    QelSimClearFaults();
    if (config != nullptr) ZeltoDataCollectionConfigFree(config);
    ZeltoConfigurationClose(configuration);
    ZeltoParameterFileClose(file);
    ZeltoDisconnect(handle);
  }
  // A copy would release the same handles a second time.
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // Gives parameter index its bad argument; false when the variant does not
  // apply to the parameter.
  bool Spoil(uint32_t index, Variant variant) {
    // Changes this one argument and leaves the others good, so a failure can be put down to it. It
    // runs after the constructor's preparations, which therefore still saw good arguments:
    // AskForTaskErrorItems, for one, writes through a pointer that the null variant takes away.
    const SweepParameter& parameter = function_.parameters[index];
    SweepArg& argument = arguments[index];
    switch (variant) {
      case Variant::kGood:
        return true;
      case Variant::kNull:
        // These kinds carry no pointer. All the rest do, the handles included, so a null handle is
        // swept like a null buffer.
        if (parameter.kind == SWEEP_TASK || parameter.kind == SWEEP_AXIS ||
            parameter.kind == SWEEP_AXIS_MASK || parameter.kind == SWEEP_INTEGER ||
            parameter.kind == SWEEP_SIZE || parameter.kind == SWEEP_COUNT ||
            parameter.kind == SWEEP_DOUBLE || parameter.kind == SWEEP_ENUM ||
            parameter.kind == SWEEP_RECORD) {
          return false;
        }
        argument.pointer = nullptr;
        return true;
      case Variant::kZero:
        if (parameter.kind != SWEEP_SIZE && parameter.kind != SWEEP_COUNT) return false;
        argument.integer = 0;
        return true;
      case Variant::kMaximum:
        // The size becomes 4294967295 while the block keeps its 4096 bytes. An export that touched
        // the whole claimed size would run far past the block, so only parameters flagged as
        // writing no more than the text get this variant.
        if ((parameter.flags & SWEEP_TRY_MAXIMUM) == 0) return false;
        argument.integer = UINT32_MAX;
        return true;
      case Variant::kBelow:
        if (parameter.kind != SWEEP_ENUM) return false;
        argument.integer = parameter.below;
        return true;
      case Variant::kAbove:
        if (parameter.kind != SWEEP_ENUM) return false;
        argument.integer = parameter.above;
        return true;
    }
    return false;
  }

  // Calls the export with the last error cleared and the journal emptied;
  // with failEntry, the outside call that becomes that journal entry fails.
  int64_t Call(int64_t failEntry = -1) {
    int32_t initialized = 0;
    ZeltoIsInitialized(&initialized);  // stores 0 as the last error
    // With the journal empty, its entries count from 0 again, so failEntry k names the same call
    // as element k of an earlier run's journal.
    QelSimJournalClear();
    if (failEntry >= 0) QelSimFailEntry(static_cast<uint32_t>(failEntry), kInjected);
    const int64_t result = function_.call(arguments.data());
    // Read straight after the call, because later library calls, such as those in ReleaseMade, can
    // replace the last error.
    error = ZeltoGetLastError();
    QelSimClearFaults();
    std::vector<char> text(1 << 16);
    for (uint32_t i = 0; i < QelSimJournalCount(); ++i) {
      if (QelSimJournalEntry(i, text.data(), static_cast<uint32_t>(text.size()))) {
        journal.emplace_back(text.data());
      }
    }
    // Comes after the journal was copied, so the outside calls made by releasing handles are not
    // taken for the export's own.
    ReleaseMade(result);
    return result;
  }

  const Scratch& scratch() const { return scratch_; }
  // Finds an argument by the parameter's name and returns a reference, so a preparation can read
  // or change it in place. An unknown name is recorded as a test failure and the first argument
  // stands in for it; with no arguments at all, at() throws.
  SweepArg& Argument(std::string_view name) {
    for (uint32_t i = 0; i < function_.parameterCount; ++i) {
      if (function_.parameters[i].name == name) return arguments[i];
    }
    ADD_FAILURE() << function_.name << " has no parameter " << name;
    return arguments.at(0);
  }

  ZeltoHandle handle = nullptr;
  ParameterFileHandle file = nullptr;
  MachineConfigurationHandle configuration = nullptr;
  DataCollectionConfig config = nullptr;
  std::vector<SweepArg> arguments;
  ErrorValue error = 0;
  // Call appends to this and does not clear it, so a Stage is good for one Call: a second would
  // find the first run's entries in front and the positions would no longer match.
  std::vector<std::string> journal;

 private:
  void* Block(size_t size, char fill = 0) {
    // Storage made of doubles keeps the block aligned for them, and the extra element covers the
    // division's remainder: 4096 bytes take 513 doubles, 6 bytes take 1. Adding blocks may move
    // the inner vectors but not their contents, so pointers handed out earlier stay valid.
    blocks_.emplace_back(size / sizeof(double) + 1);
    std::memset(blocks_.back().data(), fill, size);
    return blocks_.back().data();
  }

  // Works in two steps: the parameter's kind picks a general value, then matching kOverrides rows
  // replace it. It needs the Stage's handles to be open already, as it copies their values.
  SweepArg Good(uint32_t index) {
    const SweepParameter& parameter = function_.parameters[index];
    SweepArg argument{};
    switch (parameter.kind) {
      case SWEEP_CONNECTION:
        argument.pointer = handle;
        break;
      case SWEEP_PARAMETER_FILE:
        argument.pointer = file;
        break;
      case SWEEP_MACHINE_CONFIGURATION:
        argument.pointer = configuration;
        break;
      case SWEEP_DATA_COLLECTION_CONFIG:
        argument.pointer = config;
        break;
      case SWEEP_TASK:
        argument.integer = kTask;
        break;
      case SWEEP_AXIS:
        argument.integer = 0;
        break;
      case SWEEP_AXIS_MASK:
        argument.integer = 0x3;
        break;
      case SWEEP_INTEGER:
        argument.integer = 0;
        break;
      case SWEEP_SIZE:
        argument.integer = kBufferSize;
        break;
      case SWEEP_COUNT:
        argument.integer = 2;
        break;
      case SWEEP_DOUBLE:
        argument.number = 1.0;
        break;
      case SWEEP_ENUM:
        // The first value the table gives for the enumeration, as 0 need not belong to it.
        argument.integer = parameter.first;
        break;
      case SWEEP_TEXT:
        argument.pointer = Text("sweep");
        break;
      case SWEEP_IN_ARRAY:
        argument.pointer = Block(kBlockSize);
        // Only arrays with exactly this type are filled with 1.0; other input arrays stay zeroed.
        if (std::string_view(parameter.type) == "const double*") {
          auto* values = static_cast<double*>(argument.pointer);
          for (size_t i = 0; i < kBlockSize / sizeof(double); ++i) values[i] = 1.0;
        }
        break;
      case SWEEP_RECORD:
        // Both records start with a file name; every setting 0 is valid.
        argument.pointer = Block(kBlockSize);
        std::strcpy(static_cast<char*>(argument.pointer), "sweep.cal");
        break;
      case SWEEP_TEXT_BUFFER:
        argument.pointer = Block(kBufferSize);
        break;
      case SWEEP_OUT:
        argument.pointer = Block(kBlockSize);
        break;
    }
    for (const Override& entry : kOverrides) {
      // Skips a row meant for another export or another parameter. With a null function the name
      // of the parameter alone decides: "axis2" becomes 1 wherever it occurs, so it differs from
      // the 0 that the axis rule gives.
      if ((entry.function != nullptr && function_.name != std::string_view(entry.function)) ||
          parameter.name != std::string_view(entry.parameter)) {
        continue;
      }
      if (entry.text == nullptr) {
        argument.integer = entry.integer;
      } else if (std::string_view(entry.text).rfind("file:", 0) == 0) {
        // Skips the five characters of "file:", so "file:program.pgm" becomes the full path of
        // program.pgm in the scratch folder.
        argument.pointer = Text(scratch_.File(entry.text + 5));
      } else {
        argument.pointer = Text(entry.text);
      }
    }
    return argument;
  }

  char* Text(const std::string& text) {
    char* block = static_cast<char*>(Block(text.size() + 1));
    // The extra byte is the terminating zero, which std::string keeps after its text.
    std::memcpy(block, text.data(), text.size() + 1);
    return block;
  }

  // Releases the handles an export made, and forgets the configuration it freed.
  void ReleaseMade(int64_t result) {
    // Recognises a handle by the parameter's type as text. Output blocks start zeroed, so a
    // pointer that is not null after the call was stored by the export. The result is not
    // consulted here: a handle stored by a call that then failed is released too.
    for (uint32_t i = 0; i < function_.parameterCount; ++i) {
      const std::string_view type = function_.parameters[i].type;
      void* const made = arguments[i].pointer;
      if (made == nullptr || function_.parameters[i].kind != SWEEP_OUT) continue;
      if (type == "ZeltoHandle*" && *static_cast<ZeltoHandle*>(made) != nullptr) {
        ZeltoDisconnect(*static_cast<ZeltoHandle*>(made));
      } else if (type == "ParameterFileHandle*" &&
                 *static_cast<ParameterFileHandle*>(made) != nullptr) {
        ZeltoParameterFileClose(*static_cast<ParameterFileHandle*>(made));
      } else if (type == "MachineConfigurationHandle*" &&
                 *static_cast<MachineConfigurationHandle*>(made) != nullptr) {
        ZeltoConfigurationClose(*static_cast<MachineConfigurationHandle*>(made));
      } else if (type == "DataCollectionConfig*" &&
                 *static_cast<DataCollectionConfig*>(made) != nullptr) {
        ZeltoDataCollectionConfigFree(*static_cast<DataCollectionConfig*>(made));
      }
    }
    // Freeing is the export's job here, so after a success the member is set to null and the
    // destructor does not free it again. After a failure, or with a null argument, the
    // configuration still belongs to the Stage.
    if (result == 1 && function_.name == std::string_view("ZeltoDataCollectionConfigFree") &&
        arguments[0].pointer == config) {
      config = nullptr;
    }
  }

  const SweepExport& function_;
  const Scratch& scratch_;
  // Owns the memory behind the pointer arguments. As a member it outlives the destructor's body,
  // so the blocks are still there while the handles are released.
  std::vector<std::vector<double>> blocks_;
};

void RaiseCallback(Stage& stage) {
  // The number is argument 0 and the text argument 1, which is why kOverrides gives
  // ZeltoCallbackArgsGetString index 1 in place of the usual 0.
  const QelSimCallbackArg arguments[] = {{5.0, nullptr}, {0.0, "text"}};
  QelSimCallbackRaise(kTask, 7, 2, arguments);
  ZeltoCallbackRegistrationAdd(stage.handle, kTask, 7);
}

void TakeCallback(Stage& stage) {
  RaiseCallback(stage);
  int32_t task = 0;
  uint32_t number = 0;
  ZeltoCallbackWait(stage.handle, &task, &number, 1000);
}

void StoreData(Stage& stage) { ZeltoParameterFileSetData(stage.file, "Key=value"); }

void CollectSamples(Stage& stage) {
  ZeltoDataCollectionStart(stage.handle, stage.config);
  // The Stage runs on the virtual clock at speed 0, so no sample would be taken unless the time is
  // moved on here.
  QelSimAdvanceTime(10);
}

void CancelWait(Stage& stage) { ZeltoCallbackWaitCancel(stage.handle); }

void AddCalibrationFile(Stage& stage) {
  // The braces zero every other setting of the record, so only the file name is chosen.
  CalibrationFileEntry entry{};
  std::strcpy(entry.FileName, "first.gcal");
  ZeltoConfigurationCalibrationGCalAdd(stage.configuration, entry);
}

void AddAutomatedProgram(Stage& stage) {
  ProgramAutomationEntry entry{};
  std::strcpy(entry.FileName, "main.pgm");
  ZeltoConfigurationProgramAutomationAdd(stage.configuration, entry);
}

void LoadProgram(Stage& stage) {
  ZeltoProgramLoad(stage.handle, kTask, stage.scratch().File("program.pgm").c_str());
}

// Status items 79 and 152, the task's error code and location.
void AskForTaskErrorItems(Stage& stage) {
  // The constructor has filled the argument list by the time this runs, so the items go straight
  // into the block the export will read.
  auto* items = static_cast<uint32_t*>(stage.Argument("items").pointer);
  items[0] = 79;
  items[1] = 152;
}

// True when a success with this bad argument is no fault, either by the header's flag for null
// pointers or by a row of kAcceptedInput for the same export, parameter and variant.
bool Accepted(const SweepExport& function, const SweepParameter& parameter, Variant variant) {
  if (variant == Variant::kNull && (parameter.flags & SWEEP_MAY_BE_NULL) != 0) return true;
  for (const AcceptedInput& row : kAcceptedInput) {
    if (function.name == std::string_view(row.function) &&
        parameter.name == std::string_view(row.parameter) &&
        std::string_view(VariantName(variant)) == row.variant) {
      return true;
    }
  }
  return false;
}

bool Unreported(const SweepExport& function, const std::string& call) {
  for (const UnreportedFailure& row : kUnreportedFailures) {
    if (function.name == std::string_view(row.function) && call == row.call) return true;
  }
  return false;
}

bool IsCleanUp(const SweepExport& function, const std::string& call) {
  for (const CleanUp& row : kCleanUps) {
    if (function.name == std::string_view(row.function) && call == row.call) return true;
  }
  return false;
}

// A result and a last error that agree: 1 with code 0, or 0 with an error.
void ExpectConsistent(const Stage& stage, int64_t result, const std::string& what) {
  if (result == 1) {
    // The code is the low 32 bits and the location the high 32 bits. A success needs only the code
    // to be 0, while for a failure below any bit of the whole value will do.
    EXPECT_EQ(static_cast<uint32_t>(stage.error), 0u) << what << ": 1 with a last error";
  } else {
    // Stricter than "not 1": a result such as 2 or -1 is a failure of the test as well.
    EXPECT_EQ(result, 0) << what;
    EXPECT_NE(stage.error, 0u) << what << ": 0 without a last error";
  }
}

// Tells the exports that answer 1 or 0 from those that return an ErrorValue, for which 0 does not
// mean failure.
bool ReturnsSuccessFlag(const SweepExport& function) {
  return std::string_view(function.result) == "int32_t";
}

class Sweep : public ::testing::Test {
 protected:
  // One folder serves all the Stages of a test, so files written by one export's run are still
  // there for the next. Being a member, it exists before the test's body and removes the folder
  // after the last Stage is gone.
  Scratch scratch_;
};

TEST_F(Sweep, BadInputIsReportedAsAFailure) {
  constexpr Variant kVariants[] = {Variant::kNull, Variant::kZero, Variant::kMaximum,
                                   Variant::kBelow, Variant::kAbove};
  for (uint32_t e = 0; e < kSweepExportCount; ++e) {
    const SweepExport& function = kSweepExports[e];
    if (!ReturnsSuccessFlag(function)) continue;
    for (uint32_t i = 0; i < function.parameterCount; ++i) {
      const SweepParameter& parameter = function.parameters[i];
      for (const Variant variant : kVariants) {
        // A new Stage for each combination, even those Spoil turns down, so that no run sees what
        // an earlier bad call left behind. An export with two parameters builds ten Stages and
        // makes a call only for the variants that apply.
        Stage stage(function, scratch_);
        if (!stage.Spoil(i, variant)) continue;
        const std::string what =
            std::string(function.name) + " with " + parameter.name + " " + VariantName(variant);
        const int64_t result = stage.Call();
        ExpectConsistent(stage, result, what);
        // At the maximum size an export may either succeed or refuse, so only the agreement of
        // result and last error is checked.
        if (variant != Variant::kMaximum && !Accepted(function, parameter, variant)) {
          EXPECT_EQ(result, 0) << what << " reports success";
        }
      }
    }
  }
}

TEST_F(Sweep, EachOutsideCallFailingIsReported) {
  size_t swept = 0;
  std::vector<std::string> unsuccessful;
  for (uint32_t e = 0; e < kSweepExportCount; ++e) {
    const SweepExport& function = kSweepExports[e];
    std::vector<std::string> calls;
    {
      // The inner scope ends this Stage before the next one starts: all Stages share the one
      // simulated controller, which each constructor resets.
      Stage good(function, scratch_);
      // Call stands first in the condition so that it runs for every export, including those
      // without a success flag. A failing good run is only noted for the log and does not fail the
      // test.
      if (good.Call() != 1 && ReturnsSuccessFlag(function)) {
        unsuccessful.push_back(std::string(function.name) + " (" +
                               std::to_string(static_cast<uint32_t>(good.error)) + "/" +
                               std::to_string(good.error >> 32) + ")");
      }
      // Copied out because the Stage ends with this scope. Its length decides how many runs
      // follow; an export that makes no outside calls gets none.
      calls = good.journal;
    }
    swept += calls.size();
    for (size_t k = 0; k < calls.size(); ++k) {
      const std::string failing = FunctionOf(calls[k]);
      const std::string what = std::string(function.name) + " with " + failing + " (call " +
                               std::to_string(k) + ") failing";
      Stage stage(function, scratch_);
      const int64_t result = stage.Call(static_cast<int64_t>(k));
      // Also guards the loop below, which reads the journal up to and including entry k. A failed
      // ASSERT ends the whole test, so the remaining exports are not swept.
      ASSERT_GT(stage.journal.size(), k) << what << ": the run went another way";
      for (size_t before = 0; before <= k; ++before) {
        // Shows that the call made to fail is the one named in the message. Only function names
        // are compared, so different arguments do not count as another way.
        ASSERT_EQ(FunctionOf(stage.journal[before]), FunctionOf(calls[before]))
            << what << ": the run went another way";
      }
      if (Unreported(function, failing)) continue;
      EXPECT_EQ(result, 0) << what;
      // Compares code and location together, so the export has to pass on the outside call's error
      // unchanged; a general error of its own would not do.
      EXPECT_EQ(stage.error, kInjected) << what;
      // With calls A, B, C and B failing, k is 1: entries 0 and 1 must be A and B, and anything
      // from entry 2 on must be a listed clean-up.
      for (size_t after = k + 1; after < stage.journal.size(); ++after) {
        EXPECT_TRUE(IsCleanUp(function, FunctionOf(stage.journal[after])))
            << what << ": calls " << stage.journal[after] << " after it";
      }
    }
  }
  // What the sweep reached, for whoever reads the log: the outside calls failed
  // in turn, and the exports whose run with good arguments fails on the way
  // (their calls up to that failure are swept all the same).
  std::printf("%u exports, %zu outside calls failed in turn; good arguments fail in:\n",
              kSweepExportCount, swept);
  for (const std::string& name : unsuccessful) std::printf("  %s\n", name.c_str());
}

}  // namespace
