// The simulated controller's process units on its virtual clock, through what
// a host reads: the pulses of position-synchronised output (positions exact to
// the motion, times between servo ticks), the array a data acquisition filled,
// an analog output tracking its axis, and the task's own error and warning.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "QelSimMachine.h"
#include "tests/support/sim_fixture.hpp"

namespace {

constexpr uint32_t kTask = 0;
constexpr AxisIndex kX = 0, kY = 1;

class ProcessUnitsTest : public ztest::SimTest {
 protected:
  void Run(const std::string& line) {
    ASSERT_EQ(ZeltoCommandExecute(handle, kTask, line.c_str(), nullptr), 1)
        << line << ": " << ZeltoGetLastError();
  }
  double Item(uint16_t index, uint32_t item, uint32_t argument = 0) {
    double value = -1;
    EXPECT_EQ(ZeltoStatusGetItem(handle, index, item, argument, &value), 1)
        << item << " " << argument;
    return value;
  }
  // Lets the motion of the axes end.
  void Finish() {
    ASSERT_EQ(ZeltoMotionWaitForMotionDone(handle, 0x3, WaitOption_MoveDone, 60000, nullptr), 1);
  }
  // The recorded position of one tracked input at each pulse.
  std::vector<double> PulsePositions(AxisIndex axis, uint32_t input) {
    std::vector<double> positions;
    const auto count =
        static_cast<uint32_t>(Item(static_cast<uint16_t>(axis), QelSimItem_PsoPulseCount));
    for (uint32_t k = 0; k < count; ++k) {
      positions.push_back(
          Item(static_cast<uint16_t>(axis), QelSimItem_PsoPulsePosition, k | (input << 24)));
    }
    return positions;
  }
};

// The time (ms) at which a move of the default ramps (1000 units/s^2) at
// 5 units/s from rest reaches distance d on its cruise: 5 ms of ramp
// cover 0.0125 units.
double CruiseTime(double start, double d) { return start + 5.0 + (d - 0.0125) / 0.005; }

TEST_F(ProcessUnitsTest, PulsesFallEveryDistanceInsideTheWindows) {
  const struct {
    const char* name;
    std::function<void(ZeltoHandle)> setup;
    std::vector<std::string> moves;  // each run to its end
    uint32_t input;
    std::vector<double> positions;
  } cases[] = {
      {"fixed distance inside a window",
       [](ZeltoHandle h) {
         ZeltoPSODistanceFixed(h, kTask, kX, 1);
         ZeltoPSOWindowRange(h, kTask, kX, 1, 2.5, 6.5);
         ZeltoPSOWindowOn(h, kTask, kX, 1);
       },
       {"MOVEINC X 10 5"},
       0,
       {3, 4, 5, 6}},
      {"an inverted window lets through only what lies outside it",
       [](ZeltoHandle h) {
         ZeltoPSODistanceFixed(h, kTask, kX, 1);
         ZeltoPSOWindowRange(h, kTask, kX, 1, 2.5, 7.5);
         ZeltoPSOWindowOnInvert(h, kTask, kX, 1);
       },
       {"MOVEINC X 9.5 5"},
       0,
       {1, 2, 8, 9}},
      {"travel counts either way",
       [](ZeltoHandle h) { ZeltoPSODistanceFixed(h, kTask, kX, 0.75); },
       {"MOVEINC X 2 5", "MOVEINC X -2 5"},
       0,
       {0.75, 1.5, 1.75, 1.0, 0.25}},
      {"distances from array memory, round and round",
       [](ZeltoHandle h) {
         const double distances[] = {1, 2};
         ZeltoVariableSetGlobalDoubles(h, 0, distances, 2);
         ZeltoPSOArray(h, kTask, kX, "$global[0]", 0, 2);
         ZeltoPSODistanceArray(h, kTask, kX, 0, 2);
       },
       {"MOVEINC X 9.5 5"},
       0,
       {1, 3, 4, 6, 7, 9}},
      {"a distance element written to 0 afterwards turns the unit off",
       [](ZeltoHandle h) {
         const double distances[] = {1, 2, 0};
         ZeltoVariableSetGlobalDoubles(h, 0, distances, 3);
         ZeltoPSOArray(h, kTask, kX, "$global[0]", 0, 2);
         ZeltoPSODistanceArray(h, kTask, kX, 0, 2);
         ZeltoPSOArray(h, kTask, kX, "$global[2]", 1, 1);
       },
       {"MOVEINC X 9.5 5"},
       0,
       {1}},
      {"one axis around a circle counts on from where it turns",
       [](ZeltoHandle h) { ZeltoPSODistanceFixed(h, kTask, kX, 1.5); },
       {"CW X 0 Y 0 I 1 J 0 F 5"},  // X out to 2 and back to 0
       0,
       {1.5, 1.0}},
      {"vector distance of two axes around a circle: its arc length",
       [](ZeltoHandle h) {
         ZeltoPSOTrackInputInput2(h, kTask, kX, 0, 1);
         ZeltoPSODistanceFixed(h, kTask, kX, 3.14159265358979323846 / 2);
       },
       {"CW X 0 Y 0 I 1 J 0 F 5"},  // radius 1 around (1, 0)
       1,
       {1, 0, -1, 0}},
      {"vector distance of two axes along a line",
       [](ZeltoHandle h) {
         ZeltoPSOTrackInputInput2(h, kTask, kX, 0, 1);
         ZeltoPSODistanceFixed(h, kTask, kX, 1);
       },
       {"LINEAR X 3 Y 4 F 5"},
       1,
       {0.8, 1.6, 2.4, 3.2, 4.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QelSimReset();
    QelSimSetInitialized(1);
    ASSERT_EQ(ZeltoMotionEnable(handle, kTask, 0x3), 1);
    c.setup(handle);
    ASSERT_EQ(ZeltoPSOControl(handle, kTask, kX, PsoMode_Arm), 1) << ZeltoGetLastError();
    for (const std::string& move : c.moves) {
      Run(move);
      Finish();
    }
    const std::vector<double> positions = PulsePositions(kX, c.input);
    ASSERT_EQ(positions.size(), c.positions.size());
    for (size_t k = 0; k < positions.size(); ++k) {
      EXPECT_NEAR(positions[k], c.positions[k], 1e-12) << "pulse " << k;
    }
  }
}

TEST_F(ProcessUnitsTest, APulseIsTimedAtItsCrossingNotAtATick) {
  ASSERT_EQ(ZeltoMotionEnable(handle, kTask, 0x1), 1);
  ZeltoPSODistanceFixed(handle, kTask, kX, 0.3);
  ZeltoPSOPulseCyclesOnly(handle, kTask, kX, 1000, 400, 2);  // 2 pulses of 1 ms, 0.4 ms on
  ZeltoPSOControl(handle, kTask, kX, PsoMode_Arm);
  Run("MOVEINC X 1 5");
  QelSimAdvanceTime(CruiseTime(0, 0.3) + 0.1);
  ASSERT_EQ(Item(0, QelSimItem_PsoPulseCount), 1);
  const double t = Item(0, QelSimItem_PsoPulseTime, 0);
  EXPECT_NEAR(t, CruiseTime(0, 0.3), 1e-9);
  EXPECT_NE(t, std::floor(t));
  // The output follows the pulse train: on, off, on again, then off for good.
  const struct {
    double after;  // ms after the crossing
    double output;
  } train[] = {{0.2, 1}, {0.6, 0}, {1.2, 1}, {1.6, 0}, {2.2, 0}};
  for (const auto& point : train) {
    QelSimAdvanceTime(t + point.after - QelSimControllerTime());
    EXPECT_EQ(Item(0, QelSimItem_PsoOutput), point.output) << point.after;
  }
  // A pulse that was never fired is not there to read.
  double value = 0;
  EXPECT_EQ(ZeltoStatusGetItem(handle, 0, QelSimItem_PsoPulseTime, 5, &value), 0);
}

TEST_F(ProcessUnitsTest, TheOutputFollowsItsMode) {
  struct Look {
    double x;  // where X is on its cruise when the output is read
    double output;
  };
  const struct {
    const char* name;
    std::function<void(ZeltoHandle)> setup;
    std::vector<Look> looks;
    double pulses;  // fired by the end
  } cases[] = {
      {"toggled by each pulse",
       [](ZeltoHandle h) {
         ZeltoPSOOutputToggle(h, kTask, kX, 1);
         ZeltoPSOControl(h, kTask, kX, PsoMode_Arm);
       },
       {{0.5, 0}, {1.5, 1}, {2.5, 0}, {3.5, 1}},
       4},
      {"on while inside the window",
       [](ZeltoHandle h) {
         ZeltoPSOOutputWindow(h, kTask, kX, 1);
         ZeltoPSOWindowRange(h, kTask, kX, 1, 1.2, 2.8);
         ZeltoPSOWindowOn(h, kTask, kX, 1);
         ZeltoPSOControl(h, kTask, kX, PsoMode_Arm);
       },
       {{0.5, 0}, {1.5, 1}, {2.5, 1}, {3.5, 0}},
       1},  // the pulse at 2 only
      {"held on",
       [](ZeltoHandle h) { ZeltoPSOControl(h, kTask, kX, PsoMode_On); },
       {{0.5, 1}, {3.5, 1}},
       0},
      {"off: nothing fires",
       [](ZeltoHandle h) {
         ZeltoPSOControl(h, kTask, kX, PsoMode_Arm);
         ZeltoPSOControl(h, kTask, kX, PsoMode_Off);
       },
       {{0.5, 0}, {3.5, 0}},
       0},
      // A train of 1 ms, 0.5 ms on, from the command whatever the position:
      // the looks fall 0.25 ms into a period (on) or 0.75 ms into it (off).
      {"a continuous train",
       [](ZeltoHandle h) {
         ZeltoPSOPulseCyclesOnly(h, kTask, kX, 1000, 500, 1);
         ZeltoPSOControl(h, kTask, kX, PsoMode_FireContinuous);
       },
       {{0.0125 + 0.005 * 0.25, 1}, {0.0125 + 0.005 * 100.75, 0}},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QelSimReset();
    QelSimSetInitialized(1);
    ASSERT_EQ(ZeltoMotionEnable(handle, kTask, 0x1), 1);
    ZeltoPSODistanceFixed(handle, kTask, kX, 1);
    c.setup(handle);
    Run("MOVEINC X 4.5 5");
    for (const Look& look : c.looks) {
      QelSimAdvanceTime(CruiseTime(0, look.x) - QelSimControllerTime());
      EXPECT_EQ(Item(0, QelSimItem_PsoOutput), look.output) << look.x;
    }
    Finish();
    EXPECT_EQ(Item(0, QelSimItem_PsoPulseCount), c.pulses);
  }
  // FIRE: one pulse where the axis stands, armed or not.
  ASSERT_EQ(ZeltoPSOControl(handle, kTask, kX, PsoMode_Fire), 1);
  EXPECT_EQ(Item(0, QelSimItem_PsoPulseCount), 1);
  EXPECT_EQ(Item(0, QelSimItem_PsoPulsePosition, 0), 4.5);
}

// The pulse count is a data collection signal like any status item: each
// sample counts the pulses whose crossing came at or before it.
TEST_F(ProcessUnitsTest, ThePulseCountIsADataCollectionSignal) {
  constexpr uint32_t kSamples = 1000;
  ASSERT_EQ(ZeltoMotionEnable(handle, kTask, 0x1), 1);
  ZeltoPSODistanceFixed(handle, kTask, kX, 1);
  ZeltoPSOControl(handle, kTask, kX, PsoMode_Arm);
  DataCollectionConfig config = nullptr;
  ASSERT_EQ(ZeltoDataCollectionConfigCreate(handle, &config), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, QelSimItem_DataCollectionClock, 0, 0), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, QelSimItem_PsoPulseCount, 0, 0), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigSetSamples(config, kSamples), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigSetPeriod(config, 1.0), 1);
  ASSERT_EQ(ZeltoDataCollectionStart(handle, config), 1) << ZeltoGetLastError();
  Run("MOVEINC X 10 5");
  QelSimAdvanceTime(kSamples + 10);
  std::vector<double> data(2 * kSamples);
  ASSERT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, kSamples, data.data()), 1)
      << ZeltoGetLastError();
  ZeltoDataCollectionConfigFree(config);
  for (uint32_t n = 0; n < kSamples; ++n) {
    double expected = 0;
    for (int k = 1; k <= 10; ++k) expected += CruiseTime(0, k) <= data[n] ? 1 : 0;
    ASSERT_EQ(data[kSamples + n], expected) << "sample at " << data[n] << " ms";
  }
  EXPECT_EQ(data[2 * kSamples - 1], 4);  // pulses at 1 to 4 in the first second
}

// Thousands of pulses in one step of the clock are counted on their grid and
// only the ones a host sees are placed in time; stepping a millisecond at a
// time finds each one by one. Both must read the same.
TEST_F(ProcessUnitsTest, ManyPulsesInOneStepReadAsOneByOne) {
  struct Reading {
    double count = 0, acquired = 0;
    std::vector<double> times, positions;
  };
  const auto session = [&](double step) {
    QelSimReset();
    QelSimSetInitialized(1);
    Reading reading;
    EXPECT_EQ(ZeltoMotionEnable(handle, kTask, 0x1), 1);
    ZeltoPSODistanceFixed(handle, kTask, kX, 0.001);
    ZeltoPSOWindowRange(handle, kTask, kX, 1, 2.4995, 6.5005);  // bounds between pulses
    ZeltoPSOWindowOn(handle, kTask, kX, 1);
    ZeltoDataAcquisitionArraySetup(handle, kTask, kX, 0, 3);
    ZeltoDataAcquisitionInput(handle, kTask, kX, QelSimItem_PositionCommand);
    ZeltoDataAcquisitionTrigger(handle, kTask, kX, 1);
    ZeltoPSOControl(handle, kTask, kX, PsoMode_Arm);
    Run("MOVEINC X 10 5");
    for (double t = 0; t < 2100; t += step) QelSimAdvanceTime(step);
    reading.count = Item(0, QelSimItem_PsoPulseCount);
    for (uint32_t k : {2977u, 3500u, 4000u}) {
      reading.times.push_back(Item(0, QelSimItem_PsoPulseTime, k));
      reading.positions.push_back(Item(0, QelSimItem_PsoPulsePosition, k));
    }
    ZeltoDataAcquisitionArrayRead(handle, kTask, kX, "$global[0]", 0, 3);
    std::vector<double> stored(3);
    ZeltoVariableGetGlobalDoubles(handle, 0, stored.data(), 3);
    reading.positions.insert(reading.positions.end(), stored.begin(), stored.end());
    return reading;
  };
  const Reading bulk = session(2100);
  const Reading single = session(1);
  EXPECT_EQ(bulk.count, 4001);  // 2.5 to 6.5 every 0.001
  EXPECT_EQ(single.count, bulk.count);
  const std::vector<double> positions = {2.5 + 2.977, 2.5 + 3.5, 6.5, 2.5, 2.501, 2.502};
  for (size_t k = 0; k < positions.size(); ++k) {
    EXPECT_NEAR(bulk.positions[k], positions[k], 1e-9) << k;
    EXPECT_NEAR(single.positions[k], positions[k], 1e-9) << k;
  }
  for (size_t k = 0; k < bulk.times.size(); ++k) {
    EXPECT_NEAR(bulk.times[k], CruiseTime(0, positions[k]), 1e-6) << k;
    EXPECT_NEAR(single.times[k], bulk.times[k], 1e-6) << k;
  }
  double value = 0;  // the first pulses are no longer kept
  EXPECT_EQ(ZeltoStatusGetItem(handle, 0, QelSimItem_PsoPulseTime, 2976, &value), 0);
}

TEST_F(ProcessUnitsTest, AcquisitionFillsTheArrayOnEachTrigger) {
  const struct {
    const char* name;
    int32_t trigger;
    int32_t input;  // the status item stored
    std::vector<double> expected;
  } cases[] = {
      // Each PSO pulse stores the commanded position there.
      {"on each PSO pulse", 1, QelSimItem_PositionCommand, {2, 4, 6}},
      // Each servo tick: a 5 ms ramp at 1000 units/s^2, s = a t^2 / 2.
      {"on each servo tick", 0, QelSimItem_PositionCommand, {0.0005, 0.002, 0.0045}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QelSimReset();
    QelSimSetInitialized(1);
    ASSERT_EQ(ZeltoMotionEnable(handle, kTask, 0x1), 1);
    ZeltoPSODistanceFixed(handle, kTask, kX, 2);
    ZeltoPSOControl(handle, kTask, kX, PsoMode_Arm);
    ASSERT_EQ(ZeltoDataAcquisitionArraySetup(handle, kTask, kX, 100, 3), 1);
    ASSERT_EQ(ZeltoDataAcquisitionInput(handle, kTask, kX, c.input), 1);
    ASSERT_EQ(ZeltoDataAcquisitionTrigger(handle, kTask, kX, c.trigger), 1);
    Run("MOVEINC X 7 5");
    Finish();
    EXPECT_EQ(Item(0, QelSimItem_DataAcqCount), 3);
    ASSERT_EQ(ZeltoDataAcquisitionArrayRead(handle, kTask, kX, "$global[10]", 100, 3), 1);
    std::vector<double> values(4, -1);
    ASSERT_EQ(ZeltoVariableGetGlobalDoubles(handle, 10, values.data(), 4), 1);
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(values[k], c.expected[k], 1e-12) << k;
    EXPECT_EQ(values[3], 0);  // only count elements are read
  }
}

TEST_F(ProcessUnitsTest, RefusedLinesLeaveTheUnitsAsTheyWere) {
  const struct {
    const char* name;
    std::function<int32_t(ZeltoHandle)> call;
  } cases[] = {
      {"a trigger before any array",
       [](ZeltoHandle h) { return ZeltoDataAcquisitionTrigger(h, kTask, kX, 0); }},
      {"an array past the memory",
       [](ZeltoHandle h) {
         return ZeltoDataAcquisitionArraySetup(h, kTask, kX, QEL_SIM_ARRAY_ELEMENTS - 1, 2);
       }},
      {"a read past the memory",
       [](ZeltoHandle h) {
         return ZeltoDataAcquisitionArrayRead(h, kTask, kX, "$global[0]", QEL_SIM_ARRAY_ELEMENTS,
                                              1);
       }},
      {"a distance of 0", [](ZeltoHandle h) { return ZeltoPSODistanceFixed(h, kTask, kX, 0); }},
      {"a third window", [](ZeltoHandle h) { return ZeltoPSOWindowOn(h, kTask, kX, 3); }},
      {"a window upside down",
       [](ZeltoHandle h) { return ZeltoPSOWindowRange(h, kTask, kX, 1, 5, 4); }},
      {"an input the controller lacks",
       [](ZeltoHandle h) { return ZeltoPSOTrackInput(h, kTask, kX, 40); }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(handle), 0) << c.name;
  }
  EXPECT_EQ(Item(0, QelSimItem_PsoPulseCount), 0);
  EXPECT_EQ(Item(0, QelSimItem_DataAcqCount), 0);
}

TEST_F(ProcessUnitsTest, AnAnalogOutputTracksItsAxisWithinItsLimits) {
  ASSERT_EQ(ZeltoMotionEnable(handle, kTask, 0x1), 1);
  ASSERT_EQ(ZeltoAdvancedAnalogTrackLimit(handle, kTask, kX, 0, QelSimItem_PositionCommand, 0.5, 1,
                                          -10, 3),
            1)
      << ZeltoGetLastError();
  ASSERT_EQ(ZeltoIOAnalogOutput(handle, kTask, 1, kX, 7.5), 1);
  Run("MOVEINC X 10 5");
  const struct {
    double ms;
    double output;  // 0.5 x position + 1, at most 3
  } points[] = {{0, 1}, {CruiseTime(0, 2), 2}, {CruiseTime(0, 3.5), 2.75}, {CruiseTime(0, 6), 3}};
  for (const auto& point : points) {
    QelSimAdvanceTime(point.ms - QelSimControllerTime());
    double value = -1;
    ASSERT_EQ(ZeltoCommandExecute(handle, kTask, "$return = $AO[0].X", &value), 1);
    EXPECT_NEAR(value, point.output, 1e-9) << point.ms;
  }
  // An output that does not track holds what was written.
  double held = -1;
  ASSERT_EQ(ZeltoCommandExecute(handle, kTask, "$return = $AO[1].X", &held), 1);
  EXPECT_EQ(held, 7.5);
  ASSERT_EQ(ZeltoAdvancedAnalogTrack(handle, kTask, kX, 0, 0, 1, 0), 1);  // item 0: no tracking
  ASSERT_EQ(ZeltoCommandExecute(handle, kTask, "$return = $AO[0].X", &held), 1);
  EXPECT_EQ(held, 0);
}

TEST_F(ProcessUnitsTest, AWiredInputReadsItsOutput) {
  ASSERT_EQ(ZeltoMotionEnable(handle, kTask, 0x1), 1);
  ASSERT_EQ(QelSimWireInput("$DI[0].Y", "$DO[2].X"), 1);
  ASSERT_EQ(QelSimWireInput("$WI[1].X", "$WO[0].X"), 1);
  ASSERT_EQ(QelSimWireInput("$AI[0].X", "$AO[0].X"), 1);
  ASSERT_EQ(ZeltoAdvancedAnalogTrack(handle, kTask, kX, 0, QelSimItem_PositionCommand, 1, 0), 1);
  ASSERT_EQ(ZeltoIODigitalOutputBit(handle, kTask, 2, kX, 1), 1);
  ASSERT_EQ(ZeltoIODigitalOutput(handle, kTask, 0, kX, 0x5A), 1);
  Run("MOVEINC X 4 5");
  QelSimAdvanceTime(CruiseTime(0, 1.5));
  int32_t bit = -1, word = -1;
  double analog = -1;
  ASSERT_EQ(ZeltoIODigitalInputBit(handle, kTask, 0, kY, &bit), 1);
  ASSERT_EQ(ZeltoIODigitalInput(handle, kTask, 1, kX, &word), 1);
  ASSERT_EQ(ZeltoIOAnalogInput(handle, kTask, 0, kX, &analog), 1);
  EXPECT_EQ(bit, 1);
  EXPECT_EQ(word, 0x5A);
  EXPECT_NEAR(analog, 1.5, 1e-9);  // through the output that tracks X
  // Unwired, the input reads what a test control set on it.
  ASSERT_EQ(QelSimSetValue("$DI[0].Y", 0), 1);
  ASSERT_EQ(QelSimWireInput("$DI[0].Y", nullptr), 1);
  ASSERT_EQ(ZeltoIODigitalInputBit(handle, kTask, 0, kY, &bit), 1);
  EXPECT_EQ(bit, 0);
  // Wires run from an input to an output only.
  EXPECT_EQ(QelSimWireInput("$DO[0].X", "$DO[1].X"), 0);
  EXPECT_EQ(QelSimWireInput("$DI[0].X", "$DI[1].X"), 0);
  EXPECT_EQ(QelSimWireInput("$DI[0].X", "nothing"), 0);
}

TEST_F(ProcessUnitsTest, TaskSignalsShowInTheTaskItems) {
  const struct {
    const char* name;
    std::function<int32_t(ZeltoHandle)> call;
    double code, location, warning, warningLocation;
  } cases[] = {
      {"an error", [](ZeltoHandle h) { return ZeltoTasksUserTaskError(h, 2, 2, -7); }, 2, -7, 0, 0},
      {"a warning", [](ZeltoHandle h) { return ZeltoTasksUserTaskWarning(h, 2, 5, 3); }, 0, 0, 5,
       3},
      {"an error, then all acknowledged",
       [](ZeltoHandle h) {
         return ZeltoTasksUserTaskError(h, 2, 9, 1) && ZeltoTasksUserTaskWarning(h, 2, 4, 4) &&
                ZeltoAcknowledgeAll(h, 2);
       },
       0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QelSimReset();
    QelSimSetInitialized(1);
    ASSERT_EQ(c.call(handle), 1) << ZeltoGetLastError();
    EXPECT_EQ(Item(2, QelSimItem_TaskErrorCode), c.code);
    EXPECT_EQ(Item(2, QelSimItem_TaskErrorLocation), c.location);
    EXPECT_EQ(Item(2, QelSimItem_TaskWarningCode), c.warning);
    EXPECT_EQ(Item(2, QelSimItem_TaskWarningLocation), c.warningLocation);
    EXPECT_EQ(Item(3, QelSimItem_TaskErrorCode), 0);  // the other tasks keep theirs
  }
}

TEST_F(ProcessUnitsTest, AUserTaskErrorStopsTheProgramOnItsTask) {
  const std::string path = testing::TempDir() + "process_units_task_error.pgm";
  {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("USERTASKERROR 12, 3\n$global[0] = 1\n", file);
    std::fclose(file);
  }
  ASSERT_EQ(ZeltoProgramRun(handle, 1, path.c_str()), 1) << ZeltoGetLastError();
  QelSimAdvanceTime(5);
  TaskState state = TaskState_Idle;
  ASSERT_EQ(ZeltoProgramGetTaskState(handle, 1, &state), 1);
  EXPECT_EQ(state, TaskState_Error);
  EXPECT_EQ(Item(1, QelSimItem_TaskErrorCode), 12);
  double reached = -1;
  ASSERT_EQ(ZeltoVariableGetGlobalDoubles(handle, 0, &reached, 1), 1);
  EXPECT_EQ(reached, 0);  // the line after it never ran
  std::remove(path.c_str());
}

}  // namespace
