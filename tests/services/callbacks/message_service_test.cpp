// The message service end to end: the service runs on its own thread against
// the simulated controller, and the test acts as the controller program that
// raises message callbacks and reads the replies.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/services/callbacks/callback_support.hpp"
#include "tests/support/sim_fixture.hpp"

namespace {

using ctest::Arg;
using ctest::kWaitMs;
using ctest::Raise;

// Runs the message service on a thread of its own while the test thread raises callbacks and takes
// the replies. The first argument of a message selects its kind, and with it the handler that gets
// the rest. Handlers store what they received in g_seen under their task number, and the reply
// carries their error or answer back to the test. The usual order is Start, then Ask, then a look
// at g_seen, then Cancel or Finish for the service's result and last error. The later tests inject
// controller failures, serve two tasks at once and answer a real program.
constexpr uint32_t kMessage = 1001;

// What the handlers saw, per task, and what they answer.
struct Seen {
  // Counts OnMessage calls only; the other handlers leave it alone.
  int calls = 0;
  // Returned by OnMessage, OnNumberQuery and OnTextQuery. The remaining handlers return fixed
  // values, so setting it has no effect on them.
  ErrorValue answerError = 0;
  MessageData message{};
  NumberQueryData numberQuery{};
  NumbersAndTextData numbersAndText{};
  TextQueryData textQuery{};
  InputBoxData inputBox{};
  // When false, OnInputBox leaves the record as it came, so the reply shows what the service
  // itself read from the text.
  bool inputBoxEdits = false;
  uint32_t number = 0;
  // Start raises messages of kind 0x00400000 to probe the service, so it puts kind400000 back to
  // zero before the test goes on.
  int kind400000 = 0, kind200000 = 0;
  // A list choice: the record and a copy of its entries as the handler saw them.
  ListSelectData listSelect{};
  // Copying the record copies only its Entries pointer, so the texts are taken over as strings
  // that stay valid after the handler has returned.
  std::vector<std::pair<std::string, int32_t>> entries;
};
// Indexed by task without a bounds check, so tests must stay on tasks 0 to 7. There is no lock:
// the service thread writes a slot before its reply goes out, and the test reads it after taking
// that reply.
Seen g_seen[8];

ErrorValue OnMessage(ZeltoHandle, TaskIndex task, MessageData* data) {
  g_seen[task].message = *data;
  ++g_seen[task].calls;
  return g_seen[task].answerError;
}
ErrorValue OnNumberQuery(ZeltoHandle, TaskIndex task, NumberQueryData* data) {
  g_seen[task].numberQuery = *data;
  // Larger than INT32_MAX (2147483647), so an answer that passed through a signed 32-bit value on
  // its way would come back negative.
  data->Answer = 4000000000u;
  return g_seen[task].answerError;
}
ErrorValue OnNumbersAndText(ZeltoHandle, TaskIndex task, NumbersAndTextData* data) {
  g_seen[task].numbersAndText = *data;
  return 0;
}
ErrorValue OnTextQuery(ZeltoHandle, TaskIndex task, TextQueryData* data) {
  g_seen[task].textQuery = *data;
  // Comes back to the program as the extra value of the reply.
  data->Button = 2;
  // An answer that fills its field without a terminator is cut, not overrun.
  std::memset(data->Answer, 'q', sizeof data->Answer);
  return g_seen[task].answerError;
}
ErrorValue OnInputBox(ZeltoHandle, TaskIndex task, InputBoxData* data) {
  // The copy is made before any edit, so g_seen keeps the values the service read while the reply
  // shows the edited ones.
  g_seen[task].inputBox = *data;
  if (g_seen[task].inputBoxEdits) {
    data->Button = 1;
    data->DoubleValue += 1.0;
    data->IntegerValue = -1;
  }
  return 0;
}
ErrorValue OnNumber(ZeltoHandle, TaskIndex task, uint32_t* number) {
  g_seen[task].number = *number;
  // A fixed nonzero error, so the test can tell a handler's result that is passed on from a plain
  // void reply.
  return ZELTO_ERROR(UnsupportedHardware, DualAxisRackDrive);
}
ErrorValue OnKind400000(ZeltoHandle, TaskIndex task) {
  ++g_seen[task].kind400000;
  return 0;
}
ErrorValue OnKind200000(ZeltoHandle, TaskIndex task) {
  ++g_seen[task].kind200000;
  return ZELTO_ERROR(VersionMismatch, DriveVersion);
}
ErrorValue OnListSelect(ZeltoHandle, TaskIndex task, ListSelectData* data) {
  Seen& seen = g_seen[task];
  seen.listSelect = *data;
  seen.entries.clear();
  // With an EntryCount of 0 the loop never touches Entries, which is null for an empty list.
  for (int32_t i = 0; i < data->EntryCount; ++i) {
    seen.entries.emplace_back(data->Entries[i].Text, data->Entries[i].Id);
  }
  // Negative on purpose of the check: this answer travels as a signed number and arrives as -3.0,
  // unlike the unsigned one of OnNumberQuery.
  data->Answer = -3;
  data->Button = 1;
  return 0;
}

// Holds the handler table and the running services. Every service must have ended before the table
// or the connection goes away, because its thread uses both.
class MessageServiceTest : public ztest::SimTest {
 protected:
  void SetUp() override {
    ztest::SimTest::SetUp();
    // g_seen is global and outlives each test, so records and answers of the previous test are
    // wiped here.
    for (Seen& seen : g_seen) seen = Seen{};
    // Initializing zeroes the whole table, so it has to come before the slots are filled.
    ASSERT_EQ(ZeltoCallbackInitializeMessageHandlers(&handlers, sizeof handlers), 1);
    handlers.OnMessage = OnMessage;
    handlers.OnInputBox = OnInputBox;
    handlers.OnNumbersAndText = OnNumbersAndText;
    handlers.OnKind400000 = OnKind400000;
    handlers.OnKind200000 = OnKind200000;
    handlers.OnNumber = OnNumber;
    handlers.OnNumberQuery = OnNumberQuery;
    handlers.OnTextQuery = OnTextQuery;
    handlers.OnListSelect = OnListSelect;
  }
  void TearDown() override {
    // A service still running is cancelled; one that does not end is stopped
    // by resetting the controller, which ends every wait.
    for (auto& run : runs) {
      // Finish takes the result out of the future and so makes it invalid; only services that no
      // test has finished are cancelled here.
      if (run.service.valid()) {
        ZeltoCallbackWaitCancel(run.handle);
        if (run.service.wait_for(std::chrono::milliseconds(kWaitMs)) != std::future_status::ready) {
          ADD_FAILURE() << "the service did not end when cancelled";
          QelSimReset();
        }
        // Joins the service before the base class tears down, so that no thread still uses the
        // handle or the handlers.
        run.service.wait();
      }
    }
    ztest::SimTest::TearDown();
  }

  // The last error is read on the service's own thread, directly after the call that set it.
  struct Outcome {
    int32_t result;
    ErrorValue error;
  };
  // The handle is kept because a cancel must go to the connection the service waits on. The future
  // comes from std::async, so destroying it blocks until the service has ended; clear runs only
  // after Finish.
  struct Run {
    ZeltoHandle handle;
    std::future<Outcome> service;
  };

  // Starts the service for task on its own thread and waits until it has registered.
  void Start(ZeltoHandle on, TaskIndex task, const MessageHandlers* table) {
    // The table is captured by pointer, so the caller must keep it alive until the service has
    // ended.
    runs.push_back(Run{on, std::async(std::launch::async, [on, task, table] {
                         const int32_t result =
                             ZeltoCallbackHandleMessageCallbacks(on, task, table);
                         return Outcome{result, ZeltoGetLastError()};
                       })});
    // The first message waits for the registration: raise a harmless one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
      // This kind reaches OnKind400000, which only counts, or an empty slot; either way the
      // message is answered without an error.
      if (Raise(task, kMessage, {double(0x00400000), 0.0, 0.0})) {
        // Waits 20 ms for the service to take the probe. Leaving the loop here means that the
        // registration is in place and that a reply is on its way.
        if (QelSimCallbackAwaitTaken(task, 20) == 1) break;
        // Not taken yet: the service has not registered. Withdraw and retry.
        ZeltoCallbackReturnVoid(on, task, 0, 0.0, 0);
        QelSimCallbackReply ignored{};
        // The withdrawn probe still produces a reply. It is collected here so that the next
        // attempt, or the check below, does not mistake it for the service's answer.
        QelSimCallbackTakeReply(task, kWaitMs, &ignored);
      }
    }
    QelSimCallbackReply reply{};
    // Collects the answer to the probe that was taken; left in place, it would be handed to the
    // first Ask as its reply.
    ASSERT_EQ(QelSimCallbackTakeReply(task, kWaitMs, &reply), 1) << "the service did not start";
    g_seen[task].kind400000 = 0;
  }
  void Start(TaskIndex task = 0) { Start(handle, task, &handlers); }

  // Raises a message on task and waits for its reply.
  QelSimCallbackReply Ask(TaskIndex task, const std::vector<Arg>& args) {
    // The failures are non-fatal, so without a reply the caller goes on with a zeroed one. Once a
    // reply has come the handler has returned, and its slot in g_seen can be read.
    QelSimCallbackReply reply{};
    EXPECT_TRUE(Raise(task, kMessage, args));
    EXPECT_EQ(QelSimCallbackTakeReply(task, kWaitMs, &reply), 1) << "no reply";
    return reply;
  }
  QelSimCallbackReply Ask(const std::vector<Arg>& args) { return Ask(0, args); }

  // Waits for the service to end by itself.
  Outcome Finish(size_t index = 0) {
    // The index counts the services started since runs was last cleared, not tasks: a single
    // service on task 3 still has index 0.
    auto& service = runs.at(index).service;
    if (service.wait_for(std::chrono::milliseconds(kWaitMs)) != std::future_status::ready) {
      ADD_FAILURE() << "the service did not end";
      // The result -1 matches neither the 1 of a cancelled service nor the 0 of a failed one, so
      // the caller's own check fails too.
      return {-1, 0};
    }
    return service.get();
  }
  Outcome Cancel(size_t index = 0) {
    // The cancel ends the wait on the handle, and Finish then collects the service's result.
    EXPECT_EQ(ZeltoCallbackWaitCancel(runs.at(index).handle), 1);
    return Finish(index);
  }

  MessageHandlers handlers{};
  // Declared after handlers and so destroyed before it: the futures wait for their threads while
  // the table still exists.
  std::vector<Run> runs;
};

TEST_F(MessageServiceTest, InitializeZeroesTheTableAndKeepsTheSize) {
  MessageHandlers table;
  // Fills the table with a nonzero pattern, so that the null slots seen below can only come from
  // the initialization.
  std::memset(&table, 0xAB, sizeof table);
  EXPECT_EQ(ZeltoCallbackInitializeMessageHandlers(&table, sizeof table), 1);
  EXPECT_EQ(table.Size, sizeof table);
  EXPECT_EQ(table.OnMessage, nullptr);
  EXPECT_EQ(table.OnListSelect, nullptr);
  EXPECT_EQ(ZeltoCallbackInitializeMessageHandlers(nullptr, sizeof table), 0);
  EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
  EXPECT_EQ(ZeltoCallbackHandleMessageCallbacks(handle, 0, nullptr), 0);
  EXPECT_EQ(ZeltoCallbackHandleMessageCallbacks(nullptr, 0, &table), 0);
  EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
  // The refused calls left no journal entry, so a null table or handle is turned down before the
  // controller is reached.
  EXPECT_TRUE(ztest::Journal().empty());
}

TEST_F(MessageServiceTest, CancellingReturnsOneAfterUnregisteringWithoutReadingTheStatus) {
  Start();
  // Drops the entries of the registration and the probe, leaving only what happens at the end.
  QelSimJournalClear();
  const Outcome outcome = Cancel();
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.error, 0u);
  // The comparison is exact, so a status read or a release between these two calls would fail the
  // test.
  const std::vector<std::string> expected = {"QelCallbackWaitCancel(h1)",
                                             "QelCallbackUnregister(h1, 0, 1001)"};
  std::vector<std::string> journal = ztest::Journal();
  // The wait's own entry came before the cancel.
  std::erase_if(journal, [](const std::string& e) { return e.rfind("QelCallbackWait(", 0) == 0; });
  EXPECT_EQ(journal, expected);
}

TEST_F(MessageServiceTest, EachKindReachesItsHandlerAndItsReplyTheProgram) {
  Start();
  g_seen[0].answerError = ZELTO_ERROR(CallbackException, CallbackException2);
  // Argument 0 is the kind, argument 1 the number 12, and the rest is joined with spaces: "hello"
  // and 3.5 become "hello 3.5". Reply kind 0 carries only an error, 1 a number and 2 a text.
  QelSimCallbackReply reply = Ask({0.0, 12.0, "hello", 3.5});
  EXPECT_EQ(g_seen[0].message.Number, 12u);
  EXPECT_STREQ(g_seen[0].message.Text, "hello 3.5");
  EXPECT_EQ(reply.kind, 0);
  EXPECT_EQ(reply.error, ZELTO_ERROR(CallbackException, CallbackException2));

  g_seen[0].answerError = 0;
  reply = Ask({double(0x20000000), 4.0, "how many?"});
  EXPECT_EQ(g_seen[0].numberQuery.Number, 4u);
  EXPECT_STREQ(g_seen[0].numberQuery.Text, "how many?");
  EXPECT_EQ(reply.kind, 1);
  EXPECT_EQ(reply.value, 4000000000.0);  // the answer as an unsigned number
  EXPECT_EQ(reply.error, 0u);

  reply = Ask({double(0x00800000), 77.0});
  EXPECT_EQ(g_seen[0].number, 77u);
  EXPECT_EQ(reply.kind, 0);
  EXPECT_EQ(reply.error, ZELTO_ERROR(UnsupportedHardware, DualAxisRackDrive));

  // The empty field between the two semicolons is skipped, so "b" lands in Segment2 and the last
  // two segments stay empty.
  reply = Ask({double(0x00080000), 1.0, "a;;b"});
  EXPECT_STREQ(g_seen[0].textQuery.Segment1, "a");
  EXPECT_STREQ(g_seen[0].textQuery.Segment2, "b");
  EXPECT_STREQ(g_seen[0].textQuery.Segment3, "");
  EXPECT_STREQ(g_seen[0].textQuery.Segment4, "");
  EXPECT_EQ(reply.kind, 2);
  // The handler filled the whole field with 'q' and left no terminator; the reply keeps 1023 of
  // them and ends properly.
  EXPECT_EQ(std::string(reply.text), std::string(1023, 'q'));
  EXPECT_EQ(reply.extra, 2.0);

  reply = Ask({double(0x00200000), 0.0, 0.0});
  EXPECT_EQ(g_seen[0].kind200000, 1);
  EXPECT_EQ(reply.error, ZELTO_ERROR(VersionMismatch, DriveVersion));
  reply = Ask({double(0x00400000), 0.0, 0.0});
  EXPECT_EQ(g_seen[0].kind400000, 1);
  EXPECT_EQ(reply.error, 0u);

  // This kind takes two numbers before its text and does not split the text, so the semicolon
  // arrives unchanged.
  reply = Ask({double(0x08000000), 6.0, 7.0, "raw;text"});
  EXPECT_EQ(g_seen[0].numbersAndText.Number1, 6u);
  EXPECT_EQ(g_seen[0].numbersAndText.Number2, 7u);
  EXPECT_STREQ(g_seen[0].numbersAndText.Text, "raw;text");
  EXPECT_EQ(reply.kind, 0);

  EXPECT_EQ(Cancel().result, 1);
}

TEST_F(MessageServiceTest, InputBoxRepliesByItsKind) {
  struct Case {
    uint32_t kind;
    const char* answer;
    bool edits;
    int32_t replyKind;
    double value;
    const char* text;
    double button;
  };
  // Kind 0 answers with a double, 0x00800000 with an unsigned integer and 0x00400000 with text.
  // "-0x1p-2" reads as -0.25, and the edit adds 1 to give 0.75. "-12abc" reads as -12, which as an
  // unsigned 32-bit number is 4294967296 - 12 = 4294967284; the edited -1 becomes 4294967295 in
  // the same way.
  const Case cases[] = {
      {0x00000000, "2.5e1", false, 1, 25.0, "", 0.0},
      {0x00000000, " -0x1p-2z", true, 1, 0.75, "", 1.0},  // C-locale reading, then edited
      {0x00800000, "-12abc", false, 1, 4294967284.0, "", 0.0},
      {0x00800000, "8", true, 1, 4294967295.0, "", 1.0},
      {0x00400000, "abc", false, 2, 0.0, "abc", 0.0},
      {0x00100000, "abc", false, 0, 0.0, "", 0.0},  // any other kind: a void reply
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    g_seen[0].inputBoxEdits = c.edits;
    // The box's text is formatted from arguments 2 on: "T;P;" and the answer.
    const QelSimCallbackReply reply =
        Ask({double(0x10000000), double(c.kind | 0xFFFFu), "T;P;", c.answer});
    const InputBoxData& seen = g_seen[0].inputBox;
    // The message sent the kind with its low 16 bits all set. InputKind must come without them,
    // and LowNibble must hold just the lowest four, 0xF.
    EXPECT_EQ(seen.InputKind, c.kind);
    EXPECT_EQ(seen.LowNibble, 0xFu);
    EXPECT_STREQ(seen.Segment1, "T");
    EXPECT_STREQ(seen.Segment2, "P");
    // Only the text kind hands the answer over as a string; for the other kinds this field stays
    // empty.
    EXPECT_STREQ(seen.StringValue, c.kind == 0x400000 ? "abc" : "");
    EXPECT_EQ(reply.kind, c.replyKind);
    EXPECT_EQ(reply.value, c.value);
    EXPECT_STREQ(reply.text, c.text);
    EXPECT_EQ(reply.extra, c.button);
  }
  EXPECT_EQ(Cancel().result, 1);
}

TEST_F(MessageServiceTest, ArgumentCountsOutsideTheKindsRangeEndTheServiceAndReleaseTheProgram) {
  struct Case {
    std::vector<Arg> args;
    ErrorValue error;
  };
  // A plain message needs at least three arguments, kind 0x00800000 takes at most two and a list
  // choice at most four, so the five in the third case are one too many.
  const Case cases[] = {
      {{0.0, 1.0}, ZELTO_ERROR(CallbackArgumentError, TooFewArgs)},
      {{double(0x00800000), 1.0, 2.0}, ZELTO_ERROR(CallbackArgumentError, TooManyArgs)},
      {{double(0x04400000), 1.0, "a", 2.0, 3.0}, ZELTO_ERROR(CallbackArgumentError, TooManyArgs)},
      {{1.0, 0.0, 0.0},
       ZELTO_ERROR_CODE(InvalidCallbackArgument)},  // a kind the service does not know
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Each bad message ends its service, so every case needs a new one.
    Start();
    const QelSimCallbackReply reply = Ask(c.args);
    EXPECT_EQ(reply.error,
              ZELTO_ERROR(CallbackException,
                          CallbackException2));  // the abandoned program is not left waiting
    const Outcome outcome = Finish(runs.size() - 1);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.error, c.error);
    runs.clear();
    // The service unregistered: a new message is not taken.
    ASSERT_TRUE(Raise(0, kMessage, {0.0, 0.0, ""}));
    // With no registration left, nobody takes the message within the 30 ms.
    EXPECT_EQ(QelSimCallbackAwaitTaken(0, 30), 0);
    // The test answers the message itself and collects the reply, which frees task 0 for the probe
    // of the next Start.
    ASSERT_EQ(ZeltoCallbackReturnVoid(handle, 0, 0, 0.0, 0), 1);
    QelSimCallbackReply ignored{};
    ASSERT_EQ(QelSimCallbackTakeReply(0, kWaitMs, &ignored), 1);
  }
}

TEST_F(MessageServiceTest, CallbacksOfAnotherNumberOrTaskAreLeftAlone) {
  Start();
  // These registrations are made by the test on the service's own connection, so its wait can also
  // be handed callbacks that are not its to answer.
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, 0, 1002), 1);
  ASSERT_EQ(ZeltoCallbackRegistrationAdd(handle, 1, kMessage), 1);
  ASSERT_TRUE(Raise(1, kMessage, {0.0, 1.0, "other task"}));
  // The service's wait is the only one on this handle, so it is the service that has received this
  // callback and must pass over it.
  ASSERT_EQ(QelSimCallbackAwaitTaken(1, kWaitMs), 1);
  const QelSimCallbackReply reply = Ask({0.0, 2.0, "mine"});
  EXPECT_STREQ(g_seen[0].message.Text, "mine");
  EXPECT_EQ(g_seen[0].calls, 1);
  EXPECT_EQ(reply.error, 0u);
  // The other task's program still waits, unanswered.
  QelSimCallbackReply other{};
  EXPECT_EQ(QelSimCallbackTakeReply(1, 30, &other), 0);
  // Bit 12 (4096) says that the program is held on a callback and bit 13 (8192) that the callback
  // has been handed out; both stay set until someone answers.
  EXPECT_EQ(ctest::TaskStatusWord(handle, 1), 4096.0 + 8192.0);
  ASSERT_EQ(ZeltoCallbackReturnVoid(handle, 1, 0, 0.0, 0), 1);
  ASSERT_EQ(QelSimCallbackTakeReply(1, kWaitMs, &other), 1);
  EXPECT_EQ(Cancel().result, 1);
}

TEST_F(MessageServiceTest, ListItemsAreAddedRemovedAndOfferedForChoice) {
  Start();
  // Kind 0x04800000 adds an item, 0x04200000 removes by id and 0x04400000 offers the list. The
  // list lives in the service from one message to the next.
  const auto add = [this](int id, const char* text) {
    const QelSimCallbackReply reply = Ask({double(0x04800000), double(id), text});
    EXPECT_EQ(reply.error, 0u);
  };
  const auto remove = [this](int id) {
    EXPECT_EQ(Ask({double(0x04200000), double(id), 0.0}).error, 0u);
  };
  add(5, "five");
  add(7, "seven");
  // An id may occur twice: the second 5 becomes an entry of its own at the end and does not
  // replace "five".
  add(5, "again");
  QelSimCallbackReply reply = Ask({double(0x04400000), 9.0, "S1;S2"});
  using Entries = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(g_seen[0].entries, (Entries{{"five", 5}, {"seven", 7}, {"again", 5}}));
  // No wanted id was sent, so the choice starts at the first item, whose id is 5.
  EXPECT_EQ(g_seen[0].listSelect.Selected, 5);
  EXPECT_EQ(g_seen[0].listSelect.Number, 9u);
  EXPECT_STREQ(g_seen[0].listSelect.Segment1, "S1");
  EXPECT_STREQ(g_seen[0].listSelect.Segment2, "S2");
  EXPECT_EQ(reply.value, -3.0);
  EXPECT_EQ(reply.extra, 1.0);

  // A wanted id that some item has starts the choice there; one that none has
  // starts at the first item.
  Ask({double(0x04400000), 9.0, "", 7.0});
  EXPECT_EQ(g_seen[0].listSelect.Selected, 7);
  Ask({double(0x04400000), 9.0, "", 99.0});
  EXPECT_EQ(g_seen[0].listSelect.Selected, 5);

  // Removes both entries with id 5, "five" and "again", and leaves only "seven".
  remove(5);
  Ask({double(0x04400000), 0.0, ""});
  EXPECT_EQ(g_seen[0].entries, (Entries{{"seven", 7}}));
  remove(42);  // matches nothing: still answered
  // No item has the id -1, yet the list is empty afterwards: -1 clears it.
  remove(-1);
  // The wanted 7 was cleared along with the list, so Selected falls back to 0 and Entries is null.
  Ask({double(0x04400000), 0.0, "", 7.0});
  EXPECT_EQ(g_seen[0].listSelect.Entries, nullptr);
  EXPECT_EQ(g_seen[0].listSelect.EntryCount, 0);
  EXPECT_EQ(g_seen[0].listSelect.Selected, 0);
  EXPECT_EQ(Cancel().result, 1);
}

TEST_F(MessageServiceTest, NullSlotsAnswerWithoutError) {
  MessageHandlers empty{};
  ASSERT_EQ(ZeltoCallbackInitializeMessageHandlers(&empty, sizeof empty), 1);
  // The probe inside Start already meets an empty slot and must be answered too.
  Start(handle, 0, &empty);
  const std::vector<std::vector<Arg>> messages = {
      {0.0, 1.0, "m"},
      {double(0x20000000), 1.0, "q"},
      {double(0x00800000), 1.0},
      {double(0x00080000), 1.0, "x;y"},
      {double(0x10000000), 0x400000, "a;b;", "c"},
      {double(0x04400000), 1.0, ""},
  };
  for (const auto& message : messages) {
    const QelSimCallbackReply reply = Ask(message);
    EXPECT_EQ(reply.error, 0u);
  }
  // With no handler to change it, the box's own answer text goes back to the program.
  EXPECT_EQ(Ask({double(0x10000000), 0x400000, "a;b;", "c"}).text, std::string("c"));
  EXPECT_EQ(Cancel().result, 1);
}

TEST_F(MessageServiceTest, FailuresOfTheControllerEndTheService) {
  Start();
  // Set after Start, so that the failure meets this message and not the probe. The program still
  // gets a reply, as Ask requires.
  QelSimFail("QelCallbackArgsMakeString", ZELTO_ERROR(InvalidArgument, NoLocation), 1);
  Ask({0.0, 1.0, "m"});
  Outcome outcome = Finish();
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.error, ZELTO_ERROR(InvalidArgument, NoLocation));
  // Empties the list so that Finish, which defaults to index 0, refers to the next service.
  runs.clear();

  // A failing status read at the end is the service's last error.
  Start();
  QelSimFail("QelStatusGetItems", ZELTO_ERROR_CODE(TooManyStatusItems), 1);
  // The failing argument count ends the service, and the status read that follows fails as well.
  // The later error wins: TooManyStatusItems is reported, not NoLocation.
  QelSimFail("QelCallbackArgsGetCount", ZELTO_ERROR(InvalidArgument, NoLocation), 1);
  ASSERT_TRUE(Raise(0, kMessage, {0.0, 1.0, "m"}));
  outcome = Finish();
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.error, ZELTO_ERROR_CODE(TooManyStatusItems));
  runs.clear();
  // Without a status the service could not release the program, so the test answers the callback
  // that is still open.
  ASSERT_EQ(ZeltoCallbackReturnVoid(handle, 0, 0, 0.0, 0), 1);

  // Registration failing returns at once.
  QelSimFail("QelCallbackRegister", ZELTO_ERROR(NotConnected, HQelCtrl), 1);
  // Called directly on the test thread, which is possible only because a failed registration never
  // gets as far as waiting.
  EXPECT_EQ(ZeltoCallbackHandleMessageCallbacks(handle, 0, &handlers), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(NotConnected, HQelCtrl));
}

// Ending with a program still waiting, the service reads the task's status and
// releases the program; when either fails, the service still unregisters, or
// the program's next message would go to a service that no longer runs.
TEST_F(MessageServiceTest, AFailingStatusReadOrReleaseAtTheEndStillUnregisters) {
  const struct {
    const char* function;
    ErrorValue fault;
  } cases[] = {
      {"QelStatusGetItems", ZELTO_ERROR_CODE(TooManyStatusItems)},
      {"QelCallbackReturnVoid", ZELTO_ERROR(NotConnected, HQelCtrl)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    Start();
    // Set only after Start, which may itself call ZeltoCallbackReturnVoid while it probes.
    ASSERT_EQ(QelSimFail(c.function, c.fault, 1), 1);
    // Too few arguments for a message: the service ends.
    ASSERT_TRUE(Raise(0, kMessage, {0.0, 1.0}));
    const Outcome outcome = Finish();
    runs.clear();
    EXPECT_EQ(outcome.result, 0);
    // The fault comes after the argument error that ended the service and replaces it as the last
    // error.
    EXPECT_EQ(outcome.error, c.fault);
    // The program was not released; release it, and raise its next message.
    ASSERT_EQ(ZeltoCallbackReturnVoid(handle, 0, 0, 0.0, 0), 1);
    QelSimCallbackReply reply{};
    ASSERT_EQ(QelSimCallbackTakeReply(0, kWaitMs, &reply), 1);
    ASSERT_TRUE(Raise(0, kMessage, {0.0, 2.0, "next"}));
    int32_t task = -1;
    uint32_t number = 0;
    // Waits on the same connection with a message pending: a leftover registration would deliver
    // it and return 1.
    EXPECT_EQ(ZeltoCallbackWait(handle, &task, &number, 100), 0)
        << "callback " << number << " of task " << task << " is still registered";
    // Clears the pending message so that the next case starts with a free task.
    ASSERT_EQ(ZeltoCallbackReturnVoid(handle, 0, 0, 0.0, 0), 1);
    ASSERT_EQ(QelSimCallbackTakeReply(0, kWaitMs, &reply), 1);
  }
}

TEST_F(MessageServiceTest, TwoServicesOnTwoTasksServeAtOnce) {
  ZeltoHandle second = nullptr;
  ASSERT_EQ(ZeltoConnect(&second), 1);
  // The services differ in both task and connection, and they share one handler table; each writes
  // only its own slot of g_seen.
  Start(handle, 2, &handlers);
  Start(second, 5, &handlers);
  // Interleaved texts with many fields: each service splits its own.
  for (int round = 0; round < 20; ++round) {
    const std::string a = "a" + std::to_string(round) + ";;x;y;z";
    const std::string b = "b" + std::to_string(round) + ";p;;q";
    // Both messages are raised before either reply is taken, so the two services can be splitting
    // at the same moment. In round 3 the first text is "a3;;x;y;z", whose fields are a3, x, y and
    // z.
    ASSERT_TRUE(Raise(2, kMessage, {double(0x00080000), 2.0, a.c_str()}));
    ASSERT_TRUE(Raise(5, kMessage, {double(0x00080000), 5.0, b.c_str()}));
    QelSimCallbackReply reply{};
    ASSERT_EQ(QelSimCallbackTakeReply(2, kWaitMs, &reply), 1);
    ASSERT_EQ(QelSimCallbackTakeReply(5, kWaitMs, &reply), 1);
    EXPECT_EQ(std::string(g_seen[2].textQuery.Segment1), "a" + std::to_string(round));
    EXPECT_STREQ(g_seen[2].textQuery.Segment4, "z");
    EXPECT_EQ(std::string(g_seen[5].textQuery.Segment1), "b" + std::to_string(round));
    EXPECT_STREQ(g_seen[5].textQuery.Segment3, "q");
  }
  EXPECT_EQ(Cancel(0).result, 1);
  EXPECT_EQ(Cancel(1).result, 1);
  // Comes after both cancels, since the second service waits on this connection.
  ZeltoDisconnect(second);
}

TEST_F(MessageServiceTest, AProgramsCallbackLineIsServedAndTheProgramRunsOn) {
  Start(3);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("zelto_message_" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".pgm");
  // The line carries callback number 1001, kind 0, number 12 and the text. The assignment after it
  // shows that the program went on once it was answered.
  std::ofstream(path) << "CALLBACK 1001, 0, 12, \"from the program\"\n$global[9] = 1\n";
  ASSERT_EQ(ZeltoProgramRun(handle, 3, path.string().c_str()), 1) << ZeltoGetLastError();
  // The service answers on its own thread, and the program completes there.
  TaskState state = TaskState_Unavailable;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  // The program completes on another thread, so its state is polled until the deadline; a program
  // that never finishes fails the check below instead of hanging the test.
  while (state != TaskState_ProgramComplete && std::chrono::steady_clock::now() < deadline) {
    ASSERT_EQ(ZeltoProgramGetTaskState(handle, 3, &state), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::filesystem::remove(path);
  EXPECT_EQ(state, TaskState_ProgramComplete);
  EXPECT_EQ(g_seen[3].message.Number, 12u);
  EXPECT_STREQ(g_seen[3].message.Text, "from the program");
  double flag = 0;
  ASSERT_EQ(ZeltoVariableGetGlobalDouble(handle, 9, &flag), 1);
  EXPECT_EQ(flag, 1.0);
  // The service for task 3 is the only one started, so the default index 0 is right.
  EXPECT_EQ(Cancel().result, 1);
}

}  // namespace
