// Fuzzes the name lookups: error identifiers from any code and location
// (against a model made from the error list), every enumeration and status
// bit name function with any value and buffer size, and the last error's text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ErrorTags.h"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

using NameFunction = int32_t (*)(int32_t, char*, uint32_t);

#define ZFUZZ_NAME(Type, Kind) ZeltoEnum##Type##Get##Kind##Name
const NameFunction kNameFunctions[] = {
    ZFUZZ_NAME(TaskState, Value),
    ZFUZZ_NAME(MotorType, Value),
    ZFUZZ_NAME(HomeType, Value),
    ZFUZZ_NAME(PositionFeedbackType, Value),
    ZFUZZ_NAME(VelocityFeedbackType, Value),
    ZFUZZ_NAME(TaskExecutionMode, Value),
    ZFUZZ_NAME(ProgramAutomationMode, Value),
    ZFUZZ_NAME(UnitsType, Value),
    ZFUZZ_NAME(WaitOption, Value),
    ZFUZZ_NAME(PiezoDefaultServoState, Value),
    ZFUZZ_NAME(OnOff, Value),
    ZFUZZ_NAME(LoopTransmissionMode, Value),
    ZFUZZ_NAME(LoopTransmissionType, Value),
    ZFUZZ_NAME(PsoMode, Value),
    ZFUZZ_NAME(PsoWindowDependance, Value),
    ZFUZZ_NAME(RegisterType, Value),
    ZFUZZ_NAME(InputBoxClickedButton, Value),
    ZFUZZ_NAME(InputBoxKind, Value),
    ZFUZZ_NAME(BuildResultKind, Value),
    ZFUZZ_NAME(AxisCalibration, Value),
    ZFUZZ_NAME(RampType, Value),
    ZFUZZ_NAME(RampMode, Value),
    ZFUZZ_NAME(GearingTrackingMode, Value),
    ZFUZZ_NAME(CammingTrackingMode, Value),
    ZFUZZ_NAME(CammingInterpolationType, Value),
    ZFUZZ_NAME(CammingSyncMode, Value),
    ZFUZZ_NAME(Edge, Value),
    ZFUZZ_NAME(TimeUnit, Value),
    ZFUZZ_NAME(WindowEvent, Value),
    ZFUZZ_NAME(FiberSearchResult, Value),
    ZFUZZ_NAME(CallbackArgumentType, Value),
    ZFUZZ_NAME(SafeZoneType, Value),
    ZFUZZ_NAME(CommandOutputType, Value),
    ZFUZZ_NAME(DataCollectionSampleTrigger, Value),
    ZFUZZ_NAME(BinaryCalibrationActionTableType, Value),
    ZFUZZ_NAME(BinaryCalibrationActionStatus, Value),
    ZFUZZ_NAME(VelocityFeedbackChannel, Value),
    ZFUZZ_NAME(PositionFeedbackChannel, Value),
    ZFUZZ_NAME(DriveCommunicationType, Value),
    ZFUZZ_NAME(QueueStatus, Bit),
    ZFUZZ_NAME(DataCollectionFlags, Bit),
    ZFUZZ_NAME(FlashConfigStatus, Bit),
    ZFUZZ_NAME(AxisStatus, Bit),
    ZFUZZ_NAME(AxisFault, Bit),
    ZFUZZ_NAME(DriveStatus, Bit),
    ZFUZZ_NAME(TaskStatus0, Bit),
    ZFUZZ_NAME(TaskStatus1, Bit),
    ZFUZZ_NAME(TaskStatus2, Bit),
    ZFUZZ_NAME(TaskMode, Bit),
};
#undef ZFUZZ_NAME

constexpr ErrorValue kInvalidArgument = ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument);
// A last error no name function stores, to see that a success leaves it alone.
constexpr ErrorValue kSentinel = ZELTO_ERROR(UnsupportedHardware, Legacy);

// The identifier model, made from the error list: each code's name and its
// location names in order.
struct ErrorModel {
  std::map<uint32_t, std::string> names;
  std::map<uint32_t, std::vector<std::string>> locations;
};

const ErrorModel& Model() {
  static const ErrorModel model = [] {
    ErrorModel made;
#define ZFUZZ_CODE(code, Error) made.names[code] = #Error;
#define ZFUZZ_LOCATION(code, location, Error, Location) made.locations[code].push_back(#Location);
    ZELTO_ERROR_LIST(ZFUZZ_CODE, ZFUZZ_LOCATION, ZFUZZ_LOCATION)
#undef ZFUZZ_CODE
#undef ZFUZZ_LOCATION
    return made;
  }();
  return model;
}

std::string ExpectedIdentifier(uint32_t code, uint32_t location) {
  const ErrorModel& model = Model();
  const auto name = model.names.find(code);
  const std::string numbered = "Location_" + std::to_string(location);
  if (name == model.names.end()) {
    return "Morvanel:Zelto:Error_" + std::to_string(code) + ":" + numbered;
  }
  const auto found = model.locations.find(code);
  const bool named = found != model.locations.end() && location < found->second.size();
  return "Morvanel:Zelto:" + name->second + ":" + (named ? found->second[location] : numbered);
}

void CheckIdentifier(uint32_t code, uint32_t location) {
  char identifier[ERRORTAGS_IDENTIFIER_SIZE];
  std::memset(identifier, 0x7f, sizeof identifier);
  GetErrorIdentifier(code, location, identifier);
  ZFUZZ_CHECK(std::memchr(identifier, '\0', sizeof identifier) != nullptr);
  ZFUZZ_CHECK(std::strlen(identifier) <= 87);
  ZFUZZ_CHECK(ExpectedIdentifier(code, location) == identifier);
}

// One call of a name function into a buffer of exactly size bytes (a heap
// block, so that a write past it is reported).
struct NameCall {
  int32_t result;
  ErrorValue error;
  std::string text;
  bool untouched;
};

NameCall CallName(NameFunction function, int32_t value, uint32_t size) {
  std::vector<char> buffer(size == 0 ? 1 : size, '#');
  QelSimFail("QelSysIsSystemInitialized", kSentinel, 1);
  int32_t initialized = 0;
  ZeltoIsInitialized(&initialized);
  ZFUZZ_CHECK(ZeltoGetLastError() == kSentinel);
  NameCall call{};
  call.result = function(value, buffer.data(), size);
  call.error = ZeltoGetLastError();
  call.untouched = buffer[0] == '#';
  if (size > 0) {
    const void* end = std::memchr(buffer.data(), '\0', size);
    if (call.result == 1) ZFUZZ_CHECK(end != nullptr);
    if (end != nullptr) call.text = buffer.data();
  }
  return call;
}

void CheckName(NameFunction function, int32_t value, uint32_t size) {
  const NameCall call = CallName(function, value, size);
  if (call.result == 1) {
    ZFUZZ_CHECK(call.error == kSentinel);
    ZFUZZ_CHECK(!call.text.empty());
  } else {
    ZFUZZ_CHECK(call.result == 0);
    ZFUZZ_CHECK(call.error == kInvalidArgument);
    // Either nothing was written (no name, size 0) or an empty text (too small).
    ZFUZZ_CHECK(call.untouched || (size > 0 && call.text.empty()));
  }
  // The name fits exactly its length plus the terminator, and one byte less is refused.
  const NameCall full = CallName(function, value, 512);
  if (full.result != 1) {
    ZFUZZ_CHECK(call.result == 0 && call.untouched);
    return;
  }
  const uint32_t length = static_cast<uint32_t>(full.text.size());
  ZFUZZ_CHECK((call.result == 1) == (size > length));
  if (call.result == 1) ZFUZZ_CHECK(call.text == full.text);
  const NameCall exact = CallName(function, value, length + 1);
  ZFUZZ_CHECK(exact.result == 1 && exact.text == full.text);
  const NameCall short_by_one = CallName(function, value, length);
  ZFUZZ_CHECK(short_by_one.result == 0 && short_by_one.error == kInvalidArgument);
}

// The text of any last error is a terminated string within the buffer.
void CheckLastErrorText(ErrorValue error, uint32_t size) {
  QelSimFail("QelSysIsSystemInitialized", error, 1);
  int32_t initialized = 0;
  ZeltoIsInitialized(&initialized);
  std::vector<char> buffer(size == 0 ? 1 : size, '#');
  ZFUZZ_CHECK(ZeltoGetLastErrorString(buffer.data(), size) == 1);
  if (size > 0) ZFUZZ_CHECK(std::memchr(buffer.data(), '\0', size) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  QelSimJournalClear();
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
      case 0: {
        const uint32_t code = input.ConsumeIntegral<uint32_t>();
        CheckIdentifier(code, input.ConsumeIntegral<uint32_t>());
        break;
      }
      case 1: {
        const size_t which = input.ConsumeIntegralInRange<size_t>(0, std::size(kNameFunctions) - 1);
        const int32_t value = input.ConsumeIntegral<int32_t>();
        CheckName(kNameFunctions[which], value, input.ConsumeIntegralInRange<uint32_t>(0, 80));
        break;
      }
      default: {
        const ErrorValue error = input.ConsumeIntegral<uint64_t>();
        if (static_cast<uint32_t>(error) == 0) break;  // a success is not a fault to inject
        CheckLastErrorText(error, input.ConsumeIntegralInRange<uint32_t>(0, 600));
        break;
      }
    }
  }
  return 0;
}
