// Shared support of the runtime service tests: a fresh simulated controller
// with an open connection, program files in a folder of their own, and the
// journal read by function.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "simulator/include/sim_errors.hpp"
#include "tests/support/sim_fixture.hpp"

namespace stest {

using ztest::kInvalidArgument;

inline constexpr ErrorValue kOutOfMemory = ZELTO_ERROR_CODE(OutOfMemory);
// Values the simulated controller reports, as it defines them.
using qelsim::kAxisNotEnabled;
using qelsim::kBadAxis;
using qelsim::kBadGlobalIndex;
using qelsim::kBadLine;
using qelsim::kBadPointer;
using qelsim::kBadPointerIndex;
using qelsim::kBadPointerType;
using qelsim::kBadStatusItem;
using qelsim::kFailedToCompile;
using qelsim::kFileNotFound;
using qelsim::kNoProgram;
using qelsim::kProgramNumber;
using qelsim::kStringOverflow;
using qelsim::kSyntaxError;
using qelsim::kTaskBusy;

// The entries of the journal for one function, "Function(arguments)".
inline std::vector<std::string> Calls(const std::string& function) {
  std::vector<std::string> calls;
  for (const std::string& entry : ztest::Journal()) {
    if (entry.rfind(function + "(", 0) == 0) calls.push_back(entry);
  }
  return calls;
}

// The text argument of every journal entry of one function, in order.
inline std::vector<std::string> Texts(const std::string& function) {
  std::vector<std::string> texts;
  std::vector<char> entry(1 << 16);
  std::vector<char> text(1 << 16);
  for (uint32_t i = 0; i < QelSimJournalCount(); ++i) {
    QelSimJournalEntry(i, entry.data(), static_cast<uint32_t>(entry.size()));
    if (std::string(entry.data()).rfind(function + "(", 0) != 0) continue;
    QelSimJournalText(i, text.data(), static_cast<uint32_t>(text.size()));
    texts.emplace_back(text.data());
  }
  return texts;
}

// The simulated controller with an open connection, and a folder for program
// files that is also the current directory during the test.
class ServicesTest : public ztest::SimTest {
 protected:
  void SetUp() override {
    ztest::SimTest::SetUp();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder_ = std::filesystem::temp_directory_path() / ("zelto_services_" + std::to_string(stamp));
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    // The folder as the operating system spells the current directory.
    folder_ = std::filesystem::current_path();
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    ztest::SimTest::TearDown();
  }

  // Writes a program file into the folder and returns its absolute path.
  std::string WriteProgram(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  TaskState StateOf(TaskIndex task) {
    TaskState state = TaskState_Unavailable;
    EXPECT_EQ(ZeltoProgramGetTaskState(handle, task, &state), 1);
    return state;
  }

  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

}  // namespace stest
