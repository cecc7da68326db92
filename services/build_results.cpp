// Build results: the messages of the last build of the connection's compiler,
// counted and copied into fixed records.
#include <algorithm>
#include <cstring>

#include "QelPlatform.h"
#include "services/bounded_text.hpp"
#include "core/convert.hpp"
#include "core/last_error.hpp"

using namespace zelto;

namespace {

// The compiler writes at most this many bytes of a message's text.
constexpr uint32_t kMessageTextSize = 511;

static_assert(sizeof(QelCompilerMessageData) == 288 &&
                  offsetof(QelCompilerMessageData, Error) == 0 &&
                  offsetof(QelCompilerMessageData, Line) == 12 &&
                  offsetof(QelCompilerMessageData, FilePath) == 24,
              "the compiler's message record");

// The connection's compiler and the number of messages of its last build.
int32_t CountMessages(ZeltoHandle handle, QelCompilerHandle& compiler, uint32_t& count) {
  if (!StoreLastError(QelSysGetStoredCompilerHandle(ToQel(handle), &compiler))) return 0;
  return StoreLastError(QelCompilerErrsGetNumOf(compiler, 0, &count));
}

}  // namespace

extern "C" {

ZELTO_API int32_t ZeltoGetLastBuildResultCount(ZeltoHandle handle, uint32_t* count) {
  if (handle == nullptr || count == nullptr) return Fail(kInvalidArgument);
  QelCompilerHandle compiler = nullptr;
  return CountMessages(handle, compiler, *count);
}

ZELTO_API int32_t ZeltoGetLastBuildResults(ZeltoHandle handle, BuildResultEntry* results,
                                           uint32_t count) {
  if (handle == nullptr || results == nullptr) return Fail(kInvalidArgument);
  QelCompilerHandle compiler = nullptr;
  uint32_t messages = 0;
  if (!CountMessages(handle, compiler, messages)) return 0;
  const uint32_t copied = std::min(count, messages);
  for (uint32_t i = 0; i < copied; ++i) {
    QelCompilerMessageData data;
    if (!StoreLastError(QelCompilerErrGetData(compiler, i, &data))) return 0;
    BuildResultEntry entry = {};
    entry.LineNumber = data.Line;
    // The compiler's path field need not hold a terminator; nothing past it is read.
    char path[sizeof data.FilePath + 1];
    std::memcpy(path, data.FilePath, sizeof data.FilePath);
    path[sizeof data.FilePath] = '\0';
    if (!CopyBounded(entry.FilePath, sizeof entry.FilePath, path)) return 0;
    if (!StoreLastError(QelCompilerErrGetText(compiler, i, entry.Message, kMessageTextSize))) {
      return 0;
    }
    entry.Kind = QelErrGetSeverity(data.Error);
    results[i] = entry;
  }
  return 1;
}

}  // extern "C"
