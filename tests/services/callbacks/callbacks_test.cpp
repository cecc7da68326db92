// The callback primitives against the simulated controller: the test raises
// callbacks as the controller program and reads the replies that came back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "tests/services/callbacks/callback_support.hpp"
#include "tests/support/sim_fixture.hpp"

namespace {

using ctest::kWaitMs;
using ctest::Raise;

class CallbackTest : public ztest::SimTest {};

// Follows one callback through its life: the pair of task and number is registered, the program
// raises it, the wait hands back the pair, and the arguments are then read by task. Indices start
// at 0, so 1 is "text", 2 is -7.9, and 3 is the first that does not exist.
TEST_F(CallbackTest, WaitReturnsARegisteredCallbackAndArgumentsReadBack) {
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, 2, 77), 1);
  ASSERT_TRUE(Raise(2, 77, {5.0, "text", -7.9}));
  int32_t task = -1;
  uint32_t number = 0;
  ASSERT_EQ(ZeltoCallbackWait(handle, &task, &number, kWaitMs), 1);
  EXPECT_EQ(task, 2);
  EXPECT_EQ(number, 77u);

  uint32_t count = 0;
  ASSERT_EQ(ZeltoCallbackArgsGetCount(handle, 2, &count), 1);
  EXPECT_EQ(count, 3u);
  CallbackArgumentType type{};
  ASSERT_EQ(ZeltoCallbackArgsGetType(handle, 2, 1, &type), 1);
  EXPECT_EQ(type, CallbackArgumentType_String);
  ASSERT_EQ(ZeltoCallbackArgsGetType(handle, 2, 2, &type), 1);
  EXPECT_EQ(type, CallbackArgumentType_Double);
  // A type that cannot be read leaves the result alone; a null result is refused.
  EXPECT_EQ(ZeltoCallbackArgsGetType(handle, 2, 3, &type), 0);
  EXPECT_EQ(type, CallbackArgumentType_Double);
  EXPECT_EQ(ZeltoCallbackArgsGetType(handle, 2, 1, nullptr), 0);
  int32_t integer = 0;
  ASSERT_EQ(ZeltoCallbackArgsGetInteger(handle, 2, 2, &integer), 1);
  // The fraction is dropped towards zero: -7.9 becomes -7, where rounding would give -8.
  EXPECT_EQ(integer, -7);
  double value = 0;
  ASSERT_EQ(ZeltoCallbackArgsGetDouble(handle, 2, 2, &value), 1);
  EXPECT_EQ(value, -7.9);
  char text[16] = {};
  ASSERT_EQ(ZeltoCallbackArgsGetString(handle, 2, 1, text, sizeof text), 1);
  EXPECT_STREQ(text, "text");

  // Reads that do not fit the argument fail with the controller's error.
  EXPECT_EQ(ZeltoCallbackArgsGetInteger(handle, 2, 1, &integer), 0);
  EXPECT_NE(ZeltoGetLastError(), 0u);
  EXPECT_EQ(ZeltoCallbackArgsGetDouble(handle, 2, 3, &value), 0);
  // "text" needs five bytes with its terminator, so a buffer of 4 is refused, not filled with a
  // shortened string.
  EXPECT_EQ(ZeltoCallbackArgsGetString(handle, 2, 1, text, 4), 0);
  EXPECT_EQ(ZeltoCallbackArgsGetCount(handle, 3, &count), 0);  // nothing raised on task 3
}

// The index names the first argument to print: 2 skips 0.0 and 3.0. The last parameter decides
// whether the parts are joined directly (0) or with spaces (1).
TEST_F(CallbackTest, MakeStringFormatsFromTheFirstIndexWhateverTheTask) {
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, 1, 5), 1);
  ASSERT_TRUE(Raise(1, 5, {0.0, 3.0, "a", 2.5, ";b"}));
  int32_t task = -1;
  uint32_t number = 0;
  ASSERT_EQ(ZeltoCallbackWait(handle, &task, &number, kWaitMs), 1);
  // Only task 1 raised a callback, yet tasks 7 and 0 must produce the same text.
  for (TaskIndex anyTask : {1u, 7u, 0u}) {
    char text[64] = "x";
    ASSERT_EQ(ZeltoCallbackArgsMakeString(handle, anyTask, 2, text, sizeof text, 0), 1);
    EXPECT_STREQ(text, "a2.5;b");
    ASSERT_EQ(ZeltoCallbackArgsMakeString(handle, anyTask, 1, text, sizeof text, 1), 1);
    EXPECT_STREQ(text, "3 a 2.5 ;b");
  }
  // A text longer than the buffer is cut to fit.
  char small[4];
  // Four bytes hold three characters and the terminator, so "3 a 2.5 ;b" becomes "3 a". The call
  // still succeeds, unlike ZeltoCallbackArgsGetString with a short buffer.
  ASSERT_EQ(ZeltoCallbackArgsMakeString(handle, 1, 1, small, sizeof small, 1), 1);
  EXPECT_STREQ(small, "3 a");
}

// Sends the three kinds of reply through the same sequence of raise, wait, reply and collect. The
// order matters, because the task's status word is checked after each of the first three steps.
TEST_F(CallbackTest, RepliesReachTheProgramWithTheirErrorValue) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    int (*reply)(ZeltoHandle, TaskIndex);
    int32_t kind;
    double value;
    const char* text;
    ErrorValue error;
    double extra;
    uint64_t reserved;
  };
  // The kinds are 0 for void, 1 for double and 2 for string. Fields that a kind does not carry are
  // expected as 0.0 or an empty text, while the error, the extra number and the reserved value
  // arrive with all three.
  const Case cases[] = {
      {"void", [](ZeltoHandle h, TaskIndex t) { return ZeltoCallbackReturnVoid(h, t, 0, 1.5, 9); },
       0, 0.0, "", 0, 1.5, 9},
      {"double",
       [](ZeltoHandle h, TaskIndex t) {
         return ZeltoCallbackReturnDouble(
             h, t, 42.25, ZELTO_ERROR(CallbackException, CallbackException2), 2.0, 0);
       },
       1, 42.25, "", ZELTO_ERROR(CallbackException, CallbackException2), 2.0, 0},
      {"string",
       [](ZeltoHandle h, TaskIndex t) {
         return ZeltoCallbackReturnString(h, t, "answer", ZELTO_ERROR(UnsupportedHardware, Legacy),
                                          -1.0, 0);
       },
       2, 0.0, "answer", ZELTO_ERROR(UnsupportedHardware, Legacy), -1.0, 0},
  };
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, 0, 1001), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Raise(0, 1001, {0.0}));
    EXPECT_EQ(ctest::TaskStatusWord(handle, 0), 4096.0);  // waiting, not yet taken
    int32_t task = -1;
    uint32_t number = 0;
    ASSERT_EQ(ZeltoCallbackWait(handle, &task, &number, kWaitMs), 1);
    // Raising sets 4096 and taking adds 8192, so the word reads 12288 until the reply clears both.
    EXPECT_EQ(ctest::TaskStatusWord(handle, 0), 4096.0 + 8192.0);  // taken, reply under way
    ASSERT_EQ(c.reply(handle, 0), 1);
    EXPECT_EQ(ctest::TaskStatusWord(handle, 0), 0.0);
    QelSimCallbackReply reply{};
    ASSERT_EQ(QelSimCallbackTakeReply(0, kWaitMs, &reply), 1);
    EXPECT_EQ(reply.kind, c.kind);
    EXPECT_EQ(reply.value, c.value);
    EXPECT_STREQ(reply.text, c.text);
    EXPECT_EQ(reply.error, c.error);
    EXPECT_EQ(reply.extra, c.extra);
    EXPECT_EQ(reply.reserved, c.reserved);
    // A second reply finds no callback waiting.
    EXPECT_EQ(ZeltoCallbackReturnVoid(handle, 0, 0, 0.0, 0), 0);
  }
}

// A registration matches on task and number together, so a callback that agrees in only one of
// them is not delivered. Raising it still succeeds, and the wait runs into its time limit.
TEST_F(CallbackTest, WaitIgnoresUnregisteredCallbacksAndTimesOut) {
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, 0, 1001), 1);
  ASSERT_TRUE(Raise(0, 1002, {1.0}));  // another number
  ASSERT_TRUE(Raise(1, 1001, {1.0}));  // another task
  int32_t task = -1;
  uint32_t number = 0;
  // A short limit, since running out of time is the expected result here.
  EXPECT_EQ(ZeltoCallbackWait(handle, &task, &number, 50), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(LibraryCallbackError, CallbackNotFound));
  // Once removed, a registration no longer delivers.
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, 1, 1001), 1);
  // The callback raised above on task 1 with number 1001 would match this pair, so the second wait
  // can time out only if the removal took effect.
  ASSERT_EQ(ZeltoCallbackRegistrationRemove(handle, 1, 1001), 1);
  EXPECT_EQ(ZeltoCallbackWait(handle, &task, &number, 50), 0);
}

TEST_F(CallbackTest, CancelFromAnotherThreadEndsAnUnlimitedWait) {
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, 0, 1001), 1);
  // The last error belongs to the thread that made the call, so the waiting thread must read it
  // itself and hand it back together with the result.
  auto waiting = std::async(std::launch::async, [this] {
    int32_t task = -1;
    uint32_t number = 0;
    const int32_t result = ZeltoCallbackWait(handle, &task, &number, -1);
    return std::make_pair(result, ZeltoGetLastError());
  });
  // Gives the other thread time to enter the wait, so that the cancel meets a wait already under
  // way.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(ZeltoCallbackWaitCancel(handle), 1);
  // The wait itself has no limit (-1), so the test limits how long it looks for the result.
  ASSERT_EQ(waiting.wait_for(std::chrono::milliseconds(kWaitMs)), std::future_status::ready);
  const auto [result, error] = waiting.get();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(error, ZELTO_ERROR(LibraryCallbackError, CallbackWaitCancel));
}

TEST_F(CallbackTest, ForwardersPassTheirArgumentsUnchanged) {
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, 3, 1001), 1);
  ASSERT_EQ(ZeltoCallbackRegistrationRemove(handle, 3, 1001), 1);
  // A reply needs a raised callback to answer, but neither a registration nor a wait beforehand.
  ASSERT_TRUE(Raise(3, 9, {1.0}));
  ASSERT_EQ(ZeltoCallbackReturnString(handle, 3, "s",
                                      ZELTO_ERROR(CallbackException, CallbackException2), 0.5, 7),
            1);
  // The error value is expected as one decimal number, so a change in how its two parts are
  // combined fails here.
  const std::vector<std::string> expected = {
      "QelCallbackRegister(h1, 3, 1001)",
      "QelCallbackUnregister(h1, 3, 1001)",
      "QelCallbackReturnString(h1, 3, ptr, 8589934690, 0.5, 7)",
  };
  EXPECT_EQ(ztest::Journal(), expected);
  QelSimFail("QelCallbackWaitCancel", ZELTO_ERROR(NotConnected, HQelCtrl), 1);
  EXPECT_EQ(ZeltoCallbackWaitCancel(handle), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(NotConnected, HQelCtrl));
}

}  // namespace
