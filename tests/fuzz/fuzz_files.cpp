// Fuzzes parameter files and the machine configuration file. The first byte
// chooses which; the rest is the file. It is opened and read whole; when it
// opens, it is saved, opened again and read again, and the two readings must
// agree. A refused open must leave an error.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.hpp"
#include "simulator/include/sim_parameters.hpp"

namespace {

// One value as read back: a number or a text, or the call's error.
struct Reading {
  // 1 means the call succeeded. The text is filled only then, so a refused text reading keeps its
  // empty default.
  int32_t result = 0;
  double number = 0.0;
  std::string text;
  // A NaN is unequal to itself, so without the isnan case a NaN that survived the save would count
  // as a difference. Other numbers are compared without a tolerance: saving must not lose digits.
  bool operator==(const Reading& other) const {
    if (result != other.result || text != other.text) return false;
    return number == other.number || (std::isnan(number) && std::isnan(other.number));
  }
};

// Callers fill the buffer with '#' first, so a NUL found here was written by the call. The check
// has to come before the conversion, which reads up to the first NUL and would otherwise run past
// the end.
std::string Terminated(const std::vector<char>& buffer) {
  ZFUZZ_CHECK(std::memchr(buffer.data(), '\0', buffer.size()) != nullptr);
  return buffer.data();
}

// Every parameter of the file: the controller's, each task's and each axis of its mask.
std::vector<Reading> ReadParameterFile(ParameterFileHandle file) {
  std::vector<Reading> readings;
  AxisMask mask = 0;
  ZFUZZ_CHECK(ZeltoParameterFileGetAxisMask(file, &mask) == 1);
  // The mask goes in as a reading of its own, because it also decides which axis parameters
  // follow.
  readings.push_back({1, static_cast<double>(mask), {}});
  for (const qelsim::ParameterDefinition& definition : qelsim::kParameters) {
    // The type goes above bit 24 and the number below it: type 2 with number 5 gives 0x02000005.
    const int32_t identifier = (definition.type << 24) | static_cast<int32_t>(definition.number);
    for (uint32_t index = 0; index < qelsim::ElementCount(definition.type); ++index) {
      // With mask 5 (binary 101), axes 0 and 2 are read and axis 1 is skipped. The test against 32
      // comes first to keep the shift count below 32.
      if (definition.type == qelsim::kAxisParameter && (index >= 32 || !(mask >> index & 1))) {
        continue;
      }
      Reading reading;
      if (definition.text) {
        std::vector<char> buffer(512, '#');
        reading.result = ZeltoParameterFileGetValueString(file, identifier, index, buffer.data(),
                                                          static_cast<uint32_t>(buffer.size()));
        if (reading.result == 1) reading.text = Terminated(buffer);
      } else {
        reading.result = ZeltoParameterFileGetValue(file, identifier, index, &reading.number);
      }
      // A refused value is allowed if it leaves an error. It is still recorded, so the saved file
      // must refuse the same value.
      zfuzz::CheckOutcome(reading.result);
      readings.push_back(reading);
    }
  }
  return readings;
}

// A file may be refused, but one that opened must save, close and reopen without failing.
void FuzzParameterFile(const uint8_t* data, size_t size) {
  const std::string path = zfuzz::WriteScratchFile("fuzz.prm", data, size);
  ParameterFileHandle file = nullptr;
  const int32_t opened = ZeltoParameterFileOpen(path.c_str(), &file);
  zfuzz::CheckOutcome(opened);
  if (opened != 1) return;
  const std::vector<Reading> first = ReadParameterFile(file);
  // A second name, so that the reopening reads what the save wrote and not the fuzzer's input.
  const std::string saved = (zfuzz::ScratchFolder() / "saved.prm").string();
  const int32_t wrote = ZeltoParameterFileSave(file, saved.c_str());
  zfuzz::CheckOutcome(wrote);
  ZFUZZ_CHECK(wrote == 1);
  ZFUZZ_CHECK(ZeltoParameterFileClose(file) == 1);
  ParameterFileHandle again = nullptr;
  const int32_t reopened = ZeltoParameterFileOpen(saved.c_str(), &again);
  zfuzz::CheckOutcome(reopened);
  ZFUZZ_CHECK(reopened == 1);
  // The readings are compared position by position, which works because both walks follow the same
  // table in the same order.
  ZFUZZ_CHECK(ReadParameterFile(again) == first);
  ZFUZZ_CHECK(ZeltoParameterFileClose(again) == 1);
}

using TextGetter = int32_t (*)(MachineConfigurationHandle, char*, uint32_t);

// Serves the getters that share the TextGetter signature; the calibration file getter also takes
// an index and is called separately.
Reading ReadText(MachineConfigurationHandle configuration, TextGetter getter) {
  std::vector<char> buffer(300, '#');
  Reading reading;
  reading.result = getter(configuration, buffer.data(), static_cast<uint32_t>(buffer.size()));
  zfuzz::CheckOutcome(reading.result);
  if (reading.result == 1) reading.text = Terminated(buffer);
  return reading;
}

std::vector<Reading> ReadConfiguration(MachineConfigurationHandle configuration) {
  std::vector<Reading> readings;
  readings.push_back(ReadText(configuration, ZeltoConfigurationParameterFileGet));
  readings.push_back(ReadText(configuration, ZeltoConfigurationDistanceLoggingFileGet));
  readings.push_back(ReadText(configuration, ZeltoConfigurationCompilerOutputDirectoryGet));
  for (uint32_t which = 0; which < 5; ++which) {
    std::vector<char> buffer(300, '#');
    Reading reading;
    reading.result = ZeltoConfigurationCalibrationFileGet(configuration, which, buffer.data(),
                                                          static_cast<uint32_t>(buffer.size()));
    zfuzz::CheckOutcome(reading.result);
    if (reading.result == 1) reading.text = Terminated(buffer);
    readings.push_back(reading);
  }
  uint32_t count = 0;
  ZFUZZ_CHECK(ZeltoConfigurationCalibrationGCalGetCount(configuration, &count) == 1);
  // The count is recorded too, and it bounds the loop that follows.
  readings.push_back({1, static_cast<double>(count), {}});
  for (uint32_t i = 0; i < count; ++i) {
    CalibrationFileEntry entry;
    // Filling the whole entry with '#' means a terminator found in FileName came from the call.
    // The search stops at the end of the field.
    std::memset(&entry, '#', sizeof entry);
    ZFUZZ_CHECK(ZeltoConfigurationCalibrationGCalGet(configuration, i, &entry) == 1);
    ZFUZZ_CHECK(std::memchr(entry.FileName, '\0', sizeof entry.FileName) != nullptr);
    readings.push_back({1, static_cast<double>(entry.Setting), entry.FileName});
  }
  ZFUZZ_CHECK(ZeltoConfigurationProgramAutomationGetCount(configuration, &count) == 1);
  readings.push_back({1, static_cast<double>(count), {}});
  for (uint32_t i = 0; i < count; ++i) {
    ProgramAutomationEntry entry;
    std::memset(&entry, '#', sizeof entry);
    ZFUZZ_CHECK(ZeltoConfigurationProgramAutomationGet(configuration, i, &entry) == 1);
    ZFUZZ_CHECK(std::memchr(entry.FileName, '\0', sizeof entry.FileName) != nullptr);
    // Both settings share one number, with SettingA scaled by 2^32 to keep them apart: 1 and 2
    // give 4294967298, while 2 and 1 give 8589934593.
    readings.push_back({1, entry.SettingA * 4294967296.0 + entry.SettingB, entry.FileName});
  }
  return readings;
}

// Open and save take no path here. The file name must match the one LLVMFuzzerInitialize puts in
// the environment, or the input written would not be the file opened.
void FuzzMachineConfiguration(const uint8_t* data, size_t size) {
  zfuzz::WriteScratchFile("machine.ini", data, size);
  MachineConfigurationHandle configuration = nullptr;
  const int32_t opened = ZeltoConfigurationOpen(&configuration);
  zfuzz::CheckOutcome(opened);
  if (opened != 1) return;
  const std::vector<Reading> first = ReadConfiguration(configuration);
  const int32_t saved = ZeltoConfigurationSave(configuration);
  zfuzz::CheckOutcome(saved);
  ZFUZZ_CHECK(saved == 1);
  ZFUZZ_CHECK(ZeltoConfigurationClose(configuration) == 1);
  MachineConfigurationHandle again = nullptr;
  const int32_t reopened = ZeltoConfigurationOpen(&again);
  zfuzz::CheckOutcome(reopened);
  ZFUZZ_CHECK(reopened == 1);
  ZFUZZ_CHECK(ReadConfiguration(again) == first);
  ZFUZZ_CHECK(ZeltoConfigurationClose(again) == 1);
}

}  // namespace

// libFuzzer calls this once, before the first input, so the variable is set before any
// configuration is opened.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The machine configuration lives in the scratch folder, never in the user's.
  const std::string path = (zfuzz::ScratchFolder() / "machine.ini").string();
  // The last argument replaces a value already set in the environment.
  setenv("QEL_MACHINE_CONFIGURATION", path.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is nothing to choose by. A single byte is enough and tests an empty
  // file.
  if (size == 0) return 0;
  QelSimJournalClear();
  // Only the lowest bit chooses: 3 takes the machine configuration, 2 a parameter file.
  if (data[0] & 1) {
    FuzzMachineConfiguration(data + 1, size - 1);
  } else {
    FuzzParameterFile(data + 1, size - 1);
  }
  return 0;
}
