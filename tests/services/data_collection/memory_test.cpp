// Heap allocations of data collection that fail: the test replaces malloc,
// calloc and free for the whole process, can make the library's next
// allocations fail, and counts the library's blocks still held.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "tests/support/sim_fixture.hpp"

// The replacements below forward to these glibc entry points; calling malloc or calloc by name
// from inside them would only come back to the replacement.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void __libc_free(void*);

namespace {

// Set while this thread is inside dladdr. If that lookup allocates, the nested malloc sees the
// flag, counts as not the library's and goes straight through instead of recursing.
thread_local bool t_inside = false;
// Library allocations still to let through before one fails; -1: none fails.
int g_passBeforeFailure = -1;
constexpr int kTracked = 64;
// A null slot is free, so the count of non-null slots is the number of blocks held. A block that
// finds all slots taken is not recorded.
void* g_held[kTracked];  // blocks the library allocated and has not freed

// The return address of the malloc or calloc call names the module that made it directly. An
// allocation made on the library's behalf by another shared object is therefore neither counted
// nor refused.
bool FromLibrary(void* caller) {
  if (t_inside) return false;
  t_inside = true;
  Dl_info info;
  const bool library = dladdr(caller, &info) != 0 && info.dli_fname != nullptr &&
                       std::strstr(info.dli_fname, "libZeltoC") != nullptr;
  t_inside = false;
  return library;
}

bool RefuseThisOne() {
  if (g_passBeforeFailure < 0) return false;
  // The old value is compared and then lowered. From 1, the first call sees 1 and passes, the
  // second sees 0 and is refused, and the counter rests at -1, so exactly one allocation fails.
  return g_passBeforeFailure-- == 0;
}

void Hold(void* block) {
  for (void*& slot : g_held) {
    if (slot == nullptr) {
      slot = block;
      return;
    }
  }
}

int Held() {
  int count = 0;
  for (void* slot : g_held) count += slot != nullptr;
  return count;
}

}  // namespace

extern "C" void* malloc(size_t size) {
  if (!FromLibrary(__builtin_return_address(0))) return __libc_malloc(size);
  if (RefuseThisOne()) return nullptr;
  void* block = __libc_malloc(size);
  Hold(block);
  return block;
}
extern "C" void* calloc(size_t count, size_t size) {
  if (!FromLibrary(__builtin_return_address(0))) return __libc_calloc(count, size);
  if (RefuseThisOne()) return nullptr;
  void* block = __libc_calloc(count, size);
  Hold(block);
  return block;
}
// The caller doesn't matter here: a library block is struck off whoever frees it. Its slot is
// cleared before the memory goes back, since the same address may then be handed out again.
extern "C" void free(void* block) {
  if (block != nullptr) {
    for (void*& slot : g_held) {
      if (slot == block) slot = nullptr;
    }
  }
  __libc_free(block);
}

namespace {

class DataCollectionMemoryTest : public ztest::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    ZeltoGetLastError();  // the thread's last-error cell exists from here on
    g_passBeforeFailure = -1;
  }
  void TearDown() override {
    // Disarmed before the base teardown, so that the library calls made there can't be refused.
    g_passBeforeFailure = -1;
    SimTest::TearDown();
  }
};

TEST_F(DataCollectionMemoryTest, CreateThatCannotAllocateLeavesNothingBehind) {
  const int before = Held();
  // With 0 the first allocation fails. With 1 the first succeeds and the second fails, so Create
  // has to free the first again for Held() to return to its starting value.
  for (int pass : {0, 1}) {  // the record, then its signal array
    SCOPED_TRACE(pass);
    // A recognisable non-null value: the check after the call shows that a failed Create doesn't
    // write to its output.
    DataCollectionConfig config = reinterpret_cast<DataCollectionConfig>(&g_held);
    g_passBeforeFailure = pass;
    EXPECT_EQ(ZeltoDataCollectionConfigCreate(handle, &config), 0);
    g_passBeforeFailure = -1;
    EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(OutOfMemory));
    EXPECT_EQ(config, reinterpret_cast<DataCollectionConfig>(&g_held));
    EXPECT_EQ(Held(), before);
  }
  DataCollectionConfig config = nullptr;
  ASSERT_EQ(ZeltoDataCollectionConfigCreate(handle, &config), 1);
  EXPECT_EQ(Held(), before + 2);
  ASSERT_EQ(ZeltoDataCollectionConfigFree(config), 1);
  EXPECT_EQ(Held(), before);
}

TEST_F(DataCollectionMemoryTest, RetrieveThatCannotAllocateTakesNoSamples) {
  DataCollectionConfig config = nullptr;
  ASSERT_EQ(ZeltoDataCollectionConfigCreate(handle, &config), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigSetSamples(config, 4), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, 440, 0, 0), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, 440, 0, 1), 1);
  QelSimSetPollStep(0);
  const double start = QelSimControllerTime();
  ASSERT_EQ(ZeltoDataCollectionStartContinuous(handle, config), 1);
  QelSimAdvanceTime(2);
  // Counted after the start, so blocks held by the configuration and the running collection belong
  // to the baseline.
  const int before = Held();
  double data[4] = {};
  QelSimJournalClear();
  g_passBeforeFailure = 0;
  EXPECT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, 2, data), 0);
  g_passBeforeFailure = -1;
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(OutOfMemory));
  // The refused call got as far as the status and one parameter read. No call that takes data from
  // the controller follows.
  EXPECT_EQ(ztest::Journal(), (std::vector<std::string>{"getDataCollectionStatus(h1, ptr)",
                                                        "QelParmGetValue(h1, 2, 0, 1, ptr)"}));
  EXPECT_EQ(Held(), before);
  // The samples are still in the controller's queue.
  ASSERT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, 2, data), 1);
  // The values begin one past the start time, at the earliest sample; had the failed call taken
  // any, they would begin later.
  EXPECT_EQ(std::vector<double>(data, data + 4),
            (std::vector<double>{start + 1, start + 2, start + 2, start + 3}));
  EXPECT_EQ(Held(), before);
  ASSERT_EQ(ZeltoDataCollectionConfigFree(config), 1);
}

}  // namespace
