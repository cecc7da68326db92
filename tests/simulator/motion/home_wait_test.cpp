// HOME holds its task until its axes are home, as an immediate command as in a
// program; HOMEASYNC returns as the home starts. What ends a home short (an
// abort from another thread, a disable, the servo loop turned off, a fault on
// the way) ends the wait with its error.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/sim_fixture.hpp"

namespace {

constexpr TaskIndex kTask = 1;
constexpr AxisMask kAxisX = 0x1;
constexpr uint32_t kPosition = 1, kAxisStatus = 3, kTaskError = 79;

// X enabled and at 20: its home to 0 at 10 units/s, with ramps of 10 ms at
// the default 1000 units/s^2, takes 2010 ms.
class HomeWaitTest : public ztest::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    Run("ENABLE X Y");
    Run("MOVEABS X 20 1000");
    Run("MOVEABS Y 5 1000");
    ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x3, WaitOption_MoveDone, 1000, nullptr), 1);
  }
  void TearDown() override {
    for (const auto& file : programs_) std::filesystem::remove(file);
    programs_.clear();
    SimTest::TearDown();
  }
  void Run(const std::string& line) {
    ASSERT_EQ(ZeltoCommandExecute(handle, kTask, line.c_str(), nullptr), 1)
        << line << ": " << ZeltoGetLastError();
  }
  double Item(uint16_t index, uint32_t item) {
    double value = -1;
    EXPECT_EQ(ZeltoStatusGetItem(handle, index, item, 0, &value), 1) << item;
    return value;
  }
  bool Homed() { return (static_cast<uint32_t>(Item(0, kAxisStatus)) & AxisStatus_Homed) != 0; }
  // Runs a program of these lines on a task.
  void RunProgram(TaskIndex task, const std::string& lines) {
    programs_.push_back(std::filesystem::temp_directory_path() /
                        ("zelto_home_wait_" + std::to_string(task) + ".pgm"));
    std::ofstream(programs_.back()) << lines;
    ASSERT_EQ(ZeltoProgramRun(handle, task, programs_.back().string().c_str()), 1)
        << ZeltoGetLastError();
  }
  std::string LastErrorText() {
    char text[512] = "";
    ZeltoGetLastErrorString(text, sizeof text);
    return text;
  }

  std::vector<std::filesystem::path> programs_;
};

TEST_F(HomeWaitTest, HomeReturnsOnceItsAxesAreHomeAndHomeAsyncAtOnce) {
  const struct {
    const char* name;
    std::function<int32_t(ZeltoHandle)> call;
    double elapsed;  // controller ms the call took
    double position;
    bool homed;
    ErrorValue nextMove;  // of a MOVEABS of X right after
  } cases[] = {
      {"Home", [](ZeltoHandle h) { return ZeltoMotionHome(h, kTask, kAxisX); }, 2010, 0, true, 0},
      // Y's home is the shorter: the command waits for X's too.
      {"HomeOfTwoAxes", [](ZeltoHandle h) { return ZeltoMotionHome(h, kTask, 0x3); }, 2010, 0, true,
       0},
      {"HomeAsync", [](ZeltoHandle h) { return ZeltoMotionAdvancedHomeAsync(h, kTask, kAxisX); }, 0,
       20, false, ZELTO_ERROR(MotionActive, NoLocation)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const double start = QelSimControllerTime();
    ASSERT_EQ(c.call(handle), 1) << ZeltoGetLastError();
    EXPECT_NEAR(QelSimControllerTime() - start, c.elapsed, 1e-6);
    EXPECT_EQ(Item(0, kPosition), c.position);
    EXPECT_EQ(Homed(), c.homed);
    EXPECT_EQ(ZeltoMotionMoveAbs(handle, kTask, 0, 5, 10), c.nextMove == 0 ? 1 : 0);
    EXPECT_EQ(ZeltoGetLastError(), c.nextMove);
  }
}

// Each stop, on the virtual clock, by a program of another task that watches
// X on its way home (or a zone set up beforehand), for a HOME sent as an
// immediate command and for a program's HOME line.
TEST_F(HomeWaitTest, WhatEndsAHomeShortEndsItsWaitWithItsError) {
  const struct {
    const char* name;
    const char* setup;    // lines run before the home
    const char* stopper;  // a program on task 2, or nothing
    ErrorValue error;
    const char* detail;
    double stoppedAt;  // where X stops, within 0.1
  } cases[] = {
      {"Disable", "", "WAIT POSITION(X) < 10\nDISABLE X\n", ZELTO_ERROR_CODE(AxisNotEnabled),
       "Axis X was disabled while homing.", 10},
      {"ServoOff", "", "WAIT POSITION(X) < 10\nSERVO X OFF\n", ZELTO_ERROR_CODE(AxisNotEnabled),
       "The servo loop of axis X was turned off while homing.", 10},
      // A zone X may not enter faults it on the zone's face at 8.
      {"SafeZoneFault", "SAFEZONE 0 TYPE 2\nSAFEZONE 0 SET X 5, 8\nSAFEZONE 0 ON", nullptr,
       ZELTO_ERROR_CODE(AxisFaultError),
       "Axis X faulted before it was home (fault word 0x02000000)", 8},
  };
  for (const bool inProgram : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (inProgram ? " in a program" : " as a command"));
      TearDown();
      SetUp();
      std::string setup = c.setup;
      for (size_t end; !setup.empty(); setup.erase(0, end == std::string::npos ? end : end + 1)) {
        end = setup.find('\n');
        Run(setup.substr(0, end));
      }
      if (c.stopper != nullptr) RunProgram(2, c.stopper);
      if (inProgram) {
        RunProgram(kTask, "HOME X\n$global[0] = 1\n");
        QelSimAdvanceTime(3000);  // past the end the home would have had
        TaskState state = TaskState_Unavailable;
        ASSERT_EQ(ZeltoProgramGetTaskState(handle, kTask, &state), 1);
        EXPECT_EQ(state, TaskState_Error);
        double reached = -1;
        ASSERT_EQ(ZeltoVariableGetGlobalDoubles(handle, 0, &reached, 1), 1);
        EXPECT_EQ(reached, 0) << "the program went on past its HOME line";
        char text[512] = "";
        ASSERT_EQ(ZeltoGetTaskErrorString(handle, kTask, text, sizeof text), 1);
        EXPECT_NE(std::string(text).find("stopped on line 1"), std::string::npos) << text;
        EXPECT_NE(std::string(text).find(c.detail), std::string::npos) << text;
      } else {
        EXPECT_EQ(ZeltoMotionHome(handle, kTask, kAxisX), 0);
        EXPECT_EQ(ZeltoGetLastError(), c.error);
        EXPECT_NE(LastErrorText().find(c.detail), std::string::npos) << LastErrorText();
      }
      EXPECT_EQ(Item(kTask, kTaskError), static_cast<double>(c.error));  // codes without location
      EXPECT_NEAR(Item(0, kPosition), c.stoppedAt, 0.1);
      EXPECT_FALSE(Homed());
    }
  }
}

// In real time the waiting command sleeps with the controller's lock let go,
// so that an abort from another thread gets through and ends the home.
TEST_F(HomeWaitTest, AnAbortFromAnotherThreadEndsTheHome) {
  QelSimSetSpeed(1);
  std::atomic<bool> aborted{false};
  std::thread aborter([this, &aborted] {
    // Once X is on its way home (the command is waiting by then), abort it.
    for (int i = 0; i < 2000 && !aborted; ++i) {
      double position = 20;
      if (ZeltoStatusGetItem(handle, 0, kPosition, 0, &position) && position < 19.8) {
        aborted = ZeltoMotionAbort(handle, kAxisX) == 1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const auto started = std::chrono::steady_clock::now();
  const int32_t homed = ZeltoMotionHome(handle, kTask, kAxisX);
  const ErrorValue error = ZeltoGetLastError();
  const auto waited = std::chrono::steady_clock::now() - started;
  aborter.join();
  QelSimSetSpeed(0);
  ASSERT_TRUE(aborted);
  EXPECT_EQ(homed, 0);
  EXPECT_EQ(error, ZELTO_ERROR_CODE(CommandNotComplete));
  EXPECT_LT(waited, std::chrono::milliseconds(1500)) << "the home ran on to its end";
  EXPECT_FALSE(Homed());
  EXPECT_LT(Item(0, kPosition), 19.8);
  EXPECT_GT(Item(0, kPosition), 15.0);
}

}  // namespace
