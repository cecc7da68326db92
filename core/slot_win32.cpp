// Per-thread last-error slot on Windows: one TLS index allocated at process
// attach; a thread's 8-byte cell is created on first use and freed at thread
// detach; the index is released at process detach.
#include <windows.h>

#include <cstdlib>

#include "core/last_error.hpp"

namespace zelto {
namespace {

DWORD g_lastErrorTlsIndex = TLS_OUT_OF_INDEXES;

void FreeCallingThreadCell() {
  if (g_lastErrorTlsIndex == TLS_OUT_OF_INDEXES) return;
  void* cell = TlsGetValue(g_lastErrorTlsIndex);
  if (cell == nullptr) return;
  TlsSetValue(g_lastErrorTlsIndex, nullptr);
  std::free(cell);
}

}  // namespace

ErrorValue* LastErrorSlot() noexcept {
  void* cell = TlsGetValue(g_lastErrorTlsIndex);
  if (cell != nullptr) return static_cast<ErrorValue*>(cell);
  // TlsGetValue clears the thread error code on success, so a code here means
  // thread-local storage itself failed.
  if (GetLastError() != 0) return nullptr;
  auto* fresh = static_cast<ErrorValue*>(std::malloc(sizeof(ErrorValue)));
  if (fresh == nullptr) return nullptr;
  *fresh = 0;
  if (!TlsSetValue(g_lastErrorTlsIndex, fresh)) {
    std::free(fresh);
    return nullptr;
  }
  return fresh;
}

}  // namespace zelto

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  using namespace zelto;
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      g_lastErrorTlsIndex = TlsAlloc();
      return g_lastErrorTlsIndex != TLS_OUT_OF_INDEXES;
    case DLL_THREAD_DETACH:
      FreeCallingThreadCell();
      return TRUE;
    case DLL_PROCESS_DETACH:
      // Also runs after a failed attach, when there is no index to release.
      FreeCallingThreadCell();
      if (g_lastErrorTlsIndex != TLS_OUT_OF_INDEXES) {
        TlsFree(g_lastErrorTlsIndex);
        g_lastErrorTlsIndex = TLS_OUT_OF_INDEXES;
      }
      return TRUE;
    default:
      return TRUE;
  }
}
