// Gearing, cams, the brake, the feedrate override and the servo model of the
// simulated controller on its virtual clock, checked through what a host
// reads: status items at chosen times and the errors of refused lines.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QelSimMachine.h"
#include "tests/support/sim_fixture.hpp"

namespace {

constexpr uint16_t kX = 0, kY = 1, kZ = 2, kU = 3;
constexpr ErrorValue kSynced = ZELTO_ERROR(MotionActive, AxisAlreadySynced);

class FamiliesTest : public ztest::SimTest {
 protected:
  void TearDown() override {
    for (const auto& file : files_) std::filesystem::remove(file);
    SimTest::TearDown();
  }
  // The controller as it starts, keeping the connection.
  void Restart() {
    QelSimReset();
    QelSimSetInitialized(1);
  }
  void Run(const std::string& line) {
    ASSERT_EQ(ZeltoCommandExecute(handle, 0, line.c_str(), nullptr), 1)
        << line << ": " << ZeltoGetLastError();
  }
  ErrorValue Refused(const std::string& line) {
    EXPECT_EQ(ZeltoCommandExecute(handle, 0, line.c_str(), nullptr), 0) << line;
    return ZeltoGetLastError();
  }
  // Lets controller time run to ms after start.
  void At(double start, double ms) {
    const double now = QelSimControllerTime();
    ASSERT_LE(now, start + ms);
    QelSimAdvanceTime(start + ms - now);
  }
  double Item(uint16_t axis, uint32_t item) {
    double value = -1;
    EXPECT_EQ(ZeltoStatusGetItem(handle, axis, item, 0, &value), 1) << item;
    return value;
  }
  uint32_t Bits(uint16_t axis, uint32_t item) { return static_cast<uint32_t>(Item(axis, item)); }
  void SetAxisParameter(uint16_t axis, uint32_t number, double value) {
    ASSERT_EQ(ZeltoParameterSetValue(handle, static_cast<int32_t>(number), axis, value), 1)
        << number << ": " << ZeltoGetLastError();
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    files_.push_back(std::filesystem::temp_directory_path() / ("zelto_families_" + name));
    std::ofstream(files_.back()) << text;
    return files_.back().string();
  }

  static constexpr uint32_t kPosition = QelSimItem_PositionCommand,
                            kFeedback = QelSimItem_PositionFeedback,
                            kAxisStatus = QelSimItem_AxisStatus,
                            kDriveStatus = QelSimItem_DriveStatus,
                            kVelocity = QelSimItem_VelocityCommand, kFaults = QelSimItem_AxisFault,
                            kFollowingError = QelSimItem_FollowingError,
                            kFollowing = QelSimItem_Following;
  std::vector<std::filesystem::path> files_;
};

// ---- Gearing -----------------------------------------------------------

// Y geared to X while X moves 10 units at 5 units/s (ramps of 5 ms): the
// slave's travel is the master's times the ratio from where both stood.
TEST_F(FamiliesTest, AGearedSlaveFollowsItsMasterTimesTheRatio) {
  const struct {
    const char* name;
    std::string ratio;
    std::string on;
    double ratioValue;
    double filterMs;  // the ratio ramps in over this time
  } cases[] = {
      {"ratio", "GEAR Y RATIO 2 1", "GEAR Y ON", 2.0, 0.0},
      {"negative", "GEAR Y RATIO -1 4", "GEAR Y ON", -0.25, 0.0},
      {"filtered", "GEAR Y RATIO 3 2", "GEAR Y ON FILTERED", 1.5, 100.0},  // RAMP TIME 0.1 s
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Run("ENABLE X Y");
    Run("MOVEABS X 3 1000");
    Run("MOVEABS Y -2 1000");
    ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x3, WaitOption_MoveDone, 1000, nullptr), 1);
    Run("GEAR Y MASTERCONFIG X 1");
    Run(c.ratio);
    Run(c.on);
    EXPECT_EQ(Item(kY, kFollowing), 1);
    EXPECT_NE(Bits(kY, kAxisStatus) & AxisStatus_MasterSlaveControl, 0u);
    const double start = QelSimControllerTime();
    Run("MOVEABS X 13 5");
    for (double ms : {2.0, 50.0, 120.0, 1000.0, 2005.0}) {
      At(start, ms);
      const double travel = Item(kX, kPosition) - 3;
      const double g = c.filterMs > 0 ? std::fmin(1.0, ms / c.filterMs) : 1.0;
      EXPECT_NEAR(Item(kY, kPosition), -2 + c.ratioValue * g * travel, 1e-9) << ms;
      EXPECT_EQ(Item(kY, kFeedback), Item(kY, kPosition)) << ms;
    }
    EXPECT_NEAR(Item(kX, kPosition), 13, 1e-12);
    // The slave's own moves are refused while it follows; after GEAR OFF it
    // stays where it stood and moves again.
    EXPECT_EQ(Refused("MOVEINC Y 1 10"), kSynced);
    Run("GEAR Y OFF");
    EXPECT_NEAR(Item(kY, kPosition), -2 + c.ratioValue * 10, 1e-9);
    Run("MOVEINC X 1 10");
    At(QelSimControllerTime(), 500);
    EXPECT_NEAR(Item(kY, kPosition), -2 + c.ratioValue * 10, 1e-9);
    Run("MOVEINC Y 1 10");
  }
}

TEST_F(FamiliesTest, GearingRefusesWhatCannotFollow) {
  Run("ENABLE X Y Z");
  const struct {
    std::vector<std::string> setup;
    std::string line;
    ErrorValue error;
  } cases[] = {
      {{}, "GEAR Y ON", ZELTO_ERROR(MasterSlaveConfiguration, GearInvalidMasterAxis)},
      {{"GEAR Y MASTERCONFIG Y 0"},
       "GEAR Y ON",
       ZELTO_ERROR(MasterSlaveConfiguration, GearCircularReference)},
      // X follows Y, so Y cannot follow X.
      {{"GEAR X MASTERCONFIG Y 0", "GEAR X ON", "GEAR Y MASTERCONFIG X 0"},
       "GEAR Y ON",
       ZELTO_ERROR(MasterSlaveConfiguration, GearCircularReference)},
      {{"GEAR Y MASTERCONFIG X 0", "DISABLE Y"}, "GEAR Y ON", ZELTO_ERROR_CODE(AxisNotEnabled)},
      {{}, "GEAR Y RATIO 1 0", ZELTO_ERROR(InvalidArgument, NoLocation)},
      {{}, "GEAR Y MASTERCONFIG X 2", ZELTO_ERROR_CODE(ServiceNotImplemented)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    Run("ENABLE X Y Z");
    for (const std::string& line : c.setup) Run(line);
    EXPECT_EQ(Refused(c.line), c.error);
  }
}

// ---- Camming -----------------------------------------------------------

// A cam of 0 -> 0, 10 -> 5, 20 -> 0 followed by Y while X stands at points
// inside and outside the table.
TEST_F(FamiliesTest, ACamMapsTheMastersPositionThroughItsTable) {
  const std::string file = WriteFile("lift.cam",
                                     "# lift: master, slave\n"
                                     "0 0\n"
                                     "\n"
                                     "10 5  # top\n"
                                     "20 0\n");
  const struct {
    const char* name;
    std::string load;
    std::string sync;
    double slaveStart;
    std::vector<std::pair<double, double>> points;  // X, Y
  } cases[] = {
      {"absolute",
       "LOADCAMTABLE Y, 3, X, 1, 0, \"" + file + "\" NOWRAP",
       "CAMSYNC Y, 3, 2",
       0,
       {{5, 2.5}, {10, 5}, {15, 2.5}, {25, 0}, {-4, 0}}},
      {"relative",
       "LOADCAMTABLE Y, 3, X, 1, 0, \"" + file + "\" NOWRAP",
       "CAMSYNC Y, 3, 1",
       7,
       {{5, 9.5}, {12, 11}, {30, 7}}},
      {"wrap",
       "LOADCAMTABLE Y, 3, X, 1, 0, \"" + file + "\" WRAP",
       "CAMSYNC Y, 3, 2",
       0,
       {{25, 2.5}, {32, 4}, {-5, 2.5}}},
      // The same table from $global[4..6] over the master range 0 to 20.
      {"variables",
       "LOADCAMVAR Y, 3, X, 1, 0 RANGE 0, 20, $global[4], 3 UNITS NOWRAP",
       "CAMSYNC Y, 3, 2",
       0,
       {{5, 2.5}, {15, 2.5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Run("ENABLE X Y");
    Run("$global[4] = 0");
    Run("$global[5] = 5");
    Run("$global[6] = 0");
    if (c.slaveStart != 0) {
      Run("MOVEABS Y " + std::to_string(c.slaveStart) + " 1000");
      ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x2, WaitOption_MoveDone, 1000, nullptr), 1);
    }
    Run(c.load);
    Run(c.sync);
    EXPECT_EQ(Item(kY, kFollowing), 2);
    for (const auto& [x, y] : c.points) {
      Run("MOVEABS X " + std::to_string(x) + " 100");
      ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x3, WaitOption_MoveDone, 10000, nullptr), 1);
      EXPECT_NEAR(Item(kY, kPosition), y, 1e-9) << x;
    }
    EXPECT_EQ(Refused("FREECAMTABLE 3"), ZELTO_ERROR(CamTableError, CamTableInUse));
    Run("CAMSYNC Y, 3, 0");
    Run("FREECAMTABLE 3");
    EXPECT_EQ(Refused(c.sync), ZELTO_ERROR(CamTableError, CamInvalidTableNum));
  }
}

// The sample table of examples/ loads and wraps over each turn of its master.
TEST_F(FamiliesTest, TheSampleCamTableLoads) {
#ifdef _WIN32
  GTEST_SKIP() << "the source tree's path is a Linux path";
#else
  const std::filesystem::path sample =
      std::filesystem::path(__FILE__).parent_path() / "../../../examples/lift.cam";
  Run("ENABLE X Y");
  Run("LOADCAMTABLE Y, 0, X, 1, 0, \"" + sample.string() + "\" WRAP");
  Run("CAMSYNC Y, 0, 2");
  for (const auto& [x, y] : {std::pair{45.0, 1.585}, {180.0, 10.0}, {360.0 + 90.0, 5.0}}) {
    Run("MOVEABS X " + std::to_string(x) + " 1000");
    ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x3, WaitOption_MoveDone, 10000, nullptr), 1);
    EXPECT_NEAR(Item(kY, kPosition), y, 1e-9) << x;
  }
#endif
}

TEST_F(FamiliesTest, CamTablesRefuseBadFilesAndLines) {
  const std::string backwards = WriteFile("backwards.cam", "0 0\n10 1\n5 2\n");
  const std::string single = WriteFile("single.cam", "0 0\n");
  const std::string word = WriteFile("word.cam", "0 0\n10 lift\n");
  const std::string good = WriteFile("good.cam", "0 0\n10 1\n");
  const struct {
    std::string line;
    ErrorValue error;
  } cases[] = {
      {"LOADCAMTABLE Y, 1, X, 0, 0, \"" + backwards + "\" NOWRAP",
       ZELTO_ERROR(CamFileError, CamFileOutOfOrderValue)},
      {"LOADCAMTABLE Y, 1, X, 0, 0, \"" + single + "\" NOWRAP",
       ZELTO_ERROR(CamFileError, CamFileTooFewPoints)},
      {"LOADCAMTABLE Y, 1, X, 0, 0, \"" + word + "\" NOWRAP",
       ZELTO_ERROR(CamFileError, CamFileBadPositionValue)},
      {"LOADCAMTABLE Y, 1, X, 0, 0, \"/nonexistent/zelto.cam\" NOWRAP",
       ZELTO_ERROR(CamFileError, NoLocation)},
      {"LOADCAMTABLE Y, 16, X, 0, 0, \"" + good + "\" NOWRAP",
       ZELTO_ERROR(CamTableError, CamInvalidTableNum)},
      {"LOADCAMTABLE Y, 1, X, 0, 1, \"" + good + "\" NOWRAP",
       ZELTO_ERROR(CamTableError, CamInvalidInterpType)},
      {"LOADCAMTABLE Y, 1, X, 2, 0, \"" + good + "\" NOWRAP",
       ZELTO_ERROR(CamTableError, CamInvalidTrackMode)},
      {"CAMSYNC Y, 1, 4", ZELTO_ERROR(CamTableError, CamInvalidMode)},
      {"CAMSYNC Y, 1, 2", ZELTO_ERROR(CamTableError, CamInvalidTableNum)},
      {"LOADCAMVAR Y, 1, X, 0, 0 RANGE 5, 5, $global[0], 3 UNITS NOWRAP",
       ZELTO_ERROR(CamFileError, CamFileOutOfOrderValue)},
      {"LOADCAMVAR Y, 1, X, 0, 0 RANGE 0, 5, $global[255], 3 UNITS NOWRAP",
       ZELTO_ERROR(InvalidArgument, GlobalVarIndexOutOfRange)},
  };
  Run("ENABLE X Y");
  for (const auto& c : cases) EXPECT_EQ(Refused(c.line), c.error) << c.line;
  // A table of another slave is not Z's to follow.
  Run("LOADCAMTABLE Y, 1, X, 0, 0, \"" + good + "\" NOWRAP");
  EXPECT_EQ(Refused("CAMSYNC Z, 1, 2"), ZELTO_ERROR(CamTableError, CamSlaveHasNoMaster));
}

// ---- The brake ---------------------------------------------------------

TEST_F(FamiliesTest, AnEngagedBrakeShowsAndRefusesMoves) {
  Run("ENABLE X Y");
  Run("BRAKE X Y 1");
  for (uint16_t axis : {kX, kY}) {
    EXPECT_NE(Bits(axis, kDriveStatus) & DriveStatus_BrakeOutput, 0u) << axis;
  }
  const struct {
    std::string line;
    ErrorValue error;
  } refused[] = {
      {"MOVEABS X 5 10", ZELTO_ERROR(MotionError, NoLocation)},
      {"LINEAR X 1 Y 1 F 10", ZELTO_ERROR(MotionError, NoLocation)},
      {"FREERUN Y 5", ZELTO_ERROR(MotionError, NoLocation)},
      {"HOME X", ZELTO_ERROR(MotionError, NoLocation)},
  };
  for (const auto& c : refused) EXPECT_EQ(Refused(c.line), c.error) << c.line;
  char text[512] = "";
  ZeltoGetLastErrorString(text, sizeof text);
  EXPECT_NE(std::string(text).find("The brake of axis X is engaged"), std::string::npos) << text;
  Run("BRAKE X 0");
  EXPECT_EQ(Bits(kX, kDriveStatus) & DriveStatus_BrakeOutput, 0u);
  Run("MOVEABS X 5 10");
  // It engages at rest only.
  EXPECT_EQ(Refused("BRAKE X 1"), ZELTO_ERROR(MotionActive, NoLocation));
  EXPECT_EQ(Bits(kY, kAxisStatus) & AxisStatus_MoveDone, AxisStatus_MoveDone);
}

// ---- Feedrate override -------------------------------------------------

// LINEAR X 10 F 5 takes 2005 ms (ramps of 5 ms at 1000 units/s^2); the
// override stretches or shrinks it in time, from the moment it is set.
TEST_F(FamiliesTest, TheFeedrateOverrideScalesCoordinatedMotionInTime) {
  const struct {
    const char* name;
    double before;    // percent when the move starts
    double changeAt;  // ms into the move (negative: no change)
    double after;
    double end;     // ms the move takes
    double cruise;  // units/s at the middle of the cruise after any change
  } cases[] = {
      {"full", 100, -1, 100, 2005, 5},
      {"half", 50, -1, 50, 4010, 2.5},
      {"double", 200, -1, 200, 1002.5, 10},
      // 1005 ms of profile time are left at 1000 ms; at 50% they take 2010.
      {"slowed midway", 100, 1000, 50, 3010, 2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Run("ENABLE X");
    Run("MFO 0, " + std::to_string(c.before));
    const double start = QelSimControllerTime();
    Run("LINEAR X 10 F 5");
    if (c.changeAt >= 0) {
      At(start, c.changeAt);
      Run("MFO 0, " + std::to_string(c.after));
    }
    const double middle = c.changeAt >= 0 ? (c.changeAt + c.end) / 2 : c.end / 2;
    At(start, middle);
    EXPECT_NEAR(Item(kX, kVelocity), c.cruise, 1e-9);
    At(start, c.end - 1e-6);
    EXPECT_EQ(Bits(kX, kAxisStatus) & AxisStatus_MoveDone, 0u);
    At(start, c.end);
    EXPECT_EQ(Bits(kX, kAxisStatus) & AxisStatus_MoveDone, AxisStatus_MoveDone);
    EXPECT_NEAR(Item(kX, kPosition), 10, 1e-9);
  }
  // Another task's override leaves task 0's moves alone; out of range is refused.
  Run("MFO 3, 10");
  EXPECT_EQ(Refused("MFO 0, 0"), ZELTO_ERROR(InvalidArgument, NoLocation));
  EXPECT_EQ(Refused("MFO 0, 201"), ZELTO_ERROR(InvalidArgument, NoLocation));
  EXPECT_EQ(Refused("MFO 8, 50"), ZELTO_ERROR_CODE(TaskMismatch));
}

// ---- The servo model ---------------------------------------------------

// A servo axis with mass m, kp and kd (no integral, no feed-forward, no
// friction) on a ramp of constant acceleration a: its following error obeys
// m e'' + kd e' + kp e = m a, the step response of the loop, scaled to the
// steady error m a / kp.
double StepResponse(double kp, double kd, double m, double a, double seconds) {
  const double wn = std::sqrt(kp / m), zeta = kd / (2 * std::sqrt(kp * m));
  const double wd = wn * std::sqrt(1 - zeta * zeta);
  const double unit =
      1 - std::exp(-zeta * wn * seconds) *
              (std::cos(wd * seconds) + zeta / std::sqrt(1 - zeta * zeta) * std::sin(wd * seconds));
  return m * a / kp * unit;
}

TEST_F(FamiliesTest, AServoAxisFollowsItsTrapezoidWithTheLoopsStepResponse) {
  const struct {
    const char* name;
    double kp, kd, mass;
  } cases[] = {
      {"underdamped", 10000, 100, 1},    // wn 100 rad/s, zeta 0.5
      {"heavier", 40000, 400, 4},        // wn 100 rad/s, zeta 0.5
      {"lightly damped", 40000, 80, 1},  // wn 200 rad/s, zeta 0.2
  };
  // Ramps of 100 ms at 50 units/s^2 up to 5 units/s.
  constexpr double kAccel = 50;
  // The loop runs every 0.25 ms and reads its velocity from the encoder's
  // last two readings: against the continuous response its error is within
  // 3% of the steady error.
  constexpr double kTolerance = 0.03;
  constexpr double kWindow = 1e-4;  // below the error of the ramp down (m a / kp)
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SetAxisParameter(kX, QelSimAxisParameter_ServoModel, 1);
    SetAxisParameter(kX, QelSimAxisParameter_ServoMass, c.mass);
    SetAxisParameter(kX, QelSimAxisParameter_CountsPerUnit, 1e9);
    SetAxisParameter(kX, QelSimAxisParameter_InPositionWindow, kWindow);
    Run("SET X GAIN " + std::to_string(c.kp) + ", 0, " + std::to_string(c.kd) + ", 0");
    Run("RAMP RATE X 50");
    Run("ENABLE X");
    const double start = QelSimControllerTime();
    Run("MOVEINC X 5 5");
    const double steady = c.mass * kAccel / c.kp;
    double peak = 0;
    for (double ms = 2; ms <= 98; ms += 4) {
      At(start, ms);
      const double error = Item(kX, kFollowingError);
      peak = std::fmax(peak, error);
      EXPECT_NEAR(error, StepResponse(c.kp, c.kd, c.mass, kAccel, ms / 1000), kTolerance * steady)
          << ms;
      EXPECT_NEAR(Item(kX, kFeedback), Item(kX, kPosition) - error, 1e-12);
    }
    EXPECT_GT(peak, steady * 1.1);  // it overshoots, as an underdamped loop does
    // The command ends at 1100 ms; Move Done waits for the window.
    At(start, 1100.5);
    EXPECT_GT(std::fabs(Item(kX, kFollowingError)), kWindow);
    EXPECT_EQ(Bits(kX, kAxisStatus) & AxisStatus_MoveDone, 0u);
    EXPECT_EQ(Bits(kX, kDriveStatus) & DriveStatus_InPosition, 0u);
    ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x1, WaitOption_InPosition, 1000, nullptr), 1);
    EXPECT_LE(std::fabs(Item(kX, kFollowingError)), kWindow);
    EXPECT_EQ(Bits(kX, kDriveStatus) & DriveStatus_InPosition, DriveStatus_InPosition);
  }
}

TEST_F(FamiliesTest, TheServoModelFaultsQuantisesAndIsDeterministic) {
  SetAxisParameter(kX, QelSimAxisParameter_ServoModel, 1);
  SetAxisParameter(kX, QelSimAxisParameter_CountsPerUnit, 100);
  Run("ENABLE X");
  // Quantised: every reading is a whole number of counts.
  const double start = QelSimControllerTime();
  Run("MOVEINC X 3.333 20");
  std::vector<double> looked;
  for (double ms = 1; ms <= 200; ms += 1) {
    At(start, ms);
    const double feedback = Item(kX, kFeedback);
    EXPECT_NEAR(feedback * 100, std::nearbyint(feedback * 100), 1e-9) << ms;
    looked.push_back(feedback);
  }
  // The same move looked at only once every 50 ms reads the same.
  Restart();
  SetAxisParameter(kX, QelSimAxisParameter_ServoModel, 1);
  SetAxisParameter(kX, QelSimAxisParameter_CountsPerUnit, 100);
  Run("ENABLE X");
  const double again = QelSimControllerTime();
  Run("MOVEINC X 3.333 20");
  for (double ms = 50; ms <= 200; ms += 50) {
    At(again, ms);
    EXPECT_EQ(Item(kX, kFeedback), looked[static_cast<size_t>(ms) - 1]) << ms;
  }
  // A following error past the limit faults the axis and disables it.
  SetAxisParameter(kY, QelSimAxisParameter_ServoModel, 1);
  SetAxisParameter(kY, QelSimAxisParameter_FollowingErrorLimit, 0.05);
  Run("ENABLE Y");
  Run("SET Y GAIN 100, 0, 20, 0");
  Run("MOVEINC Y 5 5");
  At(QelSimControllerTime(), 500);
  EXPECT_EQ(Bits(kY, kFaults) & AxisFault_PositionErrorFault, AxisFault_PositionErrorFault);
  EXPECT_EQ(Bits(kY, kDriveStatus) & DriveStatus_Enabled, 0u);
  EXPECT_EQ(Refused("MOVEINC Y 1 5"), ZELTO_ERROR_CODE(AxisInFault));
  // Gains no plant can follow fault the axis even without a limit.
  SetAxisParameter(kZ, QelSimAxisParameter_ServoModel, 1);
  SetAxisParameter(kZ, QelSimAxisParameter_FollowingErrorLimit, 0);
  Run("ENABLE Z");
  Run("SET Z GAIN 1E12, 0, -1E9, 0");
  Run("MOVEINC Z 1 5");
  At(QelSimControllerTime(), 1000);
  EXPECT_EQ(Bits(kZ, kFaults) & AxisFault_PositionErrorFault, AxisFault_PositionErrorFault);
  // A plant that friction holds outside the in-position window, its loop at
  // rest, still runs out of in-position time (5 s) and faults.
  SetAxisParameter(kU, QelSimAxisParameter_ServoModel, 1);
  SetAxisParameter(kU, QelSimAxisParameter_CoulombFriction, 1000);
  SetAxisParameter(kU, QelSimAxisParameter_InPositionWindow, 0.01);
  Run("ENABLE U");
  Run("MOVEINC U 1 10");
  const double stuck = QelSimControllerTime();
  At(stuck, 4000);
  EXPECT_EQ(Bits(kU, kFaults), 0u);
  EXPECT_GT(std::fabs(Item(kU, kFollowingError)), 0.01);
  At(stuck, 5200);
  EXPECT_EQ(Bits(kU, kFaults) & AxisFault_InPositionTimeoutFault, AxisFault_InPositionTimeoutFault);
  // Enabled again, the loop closes where the plant stands: no error to fault on.
  Run("FAULTACK Y");
  Run("ENABLE Y");
  EXPECT_EQ(Item(kY, kFollowingError), 0);
  EXPECT_EQ(Item(kY, kPosition), Item(kY, kFeedback));
  At(QelSimControllerTime(), 10);
  EXPECT_EQ(Bits(kY, kFaults), 0u);
}

TEST_F(FamiliesTest, OscillateAndLoopTransDriveTheLoop) {
  SetAxisParameter(kX, QelSimAxisParameter_ServoModel, 1);
  SetAxisParameter(kX, QelSimAxisParameter_CountsPerUnit, 1e9);
  Run("ENABLE X Y");
  // OSCILLATE: the command swings out 2 units and back at 5 Hz, twice
  // three times, then rests where it began.
  const double start = QelSimControllerTime();
  Run("OSCILLATE Y, 2, 5, 2, 3");
  EXPECT_EQ(Item(kY, kFollowing), 3);
  At(start, 100);  // half a period: at its far end
  EXPECT_NEAR(Item(kY, kPosition), 2, 1e-9);
  EXPECT_EQ(Refused("MOVEINC Y 1 5"), kSynced);
  ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x2, WaitOption_MoveDone, 2000, nullptr), 1);
  EXPECT_NEAR(QelSimControllerTime() - start, 1200, 1e-6);
  EXPECT_EQ(Item(kY, kPosition), 0);
  EXPECT_EQ(Item(kY, kFollowing), 0);
  // LOOPTRANS: a sine of force into X's loop, which stands still otherwise.
  Run("LOOPTRANS X, 1, 100, 10, 2");
  double largest = 0;
  for (double ms = 5; ms <= 200; ms += 5) {
    At(start + 1200, ms);
    largest = std::fmax(largest, std::fabs(Item(kX, kFollowingError)));
  }
  // 100 force against kp 10000 near 10 Hz, far below the loop's 100 rad/s
  // resonance: about 100 / 10000 units.
  EXPECT_GT(largest, 0.005);
  EXPECT_LT(largest, 0.02);
  EXPECT_EQ(Item(kX, kPosition), 0);
  const struct {
    std::string line;
    ErrorValue error;
  } refused[] = {
      {"OSCILLATE Y, 0, 5, 1, 1", ZELTO_ERROR(OscillateCommandArgumentIncorrect, DistanceArgument)},
      {"OSCILLATE Y, 1, 0, 1, 1",
       ZELTO_ERROR(OscillateCommandArgumentIncorrect, FrequencyArgument)},
      {"OSCILLATE Y, 1, 5, 0, 1", ZELTO_ERROR(OscillateCommandArgumentIncorrect, CyclesArgument)},
      {"OSCILLATE Y, 1, 5, 1, 0",
       ZELTO_ERROR(OscillateCommandArgumentIncorrect, NumIterationsArgument)},
      {"LOOPTRANS X, 1, 100, 0, 1", ZELTO_ERROR(InvalidArgument, NoLocation)},
      {"SET X GAIN 1, 2, 3", ZELTO_ERROR(CompilerError, NoLocation)},
  };
  for (const auto& c : refused) EXPECT_EQ(Refused(c.line), c.error) << c.line;
}

}  // namespace
