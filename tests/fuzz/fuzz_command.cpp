// Fuzzes command lines through ZeltoCommandExecute against the simulated
// controller. An input is a task byte and lines separated by line feeds, run
// in order with 25 ms of controller time after each; then the motion wait.
// Checked: the line reaches the controller unchanged, the outcome follows the
// last error, and every error has a message.
#include <cstring>
#include <string>

#include "tests/fuzz/fuzz_support.hpp"

namespace {

// The journal entry of the last platform call received exactly line.
bool LastSent(const std::string& line) {
  const uint32_t count = QelSimJournalCount();
  for (uint32_t i = count; i-- > 0;) {
    char entry[64];
    QelSimJournalEntry(i, entry, sizeof entry);
    if (std::strncmp(entry, "QelTaskProgramSendCommand(", 26) == 0) {
      return QelSimJournalTextEquals(i, line.c_str()) == 1;
    }
  }
  return false;
}

void CheckMessages(ZeltoHandle handle, TaskIndex task) {
  char text[1024];
  std::memset(text, '#', sizeof text);
  ZFUZZ_CHECK(ZeltoGetLastErrorString(text, sizeof text) == 1);
  ZFUZZ_CHECK(std::memchr(text, '\0', sizeof text) != nullptr && text[0] != '\0');
  std::memset(text, '#', sizeof text);
  if (ZeltoGetTaskErrorString(handle, task, text, sizeof text) == 1) {
    ZFUZZ_CHECK(std::memchr(text, '\0', sizeof text) != nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ZeltoHandle handle = zfuzz::FreshController();
  // Tasks 0 to 9: the controller has 8, so some lines go to a task it lacks.
  const TaskIndex task = data[0] % 10;
  const bool wantResult = (data[0] & 0x80) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // A line is what the caller's C string holds: up to its first NUL.
    const std::string line = text.substr(start, end - start).c_str();
    start = end + 1;
    double result = 0.0;
    const int32_t outcome =
        ZeltoCommandExecute(handle, task, line.c_str(), wantResult ? &result : nullptr);
    zfuzz::CheckOutcome(outcome);
    ZFUZZ_CHECK(LastSent(line));
    if (outcome == 0) CheckMessages(handle, task);
    QelSimAdvanceTime(25);
  }
  int32_t timedOut = -1;
  const int32_t waited =
      ZeltoMotionWaitForMotionDone(handle, 0xFFFF, WaitOption_MoveDone, 5000, &timedOut);
  if (waited == 1) {
    ZFUZZ_CHECK(timedOut == 0 || timedOut == 1);
  } else {
    ZFUZZ_CHECK(zfuzz::LastCode() != 0);
  }
  return 0;
}
