// Shared support of the runtime service tests: a fresh simulated controller
// with an open connection, program files in a folder of their own, and the
// journal read by function.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/sim_fixture.hpp"

namespace stest {

using ztest::Err;
using ztest::kInvalidArgument;

inline constexpr ErrorValue kOutOfMemory = Err(88, 0);
// Values the simulated controller reports.
inline constexpr ErrorValue kBadStatusItem = Err(33, 0);
inline constexpr ErrorValue kStringOverflow = Err(35, 0);
inline constexpr ErrorValue kBadPointerType = Err(39, 2);
inline constexpr ErrorValue kBadPointer = Err(39, 3);
inline constexpr ErrorValue kBadPointerIndex = Err(39, 5);
inline constexpr ErrorValue kNoProgram = Err(39, 8);
inline constexpr ErrorValue kBadLine = Err(39, 11);
inline constexpr ErrorValue kBadGlobalIndex = Err(39, 33);
inline constexpr ErrorValue kProgramNumber = Err(43, 0);
inline constexpr ErrorValue kTaskBusy = Err(122, 0);
inline constexpr ErrorValue kSyntaxError = Err(129, 0);
inline constexpr ErrorValue kFailedToCompile = Err(129, 1);
inline constexpr ErrorValue kFileNotFound = Err(129, 2);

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
