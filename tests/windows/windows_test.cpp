// Windows only: the DLL's version resource, thread-detach freeing of the
// last-error cells, and the TLS index's life across load and unload.
#include <windows.h>

#include <string>
#include <thread>

#include "tests/support/sim_fixture.hpp"

namespace {

std::string ModuleFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

TEST(WindowsDll, VersionResourceCarriesTheLibraryVersion) {
  HMODULE module = GetModuleHandleA(ZELTO_DLL_NAME);
  ASSERT_NE(module, nullptr);
  char path[MAX_PATH];
  ASSERT_NE(GetModuleFileNameA(module, path, MAX_PATH), 0u);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  ASSERT_NE(size, 0u);
  std::string data(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, data.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  LibraryVersion version;
  ASSERT_EQ(ZeltoInformationGetLibraryVersion(&version), 1);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), static_cast<WORD>(version.Major));
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), static_cast<WORD>(version.Minor));
  EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), static_cast<WORD>(version.Patch));
  EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), static_cast<WORD>(version.Build));

  char* text = nullptr;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904b0\\FileVersion",
                             reinterpret_cast<void**>(&text), &length));
  EXPECT_STREQ(text, "6.02.001.0002");
}

// Busy blocks in every heap of the process.
size_t BusyHeapBlocks() {
  HANDLE heaps[64];
  const DWORD count = GetProcessHeaps(64, heaps);
  size_t busy = 0;
  for (DWORD i = 0; i < count && i < 64; ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++busy;
    }
    HeapUnlock(heaps[i]);
  }
  return busy;
}

// Blocks still held after threads that ran `work` and ended, compared with
// threads that did nothing.
template <class Work>
long BlocksLeftByEndedThreads(Work work) {
  constexpr int kThreads = 16;
  auto run = [](auto body) {
    const size_t before = BusyHeapBlocks();
    for (int i = 0; i < kThreads; ++i) std::thread(body).join();
    return static_cast<long>(BusyHeapBlocks()) - static_cast<long>(before);
  };
  run([] {});  // warm up the thread machinery
  const long idle = run([] {});
  return run(work) - idle;
}

TEST(WindowsDll, AnEndingThreadFreesItsLastErrorCell) {
  // While a thread that used the library is alive, its cell is one block more
  // than an idle thread holds: this is what the leak check below can see.
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  auto held = [&](bool useLibrary) {
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(release);
    std::thread thread([&] {
      if (useLibrary) ZeltoGetLastError();
      SetEvent(ready);
      WaitForSingleObject(release, INFINITE);
    });
    WaitForSingleObject(ready, INFINITE);
    const size_t blocks = BusyHeapBlocks();
    SetEvent(release);
    thread.join();
    CloseHandle(ready);
    return blocks;
  };
  held(true);
  held(false);
  const long cell = static_cast<long>(held(true)) - static_cast<long>(held(false));
  CloseHandle(release);
  EXPECT_EQ(cell, 1);

  EXPECT_EQ(BlocksLeftByEndedThreads([] {
              ZeltoGetLastError();
              ZeltoCommandExecute(nullptr, 0, nullptr, nullptr);
            }),
            0);
}

TEST(WindowsDll, TlsIndexAcrossLoadAndUnload) {
  // The probe loads the library itself, so it runs as a process of its own.
  std::string command = "\"" + ModuleFolder() + "tls_probe.exe\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 99;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(exitCode, 0u) << "tls_probe step " << exitCode << " failed";
}

}  // namespace
