// Commands per second through the whole stack: the library against the
// simulated controller, next to the same lines sent to the controller directly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "QelSim.h"
#include "ZeltoC.h"

namespace {

ZeltoHandle g_handle = nullptr;

// The lines timed: a command, a value read, and a status read.
const char* const kLines[] = {"ENABLE X", "$return = 1"};

// The controller records every call; the record is emptied now and then,
// outside the timing, so that its growth is not what is timed.
void KeepJournalShort(benchmark::State& state, int64_t i) {
  if ((i & 4095) != 0) return;
  state.PauseTiming();
  QelSimJournalClear();
  state.ResumeTiming();
}

void EndToEnd_Command_Library(benchmark::State& state) {
  const char* line = kLines[state.range(0)];
  double value = 0;
  double* result = state.range(0) == 1 ? &value : nullptr;
  int64_t i = 0;
  for (auto _ : state) {
    KeepJournalShort(state, ++i);
    if (ZeltoCommandExecute(g_handle, 1, line, result) != 1) {
      state.SkipWithError("the controller refused the line");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void EndToEnd_Command_Direct(benchmark::State& state) {
  const char* line = kLines[state.range(0)];
  double value = 0;
  double* result = state.range(0) == 1 ? &value : nullptr;
  auto* qel = reinterpret_cast<QelHandle>(g_handle);
  int64_t i = 0;
  for (auto _ : state) {
    KeepJournalShort(state, ++i);
    uint32_t hasResult = 0;
    benchmark::DoNotOptimize(QelTaskProgramSendCommand(qel, 1, line, result, &hasResult));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EndToEnd_Command_Library)->ArgName("line")->Arg(0)->Arg(1);
BENCHMARK(EndToEnd_Command_Direct)->ArgName("line")->Arg(0)->Arg(1);

// Axis 0's position feedback and task 1's state.
void EndToEnd_Status_Library(benchmark::State& state) {
  const uint16_t indexes[2] = {0, 1};
  const uint32_t items[2] = {1, 110};
  const uint32_t arguments[2] = {0, 0};
  double values[2];
  int64_t i = 0;
  for (auto _ : state) {
    KeepJournalShort(state, ++i);
    benchmark::DoNotOptimize(ZeltoStatusGetItems(g_handle, 2, indexes, items, arguments, values));
  }
  state.SetItemsProcessed(state.iterations());
}
void EndToEnd_Status_Direct(benchmark::State& state) {
  const uint16_t indexes[2] = {0, 1};
  const uint16_t items[2] = {1, 110};
  const uint32_t arguments[2] = {0, 0};
  double values[2];
  auto* qel = reinterpret_cast<QelHandle>(g_handle);
  int64_t i = 0;
  for (auto _ : state) {
    KeepJournalShort(state, ++i);
    benchmark::DoNotOptimize(QelStatusGetItems(qel, 2, indexes, items, arguments, values));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EndToEnd_Status_Library);
BENCHMARK(EndToEnd_Status_Direct);

// Motion lines chosen to be hard on the simulated controller's planning, on
// its virtual clock: tiny and huge speeds and distances, free runs creeping
// onto limits and zone faces, arcs of huge and tiny radius beside a zone
// face, every axis at once, and long advances of the clock. Each step is a
// command line, or "+<ms>" to let the clock run that long.
struct Scenario {
  const char* name;
  std::vector<std::string> steps;
};

// The controller's name of an axis, as the library reads it from the compiler.
std::string AxisName(int axis) {
  char name[ZELTO_AXIS_NAME_SIZE] = "";
  ZeltoInformationGetAxisName(g_handle, static_cast<AxisIndex>(axis), name, sizeof name);
  return name;
}

// A line of words, written with printf's format.
template <typename... Args>
std::string Text(const char* format, Args... args) {
  char text[128];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}
std::vector<Scenario> AdversarialScenarios() {
  std::vector<Scenario> scenarios = {
      {"tiny and huge",
       {"ENABLE X Y", "MOVEINC X 1E-12 1E-12", "+1E30", "MOVEINC Y 999.999999 1E12", "+1E6",
        "MOVEINC X -1000 1E-9", "+1E20", "FAULTACK X Y", "MOVEABS X 0 1E15", "+1E3"}},
      {"free runs onto limits",
       {"ENABLE X Y Z", "FREERUN X 1E-94", "+2E100", "FREERUN Y 1E12", "+1E6", "FREERUN Z 1E-3",
        "+1.1E9", "FAULTACK X Y Z", "FREERUN X -1E-30", "+1E40"}},
      {"creeping onto zone faces",
       {"ENABLE X Y", "SAFEZONE 0 TYPE 2", "SAFEZONE 0 SET X 1E-9, 5", "SAFEZONE 0 ON",
        "FREERUN X 1E-30", "+1.1E24", "SAFEZONE 1 TYPE 3", "SAFEZONE 1 SET Y -1E-7, 1E-7",
        "SAFEZONE 1 ON", "FREERUN Y 1E-20", "+1E16", "FAULTACK X Y", "FREERUN Y -1E-6", "+1E9"}},
      // A nearly straight arc whose bulge runs 1E-7 beside a zone face for
      // the whole of a slow move.
      {"arc of huge radius along a face",
       {"ENABLE X Y", "SAFEZONE 2 TYPE 2", "SAFEZONE 2 SET X 0, 10", "SAFEZONE 2 SET Y 1E-7, 5",
        "SAFEZONE 2 ON", "CW X 10 Y 0 R 1E9 F 0.01", "+2E6", "CCW X 0 Y 0 R -1E9 F 1E6", "+1E3"}},
      // Position-synchronised output armed on the moves: a distance far below
      // the travel on a long free run and on a line of two axes, each with a
      // window and an acquisition on its pulses, and a circle one axis tracks.
      {"PSO pulses without end",
       {"ENABLE X Y", "PSODISTANCE X FIXED 1E-9", "PSOWINDOW X 1 RANGE 1, 900", "PSOWINDOW X 1 ON",
        "DATAACQ X 1 ARRAY 0, 8192", "DATAACQ X 1 TRIGGER 1", "PSOCONTROL X ARM", "FREERUN X 1E3",
        "+1E6", "FAULTACK X", "PSOTRACK Y INPUT 0, 1", "PSODISTANCE Y FIXED 1E-6",
        "PSOCONTROL Y ARM", "LINEAR X 0 Y 500 F 1E4", "+1E6", "PSODISTANCE X FIXED 1E-6",
        "CW X 0 Y 500 I 5 J 0 F 10", "+1E5"}},
      {"arcs of tiny radius",
       {"ENABLE X Y", "SAFEZONE 3 TYPE 2", "SAFEZONE 3 SET X 1E-6, 5", "SAFEZONE 3 ON",
        "CCW X 0 Y 0 I 1E-6 J 0 F 1E-9", "+1E10", "FAULTACK X Y", "CW X 2E-6 Y 0 R 1E-6 F 1E-6",
        "+1E7"}},
  };
  // Every axis at once: each free runs toward a limit, through a zone over
  // all of them, at speeds a decade apart; then a line of them all and a
  // long advance.
  Scenario many{"many axes", {}};
  std::string all;
  for (int axis = 0; axis < 32; ++axis) all.append(" ").append(AxisName(axis));
  many.steps.push_back("ENABLE" + all);
  for (int zone = 0; zone < 8; ++zone) {
    many.steps.push_back(Text("SAFEZONE %d TYPE %d", zone, zone % 2 == 0 ? 2 : 3));
    for (int axis = zone; axis < 32; axis += 4) {
      many.steps.push_back(Text("SAFEZONE %d SET %s %d, %d", zone, AxisName(axis).c_str(),
                                -500 + 37 * zone, 600 - zone));
    }
    many.steps.push_back(Text("SAFEZONE %d ON", zone));
  }
  for (int axis = 0; axis < 32; ++axis) {
    many.steps.push_back(
        Text("FREERUN %s %s1E%d", AxisName(axis).c_str(), axis % 2 ? "-" : "", axis % 8 - 4));
  }
  many.steps.push_back("+1E12");
  many.steps.push_back("FAULTACK" + all);
  std::string line = "LINEAR";
  for (int axis = 0; axis < 32; ++axis) line.append(" ").append(AxisName(axis)).append(" 0");
  many.steps.push_back(line.append(" F 0.001"));
  many.steps.push_back("+1E13");
  scenarios.push_back(many);
  return scenarios;
}

std::vector<Scenario> ServoScenarios() {
  // Servo axes ("@<axis> <parameter> <value>" sets an axis parameter) under
  // every model at once: a geared and a cammed slave of a servo master under
  // an override, an oscillation, an injected sine and long advances that the
  // settled loops hold through.
  return {{"servo axes and followers",
           {"@0 16 1",
            "@1 16 1",
            "@2 16 1",
            "@3 16 1",
            "@4 16 1",
            "ENABLE X Y Z U A",
            "SET X GAIN 40000, 10, 400, 0",
            "GEAR Y MASTERCONFIG X 0",
            "GEAR Y RATIO 1 2",
            "GEAR Y ON FILTERED",
            "$global[0] = 0",
            "$global[1] = 5",
            "$global[2] = 0",
            "LOADCAMVAR Z, 0, X, 1, 0 RANGE 0, 10, $global[0], 3 UNITS WRAP",
            "CAMSYNC Z, 0, 1",
            "MFO 1, 150",
            "LINEAR X 900 A 10 F 100",
            "+1",
            "+100",
            "MFO 1, 20",
            "+1000",
            "OSCILLATE U, 1, 50, 10, 10",
            "LOOPTRANS X, 1, 10, 100, 20",
            "+250",
            "+10000",
            "FREERUN A 1E6",
            "+1E9",
            "FREERUN A STOP",
            "+1E12",
            "CAMSYNC Z, 0, 0",
            "GEAR Y OFF",
            "MOVEINC Y 500 1E-3",
            "+1E13"}}};
}

// The worst host time of one call (a command line, a clock advance or a
// status read after it) over the scenarios; the figure is the counter
// worst_call_ms, the largest over every iteration.
void WorstCall(benchmark::State& state, const std::vector<Scenario>& scenarios) {
  double worst = 0.0;
  using Clock = std::chrono::steady_clock;
  const auto timed = [&](auto&& call) {
    const Clock::time_point start = Clock::now();
    call();
    worst =
        std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  };
  for (auto _ : state) {
    for (const Scenario& scenario : scenarios) {
      state.PauseTiming();
      QelSimReset();
      QelSimSetInitialized(1);
      QelSimSetSpeed(0);
      QelSimSetAxisCount(32);
      QelSimJournalClear();
      state.ResumeTiming();
      for (const std::string& step : scenario.steps) {
        if (step[0] == '@') {
          uint32_t axis = 0, number = 0;
          double value = 0;
          std::sscanf(step.c_str() + 1, "%u %u %lf", &axis, &number, &value);
          timed([&] { QelSimSetParameter(0, axis, number, value); });
        } else if (step[0] == '+') {
          timed([&] { QelSimAdvanceTime(std::stod(step.substr(1))); });
          double position = 0;
          timed([&] { ZeltoStatusGetItem(g_handle, 0, 1, 0, &position); });
          benchmark::DoNotOptimize(position);
        } else {
          // Some lines are refused (a faulted axis, a move still running);
          // their time counts all the same.
          timed([&] { ZeltoCommandExecute(g_handle, 1, step.c_str(), nullptr); });
        }
      }
    }
  }
  state.counters["worst_call_ms"] = worst;
  QelSimReset();
  QelSimSetInitialized(1);
}
void Sim_WorstMotionCall(benchmark::State& state) {
  QelSimSetAxisCount(32);  // the scenarios name every axis the controller can have
  WorstCall(state, AdversarialScenarios());
}
void Sim_WorstServoCall(benchmark::State& state) { WorstCall(state, ServoScenarios()); }
BENCHMARK(Sim_WorstMotionCall)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Sim_WorstServoCall)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a servo axis costs: one second of controller time with axis X
// oscillating (a phase its loop never settles in, so every period is
// stepped), with the servo model on against the same without it.
void SimServoSecond(benchmark::State& state, bool servo) {
  QelSimReset();
  QelSimSetInitialized(1);
  QelSimSetSpeed(0);
  QelSimSetParameter(0, 0, 16, servo ? 1 : 0);
  ZeltoCommandExecute(g_handle, 1, "ENABLE X", nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    ZeltoCommandExecute(g_handle, 1, "OSCILLATE X, 1, 10, 10, 1", nullptr);
    state.ResumeTiming();
    QelSimAdvanceTime(1000);
    double position = 0;
    ZeltoStatusGetItem(g_handle, 0, 2, 0, &position);
    benchmark::DoNotOptimize(position);
  }
  QelSimReset();
  QelSimSetInitialized(1);
}
void Sim_ServoSecond_Servo(benchmark::State& state) { SimServoSecond(state, true); }
void Sim_ServoSecond_Exact(benchmark::State& state) { SimServoSecond(state, false); }
BENCHMARK(Sim_ServoSecond_Servo)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sim_ServoSecond_Exact)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QelSimReset();
  QelSimSetInitialized(1);
  if (ZeltoConnect(&g_handle) != 1) return 2;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ZeltoDisconnect(g_handle);
  return 0;
}
