// Per-thread last-error slot on POSIX: one process-wide key created when the
// library loads; each thread's 8-byte cell is created on first use and freed by
// the key's destructor when the thread ends. The thread keeps its cell's
// address in a thread-local variable as well, so that every later call reaches
// it without asking the key.
#include <pthread.h>

#include <cstdlib>

#include "core/last_error.hpp"

namespace zelto {
namespace {

pthread_key_t g_lastErrorKey;
bool g_haveKey = false;

void FreeCell(void* cell) {
  // Runs on the ending thread: a call after this one looks the cell up again.
  t_lastErrorCell = nullptr;
  std::free(cell);
}

__attribute__((constructor)) void OnLibraryLoad() {
  g_haveKey = pthread_key_create(&g_lastErrorKey, FreeCell) == 0;
}

__attribute__((destructor)) void OnLibraryUnload() {
  if (!g_haveKey) return;
  // The unloading thread's cell goes now; cells of threads still running are
  // not reachable any more once the key is gone.
  void* cell = pthread_getspecific(g_lastErrorKey);
  pthread_setspecific(g_lastErrorKey, nullptr);
  t_lastErrorCell = nullptr;
  std::free(cell);
  pthread_key_delete(g_lastErrorKey);
  g_haveKey = false;
}

}  // namespace

__thread ErrorValue* t_lastErrorCell = nullptr;

ErrorValue* LookUpLastErrorSlot() noexcept {
  // Without a key there is no cell, and nothing is kept: every call ends here.
  if (!g_haveKey) return nullptr;
  if (void* cell = pthread_getspecific(g_lastErrorKey)) {
    t_lastErrorCell = static_cast<ErrorValue*>(cell);
    return t_lastErrorCell;
  }
  auto* cell = static_cast<ErrorValue*>(std::malloc(sizeof(ErrorValue)));
  if (cell == nullptr) return nullptr;
  *cell = 0;
  if (pthread_setspecific(g_lastErrorKey, cell) != 0) {
    std::free(cell);
    return nullptr;
  }
  t_lastErrorCell = cell;
  return cell;
}

}  // namespace zelto
