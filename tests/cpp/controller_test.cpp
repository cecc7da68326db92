// zelto::Controller: typed axes, masks and tasks over the C calls, the
// connection and the handles it owns released exactly once, waits, data
// collection checked against the controller, and callback handlers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>
#include <zelto.hpp>

#include "QelSim.h"
#include "QelSimMachine.h"
#include "tests/support/sim_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using namespace zelto;

// Every owner of a connection or a handle moves, and none copies.
template <class T>
constexpr bool kMoveOnly =
    !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T> &&
    std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>;
static_assert(kMoveOnly<Controller>);
static_assert(kMoveOnly<DataCollection>);
static_assert(kMoveOnly<ParameterFile>);
static_assert(kMoveOnly<MachineConfiguration>);
// No bare integer where an axis, a mask or a task belongs.
static_assert(!std::is_convertible_v<int, Axis>);
static_assert(!std::is_convertible_v<int, Axes>);
static_assert(!std::is_convertible_v<int, Task>);

// Drives Controller and the objects it makes against the simulated controller, whose state is
// reset before each test. A typical test connects, clears the journal to drop the calls made by
// connecting, acts, and then compares the recorded commands or the thrown Error with what it
// expects. Programs are written to temporary files and run on a task, so their failures surface in
// waitProgram() and taskError() and not in run(). Ownership is checked by counting open
// connections and close calls, since handles die with the controller that made them.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QelSimSetSpeed(0);
    QelSimReset();
    QelSimSetInitialized(1);
    // Cleared last, so that nothing recorded during the setup counts towards a test.
    QelSimJournalClear();
  }
  void TearDown() override { QelSimClearFaults(); }
  // Counts the journal entries that begin with the call's name and an opening parenthesis. The
  // parenthesis keeps a name from matching a longer one that starts the same way.
  static uint32_t Count(const std::string& call) {
    uint32_t count = 0;
    // rfind with position 0 looks at the start of the entry only, and the comparison adds 0 or 1.
    for (const std::string& entry : ztest::Journal()) count += entry.rfind(call + "(", 0) == 0;
    return count;
  }
  // Writes the text to a file in the temporary directory and returns its path for run(). Within
  // one run the same name gives the same path and overwrites the earlier file, so tests use
  // distinct names.
  static std::string Program(const std::string& name, const std::string& text) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("zelto_cpp_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the controller opens it.
    std::ofstream(path) << text;
    return path.string();
  }
};

TEST_F(ControllerTest, TheConnectionAndItsHandlesAreReleasedExactlyOnce) {
  // Counts are taken relative to this value, so connections left open elsewhere in the process do
  // not matter.
  const uint32_t before = QelSimOpenConnections();
  {
    Controller c = connect();
    EXPECT_EQ(QelSimOpenConnections(), before + 1);
    Controller moved = std::move(c);
    // A moved-from controller reports itself closed, so its destructor has no connection left to
    // release.
    EXPECT_TRUE(c.closed());
    EXPECT_EQ(QelSimOpenConnections(), before + 1);
    ParameterFile kept = moved.parameterFile();   // released by the controller
    ParameterFile early = moved.parameterFile();  // released by its owner first
    early.reset();
    // The second reset must do nothing; a repeated close would raise the count of 2 checked at the
    // end.
    early.reset();
    ParameterFile target;
    target = std::move(kept);
    EXPECT_NE(target.handle(), nullptr);
    MachineConfiguration configuration = moved.machineConfiguration();
    DataCollection collection =
        moved.dataCollection({Signal(StatusItem::PositionFeedback, "X")}, 1.0, 10);
    Controller other = connect();
    EXPECT_EQ(QelSimOpenConnections(), before + 2);
    other = std::move(moved);  // closes the connection other held, keeps moved's
    EXPECT_EQ(QelSimOpenConnections(), before + 1);
    // The handle was made by moved, whose connection now belongs to other. Moving a controller
    // must leave the handles it made valid.
    EXPECT_NE(target.handle(), nullptr);
    other.close();
    EXPECT_EQ(QelSimOpenConnections(), before);
    EXPECT_EQ(target.handle(), nullptr) << "released with the controller that made it";
    EXPECT_EQ(collection.handle(), nullptr);
    EXPECT_EQ(configuration.handle(), nullptr);
    // After the close the collection holds a null handle, and using it gives an Error.
    EXPECT_THROW(collection.start(), Error);
    other.close();
  }
  // Here the destructors of all the moved-from, reset and closed objects have run. The count must
  // not have fallen below the starting value, and the close counts below must show no second
  // release.
  EXPECT_EQ(QelSimOpenConnections(), before);
  // kept and early: each once.
  EXPECT_EQ(Count("QelParameterFileClose"), 2u);
  EXPECT_EQ(Count("UtilMachineConfClose"), 1u);
}

TEST_F(ControllerTest, AxesByNameIndexAndListBecomeTheCallsArguments) {
  Controller c = connect();
  QelSimJournalClear();
  c.enable({"X", "Y"});
  c.moveAbs("Y", 10, 20);
  c.moveInc(zelto::AxisIndex{0}, -2.5, 5, Task{2});
  c.waitForMotionDone({"X", "Y"}, std::chrono::seconds(10));
  // Positions are paired with the axes as listed, Y with 4 and X with 3, yet the command carries
  // them in axis order as X 3 Y 4. Passing them through unsorted would swap the targets.
  c.linear({"Y", "X"}, {4.0, 3.0});
  EXPECT_EQ(ztest::Commands(), (std::vector<std::string>{"ENABLE X Y ", "MOVEABS Y 10 20",
                                                         "MOVEINC X -2.5 5", "LINEAR X 3 Y 4 "}));
  // Z is axis 2 and gives 0x4, index 0 gives 0x1, together 0x5.
  EXPECT_EQ(c.mask({"Z", zelto::AxisIndex{0}}), 0x5u);
  EXPECT_EQ(c.axisNames().front(), "X");
}

TEST_F(ControllerTest, UnknownAxesAreRefusedBeforeAnythingIsSent) {
  Controller c = connect();
  QelSimJournalClear();
  for (const auto& call :
       std::vector<std::function<void()>>{[&] { c.moveAbs("Q", 1, 1); },
                                          [&] {
                                            // A repeated axis is refused, because both entries
                                            // would fall on one bit of the mask and the mistake
                                            // would go unseen.
                                            c.enable({"X", "X"});
                                          },
                                          [&] { c.moveAbs(zelto::AxisIndex{40}, 1, 1); },
                                          [&] {
                                            // Two axes with one position: the lengths must match.
                                            c.linear({"X", "Y"}, {1.0});
                                          }}) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_EQ(error.value(), ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument));
    }
  }
  // None of the four calls may have left a command, not even a partial one.
  EXPECT_TRUE(ztest::Commands().empty());
}

TEST_F(ControllerTest, AxisNamesAreTheControllersAndFollowARename) {
  Controller c = connect();
  EXPECT_EQ(c.axisCount(), uint32_t{QEL_SIM_DEFAULT_AXIS_COUNT});
  // Renamed after connecting and after the axis count was read, so a name list kept from either
  // moment would be out of date.
  QelSimSetAxisName(1, "Gantry");
  QelSimJournalClear();
  c.enable({"X", "Gantry"});
  c.moveAbs("Gantry", 4, 8);
  EXPECT_EQ(ztest::Commands(),
            (std::vector<std::string>{"ENABLE X Gantry ", "MOVEABS Gantry 4 8"}));
  EXPECT_EQ(c.axisNames().at(1), "Gantry");
  // The renamed axis keeps index 1, hence bit 1 and mask 0x2.
  EXPECT_EQ(c.mask({"Gantry"}), 0x2u);
  EXPECT_THROW(c.moveAbs("Y", 1, 1), Error) << "the old name is gone";
}

TEST_F(ControllerTest, ANumberThatIsNotFiniteIsRefusedNamingItBeforeAnythingIsSent) {
  Controller c = connect();
  // Enabled before the journal is cleared, so the final check for no commands does not see the
  // ENABLE.
  c.enable({"X", "Y"});
  QelSimJournalClear();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    // The parameter name that the error message must contain, followed by " is ".
    const char* parameter;
    std::function<void()> call;
  };
  const Row rows[] = {
      {"position", [&] { c.moveAbs("X", nan, 1); }},
      {"speed", [&] { c.moveInc("X", 1, -inf); }},
      {"positions",
       [&] {
         // The infinity is in the second element, so the whole list has to be examined, not just
         // its first value.
         c.linear({"X", "Y"}, {1.0, inf});
       }},
      {"radius", [&] { c.cwRadius("X", 1, "Y", 1, nan, 10); }},
      {"centerJ", [&] { c.ccwCenter("X", 1, "Y", 1, 0.5, inf, 10); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.parameter);
    try {
      row.call();
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_EQ(error.value(), ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument));
      EXPECT_NE(std::string(error.what()).find(std::string(row.parameter) + " is "),
                std::string::npos)
          << error.what();
    }
  }
  EXPECT_TRUE(ztest::Commands().empty());
}

TEST_F(ControllerTest, MotionPositionsAndAWaitWithoutLimit) {
  Controller c = connect();
  c.enable({"X", "Y"});
  c.moveAbs("X", 12.5, 50);
  c.waitForMotionDone({"X"}, 10s);
  EXPECT_DOUBLE_EQ(c.position("X"), 12.5);
  EXPECT_DOUBLE_EQ(c.status(StatusItem::PositionCommand, "X"), 12.5);
  // Longer than one slice of the wait, and no time-out given.
  c.moveAbs("Y", 30, 10);
  c.waitForMotionDone({"Y"});
  EXPECT_DOUBLE_EQ(c.position("Y"), 30);
  c.run(Program("short.pgm", "$global[2] = 2\n"));
  // Both run() and waitProgram() are left at their default task, so the wait concerns the program
  // just started.
  EXPECT_EQ(c.waitProgram(), TaskState_ProgramComplete);
}

// Every wait: a negative time-out is refused naming it; one that runs out
// throws ProgramTimeout at the location of its kind, as the last error too.
TEST_F(ControllerTest, EveryWaitTakesItsTimeOutOneWay) {
  Controller c = connect();
  c.enable({"X", "Y"});
  // The program waits on a global that this test leaves unset, so task 2 is still busy when
  // waitProgram() runs out.
  c.run(Program("holds.pgm", "WAIT $global[9]\n"), Task{2});
  // A long, slow move that must still be under way when the 5 ms wait on Y ends.
  c.moveAbs("Y", 900, 1);
  const std::vector<Signal> clock{Signal(StatusItem::DataCollectionClock)};
  struct Row {
    const char* name;
    std::function<void(Timeout)> wait;
    // The code is ProgramTimeout for all three rows; only the location tells which kind of wait
    // ran out.
    ErrorValue runsOut;
  };
  const Row rows[] = {
      {"waitForMotionDone", [&](Timeout t) { c.waitForMotionDone({"Y"}, t); },
       ZELTO_ERROR(ProgramTimeout, WaitMoveTimeout)},
      {"waitProgram", [&](Timeout t) { c.waitProgram(t, Task{2}); },
       ZELTO_ERROR(ProgramTimeout, WaitDoneTimeout)},
      {"collect", [&](Timeout t) { c.collect(clock, 1000.0, 1000, t); },
       ZELTO_ERROR(ProgramTimeout, WaitTimeout)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      // A negative time-out must be refused as an argument and not be taken as zero or as no
      // limit, which would give a different error or a hang.
      row.wait(-1ms);
      ADD_FAILURE() << "a negative time-out was taken";
    } catch (const Error& error) {
      EXPECT_EQ(error.value(), ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument));
      EXPECT_NE(std::string(error.what()).find("timeout is -1 ms"), std::string::npos)
          << error.what();
    }
    try {
      row.wait(5ms);
      ADD_FAILURE() << "the wait did not run out";
    } catch (const Error& error) {
      EXPECT_EQ(error.value(), row.runsOut) << error.what();
      EXPECT_EQ(error.name(), "ProgramTimeout");
      EXPECT_EQ(lastError().value, error.value()) << "the thread's last error too";
      EXPECT_EQ(lastError().message, error.what());
    }
  }
  // The move and the program outlast the waits above, so both are ended here before the controller
  // goes away.
  c.abort({"Y"});
  c.stop(Task{2});
}

TEST_F(ControllerTest, CommandsVariablesAndParameters) {
  Controller c = connect();
  EXPECT_EQ(c.execute("$return = 6 * 7"), 42.0);
  // A line without a value gives an empty optional here, where capi::ZeltoCommandExecute throws
  // unless told not to expect one.
  EXPECT_EQ(c.execute("$global[3] = 9"), std::nullopt);
  EXPECT_EQ(c.global(3), 9.0);
  c.setGlobals(4, std::vector<double>{1.0, 2.0});
  // Three values from index 3: the 9 set by the command, then 1 and 2 written from index 4.
  EXPECT_EQ(c.globals(3, 3), (std::vector<double>{9.0, 1.0, 2.0}));
  const auto globals = static_cast<uint32_t>(c.parameter(ControllerParameter::GlobalDoubles));
  // The last valid index is one below the number of globals. Reading index globals itself is
  // refused further down.
  EXPECT_EQ(c.globals(globals - 1, 1).size(), 1u);
  QelSimJournalClear();
  // More than the controller has is refused before any memory is taken for it.
  EXPECT_THROW(c.globals(0, 0xFFFFFFFFu), Error);
  EXPECT_THROW(c.global(globals), Error);
  EXPECT_EQ(Count("QelVarGlobalGetDoubleArray"), 0u);
  try {
    c.variable("$nosuch");
    ADD_FAILURE() << "a variable nobody declared was read";
  } catch (const Error& error) {
    // The message must begin with the variable's name, and the thread's last error must hold the
    // same prefixed text.
    EXPECT_EQ(std::string(error.what()).rfind("variable $nosuch: ", 0), 0u) << error.what();
    EXPECT_EQ(lastError().message, error.what());
  }
  c.setParameter(AxisParameter::DefaultSpeed, "Y", 33.0);
  EXPECT_EQ(c.parameter(AxisParameter::DefaultSpeed, "Y"), 33.0);
}

TEST_F(ControllerTest, ProgramsRunAndATasksErrorIsThrown) {
  Controller c = connect();
  c.run(Program("ok.pgm", "$global[5] = 5\n"));
  EXPECT_EQ(c.waitProgram(10s), TaskState_ProgramComplete);
  EXPECT_EQ(c.global(5), 5.0);
  EXPECT_EQ(c.taskError(), std::nullopt);
  // The move fails while the program runs, so run() succeeds and the error appears in
  // waitProgram().
  c.run(Program("bad.pgm", "MOVEABS X 5000 10\n"));
  try {
    c.waitProgram(10s);
    FAIL() << "a move past the limits completed";
  } catch (const Error& error) {
    EXPECT_NE(error.code(), 0u);
    // The task's error is still readable after waitProgram() has thrown it, and it has the same
    // value.
    EXPECT_EQ(c.taskError()->value(), error.value());
  }
}

TEST_F(ControllerTest, DataCollectionIsCheckedAndFillsTheCallersBuffer) {
  Controller c = connect();
  const auto items = static_cast<uint32_t>(c.parameter(ControllerParameter::DataCollectionItems));
  QelSimJournalClear();
  // One signal more than the controller's own capacity, which was read before the journal was
  // cleared.
  EXPECT_THROW(c.dataCollection(std::vector<Signal>(items + 1, Signal(StatusItem::AxisStatus, "X")),
                                1.0, 10),
               Error);
  EXPECT_THROW(c.dataCollection({Signal(StatusItem::AxisStatus, "X")}, 1.0, 0), Error);
  for (const std::string& entry : ztest::Journal()) {
    EXPECT_EQ(entry.rfind("QelParm", 0), 0u) << "only the capacity was read: " << entry;
  }
  EXPECT_THROW(c.dataCollection({}, 1.0, 10), Error);

  const Samples samples = c.collect(
      {Signal(StatusItem::DataCollectionClock), Signal(StatusItem::PositionFeedback, "X")}, 1.0,
      20);
  ASSERT_EQ(samples.signalCount(), 2u);
  ASSERT_EQ(samples.sampleCount(), 20u);
  const span<const double> clock = samples.row(0);
  // Rows are views into a single block laid out signal by signal: row 0 starts at the block's
  // beginning and row 1 follows 20 values later.
  EXPECT_EQ(clock.data(), samples.data().data());
  EXPECT_EQ(samples.row(1).data(), clock.data() + 20);
  // Twenty samples at a period of 1 span nineteen intervals, so first and last differ by 19.
  EXPECT_DOUBLE_EQ(clock[19] - clock[0], 19.0);
  EXPECT_THROW(samples.row(2), Error);

  DataCollection collection = c.dataCollection({Signal(StatusItem::PositionFeedback, "X")}, 1, 8);
  collection.start();
  ASSERT_TRUE(collection.wait(10s));
  // Filled with -1 so that the zeros expected below prove that the samples were written; X has not
  // moved, so its feedback is 0.
  std::vector<double> buffer(8, -1.0);
  QelSimJournalClear();
  EXPECT_THROW(collection.retrieve(buffer, 9), Error) << "more samples than configured";
  // The count of 8 is what was configured, but the span has room for 4, so retrieving would write
  // past its end.
  EXPECT_THROW(collection.retrieve(span<double>(buffer.data(), 4), 8), Error);
  EXPECT_EQ(Count("dataCollectionRetrieve"), 0u);
  collection.retrieve(buffer, 8);
  EXPECT_EQ(buffer, std::vector<double>(8, 0.0));
  EXPECT_EQ(collection.status().SamplePointsCollected, 8u);
}

TEST_F(ControllerTest, CallbackHandlersAnswerAndAThrowingOneFailsTheProgram) {
  Controller c = connect();
  std::vector<std::string> seen;
  c.onCallback(7, [&](const Callback& callback) -> CallbackReply {
    seen.push_back(std::get<std::string>(callback.arguments.at(1)));
    // The arguments are variants: std::get throws if one holds another type. The double returned
    // becomes the reply, here 21 * 2 = 42.
    return std::get<double>(callback.arguments.at(0)) * 2;
  });
  c.onCallback(
      8, [](const Callback&) -> CallbackReply { throw std::runtime_error("operator said no"); });
  std::vector<std::string> logged;
  // The log function refers to the local vector and outlives this scope unless removed, hence the
  // reset to nullptr before the test ends.
  setCallbackLog([&](const std::string& line) { logged.push_back(line); });
  // The reply, as the controller receives it.
  const QelSimCallbackArg arguments[] = {{21.0, nullptr}, {0.0, "asked"}};
  ASSERT_EQ(QelSimCallbackRaise(1, 7, 2, arguments), 1);
  QelSimCallbackReply reply{};
  ASSERT_EQ(QelSimCallbackTakeReply(1, 10000, &reply), 1);
  EXPECT_EQ(reply.kind, 1);
  EXPECT_EQ(reply.value, 42.0);
  EXPECT_EQ(reply.error, 0u);
  EXPECT_EQ(seen, std::vector<std::string>{"asked"});
  // A program's callback, whose handler throws: the program stops with the failure.
  c.run(Program("throw.pgm", "CALLBACK 8\n$global[6] = 1\n"));
  try {
    c.waitProgram(10s);
    FAIL() << "the program ran on after a failing handler";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), static_cast<uint32_t>(ZeltoErrorCode_CallbackException));
  }
  // The handler's text is the end of the task's error, which the program stopped with.
  const std::optional<Error> stopped = c.taskError();
  ASSERT_TRUE(stopped.has_value());
  EXPECT_NE(std::string(stopped->what()).find("operator said no"), std::string::npos)
      << stopped->what();
  // The assignment after the CALLBACK line never ran, which shows that the program stopped there.
  EXPECT_EQ(c.global(6), 0.0);
  // Only the reply to callback 7 counts; the handler that threw is not counted as answered.
  EXPECT_EQ(c.callbacksAnswered(), 1u);
  setCallbackLog(nullptr);
  EXPECT_EQ(logged, std::vector<std::string>{"callback 8 on task 1: operator said no"});
}

TEST_F(ControllerTest, TheMessageServiceAnswersOnItsThreadAndSurvivesAThrowingHandler) {
  Controller c = connect();
  std::vector<std::string> texts;
  {
    MessageService service(c);
    service.onMessage([&](const Message& message) {
      // Thrown before the text is stored, so "second" must not appear in texts.
      if (message.number == 2) throw std::runtime_error("not this one");
      texts.emplace_back(message.text);
    });
    service.start();
    c.run(Program("messages.pgm", "CALLBACK 1001, 0, 1, \"first\"\n$global[7] = 1\n"));
    EXPECT_EQ(c.waitProgram(10s), TaskState_ProgramComplete);
    c.run(Program("failing.pgm", "CALLBACK 1001, 0, 2, \"second\"\n$global[7] = 2\n"));
    EXPECT_THROW(c.waitProgram(10s), Error);
    EXPECT_EQ(service.answered(), 1u);
    EXPECT_EQ(service.failed(), 1u);
  }  // cancels the wait and joins
  // Read after the block has ended, when the service's thread has been joined and can no longer
  // append to the vector.
  EXPECT_EQ(texts, std::vector<std::string>{"first"});
  // The failed callback stopped the second program before it could set the global to 2.
  EXPECT_EQ(c.global(7), 1.0);
  // A controller that closes first stops the service before it disconnects.
  const uint32_t open = QelSimOpenConnections();
  Controller d = connect();
  MessageService outlived(d);
  outlived.start();
  // Closes with the service still running. The service is destroyed later, before d, and must cope
  // with a connection that is already gone.
  d.close();
  EXPECT_EQ(QelSimOpenConnections(), open);
}

}  // namespace
