// Loading MEX module files with the system's loader (dlopen, LoadLibrary).
#include "tests/support/mex_module.hpp"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <vector>

namespace {

// Turns a module file name into a callable mexFunction. A bare name is first placed beside the
// running program, then the system's loader opens the file and the entry point is looked up by its
// exported name. When loading or lookup fails, one helper stores the reason and yields null.
bool HasFolder(const std::string& file) { return file.find_first_of("/\\") != std::string::npos; }

// The folder of the running program, with a closing separator; "" when unknown.
std::string ProgramFolder() {
  std::vector<char> path(4096);
#if defined(_WIN32)
  const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return "";
#else
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long path without an error and adds no terminator, so a result that fills all
  // 4096 bytes counts as unknown.
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return "";
#endif
  const std::string program(path.data(), static_cast<size_t>(length));
  const size_t end = program.find_last_of("/\\");
  // Keeps the separator, so a file name can be appended directly: "/opt/t/run" gives "/opt/t/".
  return end == std::string::npos ? "" : program.substr(0, end + 1);
}

MexFunctionPointer Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return nullptr;
}

}  // namespace

const char* MexModuleSuffix() {
#if defined(_WIN64)
  return ".mexw64";
#elif defined(_WIN32)
  return ".mexw32";
#elif defined(__x86_64__)
  return ".mexa64";
#else
  return ".mexglx";
#endif
}

MexFunctionPointer LoadMexFunction(const std::string& file, std::string* error) {
  const std::string path = HasFolder(file) ? file : ProgramFolder() + file;
#if defined(_WIN32)
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) {
    return Fail(error, path + ": cannot load (error " + std::to_string(GetLastError()) + ")");
  }
  auto entry = reinterpret_cast<MexFunctionPointer>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "mexFunction")));
#else
  // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
  // keeps the module's symbols from resolving those of modules loaded later.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return Fail(error, dlerror());
  auto entry = reinterpret_cast<MexFunctionPointer>(dlsym(module, "mexFunction"));
#endif
  if (entry == nullptr) return Fail(error, path + ": no mexFunction");
  return entry;
}
