// Behaviour without a last-error slot. Before the library is loaded, main
// takes every thread-specific key the process can have, so the library's key
// cannot be created; the keys are given back before the tests run.
#include <dlfcn.h>
#include <pthread.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/sim_fixture.hpp"

using ztest::kInvalidArgument;

namespace {

// Entry points looked up at run time from the module that main loads. Linking against the library
// instead would load it before main starts, too early for main to occupy the keys. Each member
// takes its type from the header through decltype, so the calls stay checked by the compiler.
struct Library {
  void* module = nullptr;
  decltype(&ZeltoGetLastError) getLastError = nullptr;
  decltype(&ZeltoGetLastErrorString) getLastErrorString = nullptr;
  decltype(&ZeltoConnect) connect = nullptr;
  decltype(&ZeltoCommandExecute) commandExecute = nullptr;
  decltype(&ZeltoAcknowledgeAll) acknowledgeAll = nullptr;
  decltype(&ZeltoMotionWaitForMotionDone) waitForMotionDone = nullptr;
  decltype(&ZeltoInformationGetLibraryVersion) libraryVersion = nullptr;
} g_library;

template <class F>
void Bind(F& function, const char* name) {
  // F is deduced from the Library member passed in, so the untyped address is cast to exactly that
  // member's signature.
  function = reinterpret_cast<F>(dlsym(g_library.module, name));
}

class NoSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // main runs the tests even when dlopen failed. A fatal failure in SetUp keeps the test body
    // from running and calling null pointers.
    ASSERT_NE(g_library.module, nullptr) << dlerror();
    QelSimReset();
    QelSimSetInitialized(1);
  }
};

TEST_F(NoSlotTest, LastErrorReadsAsInvalidArgument) {
  EXPECT_EQ(g_library.getLastError(), kInvalidArgument);
  char text[512] = "";
  char expected[512] = "";
  EXPECT_EQ(g_library.getLastErrorString(text, sizeof text), 1);
  QelNewErrGetMessage(kInvalidArgument, 0, expected, sizeof expected, nullptr);
  EXPECT_STREQ(text, expected);
}

TEST_F(NoSlotTest, CallsThatMustStoreAnOutcomeFail) {
  ZeltoHandle handle = nullptr;
  EXPECT_EQ(g_library.connect(&handle), 0);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(QelSimOpenConnections(), 0u) << "a connection nobody can use is closed again";

  // connect cannot succeed here, so the connection comes from the platform function and its handle
  // is cast to the library's type.
  QelHandle direct = nullptr;
  ASSERT_EQ(QelSysConnect(&direct, 0), 0u);
  auto* connection = reinterpret_cast<ZeltoHandle>(direct);
  // Emptied so that the two journal entries counted below come from the two library calls that
  // follow.
  QelSimJournalClear();
  EXPECT_EQ(g_library.acknowledgeAll(connection, 1), 0);
  EXPECT_EQ(g_library.commandExecute(connection, 1, "$return = 1", nullptr), 0);
  EXPECT_EQ(ztest::Commands().size(), 2u) << "the controller still ran both commands";
  // Starts at -1, so reading 0 proves that the call wrote it.
  int32_t timedOut = -1;
  EXPECT_EQ(g_library.waitForMotionDone(connection, 1, WaitOption_MoveDone, 5, &timedOut), 1);
  EXPECT_EQ(timedOut, 0);
  // The injected timeout arrives through timedOut while the call still returns 1.
  QelSimFail("QelMoveMWaitDone", ZELTO_ERROR(ProgramTimeout, WaitMoveTimeout), 1);
  EXPECT_EQ(g_library.waitForMotionDone(connection, 1, WaitOption_MoveDone, 5, &timedOut), 1);
  EXPECT_EQ(timedOut, 1);
  LibraryVersion version;
  EXPECT_EQ(g_library.libraryVersion(&version), 1);
  EXPECT_EQ(version.Major, 6);
  QelSysDisconnect(direct);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<pthread_key_t> taken;
  pthread_key_t key;
  while (pthread_key_create(&key, nullptr) == 0) taken.push_back(key);
  g_library.module = dlopen(ZELTO_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
  // Must follow dlopen: keys given back earlier would be free again while the library loads.
  for (pthread_key_t k : taken) pthread_key_delete(k);
  if (g_library.module != nullptr) {
    Bind(g_library.getLastError, "ZeltoGetLastError");
    Bind(g_library.getLastErrorString, "ZeltoGetLastErrorString");
    Bind(g_library.connect, "ZeltoConnect");
    Bind(g_library.commandExecute, "ZeltoCommandExecute");
    Bind(g_library.acknowledgeAll, "ZeltoAcknowledgeAll");
    Bind(g_library.waitForMotionDone, "ZeltoMotionWaitForMotionDone");
    Bind(g_library.libraryVersion, "ZeltoInformationGetLibraryVersion");
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
