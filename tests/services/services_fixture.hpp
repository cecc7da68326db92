// Shared support of the runtime service tests: a fresh simulated controller
// with an open connection, program files in a folder of their own, and the
// journal read by function.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/sim_fixture.hpp"

namespace stest {

using ztest::kInvalidArgument;

inline constexpr ErrorValue kOutOfMemory = ZELTO_ERROR_CODE(OutOfMemory);
// Values the simulated controller reports.
inline constexpr ErrorValue kBadStatusItem = ZELTO_ERROR_CODE(TooManyStatusItems);
inline constexpr ErrorValue kStringOverflow = ZELTO_ERROR_CODE(StringOverflow);
inline constexpr ErrorValue kBadPointerType = ZELTO_ERROR(InvalidArgument, InvalidPtrType);
inline constexpr ErrorValue kBadPointer = ZELTO_ERROR(InvalidArgument, InvalidPtrNum);
inline constexpr ErrorValue kBadPointerIndex = ZELTO_ERROR(InvalidArgument, InvalidPtrIndex);
inline constexpr ErrorValue kNoProgram = ZELTO_ERROR(InvalidArgument, InvalidProgHandle);
inline constexpr ErrorValue kBadLine = ZELTO_ERROR(InvalidArgument, InvalidLineIndex);
inline constexpr ErrorValue kBadGlobalIndex =
    ZELTO_ERROR(InvalidArgument, GlobalVarIndexOutOfRange);
inline constexpr ErrorValue kProgramNumber = ZELTO_ERROR_CODE(ProgramNumberOutOfBounds);
inline constexpr ErrorValue kTaskBusy = ZELTO_ERROR_CODE(InvalidOperation);
inline constexpr ErrorValue kSyntaxError = ZELTO_ERROR(CompilerError, NoLocation);
inline constexpr ErrorValue kFailedToCompile = ZELTO_ERROR(CompilerError, FailedToCompile);
inline constexpr ErrorValue kFileNotFound = ZELTO_ERROR(CompilerError, FileNotFound);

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
