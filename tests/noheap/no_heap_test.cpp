// A composed command makes no heap allocation inside the library. The test
// replaces malloc, calloc, realloc and operator new for the whole process and
// counts the calls whose caller lies inside libZeltoC.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "support/sim_fixture.hpp"

// These are glibc's own entry points. The replacements below forward to them, because calling
// malloc from the replaced malloc would recurse without end.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

namespace {

int g_libraryAllocations = 0;
// Set while a call is being classified, so that an allocation made by dladdr itself does not enter
// the check again. It is per thread, so one thread's check does not hide another's allocations.
thread_local bool t_inside = false;

void CountIfFromLibrary(void* caller) {
  if (t_inside) return;
  t_inside = true;
  Dl_info info;
  if (dladdr(caller, &info) != 0 && info.dli_fname != nullptr &&
      std::strstr(info.dli_fname, "libZeltoC") != nullptr) {
    // Atomic because several threads may allocate at once.
    __atomic_add_fetch(&g_libraryAllocations, 1, __ATOMIC_SEQ_CST);
  }
  t_inside = false;
}

int Allocations() { return __atomic_load_n(&g_libraryAllocations, __ATOMIC_SEQ_CST); }

}  // namespace

extern "C" void* malloc(size_t size) {
  // The return address must be taken here: inside the helper it would point into this test and not
  // at malloc's caller.
  CountIfFromLibrary(__builtin_return_address(0));
  return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
  CountIfFromLibrary(__builtin_return_address(0));
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, size_t size) {
  CountIfFromLibrary(__builtin_return_address(0));
  return __libc_realloc(pointer, size);
}
// Goes straight to __libc_malloc, so one new is counted once, under the caller of new.
void* operator new(size_t size) {
  CountIfFromLibrary(__builtin_return_address(0));
  // A request for zero bytes must still yield a non-null pointer, so it becomes one byte.
  if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  CountIfFromLibrary(__builtin_return_address(0));
  if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

class NoHeapTest : public ztest::SimTest {};

// Proves that the counter works, without which the zero expected in the next test would mean
// nothing.
TEST_F(NoHeapTest, TheCounterSeesTheLibrarysOwnAllocation) {
  // A thread's first call creates its last-error cell on the heap: one allocation.
  const int before = Allocations();
  std::thread([] { ZeltoGetLastError(); }).join();
  EXPECT_EQ(Allocations() - before, 1);
}

TEST_F(NoHeapTest, CommandsAllocateNothing) {
  ASSERT_EQ(ZeltoAcknowledgeAll(handle, 1), 1);  // the cell exists from here on
  const int before = Allocations();
  double value = 0;
  char text[256];
  EXPECT_EQ(ZeltoAcknowledgeAll(handle, 1), 1);
  EXPECT_EQ(ZeltoCommandExecute(handle, 1, "ENABLE X Y", nullptr), 1);
  EXPECT_EQ(ZeltoCommandExecute(handle, 1, "$return = (1.5*(10**(+2)))", &value), 1);
  // Asking a command for a value fails, so the error path is measured too.
  EXPECT_EQ(ZeltoCommandExecute(handle, 1, "ACKNOWLEDGEALL", &value), 0);
  EXPECT_EQ(ZeltoMotionWaitForMotionDone(handle, 3, WaitOption_MoveDone, 10, nullptr), 1);
  EXPECT_EQ(ZeltoGetTaskErrorString(handle, 1, text, sizeof text), 1);
  EXPECT_EQ(ZeltoGetLastErrorString(text, sizeof text), 1);
  EXPECT_EQ(Allocations() - before, 0);
}

}  // namespace
