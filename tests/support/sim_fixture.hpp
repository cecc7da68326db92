// Test support: the simulated controller's journal as strings, and a fixture
// with a fresh controller and an open connection.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSim.h"
#include "ZeltoC.h"

namespace ztest {

inline constexpr ErrorValue kInvalidArgument =
    ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument);

// An error value as the journal writes it: "code/location".
inline std::string JournalError(ErrorValue value) {
  return std::to_string(static_cast<uint32_t>(value)) + "/" + std::to_string(value >> 32);
}

// Every call the stand-ins received (the journal's window of them), as "Function(arg, arg, ...)".
inline std::vector<std::string> Journal() {
  std::vector<std::string> entries;
  std::vector<char> buffer(1 << 16);
  for (uint32_t i = 0; i < QelSimJournalCount(); ++i) {
    if (QelSimJournalEntry(i, buffer.data(), static_cast<uint32_t>(buffer.size()))) {
      entries.emplace_back(buffer.data());
    }
  }
  return entries;
}

// The exact text of every command line the controller received, in order.
inline std::vector<std::string> Commands() {
  std::vector<std::string> commands;
  std::vector<char> entry(1 << 16);
  std::vector<char> text(1 << 16);
  for (uint32_t i = 0; i < QelSimJournalCount(); ++i) {
    if (!QelSimJournalEntry(i, entry.data(), static_cast<uint32_t>(entry.size())) ||
        std::string(entry.data()).rfind("QelTaskProgramSendCommand(", 0) != 0) {
      continue;
    }
    QelSimJournalText(i, text.data(), static_cast<uint32_t>(text.size()));
    commands.emplace_back(text.data());
  }
  return commands;
}

// A fresh, initialised controller with one open connection and an empty
// journal, on the virtual clock: time passes only when a test lets it.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QelSimSetSpeed(0);
    QelSimReset();  // time 0 on the virtual clock
    QelSimSetInitialized(1);
    ASSERT_EQ(ZeltoConnect(&handle), 1);
    QelSimJournalClear();
  }
  void TearDown() override {
    QelSimClearFaults();
    if (handle != nullptr) ZeltoDisconnect(handle);
  }

  ZeltoHandle handle = nullptr;
};

}  // namespace ztest
