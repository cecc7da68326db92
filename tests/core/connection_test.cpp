// Connecting, initialising, resetting and the library version.
#include <cstring>

#include "tests/support/sim_fixture.hpp"

using ztest::Journal;
using ztest::kInvalidArgument;
using Lines = std::vector<std::string>;

namespace {

// These tests follow a connection through its life: connect, ask whether the controller is
// initialised, initialise it if not, reset and disconnect. They use the plain test base because
// ZeltoConnect is itself under test, so each test opens its own handle. SetUp resets the
// simulator, which is why journals can expect h1 as the first connection, and TearDown closes what
// a test left open in handle.
class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override { QelSimReset(); }
  void TearDown() override {
    // Faults go first, so that one still armed cannot make the disconnect fail.
    QelSimClearFaults();
    if (handle != nullptr && handle != kStale) ZeltoDisconnect(handle);
  }

  // A made-up, non-null value that was never connected. It shows whether a call wrote to the
  // handle variable, and must not be passed to ZeltoDisconnect.
  ZeltoHandle const kStale = reinterpret_cast<ZeltoHandle>(0x1234);
  ZeltoHandle handle = nullptr;
};

TEST_F(ConnectionTest, InitialisedControllerIsNotInitialisedAgain) {
  QelSimSetInitialized(1);
  ASSERT_EQ(ZeltoConnect(&handle), 1);
  EXPECT_NE(handle, nullptr);
  EXPECT_EQ(ZeltoGetLastError(), 0u);
  EXPECT_EQ(Journal(), (Lines{"QelSysConnect(ptr, 0)", "QelSysServerIsInitialized(h1, ptr)"}));
}

TEST_F(ConnectionTest, UninitialisedControllerIsInitialisedOnce) {
  ASSERT_EQ(ZeltoConnect(&handle), 1);
  EXPECT_EQ(Journal(), (Lines{"QelSysConnect(ptr, 0)", "QelSysServerIsInitialized(h1, ptr)",
                              "QelSysInitialize(h1, 0, 1, null, null, 0)"}));
  int32_t initialized = -1;
  ASSERT_EQ(ZeltoIsInitialized(&initialized), 1);
  EXPECT_EQ(initialized, 1);
}

TEST_F(ConnectionTest, FailedConnectLeavesTheHandleVariableAsItWas) {
  QelSimFail("QelSysConnect", ZELTO_ERROR_CODE(CommunicationLost), 1);
  handle = kStale;
  EXPECT_EQ(ZeltoConnect(&handle), 0);
  EXPECT_EQ(handle, kStale);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(CommunicationLost));
  // Nothing was opened, so no disconnect may follow.
  EXPECT_EQ(Journal().size(), 1u);
}

TEST_F(ConnectionTest, FailedInitialisationClosesTheConnection) {
  QelSimFail("QelSysInitialize", ZELTO_ERROR(InitializationError, NoLocation), 1);
  handle = kStale;
  EXPECT_EQ(ZeltoConnect(&handle), 0);
  // Unlike a failed connect, this failure overwrites the variable: the connection had been opened
  // and is closed again, so the caller must not keep its handle.
  EXPECT_EQ(handle, nullptr);
  // The disconnect comes after the failed initialisation and must not replace its error.
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(InitializationError, NoLocation));
  EXPECT_EQ(QelSimOpenConnections(), 0u);
  EXPECT_EQ(Journal().back(), "QelSysDisconnect(h1)");
}

TEST_F(ConnectionTest, NullOutPointersAreRefused) {
  EXPECT_EQ(ZeltoConnect(nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(ZeltoIsInitialized(nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(QelSimOpenConnections(), 0u);
}

TEST_F(ConnectionTest, SeveralConnectionsAtOnce) {
  QelSimSetInitialized(1);
  ZeltoHandle second = nullptr;
  ASSERT_EQ(ZeltoConnect(&handle), 1);
  ASSERT_EQ(ZeltoConnect(&second), 1);
  EXPECT_NE(handle, second);
  EXPECT_EQ(QelSimOpenConnections(), 2u);
  EXPECT_EQ(ZeltoDisconnect(second), 1);
  EXPECT_EQ(QelSimOpenConnections(), 1u);
  // Closing twice is an error, and the first connection stays open for TearDown.
  EXPECT_EQ(ZeltoDisconnect(second), 0) << "a closed handle is refused";
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(NotConnected, HQelCtrl));
}

TEST_F(ConnectionTest, IsInitializedReportsOneExactlyWhenTheSystemWordIsZero) {
  for (int32_t state : {0, 1}) {
    QelSimSetInitialized(state);
    int32_t initialized = -1;
    ASSERT_EQ(ZeltoIsInitialized(&initialized), 1);
    EXPECT_EQ(initialized, state);
  }
  QelSimFail("QelSysIsSystemInitialized", ZELTO_ERROR_CODE(CommunicationLost), 1);
  // 7 is neither possible answer, so any write on failure would show.
  int32_t untouched = 7;
  EXPECT_EQ(ZeltoIsInitialized(&untouched), 0);
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(CommunicationLost));
}

TEST_F(ConnectionTest, ResetInitialisesWithScratchWords) {
  QelSimSetInitialized(1);
  ASSERT_EQ(ZeltoConnect(&handle), 1);
  QelSimJournalClear();
  EXPECT_EQ(ZeltoReset(handle), 1);
  // Reset passes two real pointers where ZeltoConnect passes null, and it keeps the same
  // connection.
  EXPECT_EQ(Journal(), (Lines{"QelSysInitialize(h1, 0, 1, ptr, ptr, 0)"}));
  QelSimFail("QelSysInitialize", ZELTO_ERROR_CODE(ResetFailed), 1);
  EXPECT_EQ(ZeltoReset(handle), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(ResetFailed));
}

TEST_F(ConnectionTest, LibraryVersion) {
  LibraryVersion version;
  // The fill is non-zero so that fields left unwritten cannot pass for the expected zeros.
  std::memset(&version, 0xAB, sizeof version);
  ASSERT_EQ(ZeltoCommandExecute(nullptr, 0, nullptr, nullptr), 0);
  ASSERT_EQ(ZeltoInformationGetLibraryVersion(&version), 1);
  const int32_t expected[8] = {6, 2, 1, 2, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&version, expected, sizeof expected), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument) << "success leaves the last error alone";
  ASSERT_EQ(ZeltoAcknowledgeAll(nullptr, 0), 0);
  EXPECT_EQ(ZeltoInformationGetLibraryVersion(nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  // Eight 4-byte integers make 32 bytes, so the comparison above covers the whole struct; a
  // changed size stops the build.
  static_assert(sizeof(LibraryVersion) == 32);
}

}  // namespace
