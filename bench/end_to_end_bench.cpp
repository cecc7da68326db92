// Commands per second through the whole stack: the library against the
// simulated controller, next to the same lines sent to the controller directly.
#include <benchmark/benchmark.h>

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
