// The per-thread last error and the error-text exports.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <pthread.h>
#endif

#include "core/convert.hpp"
#include "tests/support/sim_fixture.hpp"

using ztest::kInvalidArgument;

namespace {

#if !defined(_WIN32)
pthread_key_t g_key;
#endif

std::string LastErrorText() {
  char text[512];
  EXPECT_EQ(ZeltoGetLastErrorString(text, sizeof text), 1);
  return text;
}

class LastErrorTest : public ztest::SimTest {};

TEST_F(LastErrorTest, NewThreadStartsAtZeroAndSeesOnlyItsOwnError) {
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, nullptr, nullptr), 0);
  ErrorValue inOtherThread = 1;
  std::thread([&] { inOtherThread = ZeltoGetLastError(); }).join();
  EXPECT_EQ(inOtherThread, 0u);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument) << "reading must not clear the error";
}

#if !defined(_WIN32)
// A thread that calls the library while it ends, after the library's own
// thread-end clean-up has freed its cell, gets a fresh cell (at 0) rather than
// the freed one. A key destructor of the test's own runs in every round of
// clean-up, so some of its calls come after the library's.
TEST_F(LastErrorTest, CallsWhileAThreadEndsGetAFreshCell) {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
  // ThreadSanitizer ends its own state of a thread in a key destructor too,
  // after which its runtime crashes on any instrumented call of the same
  // thread; the other builds run this test.
  GTEST_SKIP() << "ThreadSanitizer cannot follow calls made while a thread ends";
#endif
#endif
  static std::vector<ErrorValue> seen;
  seen.clear();
  pthread_key_t key;
  ASSERT_EQ(pthread_key_create(&key,
                               [](void* rounds) {
                                 seen.push_back(ZeltoGetLastError());
                                 ZeltoCommandExecute(nullptr, 1, "X", nullptr);  // fails again
                                 const auto left = reinterpret_cast<uintptr_t>(rounds) - 1;
                                 if (left != 0) {
                                   pthread_setspecific(g_key, reinterpret_cast<void*>(left));
                                 }
                               }),
            0);
  g_key = key;
  std::thread([key] {
    ZeltoCommandExecute(nullptr, 1, "X", nullptr);
    pthread_setspecific(key, reinterpret_cast<void*>(uintptr_t{3}));
  }).join();
  pthread_key_delete(key);
  ASSERT_EQ(seen.size(), 3u);
  // Every round reads either the error the thread stored or a fresh cell's 0.
  for (ErrorValue value : seen) EXPECT_TRUE(value == kInvalidArgument || value == 0) << value;
  EXPECT_NE(std::count(seen.begin(), seen.end(), 0), 0) << "the library's clean-up ran first";
}
#endif

TEST_F(LastErrorTest, SuccessOverwritesAnEarlierError) {
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, nullptr, nullptr), 0);
  ASSERT_EQ(ZeltoAcknowledgeAll(handle, 1), 1);
  EXPECT_EQ(ZeltoGetLastError(), 0u);
}

TEST_F(LastErrorTest, LastErrorStringAsksForTheMessageOfTheLastError) {
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, nullptr, nullptr), 0);
  QelSimJournalClear();
  const std::string text = LastErrorText();
  EXPECT_NE(text.find("invalid"), std::string::npos) << text;
  EXPECT_EQ(ztest::Journal(), std::vector<std::string>{"QelNewErrGetMessage(" +
                                                       ztest::JournalError(kInvalidArgument) +
                                                       ", 0, buffer, 512, null)"});
}

TEST_F(LastErrorTest, LastErrorStringReturnsOneEvenWhenTheLookupFails) {
  QelSimFail("QelNewErrGetMessage", ZELTO_ERROR(InvalidArgument, NoLocation), 1);
  char text[8];
  EXPECT_EQ(ZeltoGetLastErrorString(text, sizeof text), 1);
  EXPECT_EQ(ZeltoGetLastErrorString(nullptr, 0), 1);
}

TEST_F(LastErrorTest, MessagesAreCutToTheBufferAndTerminated) {
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, nullptr, nullptr), 0);
  char text[8];
  std::memset(text, 'x', sizeof text);
  ASSERT_EQ(ZeltoGetLastErrorString(text, 5), 1);
  EXPECT_EQ(std::strlen(text), 4u);
  EXPECT_EQ(text[5], 'x');
}

TEST_F(LastErrorTest, TaskErrorStringReadsTheTaskErrorItems) {
  QelSimSetTaskError(2, ZeltoErrorCode_AxisNotEnabled, 0);
  char text[256];
  ASSERT_EQ(ZeltoGetTaskErrorString(handle, 2, text, sizeof text), 1);
  EXPECT_STREQ(text, "The axis is not enabled.");
  EXPECT_EQ(ZeltoGetLastError(), 0u) << "the task's error is not the caller's";
  const auto journal = ztest::Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0], "QelStatusGetItems(h1, 2, ptr, ptr, ptr, ptr)");
  EXPECT_EQ(journal[1], "QelNewErrGetMessage(" +
                            ztest::JournalError(ZELTO_ERROR_CODE(AxisNotEnabled)) +
                            ", 0, buffer, 256, null)");
  char request[64];
  QelSimJournalText(0, request, sizeof request);
  EXPECT_STREQ(request, "2:79:0 2:152:0");
}

// The task goes to the controller as a 16-bit index: the largest one is sent
// as it is (and the controller refuses a task it lacks), a larger one is
// refused before anything is sent (see TaskErrorStringFailures), so that task
// 65536 + 3 cannot answer with task 3's error.
TEST_F(LastErrorTest, TaskNumberIsSentWhole) {
  char text[256];
  EXPECT_EQ(ZeltoGetTaskErrorString(handle, 65535, text, sizeof text), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(TooManyStatusItems));
  char request[64];
  QelSimJournalText(0, request, sizeof request);
  EXPECT_STREQ(request, "65535:79:0 65535:152:0");
}

TEST_F(LastErrorTest, TaskErrorStringFailures) {
  char text[256];
  const struct {
    const char* name;
    bool connected;
    TaskIndex task;
    char* buffer;
    uint32_t size;
    const char* failing;  // the outside call made to fail, if any
    ErrorValue error;
    size_t calls;  // outside calls made; none after a failed read
  } cases[] = {
      {"null handle", false, 1, text, sizeof text, nullptr, kInvalidArgument, 0},
      // Refused before the controller is asked: the message function would
      // write nothing and the call would look like a success.
      {"null buffer", true, 1, nullptr, sizeof text, nullptr, kInvalidArgument, 0},
      {"size 0", true, 1, text, 0, nullptr, kInvalidArgument, 0},
      // Narrowed to 16 bits, these would name tasks 1 and 65535.
      {"task 65537", true, 65537, text, sizeof text, nullptr, kInvalidArgument, 0},
      {"task 2^32 - 1", true, 0xFFFFFFFF, text, sizeof text, nullptr, kInvalidArgument, 0},
      {"failed read", true, 1, text, sizeof text, "QelStatusGetItems",
       ZELTO_ERROR_CODE(TooManyStatusItems), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QelSimJournalClear();
    if (c.failing != nullptr) QelSimFail(c.failing, c.error, 1);
    EXPECT_EQ(ZeltoGetTaskErrorString(c.connected ? handle : nullptr, c.task, c.buffer, c.size), 0);
    EXPECT_EQ(ZeltoGetLastError(), c.error);
    EXPECT_EQ(ztest::Journal().size(), c.calls);
  }
}

TEST(TruncateToInt32, IsDefinedForEveryDouble) {
  using zelto::TruncateToInt32;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double in;
    int32_t out;
  } cases[] = {{0.0, 0},
               {-0.0, 0},
               {2.9, 2},
               {-2.9, -2},
               {2147483647.0, INT32_MAX},
               {2147483647.9, INT32_MAX},
               {2147483648.0, INT32_MAX},
               {-2147483648.0, INT32_MIN},
               {-2147483648.9, INT32_MIN},
               {-2147483649.0, INT32_MIN},
               {1e300, INT32_MAX},
               {kInf, INT32_MAX},
               {-kInf, INT32_MIN},
               {kNaN, 0},
               {-kNaN, 0}};
  for (const auto& c : cases) EXPECT_EQ(TruncateToInt32(c.in), c.out) << c.in;
}

}  // namespace
