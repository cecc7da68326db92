// Fuzzes program files through the program functions. The input, past its
// first byte, is written as a program file; the first byte chooses the task
// and how far it goes: load it and read the build results, step it, start it
// and let controller time pass, run it on a second task, add it to the
// controller and list the added programs. Checked: outcomes follow the last
// error, a build with an error message does not load, build results and task
// state are well formed, and every text comes back terminated.
#include <cstring>
#include <vector>

#include "tests/fuzz/fuzz_support.hpp"

namespace {

bool Terminated(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

// Reads the connection's build results; true when one of them is an error.
bool CheckBuildResults(ZeltoHandle handle) {
  uint32_t count = 0;
  const int32_t counted = ZeltoGetLastBuildResultCount(handle, &count);
  zfuzz::CheckOutcome(counted);
  if (counted != 1 || count == 0) return false;
  std::vector<BuildResultEntry> entries(count < 64 ? count : 64);
  const int32_t read =
      ZeltoGetLastBuildResults(handle, entries.data(), static_cast<uint32_t>(entries.size()));
  zfuzz::CheckOutcome(read);
  if (read != 1) return false;
  bool error = false;
  for (const BuildResultEntry& entry : entries) {
    ZFUZZ_CHECK(Terminated(entry.FilePath, sizeof entry.FilePath));
    ZFUZZ_CHECK(Terminated(entry.Message, sizeof entry.Message));
    ZFUZZ_CHECK(entry.Kind >= int32_t{BuildResultKind_Information} &&
                entry.Kind <= int32_t{BuildResultKind_Error});
    error = error || entry.Kind == BuildResultKind_Error;
  }
  return error;
}

void CheckTaskState(ZeltoHandle handle, TaskIndex task) {
  TaskState state = TaskState_Unavailable;
  const int32_t got = ZeltoProgramGetTaskState(handle, task, &state);
  zfuzz::CheckOutcome(got);
  if (got == 1) ZFUZZ_CHECK(state >= TaskState_Unavailable && state <= TaskState_Queue);
  char name[64];
  std::memset(name, '#', sizeof name);
  if (ZeltoProgramGetTaskStateString(handle, task, name, sizeof name) == 1) {
    ZFUZZ_CHECK(Terminated(name, sizeof name));
  }
}

void CheckAddedPrograms(ZeltoHandle handle) {
  uint32_t count = 0;
  ZFUZZ_CHECK(ZeltoProgramGetAddedProgramCount(handle, &count) == 1);
  if (count == 0) return;
  std::vector<AddedProgramInfo> programs(count);
  ZFUZZ_CHECK(ZeltoProgramGetAddedPrograms(handle, programs.data(), count) == 1);
  for (const AddedProgramInfo& program : programs) {
    ZFUZZ_CHECK(Terminated(program.Name, sizeof program.Name));
    for (uint8_t byte : program.Reserved) ZFUZZ_CHECK(byte == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ZeltoHandle handle = zfuzz::FreshController();
  const TaskIndex task = data[0] % 8;
  const int depth = (data[0] >> 3) % 4;
  const std::string path = zfuzz::WriteScratchFile("fuzz.pgm", data + 1, size - 1);

  const int32_t loaded = ZeltoProgramLoad(handle, task, path.c_str());
  zfuzz::CheckOutcome(loaded);
  if (CheckBuildResults(handle)) ZFUZZ_CHECK(loaded == 0);
  CheckTaskState(handle, task);
  if (loaded == 1) {
    zfuzz::CheckOutcome(ZeltoProgramStepInto(handle, task));
    QelSimAdvanceTime(5);
    zfuzz::CheckOutcome(ZeltoProgramStepOver(handle, task));
    CheckTaskState(handle, task);
  }
  if (depth >= 1 && loaded == 1) {
    zfuzz::CheckOutcome(ZeltoProgramStart(handle, task));
    QelSimAdvanceTime(100);
    CheckTaskState(handle, task);
    zfuzz::CheckOutcome(ZeltoProgramSetLineNumber(handle, task, 1));
    zfuzz::CheckOutcome(ZeltoProgramPause(handle, task));
    zfuzz::CheckOutcome(ZeltoProgramStop(handle, task));
  }
  if (depth >= 2) {
    const TaskIndex other = (task + 1) % 8;
    const int32_t ran = ZeltoProgramRun(handle, other, path.c_str());
    zfuzz::CheckOutcome(ran);
    if (CheckBuildResults(handle)) ZFUZZ_CHECK(ran == 0);
    ZFUZZ_CHECK(ran == loaded);
    QelSimAdvanceTime(1000);
    CheckTaskState(handle, other);
    zfuzz::CheckOutcome(ZeltoAcknowledgeAll(handle, other));
  }
  if (depth >= 3) {
    const int32_t added = ZeltoProgramAdd(handle, path.c_str());
    zfuzz::CheckOutcome(added);
    ZFUZZ_CHECK(added == loaded);
    CheckAddedPrograms(handle);
  }
  return 0;
}
