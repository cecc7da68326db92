// Loads the host library by hand and checks its thread-local index: with no
// index left the load fails cleanly; a load takes exactly one index and the
// unload gives it back. Exits with 0, or with the number of the failed step.
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

std::vector<DWORD> TakeAllIndexes() {
  std::vector<DWORD> taken;
  for (DWORD index; (index = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(index);
  return taken;
}

void GiveBack(std::vector<DWORD>& taken) {
  for (DWORD index : taken) TlsFree(index);
  taken.clear();
}

size_t FreeIndexes() {
  std::vector<DWORD> taken = TakeAllIndexes();
  const size_t count = taken.size();
  GiveBack(taken);
  return count;
}

int Fail(int step, const char* what) {
  std::fprintf(stderr, "tls_probe: step %d failed: %s\n", step, what);
  return step;
}

}  // namespace

int main() {
  // The stand-ins the library depends on may take indexes of their own when
  // they load; loading them first leaves only the library's own use to count.
  for (const char* dependency : {ZELTO_SYS_DLL_NAME, ZELTO_CMPLR_DLL_NAME}) {
    if (LoadLibraryA(dependency) == nullptr) return Fail(1, dependency);
  }
  const size_t available = FreeIndexes();
  if (available == 0) return Fail(1, "no TLS index to start with");

  std::vector<DWORD> taken = TakeAllIndexes();
  HMODULE module = LoadLibraryA(ZELTO_DLL_NAME);
  const bool refused = module == nullptr;
  if (module != nullptr) FreeLibrary(module);
  GiveBack(taken);
  if (!refused) return Fail(2, "the library loaded with no TLS index left");
  if (const size_t after = FreeIndexes(); after != available) {
    std::fprintf(stderr, "tls_probe: %u indexes free before the refused load, %u after\n",
                 static_cast<unsigned>(available), static_cast<unsigned>(after));
    return Fail(3, "the refused load kept an index");
  }

  module = LoadLibraryA(ZELTO_DLL_NAME);
  if (module == nullptr) return Fail(4, "the library did not load");
  if (FreeIndexes() != available - 1) return Fail(5, "a load did not take exactly one index");
  using GetLastErrorFunction = unsigned long long (*)();
  // Through the generic function pointer type, which converts to any other.
  auto getLastError = reinterpret_cast<GetLastErrorFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "ZeltoGetLastError")));
  if (getLastError == nullptr || getLastError() != 0) return Fail(6, "no working last error");
  FreeLibrary(module);
  if (FreeIndexes() != available) return Fail(7, "the unload did not give the index back");
  return 0;
}
