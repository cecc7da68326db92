// A simulated controller that runs out of memory answers with the error value a
// controller gives (88) instead of throwing through its C interface. The
// program's operator new (counting_new.cpp) makes every allocation on the
// calling thread fail while a platform call runs.
#include <fstream>
#include <string>

#include "QelPlatform.h"
#include "tests/simulator/holding/counting_new.hpp"
#include "tests/support/sim_fixture.hpp"

namespace {

constexpr ErrorValue kOutOfMemory = ZELTO_ERROR_CODE(OutOfMemory);

class OutOfMemoryTest : public ztest::SimTest {
 protected:
  // Runs call with every allocation of this thread refused.
  template <class Call>
  static auto Refused(Call call) {
    zheap::t_refuse = true;
    const auto result = call();
    zheap::t_refuse = false;
    return result;
  }
};

// A program file of the running test's own (ctest runs each test as a process
// of its own, side by side): compiling and loading it takes memory in the
// compiler and the system library.
std::string ProgramFile() {
  const std::string path = ::testing::TempDir() + "oom-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pgm";
  std::ofstream(path) << "$global[3] = 42\n";
  return path;
}

TEST_F(OutOfMemoryTest, EachStandInAnswersOutOfMemory) {
  const QelHandle controller = reinterpret_cast<QelHandle>(handle);
  const std::string path = ProgramFile();
  EXPECT_EQ(Refused([&] { return QelTaskProgramRunFile(controller, 1, path.c_str(), 0); }),
            kOutOfMemory);

  QelParameterFileHandle file = nullptr;
  EXPECT_EQ(Refused([&] { return QelParameterFileGetDefaults(&file); }), kOutOfMemory);
  EXPECT_EQ(file, nullptr);

  QelCompilerHandle compiler = nullptr;
  ASSERT_EQ(QelSysGetStoredCompilerHandle(controller, &compiler), 0u);
  EXPECT_EQ(Refused([&] { return QelCompilerCompileFile(compiler, path.c_str(), 0); }),
            kOutOfMemory);
}

TEST_F(OutOfMemoryTest, TheControllerWorksOnAfterwards) {
  const std::string path = ProgramFile();
  const QelHandle controller = reinterpret_cast<QelHandle>(handle);
  ASSERT_EQ(Refused([&] { return QelTaskProgramRunFile(controller, 1, path.c_str(), 0); }),
            kOutOfMemory);
  ASSERT_EQ(ZeltoProgramRun(handle, 1, path.c_str()), 1);
  double value = 0;
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, "$return = $global[3]", &value), 1);
  EXPECT_EQ(value, 42);
  QelParameterFileHandle file = nullptr;
  ASSERT_EQ(QelParameterFileGetDefaults(&file), 0u);
  EXPECT_EQ(QelParameterFileClose(file), 0u);
}

}  // namespace
