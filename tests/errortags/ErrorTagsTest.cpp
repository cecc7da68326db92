// Tests of GetErrorIdentifier through the exported C interface of the ErrorTags library.
#include "ErrorTags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// The largest code or location that can be passed. It lies far beyond every table and, with ten
// digits, also gives the widest numbered form.
constexpr std::uint32_t kMax = 0xFFFFFFFFu;
// Every identifier starts with these 15 characters. The expected strings in the tests leave them
// out and have them added before the comparison.
const std::string kPrefix = "Morvanel:Zelto:";

// Error name of every code below 249; empty names are reported by number.
const char* const kErrorNames[249] = {
    // 0-9
    "NoError",
    "VersionMismatch",
    "",
    "UnsupportedHardware",
    "",
    "",
    "ResetTimeout",
    "",
    "AllocationFailed",
    "NotConnected",
    // 10-19
    "InvalidAxisIndex",
    "ToolTableError",
    "",
    "DriveCommandResponse",
    "IsochronousCommunicationError",
    "AsynchronousCommunicationError",
    "PCModbusError",
    "CommunicationLost",
    "EthernetCommunicationLost",
    "ServiceCommunicationLost",
    // 20-29
    "CommunicationsCardConfiguration",
    "PCICardError",
    "AxisMismatch",
    "TaskMismatch",
    "InvalidCommandLine",
    "MachineConfiguration",
    "",
    "",
    "CommunicationsConfiguration",
    "GantryConfiguration",
    // 30-39
    "",
    "CallbackTimeout",
    "CallbackError",
    "TooManyStatusItems",
    "ProgramError",
    "StringOverflow",
    "DivideByZero",
    "ProgramTimeout",
    "ProfileQueueError",
    "InvalidArgument",
    // 40-49
    "ParameterNotPassed",
    "QueueBufferFull",
    "NullProgramLine",
    "ProgramNumberOutOfBounds",
    "CannedFunctionError",
    "",
    "ZeroSpeed",
    "StackError",
    "SliceError",
    "",
    // 50-59
    "RetraceError",
    "AxisInFault",
    "AxisNotEnabled",
    "MotionError",
    "GantryMotionError",
    "CutterCompensationError",
    "CircularMotionError",
    "CircularRadiusError",
    "NormalcyError",
    "MotionTypeMismatch",
    // 60-69
    "SpindleNumberNotAssigned",
    "EllipticalMotionError",
    "MotionActive",
    "AxisNotDependent",
    "AxisNotDominant",
    "NoJoystickGroups",
    "TransformationError",
    "CalibrationTableError",
    "CamTableError",
    "",
    // 70-79
    "VekProgramming",
    "CNCFiveError",
    "MonitorError",
    "OnGoSubError",
    "CannotUseTimeRamp",
    "InvalidNumberOfLines",
    "",
    "AxisFaultError",
    "RunningSynchronousMotion",
    "ServiceNotImplemented",
    // 80-89
    "",
    "ServiceInvalidAxisIndex",
    "ServiceTransmissionError",
    "ServiceCallbackError",
    "ServiceInitializationError",
    "ServiceInitializationExitCode",
    "CommunicationServiceError",
    "",
    "OutOfMemory",
    "",
    // 90-99
    "EventHandleError",
    "",
    "InvalidLibraryArgument",
    "SmcRunning",
    "FirmwareLoadError",
    "LibraryCallbackError",
    "LibraryEventError",
    "CallbackArgumentError",
    "CallbackException",
    "",
    // 100-109
    "UnknownError",
    "",
    "CannotAbortCallingTask",
    "ScopeTimeout",
    "ReturnValue",
    "FileError",
    "DataCollectError",
    "InvalidCallbackArgument",
    "ConsoleError",
    "InvalidIOArgument",
    // 110-119
    "TooManyIO",
    "ParameterNotFound",
    "ParameterTypeInvalid",
    "ParameterFileNotFound",
    "InvalidParameterFileFormat",
    "EndOfFileFound",
    "FileAccessDenied",
    "CalibrationFileError",
    "CamFileError",
    "RegistryError",
    // 120-129
    "",
    "",
    "InvalidOperation",
    "VmeError",
    "GalvoConfiguration",
    "GalvoCalibration",
    "",
    "WindowsError",
    "WinsockError",
    "CompilerError",
    // 130-139
    "CutterRadiusTooLargeForShape",
    "",
    "",
    "CamRolloverJerk",
    "CalRolloverJerk",
    "TooManySubIntervalMoves",
    "JoystickInterlockOpen",
    "",
    "QueueEmpty",
    "",
    // 140-149
    "NoCommunicationsCard",
    "NoSelfIDSeen",
    "NoLinkLayer",
    "",
    "",
    "DrvCommTestFailed",
    "CannotOpenShutdownHandler",
    "InvalidOpcode",
    "TaskInternalError",
    "InvalidInternalArgument",
    // 150-159
    "SmcInternalError",
    "InitializationError",
    "GetStatusBad",
    "",
    "ProfileError",
    "RestartLogicException",
    "",
    "DrvCommandNotComplete",
    "CommandNotComplete",
    "",
    // 160-169
    "",
    "",
    "ResourceError",
    "",
    "NoAxesSpecified",
    "QueueNotInitialized",
    "",
    "",
    "MasterSlaveConfiguration",
    "DataCollection",
    // 170-179
    "DataCollectionConfiguration",
    "ParameterValueOutOfRange",
    "SubmillisecondTimeInterval",
    "TrajectoryFilterConfiguration",
    "PTInterpolationMode",
    "EnableAlignmentMove",
    "MoveTargetViolatesSoftwareLimit",
    "CommunicationsFailure",
    "LibraryCommunicationsError",
    "MathError",
    // 180-189
    "UserDefinedError",
    "UserDefinedWarning",
    "UnexpectedFailure",
    "AntlrError",
    "",
    "",
    "INtimeNode",
    "ControllerShuttingDown",
    "ResetInProgress",
    "AnalogOutputLocked",
    // 190-199
    "",
    "",
    "SignalLogError",
    "",
    "InvalidPassword",
    "FieldbusDriverError",
    "FieldbusError",
    "FiberError",
    "FieldbusProcessConnectError",
    "FieldbusProcessCommandError",
    // 200-209
    "FieldbusSmcError",
    "FieldbusVariablesError",
    "",
    "FieldbusMap",
    "ResetFailed",
    "",
    "SafeZoneConfigurationError",
    "BezierInternalError",
    "BezierCompilationError",
    "",
    // 210-219
    "MaxLookaheadMovesExceeded",
    "",
    "DriveOutputCommandDelayError",
    "IncompatibleParameterFileVersion",
    "ImmediateCommandCannotExecuteWhileProfiling",
    "NetworkSocketError",
    "BuildResult",
    "ProgramControlRestricted",
    "AuxiliaryDeviceError",
    "BarcodeError",
    // 220-229
    "",
    "CutterRadiusTooLargeForCurve",
    "CutterOvercutNoArcIntersection",
    "ParameterSettingHasNoEffect",
    "CannotChangeAnalogAxes",
    "ControllerNotReset",
    "",
    "DistanceLoggingError",
    "ProgramQueueNotActive",
    "IFOVError",
    // 230-239
    "PiezoError",
    "",
    "ProgramLoadingError",
    "MoveDelayMotionRate",
    "ControllerStarvation",
    "AutofocusNotEnabled",
    "QueueModeCompilerError",
    "FlashConfigNotSupported",
    "FlashConfigReadFailed",
    "FlashConfigWriteFailed",
    // 240-248
    "RequiredStageSerialMismatch",
    "OscillateCommandArgumentIncorrect",
    "QuillnetCommunicationError",
    "HeatwiseError",
    "PsoError",
    "CardLoadingError",
    "QuillnetConfigurationError",
    "",
    "LibraryCommandTimeout",
};

// Location table size of every code that has location names; all others have none.
const std::map<std::uint32_t, std::uint32_t> kLocationCounts = {
    {1, 4},    {3, 7},    {8, 4},    {9, 3},    {11, 6},   {13, 5},   {14, 4},   {15, 11},
    {16, 21},  {18, 7},   {19, 5},   {20, 3},   {21, 8},   {22, 3},   {25, 6},   {28, 9},
    {29, 13},  {32, 7},   {34, 10},  {37, 7},   {38, 5},   {39, 48},  {44, 7},   {46, 5},
    {47, 7},   {48, 8},   {50, 10},  {53, 6},   {54, 4},   {55, 3},   {56, 6},   {57, 4},
    {58, 5},   {61, 4},   {62, 16},  {66, 9},   {67, 17},  {68, 9},   {72, 3},   {73, 3},
    {82, 6},   {83, 3},   {84, 18},  {86, 20},  {90, 3},   {92, 15},  {94, 23},  {95, 19},
    {96, 8},   {97, 5},   {98, 8},   {103, 4},  {104, 3},  {105, 5},  {106, 11}, {108, 15},
    {109, 7},  {114, 13}, {116, 4},  {117, 48}, {118, 10}, {119, 4},  {123, 8},  {124, 10},
    {125, 5},  {129, 11}, {148, 29}, {149, 22}, {150, 12}, {151, 5},  {154, 2},  {162, 3},
    {168, 5},  {169, 12}, {170, 12}, {173, 2},  {176, 3},  {177, 4},  {178, 3},  {179, 4},
    {182, 28}, {183, 5},  {186, 8},  {192, 4},  {196, 17}, {197, 13}, {201, 5},  {203, 11},
    {206, 3},  {212, 4},  {213, 3},  {215, 7},  {218, 3},  {219, 5},  {227, 3},  {229, 17},
    {230, 2},  {232, 28}, {238, 3},  {239, 3},  {241, 5},  {242, 12}, {243, 8},  {244, 6},
    {245, 17}, {246, 4}};

// Buffer with guard bytes behind the documented size, so a write past it is seen.
constexpr std::size_t kGuard = 64;
// Must not be zero: Identify searches for the terminator, and a zero fill would make a missing one
// look present.
constexpr char kFill = '\x7f';

// Calls GetErrorIdentifier on a buffer full of kFill and checks that the identifier is
// terminated inside ERRORTAGS_IDENTIFIER_SIZE bytes and that nothing behind it was touched.
std::string Identify(std::uint32_t code, std::uint32_t location) {
  std::vector<char> buffer(ERRORTAGS_IDENTIFIER_SIZE + kGuard, kFill);
  GetErrorIdentifier(code, location, buffer.data());
  // The search stops at the documented size, so a terminator that lands among the guard bytes
  // counts as missing.
  const void* end = std::memchr(buffer.data(), '\0', ERRORTAGS_IDENTIFIER_SIZE);
  if (end == nullptr) {
    // ADD_FAILURE is used because the fatal ASSERT macros cannot stand in a function that returns
    // a value. The caller goes on with an empty string.
    ADD_FAILURE() << "no terminator within the buffer size for " << code << "/" << location;
    return {};
  }
  const std::size_t length = static_cast<const char*>(end) - buffer.data();
  // The scan begins right behind the terminator, so it covers the unused rest of the documented
  // size as well as the guard bytes. "Morvanel:Zelto:NoError:Location_0" has 33 characters, its
  // terminator is at index 33, and the bytes from 34 on must still be the fill.
  for (std::size_t i = length + 1; i < buffer.size(); ++i) {
    if (buffer[i] != kFill) {
      ADD_FAILURE() << "byte " << i << " written behind the identifier for " << code << "/"
                    << location;
      // The first overwritten byte is enough; reporting the rest would flood the output.
      break;
    }
  }
  return std::string(buffer.data(), length);
}

// Names exist for locations 0 to count - 1, and count itself is the first location to be numbered.
// Code 3 has 7, so location 6 is named and 7 becomes "Location_7". A result of 0 covers codes
// without location names as well as codes beyond the table.
std::uint32_t LocationCount(std::uint32_t code) {
  const auto it = kLocationCounts.find(code);
  return it == kLocationCounts.end() ? 0 : it->second;
}

std::string Numbered(std::uint32_t location) { return "Location_" + std::to_string(location); }

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size has to be compared first. With a tail longer than the text the unsigned difference
  // would wrap, and compare would throw for a position behind the end.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ErrorTagsTest, KnownIdentifiers) {
  struct Case {
    std::uint32_t code;
    std::uint32_t location;
    const char* expected;
  };
  // Each expected string is the error part and the location part joined by a colon. The two parts
  // fall back to numbers separately: code 0 keeps its name with "Location_0", while code 4 is
  // numbered in both.
  const Case cases[] = {
      // Named error and named location.
      {92, 5, "InvalidLibraryArgument:InvalidLibArgument"},
      {98, 2, "CallbackException:CallbackException2"},
      {37, 0, "ProgramTimeout:NoLocation"},
      {39, 47, "InvalidArgument:InvalidStatusItemFast"},
      {246, 3, "QuillnetConfigurationError:InvalidPhysicalChain"},
      {213, 1, "IncompatibleParameterFileVersion:ParameterFileVersion_OldVersionDetected"},
      {3, 1, "UnsupportedHardware:Legacy"},
      // "Reserved" fills several places of one table and comes back unchanged.
      {16, 11, "PCModbusError:Reserved"},
      {16, 13, "PCModbusError:Reserved"},
      {16, 17, "PCModbusError:Reserved"},
      {16, 18, "PCModbusError:ModbusRegReadOnly"},
      // A location name equal to its error name.
      {72, 2, "MonitorError:MonitorError"},
      {73, 2, "OnGoSubError:OnGoSubError"},
      {98, 4, "CallbackException:CallbackException"},
      // A named error without location names always ends in the numbered location.
      {0, 0, "NoError:Location_0"},
      {248, 0, "LibraryCommandTimeout:Location_0"},
      // A location at or beyond the count of its table.
      {39, 48, "InvalidArgument:Location_48"},
      {3, 7, "UnsupportedHardware:Location_7"},
      {92, kMax, "InvalidLibraryArgument:Location_4294967295"},
      // Codes without a name, and codes beyond the table, are numbered in both parts.
      {4, 7, "Error_4:Location_7"},
      {247, 1, "Error_247:Location_1"},
      {249, 0, "Error_249:Location_0"},
      {kMax, kMax, "Error_4294967295:Location_4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << "/" << c.location);
    EXPECT_EQ(Identify(c.code, c.location), kPrefix + c.expected);
  }
}

// The names of these five locations are not spelled out here. The test demands only that each is
// present, is not the numbered form and differs from the others, so two drives cannot be confused
// in a report.
TEST(ErrorTagsTest, DrivesOfUnsupportedHardwareHaveDistinctNames) {
  std::vector<std::string> seen;
  for (std::uint32_t location = 2; location <= 6; ++location) {
    const std::string id = Identify(3, location);
    // rfind with position 0 can match only at the start, which makes this a test for a prefix. It
    // is fatal because substr below relies on the prefix being there and would throw on a shorter
    // string.
    ASSERT_EQ(id.rfind(kPrefix + "UnsupportedHardware:", 0), 0u) << id;
    const std::string name = id.substr(kPrefix.size() + std::strlen("UnsupportedHardware:"));
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name.rfind("Location_", 0), 0u) << name;
    // Comparing with the names collected so far covers every pair once the loop ends.
    for (const std::string& other : seen) EXPECT_NE(name, other);
    seen.push_back(name);
  }
}

// Walks the whole code range at location 0, where a code with location names must answer
// "NoLocation" and one without them "Location_0". Code 9 gives "NotConnected:NoLocation", code 0
// gives "NoError:Location_0".
TEST(ErrorTagsTest, EveryCodeYieldsItsNameOrTheNumberedForm) {
  for (std::uint32_t code = 0; code < 249; ++code) {
    SCOPED_TRACE(code);
    const std::string name = kErrorNames[code];
    if (name.empty()) {
      EXPECT_EQ(Identify(code, 0), kPrefix + "Error_" + std::to_string(code) + ":Location_0");
      // A second location shows that the number comes from the argument and is not a fixed ending.
      EXPECT_EQ(Identify(code, 3), kPrefix + "Error_" + std::to_string(code) + ":Location_3");
    } else {
      EXPECT_EQ(Identify(code, 0),
                kPrefix + name + ":" + (LocationCount(code) > 0 ? "NoLocation" : "Location_0"));
    }
  }
}

// Pins each table size from both sides: the last location must have a name and the next one must
// not. For code 39 with 48 locations, 47 is named and 48 is numbered. A shorter table would fail
// the first check, a longer one the second.
TEST(ErrorTagsTest, LocationTablesHaveTheirSizes) {
  std::uint32_t tables = 0;
  std::uint32_t names = 0;
  for (const auto& [code, count] : kLocationCounts) {
    ++tables;
    names += count;
    // A code without an error name is skipped by the loop below, so its table size would go
    // unchecked.
    ASSERT_NE(kErrorNames[code][0], '\0') << code;
  }
  // The two totals guard the expected data itself: a dropped entry or a single mistyped count
  // changes a sum, even before the library is asked.
  ASSERT_EQ(tables, 106u);
  ASSERT_EQ(names, 950u);

  for (std::uint32_t code = 0; code < 249; ++code) {
    if (kErrorNames[code][0] == '\0') continue;
    SCOPED_TRACE(code);
    const std::uint32_t count = LocationCount(code);
    const std::string named = kPrefix + kErrorNames[code] + ":";
    // Without this condition count - 1 would wrap to the largest number for codes that have no
    // location names.
    if (count > 0) {
      const std::string last = Identify(code, count - 1);
      EXPECT_EQ(last.rfind(named, 0), 0u) << last;
      // The leading colon ties the comparison to the whole location part, so a real name that
      // merely ends in such text is not rejected.
      EXPECT_FALSE(EndsWith(last, ":" + Numbered(count - 1))) << last;
    }
    // Also runs for a count of 0, where location 0 is already the first numbered one.
    EXPECT_EQ(Identify(code, count), named + Numbered(count));
  }
}

// The caller's buffer may hold anything. Each case fills it differently and expects the text that
// Identify gets from its own buffer, so earlier contents can have no influence on the result.
TEST(ErrorTagsTest, WritesFromTheStartOfADirtyBuffer) {
  struct Case {
    const char* what;
    char fill;
    std::uint32_t code;
    std::uint32_t location;
  };
  // The fills are printable text, a byte that is negative where char is signed, and a low control
  // value. None is zero, so the terminator found below was written by the call.
  const Case cases[] = {
      {"text", 'Z', 92, 5},
      {"high bytes", '\xff', 0, 0},
      {"no terminator near the start", '\x01', 4294967295u, 4294967295u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char buffer[ERRORTAGS_IDENTIFIER_SIZE];
    std::memset(buffer, c.fill, sizeof buffer);
    GetErrorIdentifier(c.code, c.location, buffer);
    // Fatal, because building a std::string from an unterminated array would read past its end.
    ASSERT_NE(std::memchr(buffer, '\0', sizeof buffer), nullptr);
    EXPECT_EQ(std::string(buffer), Identify(c.code, c.location));
    // Checks that the text begins at the first byte and was not appended behind the old contents.
    EXPECT_EQ(std::strncmp(buffer, kPrefix.c_str(), kPrefix.size()), 0) << buffer;
  }

  // A longer identifier left from an earlier call does not show through a shorter one.
  char buffer[ERRORTAGS_IDENTIFIER_SIZE] = {};
  // This identifier has 87 characters and the next one 40, so without a new terminator at index 40
  // the tail of the first would still be readable.
  GetErrorIdentifier(213, 1, buffer);
  GetErrorIdentifier(37, 0, buffer);
  EXPECT_STREQ(buffer, "Morvanel:Zelto:ProgramTimeout:NoLocation");
}

TEST(ErrorTagsTest, NullBufferIsIgnored) {
  // There is no result to compare; the test passes if both calls return. One uses a named error
  // and location, the other the numbered form, so both ways of building the text meet the null
  // pointer.
  GetErrorIdentifier(92, 5, nullptr);
  GetErrorIdentifier(kMax, kMax, nullptr);
}

// Every identifier the tables can produce fits the buffer size of the header: all codes with
// every named location and the widest numbered location, and the numbered forms with the widest
// numbers.
TEST(ErrorTagsTest, NoIdentifierExceedsTheBufferSize) {
  std::size_t longest = 0;
  std::string longestId;
  // A fatal assertion in here leaves only this lambda, so the loops continue and further
  // identifiers that are too long are reported too.
  const auto measure = [&](std::uint32_t code, std::uint32_t location) {
    const std::string id = Identify(code, location);
    // Strictly less, because the size in the header includes the terminator.
    ASSERT_LT(id.size(), static_cast<std::size_t>(ERRORTAGS_IDENTIFIER_SIZE));
    // Equal lengths do not replace the stored text, so longestId is the first identifier to reach
    // the maximum.
    if (id.size() > longest) {
      longest = id.size();
      longestId = id;
    }
  };
  for (std::uint32_t code = 0; code < 249; ++code) {
    const std::uint32_t count = LocationCount(code);
    // Includes count itself, so the first numbered location is measured as well, and a code
    // without location names is still measured at 0.
    for (std::uint32_t location = 0; location <= count; ++location) measure(code, location);
    // A long error name can combine with the widest number even when it has no location table.
    // Code 214 has 43 characters and gives 15 + 43 + 1 + 19 = 78.
    measure(code, kMax);
  }
  // The first code beyond the table, and below it the widest code, which comes to 15 + 16 + 1 + 19
  // = 51 characters.
  measure(249, kMax);
  measure(kMax, kMax);

  // The exact maximum is pinned, so a longer name added to the tables shows up here even while it
  // still fits. It is made of the prefix with 15 characters, the error name with 32, a colon and
  // the location name with 39.
  EXPECT_EQ(longest, 87u);
  EXPECT_EQ(longestId, Identify(213, 1));
}

}  // namespace
