// A composed command makes no heap allocation inside the library. The test
// counts the allocations whose caller lies inside libZeltoC: in the plain
// build it replaces malloc, calloc, realloc and operator new for the whole
// process; under AddressSanitizer, which owns those functions, it asks the
// sanitizer's allocation hook instead, and the caller comes from the stack the
// sanitizer records for the block.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "tests/support/sim_fixture.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELTO_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZELTO_TEST_ASAN 1
#endif

#if defined(ZELTO_TEST_ASAN)
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#else
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);
#endif

namespace {

int g_libraryAllocations = 0;
thread_local bool t_inside = false;

void CountIfFromLibrary(void* caller) {
  if (t_inside) return;
  t_inside = true;
  Dl_info info;
  if (dladdr(caller, &info) != 0 && info.dli_fname != nullptr &&
      std::strstr(info.dli_fname, "libZeltoC") != nullptr) {
    __atomic_add_fetch(&g_libraryAllocations, 1, __ATOMIC_SEQ_CST);
  }
  t_inside = false;
}

int Allocations() { return __atomic_load_n(&g_libraryAllocations, __ATOMIC_SEQ_CST); }

#if defined(ZELTO_TEST_ASAN)

// Runs after every allocation. The block's recorded stack starts at the
// allocation function itself (malloc, operator new, ...); the frame after it
// is the caller.
void OnAllocation(const volatile void* block, size_t) {
  if (t_inside) return;
  void* trace[2] = {};
  int thread = 0;
  if (__asan_get_alloc_stack(const_cast<void*>(block), trace, 2, &thread) == 2) {
    CountIfFromLibrary(trace[1]);
  }
}
void OnFree(const volatile void*) {}
[[maybe_unused]] const int g_hooksInstalled =
    __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnFree);

}  // namespace

#else

}  // namespace

extern "C" void* malloc(size_t size) {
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
void* operator new(size_t size) {
  CountIfFromLibrary(__builtin_return_address(0));
  if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  CountIfFromLibrary(__builtin_return_address(0));
  if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Blocks from __libc_malloc go back to __libc_free, their own pair.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }

#endif

namespace {

class NoHeapTest : public ztest::SimTest {};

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
  EXPECT_EQ(ZeltoCommandExecute(handle, 1, "ACKNOWLEDGEALL", &value), 0);
  EXPECT_EQ(ZeltoMotionWaitForMotionDone(handle, 3, WaitOption_MoveDone, 10, nullptr), 1);
  EXPECT_EQ(ZeltoGetTaskErrorString(handle, 1, text, sizeof text), 1);
  EXPECT_EQ(ZeltoGetLastErrorString(text, sizeof text), 1);
  // The controller's facts that the layers ask on their command paths.
  uint32_t count = 0;
  AxisIndex axis = 0;
  EXPECT_EQ(ZeltoInformationGetAxisCount(handle, &count), 1);
  EXPECT_EQ(ZeltoInformationGetAxisName(handle, 1, text, sizeof text), 1);
  EXPECT_EQ(ZeltoInformationGetAxisIndex(handle, "Y", &axis), 1);
  EXPECT_EQ(Allocations() - before, 0);
}

}  // namespace
