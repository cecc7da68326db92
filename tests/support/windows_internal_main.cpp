// Main of the Windows program whose suites link the library's objects: the
// loader calls DllMain only for DLLs, so this main makes the attach and
// detach calls the library's last error depends on.
#include <gtest/gtest.h>
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID);

int main(int argc, char** argv) {
  if (!DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr)) return 2;
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  DllMain(nullptr, DLL_PROCESS_DETACH, nullptr);
  return result;
}
