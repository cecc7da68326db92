// Shared pieces of the fuzz harnesses: a failed property aborts (libFuzzer's
// crash report), a per-process scratch folder removed at exit, and a fresh
// simulated controller on the virtual clock with one open connection.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "QelSim.h"
#include "QelSimMachine.h"
#include "ZeltoC.h"

namespace zfuzz {

// Stops the run with the property that did not hold.
[[noreturn]] inline void Broken(const char* file, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}
#define ZFUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::zfuzz::Broken(__FILE__, __LINE__, #condition))

// A folder of this process under the system's temporary folder, made on first
// use and removed with everything in it when the process ends.
inline const std::filesystem::path& ScratchFolder() {
  // Never destroyed, so that the exit handler can still read it.
  static const std::filesystem::path* const folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelto-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Broken(__FILE__, __LINE__, "mkdtemp");
    auto* made = new std::filesystem::path(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}

// Writes bytes to name in the scratch folder and returns the file's path. The
// last input's file is removed first rather than truncated: ext4 writes a
// truncated file back to disk at once, which would cost more than the input.
inline std::string WriteScratchFile(const char* name, const void* data, size_t size) {
  const std::filesystem::path path = ScratchFolder() / name;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

// The error code of the thread's last error.
inline uint32_t LastCode() { return static_cast<uint32_t>(ZeltoGetLastError()); }

// Every call's outcome rule: 1 exactly when the last error's code is 0.
inline void CheckOutcome(int32_t result) {
  ZFUZZ_CHECK(result == 0 || result == 1);
  ZFUZZ_CHECK((result == 1) == (LastCode() == 0));
}

// Program lines each task runs in a servo tick: enough for any program an
// input holds to get through in the call that starts it, few enough that a
// loop that never waits costs little in a wait that lets time pass.
inline constexpr uint32_t kLinesPerTick = 300;

// The lines per tick above on every task (the parameter goes back to its
// default with every reset).
inline void SetLinesPerTick() {
  for (uint32_t task = 0; task < QEL_SIM_TASK_COUNT; ++task) {
    QelSimSetParameter(QelSimParameterType_Task, task, QelSimTaskParameter_LinesPerTick,
                       kLinesPerTick);
  }
}

// The controller in its start state, initialised, on the virtual clock, with
// one connection that stays open for the whole run.
inline ZeltoHandle FreshController() {
  static ZeltoHandle handle = [] {
    QelSimSetSpeed(0);
    QelSimReset();
    QelSimSetInitialized(1);
    ZeltoHandle opened = nullptr;
    if (ZeltoConnect(&opened) != 1) Broken(__FILE__, __LINE__, "ZeltoConnect");
    return opened;
  }();
  QelSimClearFaults();
  QelSimReset();
  SetLinesPerTick();
  QelSimSetInitialized(1);
  return handle;
}

}  // namespace zfuzz
