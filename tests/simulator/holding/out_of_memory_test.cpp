// A simulated controller that runs out of memory answers with the error value a
// controller gives (88) instead of throwing through its C interface. The test
// replaces the global operator new for the whole program and makes every
// allocation on the calling thread fail while a platform call runs.
#include <cstdlib>
#include <new>

#include "QelPlatform.h"
#include "tests/support/sim_fixture.hpp"

namespace {
thread_local bool t_refuse = false;
}  // namespace

void* operator new(std::size_t size) {
  if (t_refuse) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

constexpr ErrorValue kOutOfMemory = ZELTO_ERROR_CODE(OutOfMemory);

class OutOfMemoryTest : public ztest::SimTest {
 protected:
  // Runs call with every allocation of this thread refused.
  template <class Call>
  static auto Refused(Call call) {
    t_refuse = true;
    const auto result = call();
    t_refuse = false;
    return result;
  }
};

TEST_F(OutOfMemoryTest, EachStandInAnswersOutOfMemory) {
  // The host library composes and sends a command without the heap, so the
  // failure is the system library's.
  EXPECT_EQ(Refused([&] { return ZeltoCommandExecute(handle, 1, "$global[3] = 42", nullptr); }), 0);
  EXPECT_EQ(ZeltoGetLastError(), kOutOfMemory);

  QelParameterFileHandle file = nullptr;
  EXPECT_EQ(Refused([&] { return QelParameterFileGetDefaults(&file); }), kOutOfMemory);
  EXPECT_EQ(file, nullptr);

  QelCompilerHandle compiler = nullptr;
  ASSERT_EQ(QelSysGetStoredCompilerHandle(reinterpret_cast<QelHandle>(handle), &compiler), 0u);
  char name[64];
  EXPECT_EQ(
      Refused([&] { return QelCompilerGetAxisNameFromAxisIndex(compiler, 0, name, sizeof name); }),
      kOutOfMemory);
}

TEST_F(OutOfMemoryTest, TheControllerWorksOnAfterwards) {
  ASSERT_EQ(Refused([&] { return ZeltoCommandExecute(handle, 1, "$global[3] = 42", nullptr); }), 0);
  double value = 0;
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, "$global[3] = 7", nullptr), 1);
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, "$return = $global[3]", &value), 1);
  EXPECT_EQ(value, 7);
  QelParameterFileHandle file = nullptr;
  ASSERT_EQ(QelParameterFileGetDefaults(&file), 0u);
  EXPECT_EQ(QelParameterFileClose(file), 0u);
}

}  // namespace
