// The simulated controller's motion on its virtual clock: profiles against
// their formulas, status bits through moves and faults, the motion wait,
// collected samples of an arc, refused commands and programs that move.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/sim_fixture.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;

class MotionModelTest : public ztest::SimTest {
 protected:
  void Run(const std::string& line) {
    ASSERT_EQ(ZeltoCommandExecute(handle, 0, line.c_str(), nullptr), 1)
        << line << ": " << ZeltoGetLastError();
  }
  // Lets controller time run to start + ms.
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

  // Status items: position, axis status, drive status, velocity, acceleration, faults.
  static constexpr uint32_t kPosition = 1, kAxisStatus = 3, kDriveStatus = 4, kVelocity = 5,
                            kAcceleration = 7, kFaults = 8;
};

// S-curve distance a time t into a ramp of length ramp up to speed v.
double SineRamp(double v, double ramp, double t) {
  return v / 2 * (t - ramp / kPi * std::sin(kPi * t / ramp));
}

TEST_F(MotionModelTest, ProfilesFollowTheirFormulas) {
  struct Point {
    double ms, position, velocity, acceleration;
  };
  const struct {
    const char* name;
    std::vector<std::string> setup;
    std::string move;
    double duration;  // ms
    std::vector<Point> points;
  } cases[] = {
      // 10 units at 5 units/s with the default 1000 units/s^2: ramps of 5 ms.
      {"trapezoid",
       {},
       "MOVEABS X 10 5",
       2005,
       {{2.5, 0.5 * 1000 * 0.0025 * 0.0025, 2.5, 1000}, {1000, 5 - 0.0125, 5, 0}}},
      // Ramps of 0.5 s: the S-curve covers the ramp distance of the linear one
      // in the same time, with pi/2 times its peak acceleration.
      {"S-curve",
       {"RAMP TYPE SCURVE X", "RAMP RATE X 10"},
       "MOVEABS X 10 5",
       2500,
       {{250, SineRamp(5, 0.5, 0.25), 2.5, kPi / 2 * 10},
        {500, 1.25, 5, 0},
        {2250, 10 - 1.25 + 5 * 0.25 - SineRamp(5, 0.5, 0.25), 2.5, -kPi / 2 * 10}}},
      // Ramp times: 0.5 s to 5 units/s is 10 units/s^2.
      {"ramp time",
       {"RAMP MODE TIME X", "RAMP TIME X 0.5"},
       "MOVEABS X 10 5",
       2500,
       {{250, 0.5 * 10 * 0.0625, 2.5, 10}, {1500, 1.25 + 5, 5, 0}}},
      // Too short for 100 units/s: a triangle peaking at sqrt(d a) halfway.
      {"triangle",
       {},
       "MOVEINC X 1 100",
       2 * std::sqrt(1000.0),
       {{10, 0.05, 10, 1000},
        {std::sqrt(1000.0) + 10, 0.5 + 0.01 * std::sqrt(1000.0) - 0.05, std::sqrt(1000.0) - 10,
         -1000}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QelSimReset();
    QelSimSetInitialized(1);
    Run("ENABLE X");
    for (const std::string& line : c.setup) Run(line);
    const double start = QelSimControllerTime();
    Run(c.move);
    for (const Point& p : c.points) {
      At(start, p.ms);
      EXPECT_NEAR(Item(0, kPosition), p.position, 1e-9) << p.ms;
      EXPECT_NEAR(Item(0, kVelocity), p.velocity, 1e-9) << p.ms;
      EXPECT_NEAR(Item(0, kAcceleration), p.acceleration, 1e-6) << p.ms;
    }
    At(start, c.duration - 0.01);
    EXPECT_EQ(Bits(0, kAxisStatus) & AxisStatus_MoveDone, 0u);
    At(start, c.duration + 0.01);
    EXPECT_NE(Bits(0, kAxisStatus) & AxisStatus_MoveDone, 0u);
    EXPECT_EQ(Item(0, kPosition), c.move == "MOVEINC X 1 100" ? 1 : 10);
  }
}

TEST_F(MotionModelTest, StatusBitsFollowAMoveAndAHome) {
  constexpr uint32_t kOn = DriveStatus_Enabled | DriveStatus_ServoControl;
  constexpr uint32_t kMoving = kOn | DriveStatus_MoveActive;
  Run("ENABLE X");
  Run("RAMP RATE X 10");
  double start = QelSimControllerTime();
  Run("MOVEABS X 10 5");  // ramps 0-500 ms and 2000-2500 ms
  const struct {
    double ms;
    uint32_t axis, drive;
  } moving[] = {
      {250, AxisStatus_Profiling, kMoving | DriveStatus_AccelerationPhase},
      {1000, AxisStatus_Profiling, kMoving},
      {2250, AxisStatus_Profiling, kMoving | DriveStatus_DecelerationPhase},
      {2600, AxisStatus_MoveDone, kOn | DriveStatus_InPosition},
  };
  for (const auto& m : moving) {
    At(start, m.ms);
    EXPECT_EQ(Bits(0, kAxisStatus), m.axis) << m.ms;
    EXPECT_EQ(Bits(0, kDriveStatus), m.drive) << m.ms;
  }
  // HOMEASYNC returns as the home starts, so that its bits can be watched on the way.
  start = QelSimControllerTime();
  Run("HOMEASYNC X");
  At(start, 100);
  EXPECT_EQ(Bits(0, kAxisStatus), uint32_t{AxisStatus_Profiling | AxisStatus_Homing});
  At(start, 3000);  // 10 units at the home speed of 10 units/s
  EXPECT_EQ(Bits(0, kAxisStatus), uint32_t{AxisStatus_Homed | AxisStatus_MoveDone});
  EXPECT_EQ(Item(0, kPosition), 0.0);
  Run("DISABLE X");
  EXPECT_EQ(Bits(0, kDriveStatus), uint32_t{DriveStatus_InPosition});
}

TEST_F(MotionModelTest, LimitsFaultTheAxisUntilAcknowledged) {
  Run("ENABLE X");
  Run("FREERUN X 100");
  QelSimAdvanceTime(100);
  EXPECT_EQ(Bits(0, kAxisStatus), uint32_t{AxisStatus_Jogging});
  QelSimAdvanceTime(11000);  // past the software limit at 1000
  EXPECT_EQ(Bits(0, kFaults), uint32_t{AxisFault_CwSoftwareLimitFault});
  EXPECT_NEAR(Item(0, kPosition), 1000, 1e-6);
  EXPECT_EQ(Bits(0, kAxisStatus), uint32_t{AxisStatus_MoveDone});
  EXPECT_EQ(ZeltoCommandExecute(handle, 0, "MOVEABS X 0 10", nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(AxisInFault));
  Run("FAULTACK X");
  EXPECT_EQ(Bits(0, kFaults), 0u);

  // Onto the end-of-travel switch at 1010 and back off it.
  Run("MOVETOLIM X CW");
  QelSimAdvanceTime(2000);
  EXPECT_EQ(Item(0, kPosition), 1010);
  EXPECT_NE(Bits(0, kDriveStatus) & DriveStatus_CwEndOfTravelLimitInput, 0u);
  EXPECT_EQ(Bits(0, kFaults), 0u);
  Run("MOVEOUTLIM X");
  QelSimAdvanceTime(2000);
  EXPECT_EQ(Item(0, kPosition), 1000);
  EXPECT_EQ(Bits(0, kDriveStatus) & DriveStatus_CwEndOfTravelLimitInput, 0u);

  // A zone the axis may not enter faults it where it crosses.
  for (const char* line : {"SAFEZONE 0 TYPE 2", "SAFEZONE 0 SET X 500, 600", "SAFEZONE 0 ON"}) {
    Run(line);
  }
  Run("MOVEABS X 0 100");
  QelSimAdvanceTime(20000);
  EXPECT_EQ(Bits(0, kFaults), uint32_t{AxisFault_SafeZoneFault});
  EXPECT_NEAR(Item(0, kPosition), 600, 1e-6);
  Run("FAULTACK X");
  EXPECT_EQ(Bits(0, kFaults), 0u);
}

TEST_F(MotionModelTest, AZoneIsSeenWhenAnotherAxisCarriesAMoveIntoIt) {
  // Y moves fast, on a move started before the zone was on; then X, inside
  // the zone's X range, starts a slow move. Y passing the zone's Y range takes
  // the slow move of X into the zone.
  Run("ENABLE X");
  Run("ENABLE Y");
  for (const char* line :
       {"SAFEZONE 0 TYPE 2", "SAFEZONE 0 SET X -10, 10", "SAFEZONE 0 SET Y 50, 60"}) {
    Run(line);
  }
  Run("MOVEABS Y 100 1000");
  Run("SAFEZONE 0 ON");
  Run("MOVEABS X 5 1");
  QelSimAdvanceTime(6000);
  EXPECT_EQ(Bits(0, kFaults), uint32_t{AxisFault_SafeZoneFault});
  EXPECT_LT(Item(0, kPosition), 1);
  EXPECT_EQ(Bits(1, kFaults), 0u);
  EXPECT_EQ(Item(1, kPosition), 100);
}

TEST_F(MotionModelTest, ASlowFreeRunBesideAnAxisOnItsSwitchIsPlannedAtOnce) {
  // Y ends its move on its end-of-travel switch while X starts a free run
  // that takes almost twelve days to reach its software limit: the move is
  // planned to the limit at once, however long it takes.
  Run("ENABLE X");
  Run("ENABLE Y");
  Run("MOVETOLIM Y CW");
  Run("FREERUN X 0.001");
  QelSimAdvanceTime(1.1e9);
  EXPECT_EQ(Bits(0, kFaults), uint32_t{AxisFault_CwSoftwareLimitFault});
  EXPECT_NEAR(Item(0, kPosition), 1000, 1e-6);
  EXPECT_EQ(Item(1, kPosition), 1010);
  EXPECT_EQ(Bits(1, kFaults), 0u);
}

TEST_F(MotionModelTest, AFreeRunTooSlowForTheClockToResolveIsPlannedAtOnce) {
  // At 1E-94 units/s the limit is 1E100 ms away, where a double tells times
  // apart only 1E84 ms from each other: the plan still reaches the limit.
  Run("ENABLE X");
  Run("FREERUN X 1E-94");
  QelSimAdvanceTime(2e100);
  EXPECT_EQ(Bits(0, kFaults), uint32_t{AxisFault_CwSoftwareLimitFault});
  EXPECT_NEAR(Item(0, kPosition), 1000, 1e-6);
}

TEST_F(MotionModelTest, ACreepingFreeRunFromAZoneBoundaryIsPlannedAtOnce) {
  // X starts within the margin of a zone it may not enter and creeps into it
  // at 1E-30 units/s: it takes 1E24 ms to get through the margin, and the
  // plan still finds the crossing at once.
  for (const char* line :
       {"ENABLE X", "SAFEZONE 0 TYPE 2", "SAFEZONE 0 SET X 1E-9, 5", "SAFEZONE 0 ON"}) {
    Run(line);
  }
  Run("FREERUN X 1E-30");
  QelSimAdvanceTime(0.9e24);
  EXPECT_EQ(Bits(0, kFaults), 0u);
  QelSimAdvanceTime(0.2e24);
  EXPECT_EQ(Bits(0, kFaults), uint32_t{AxisFault_SafeZoneFault});
  EXPECT_NEAR(Item(0, kPosition), 1e-9, 1e-15);
}

TEST_F(MotionModelTest, ACrossingStopsTheMoveWhereItHappensInEveryPhase) {
  // Each move crosses a limit or a zone face once (or, for the last, comes
  // close and turns back): in a linear or S-curve ramp up, in the cruise, in
  // a ramp down, on an arc; the axis stops on the face with the fault.
  const struct {
    const char* name;
    std::vector<std::string> setup;
    std::string move;
    uint32_t axis;
    double stop;  // the position it stops at
    uint32_t faults;
  } cases[] = {
      {"S-curve ramp up",
       {"RAMP TYPE SCURVE X", "RAMP RATE X 10", "SAFEZONE 0 TYPE 2", "SAFEZONE 0 SET X 1, 20",
        "SAFEZONE 0 ON"},
       "MOVEABS X 10 5",
       0,
       1,
       AxisFault_SafeZoneFault},
      {"linear ramp up onto the software limit",
       {},
       "FREERUN X 1E6",
       0,
       1000,
       AxisFault_CwSoftwareLimitFault},
      {"cruise",
       {"SAFEZONE 0 TYPE 3", "SAFEZONE 0 SET X -1, 4.321", "SAFEZONE 0 ON"},
       "MOVEABS X 10 5",
       0,
       4.321,
       AxisFault_SafeZoneFault},
      {"linear ramp down",
       {"SAFEZONE 0 TYPE 2", "SAFEZONE 0 SET X 9.999, 20", "SAFEZONE 0 ON"},
       "MOVEABS X 10 5",
       0,
       9.999,
       AxisFault_SafeZoneFault},
      {"S-curve ramp down",
       {"RAMP TYPE SCURVE X", "RAMP RATE X 10", "SAFEZONE 0 TYPE 2", "SAFEZONE 0 SET X 9.9, 20",
        "SAFEZONE 0 ON"},
       "MOVEABS X 10 5",
       0,
       9.9,
       AxisFault_SafeZoneFault},
      // Half a circle from (0, 0) to (10, 0) through (5, -5).
      {"arc through a face",
       {"SAFEZONE 0 TYPE 2", "SAFEZONE 0 SET Y -20, -4.999", "SAFEZONE 0 ON"},
       "CCW X 10 Y 0 I 5 J 0 F 10",
       1,
       -4.999,
       AxisFault_SafeZoneFault},
      {"arc turning short of a face",
       {"SAFEZONE 0 TYPE 2", "SAFEZONE 0 SET Y -20, -5.001", "SAFEZONE 0 ON"},
       "CCW X 10 Y 0 I 5 J 0 F 10",
       0,
       10,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QelSimReset();
    QelSimSetInitialized(1);
    Run("ENABLE X Y");
    for (const std::string& line : c.setup) Run(line);
    Run(c.move);
    QelSimAdvanceTime(1e7);
    EXPECT_NEAR(Item(c.axis, kPosition), c.stop, 1e-8);  // limits count from a margin of 1E-9
    EXPECT_EQ(Bits(c.axis, kFaults), c.faults);
    EXPECT_EQ(Bits(c.axis, kAxisStatus) & AxisStatus_MoveDone, uint32_t{AxisStatus_MoveDone});
  }
}

TEST_F(MotionModelTest, WaitForMotionDoneWaitsOrTimesOut) {
  Run("ENABLE X");
  const double start = QelSimControllerTime();
  Run("MOVEABS X 10 5");  // 2005 ms
  int32_t timedOut = -1;
  ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 1, WaitOption_MoveDone, 1000, &timedOut), 1);
  EXPECT_EQ(timedOut, 1);
  EXPECT_DOUBLE_EQ(QelSimControllerTime(), start + 1000);
  ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 1, WaitOption_InPosition, 5000, &timedOut), 1);
  EXPECT_EQ(timedOut, 0);
  EXPECT_NEAR(QelSimControllerTime(), start + 2005, 1e-6);
  EXPECT_EQ(Item(0, kPosition), 10);

  // An aborted free run ramps down and ends.
  Run("FREERUN X 5");
  ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 1, WaitOption_MoveDone, 50, &timedOut), 1);
  EXPECT_EQ(timedOut, 1);
  ASSERT_EQ(ZeltoMotionAbort(handle, 1), 1);
  ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 1, WaitOption_MoveDone, 50, &timedOut), 1);
  EXPECT_EQ(timedOut, 0);

  // An axis the controller does not have.
  EXPECT_EQ(ZeltoMotionWaitForMotionDone(handle, 1u << 16, WaitOption_MoveDone, 10, &timedOut), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(InvalidAxisIndex));
}

TEST_F(MotionModelTest, CollectedSamplesOfAnArcLieOnItsCircle) {
  Run("ENABLE X Y");
  Run("RAMP RATE 20");  // coordinated ramps of 0.5 s at 10 units/s
  const QelDataCollectionSignal signals[2] = {{0, 1, 0}, {0, 1, 1}};
  const QelHandle h = reinterpret_cast<QelHandle>(handle);
  constexpr uint32_t kSamples = 220;  // every 10 ms
  ASSERT_EQ(setDataCollectionConfiguration(h, signals, 2, kSamples, 1, 10, 0, 0, 0, 0), 0u);
  ASSERT_EQ(setDataCollectionTriggerMode(h, 0), 0u);
  const double start = QelSimControllerTime();
  // Half a circle around (5, 0) from (0, 0) to (10, 0), counterclockwise: through (5, -5).
  Run("CCW X 10 Y 0 I 5 J 0 F 10");
  At(start, 2300);
  std::vector<double> data(2 * kSamples);
  ASSERT_EQ(getDataSamples(h, 0, kSamples, data.data()), 0u);
  for (uint32_t k = 0; k < kSamples; ++k) {
    const double x = data[2 * k], y = data[2 * k + 1];
    EXPECT_NEAR(std::hypot(x - 5, y), 5, 1e-9) << k;
    EXPECT_LE(y, 1e-9) << k;
  }
  // Sample 24, at 250 ms, is halfway up the ramp: 0.625 units along the arc.
  const double angle = kPi + 0.5 * 20 * 0.25 * 0.25 / 5;
  EXPECT_NEAR(data[48], 5 + 5 * std::cos(angle), 1e-9);
  EXPECT_NEAR(data[49], 5 * std::sin(angle), 1e-9);
  EXPECT_EQ(data[2 * (kSamples - 1)], 10);
}

TEST_F(MotionModelTest, RefusedCommandsReportTheirErrors) {
  const struct {
    std::vector<std::string> arrange;
    std::string line;
    ErrorValue error;
  } cases[] = {
      {{}, "MOVEABS X 1 1", ZELTO_ERROR_CODE(AxisNotEnabled)},
      {{"ENABLE X", "MOVEABS X 5 1"}, "MOVEINC X 1 1", ZELTO_ERROR(MotionActive, NoLocation)},
      {{"ENABLE X"}, "MOVEABS X 1001 1", ZELTO_ERROR(MoveTargetViolatesSoftwareLimit, NoLocation)},
      {{"ENABLE X"}, "MOVEABS X 1 0", ZELTO_ERROR(ZeroSpeed, NoLocation)},
      {{"ENABLE X Y"},
       "LINEAR X -1001 Y 0 F 5",
       ZELTO_ERROR(MoveTargetViolatesSoftwareLimit, NoLocation)},
      {{"ENABLE X Y"},
       "CW X 10 Y 0 R 4 F 5",
       ZELTO_ERROR(CircularRadiusError, CircRadiusShortError)},
      {{"ENABLE X Y"},
       "CW X 10 Y 0 I 4 J 0 F 5",
       ZELTO_ERROR(CircularRadiusError, CircRadiusIncorrectCenterPoint)},
      {{"ENABLE X", "SAFEZONE 1 SET X 2, 3", "SAFEZONE 1 ON"},
       "MOVEABS X 5 1",
       ZELTO_ERROR(MoveTargetViolatesSoftwareLimit, NoLocation)},
      {{}, "SAFEZONE 8 ON", ZELTO_ERROR(SafeZoneConfigurationError, InvalidSafeZoneIndex)},
      {{}, "SAFEZONE 0 TYPE 4", ZELTO_ERROR(SafeZoneConfigurationError, InvalidSafeZoneType)},
      {{}, "FIBER HILLCLIMB", ZELTO_ERROR_CODE(ServiceNotImplemented)},
      {{}, "SLICE X Y 1, 2, 3, 4, 5, 6, 7", ZELTO_ERROR_CODE(ServiceNotImplemented)},
      {{}, "RAMP RATE DEPENDENT ACCEL 5", ZELTO_ERROR_CODE(ServiceNotImplemented)},
      {{}, "ENABLE Q", ZELTO_ERROR_CODE(InvalidAxisIndex)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    QelSimReset();
    QelSimSetInitialized(1);
    for (const std::string& line : c.arrange) Run(line);
    EXPECT_EQ(ZeltoCommandExecute(handle, 0, c.line.c_str(), nullptr), 0);
    EXPECT_EQ(ZeltoGetLastError(), c.error);
  }
}

TEST_F(MotionModelTest, ProgramsMoveAndWaitForTheirMotion) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "zelto_sim_motion_program.pgm";
  std::ofstream(file) << "DVAR $s\n"
                         "$s = 25\n"
                         "ENABLE X Y\n"
                         "MOVEABS X 10 $s\n"
                         "WAIT MOVEDONE X\n"
                         "$global[1] = POSITION(X)\n"
                         "LINEAR X 13 Y 4 F 10\n"
                         "$global[2] = POSITION(Y)\n";
  ASSERT_EQ(ZeltoProgramRun(handle, 2, file.string().c_str()), 1) << ZeltoGetLastError();
  QelSimAdvanceTime(5000);
  std::filesystem::remove(file);
  double values[3] = {};
  ASSERT_EQ(ZeltoVariableGetGlobalDoubles(handle, 0, values, 3), 1);
  EXPECT_EQ(values[1], 10);  // the local speed moved X, and the program waited for it
  EXPECT_EQ(values[2], 4);   // the line held the program until Y arrived
  EXPECT_EQ(Item(1, kPosition), 4);
}

// The motion wait steps servo tick by servo tick while a program runs, ending
// on ticks: a move that ends between two ticks is seen by the program at the
// next before the wait returns, from whatever time the wait began, so that a
// host that waits for a program with the motion wait never waits on a
// program that has not looked yet.
TEST_F(MotionModelTest, TheMotionWaitReturnsOnceAProgramHasSeenTheMotionEnd) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "zelto_sim_motion_tick.pgm";
  std::ofstream(file) << "MOVEINC X 2 100\n"  // a triangle of 89.4 ms
                         "WAIT MOVEDONE X\n"
                         "$global[0] = $global[0] + 1\n";
  Run("ENABLE X");
  for (int round = 1; round <= 10; ++round) {
    QelSimAdvanceTime(0.1 * round);  // each round starts at another time within a tick
    ASSERT_EQ(ZeltoProgramRun(handle, 2, file.string().c_str()), 1) << ZeltoGetLastError();
    ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x1, WaitOption_MoveDone, 1000, nullptr), 1);
    double seen = 0;
    ASSERT_EQ(ZeltoVariableGetGlobalDoubles(handle, 0, &seen, 1), 1);
    EXPECT_EQ(seen, round) << "the wait returned at " << QelSimControllerTime();
  }
  std::filesystem::remove(file);
}

}  // namespace
