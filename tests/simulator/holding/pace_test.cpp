// What the controller does at a time depends on the commands, their times and
// the clock alone, not on how often the host looks: one scenario (a counting
// loop at the task's pace, a move it waits on, a callback the host answers at
// a fixed time, a data collection over all of it) observed with 1, 10 and
// 10000 looks on the virtual clock leaves exactly the same record.
#include <fstream>
#include <cstdint>
#include <string>
#include <vector>

#include "QelSimMachine.h"
#include "tests/support/sim_fixture.hpp"

namespace {

constexpr TaskIndex kTask = 1;
constexpr uint32_t kCallback = 12;
constexpr uint32_t kSamples = 700;

struct Record {
  std::vector<double> seen;      // what the looks read, at the end of each phase
  std::vector<double> samples;   // the collected X positions
  std::vector<double> callback;  // the callback's argument, and when it was taken
  uint64_t commands = 0;         // command lines the controller received
  bool operator==(const Record&) const = default;
};

class PaceTest : public ztest::SimTest {
 protected:
  double Item(uint16_t index, uint32_t item) {
    double value = -1;
    EXPECT_EQ(ZeltoStatusGetItem(handle, index, item, 0, &value), 1);
    return value;
  }
  // Every look the host can make; none of them may change what happens.
  void Look(Record* into) {
    double globals[4] = {};
    EXPECT_EQ(ZeltoVariableGetGlobalDoubles(handle, 0, globals, 4), 1);
    TaskState state = TaskState_Unavailable;
    EXPECT_EQ(ZeltoProgramGetTaskState(handle, kTask, &state), 1);
    const double position = Item(0, QelSimItem_PositionFeedback);
    const double line = Item(kTask, QelSimItem_TaskProgramLine);
    const double status = Item(kTask, QelSimItem_TaskStatus0);
    DataCollectionStatus collection{};
    EXPECT_EQ(ZeltoDataCollectionGetStatus(handle, &collection), 1);
    if (into != nullptr) {
      into->seen.insert(
          into->seen.end(),
          {QelSimControllerTime(), globals[1], globals[2], globals[3], static_cast<double>(state),
           position, line, status, static_cast<double>(collection.SamplePointsCollected)});
    }
  }
  // Lets the virtual clock reach `to` in `looks` equal steps, looking after each.
  void Reach(double from, double to, int looks, Record& record) {
    for (int k = 1; k <= looks; ++k) {
      const double target = from + (to - from) * k / looks;
      QelSimAdvanceTime(target - QelSimControllerTime());
      Look(k == looks ? &record : nullptr);
    }
  }

  Record Scenario(int looks) {
    QelSimSetPollStep(0);  // a status read lets no time pass
    Record record;
    EXPECT_EQ(ZeltoCommandExecute(handle, kTask, "ENABLE X", nullptr), 1);
    EXPECT_EQ(ZeltoCallbackRegistrationAdd(handle, kTask, kCallback), 1);
    DataCollectionConfig config = nullptr;
    EXPECT_EQ(ZeltoDataCollectionConfigCreate(handle, &config), 1);
    EXPECT_EQ(ZeltoDataCollectionConfigSetSamples(config, kSamples), 1);
    EXPECT_EQ(ZeltoDataCollectionConfigSetPeriod(config, 1), 1);
    EXPECT_EQ(ZeltoDataCollectionConfigAddSignal(config, QelSimItem_PositionFeedback, 0, 0), 1);
    EXPECT_EQ(ZeltoDataCollectionStart(handle, config), 1);
    EXPECT_EQ(ZeltoDataCollectionConfigFree(config), 1);
    const std::string path = ::testing::TempDir() + "zelto-pace-scenario.pgm";
    std::ofstream(path) << "DVAR $i\n$i = 0\nWHILE $i < 5000\n$i = $i + 1\n$global[1] = $i\n"
                           "END WHILE\nMOVEINC X 2 20\nWAIT MOVEDONE X\nCALLBACK 12, $i\n"
                           "$global[2] = 7\nMOVEINC X -1 20\nWAIT MOVEDONE X\n$global[3] = 9\n";
    EXPECT_EQ(ZeltoProgramRun(handle, kTask, path.c_str()), 1);

    // 5000 turns of four lines take 200 ms, the first move about 110 ms more.
    Reach(0, 400, looks, record);
    // The host answers the callback at 400 ms.
    int32_t task = -1;
    uint32_t number = 0;
    EXPECT_EQ(ZeltoCallbackWait(handle, &task, &number, 0), 1);
    EXPECT_EQ(number, kCallback);
    double argument = 0;
    EXPECT_EQ(ZeltoCallbackArgsGetDouble(handle, kTask, 0, &argument), 1);
    record.callback = {argument, QelSimControllerTime()};
    EXPECT_EQ(ZeltoCallbackReturnVoid(handle, kTask, 0, 0, 0), 1);
    Reach(400, 700, looks, record);

    DataCollectionStatus status{};
    EXPECT_EQ(ZeltoDataCollectionGetStatus(handle, &status), 1);
    record.samples.resize(status.SamplePointsCollected);
    EXPECT_EQ(ZeltoDataCollectionDataRetrieve(handle, 1, status.SamplePointsCollected,
                                              record.samples.data()),
              1);
    record.commands = QelSimJournalCommandCount();
    return record;
  }
};

TEST_F(PaceTest, HowOftenTheHostLooksChangesNothing) {
  const Record once = Scenario(1);
  // The scenario ran as written: the loop, the callback, both moves, the samples.
  ASSERT_EQ(once.seen.size(), 18u);
  EXPECT_EQ(once.callback, (std::vector<double>{5000, 400}));
  EXPECT_EQ(once.seen[9 + 2], 7);
  EXPECT_EQ(once.seen[9 + 3], 9);
  EXPECT_EQ(once.seen[9 + 4], TaskState_ProgramComplete);
  EXPECT_EQ(once.seen[9 + 5], 1);  // X ended at 2 - 1
  EXPECT_EQ(once.samples.size(), kSamples);
  EXPECT_EQ(once.commands, 1u);  // ENABLE X; the looks sent none
  for (const int looks : {10, 10000}) {
    QelSimReset();
    QelSimSetInitialized(1);
    ASSERT_EQ(ZeltoDisconnect(handle), 1);
    ASSERT_EQ(ZeltoConnect(&handle), 1);
    QelSimJournalClear();
    const Record looked = Scenario(looks);
    EXPECT_EQ(looked.seen, once.seen) << looks << " looks";
    EXPECT_EQ(looked.samples, once.samples) << looks << " looks";
    EXPECT_EQ(looked.callback, once.callback) << looks << " looks";
    EXPECT_EQ(looked.commands, once.commands) << looks << " looks";
  }
}

// The machine's models keep to it too: a servo loop, a gear's follower and
// PSO pulses along two moves read the same whether the host looks once or at
// every tenth of a millisecond.
TEST_F(PaceTest, HowOftenTheHostLooksChangesNoModel) {
  const auto run = [&](int looks) {
    QelSimReset();
    QelSimSetInitialized(1);
    QelSimSetPollStep(0);
    EXPECT_EQ(ZeltoParameterSetValue(handle, QelSimAxisParameter_ServoModel, 1, 1), 1);
    for (const char* line :
         {"ENABLE X Y U", "GEAR U MASTERCONFIG X 0", "GEAR U RATIO 3 2", "GEAR U ON",
          "PSODISTANCE X FIXED 0.07", "PSOCONTROL X ARM", "MOVEINC X 2 20", "MOVEINC Y 2 20"}) {
      EXPECT_EQ(ZeltoCommandExecute(handle, kTask, line, nullptr), 1) << line;
    }
    std::vector<double> seen;
    for (int k = 1; k <= looks; ++k) {
      QelSimAdvanceTime(300.0 * k / looks - QelSimControllerTime());
      const bool last = k == looks;
      const double count = Item(0, QelSimItem_PsoPulseCount);
      const double following = Item(1, QelSimItem_FollowingError);
      const double y = Item(1, QelSimItem_PositionFeedback);
      const double u = Item(3, QelSimItem_PositionCommand);
      if (!last) continue;
      double pulse = 0;
      EXPECT_EQ(ZeltoStatusGetItem(handle, 0, QelSimItem_PsoPulsePosition, 5, &pulse), 1);
      seen = {count, following, y, u, pulse};
    }
    return seen;
  };
  const std::vector<double> once = run(1);
  ASSERT_EQ(once.size(), 5u);
  EXPECT_EQ(once[0], 28) << "2 units at one pulse every 0.07";
  EXPECT_NEAR(once[2], 2, 0.01) << "Y settled within its window";
  EXPECT_DOUBLE_EQ(once[3], 3) << "U: X's 2 units times 3/2";
  EXPECT_DOUBLE_EQ(once[4], 0.42) << "the sixth pulse";
  for (const int looks : {10, 3000}) {
    const std::vector<double> looked = run(looks);
    ASSERT_EQ(looked.size(), once.size());
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(looked[i], once[i]) << i << ", " << looks << " looks";
    // A pulse's position is summed pulse by pulse within the stretches the
    // looks cut the move into: the same to the last bits of a double.
    EXPECT_NEAR(looked[4], once[4], 1e-12) << looks << " looks";
  }
}

TEST_F(PaceTest, ALoopTakesTheTimeItsLinesTake) {
  // 200 turns of four lines at 100 lines a tick: eight ticks. A look in the
  // middle sees the count where the clock has brought it, and looking again
  // at the same time sees the same.
  const std::string path = ::testing::TempDir() + "zelto-pace-count.pgm";
  std::ofstream(path) << "DVAR $i\nWHILE $i < 200\n$i = $i + 1\n$global[1] = $i\nEND WHILE\n";
  ASSERT_EQ(ZeltoProgramRun(handle, kTask, path.c_str()), 1);
  double count = 0;
  QelSimAdvanceTime(4);
  ASSERT_EQ(ZeltoVariableGetGlobalDoubles(handle, 1, &count, 1), 1);
  EXPECT_EQ(count, 125) << "five ticks of 100 lines (0 to 4 ms), four lines a turn";
  ASSERT_EQ(ZeltoVariableGetGlobalDoubles(handle, 1, &count, 1), 1);
  EXPECT_EQ(count, 125);
  QelSimAdvanceTime(4);
  ASSERT_EQ(ZeltoVariableGetGlobalDoubles(handle, 1, &count, 1), 1);
  EXPECT_EQ(count, 200);
}

}  // namespace
