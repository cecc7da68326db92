// The library's own cost, against the do-nothing platform, each figure next
// to the baseline it is divided by:
//   P1  composed commands against a line printed with "%.15G" and the same send;
//   P2  heap allocations per call of every composed export family;
//   P3  retrieving collected samples against the controller's copy of them;
//   P4  the last error against a thread-local variable of another library;
//   P10 the C++ layer's move (zelto::Controller, zelto::capi) against the C call;
//   the status items read against the controller's function called directly;
//   and a data collection configuration's call, with the look-up of its handle,
//   against the same field read through a pointer with none.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <span>
#include <utility>
#include <vector>
#include <zelto.hpp>

#include "ZeltoC.h"
#include "bench/floor.h"
#include "bench/null_platform/check.hpp"

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);

// ---- Counting heap allocations (P2) ------------------------------------------

namespace {
bool g_counting = false;
long g_allocations = 0;
inline void Count() {
  if (g_counting) ++g_allocations;
}
}  // namespace

extern "C" void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, size_t size) {
  Count();
  return __libc_realloc(pointer, size);
}
void* operator new(size_t size) {
  Count();
  if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
// Blocks from __libc_malloc go back to __libc_free, their own pair.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }

namespace {

ZeltoHandle g_handle = nullptr;
QelHandle Qel() { return reinterpret_cast<QelHandle>(g_handle); }

// ---- P1: composing and sending -----------------------------------------------

// Positions and speeds: short texts, values that need all 15 digits, and
// values a program computes (a third, a point of a random path, a scaled
// encoder count), whose 16 or 17 significant digits are rounded to 15.
constexpr std::array<double, 4> kShort = {10.0, 2.5, -10.0, 2.5};
constexpr std::array<double, 4> kLong = {123.456789012345, -98765.4321098765, 0.123456789012345,
                                         4567890.12345678};
std::array<double, 64> FullPrecision() {
  std::mt19937_64 random(1216);
  std::uniform_real_distribution<double> point(-1000.0, 1000.0);
  std::uniform_int_distribution<int> count(-(1 << 20), 1 << 20);
  std::array<double, 64> values{};
  for (size_t i = 0; i < values.size(); i += 4) {
    values[i] = 10.0 * static_cast<double>(3 * i + 1) / 3;
    values[i + 1] = point(random);
    values[i + 2] = count(random) * 0.000152587890625 * 3.14159265358979323846 / 2;
    values[i + 3] = point(random) / 7;
  }
  return values;
}
const std::array<double, 64> kFull = FullPrecision();
// Values exact in few digits, as people type them: quarters in +-1000 (-437.75, 250.5).
std::array<double, 64> Quarters() {
  std::mt19937_64 random(104);
  std::uniform_int_distribution<int> quarters(-4000, 4000);
  std::array<double, 64> values{};
  for (double& value : values) value = quarters(random) / 4.0;
  return values;
}
const std::array<double, 64> kQuarters = Quarters();

// The values of a figure's row: a table whose size is a power of two.
std::span<const double> Values(const benchmark::State& state) {
  if (state.range(0) == 0) return kShort;
  if (state.range(0) == 1) return kLong;
  if (state.range(0) == 3) return kQuarters;
  return kFull;
}

void P1_MoveAbs_Library(benchmark::State& state) {
  const auto v = Values(state);
  const size_t last = v.size() - 1;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ZeltoMotionMoveAbs(g_handle, 1, 0, v[i & last], v[(i + 1) & last]));
    ++i;
  }
}

// What a plain implementation does: the same axis name lookups and send, the
// line printed with snprintf.
void P1_MoveAbs_Snprintf(benchmark::State& state) {
  const auto v = Values(state);
  const size_t last = v.size() - 1;
  size_t i = 0;
  char line[4096];
  for (auto _ : state) {
    QelCompilerHandle compiler = nullptr;
    char name[256];
    QelSysGetStoredCompilerHandle(Qel(), &compiler);
    QelCompilerGetAxisNameFromAxisIndex(compiler, 0, name, sizeof name);
    std::snprintf(line, sizeof line, "MOVEABS %s %.15G %.15G", name, v[i & last],
                  v[(i + 1) & last]);
    uint32_t hasResult = 0;
    benchmark::DoNotOptimize(QelTaskProgramSendCommand(Qel(), 1, line, nullptr, &hasResult));
    ++i;
  }
}

// Three values from the table, the first at a multiple of four (always the
// first of the four-value tables).
const double* Three(std::span<const double> v, size_t i) {
  return v.data() + ((3 * i) & (v.size() - 4));
}

void P1_Linear3_Library(benchmark::State& state) {
  const auto v = Values(state);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ZeltoMotionLinear(g_handle, 1, 0x7, Three(v, i++)));
}

void P1_Linear3_Snprintf(benchmark::State& state) {
  const auto v = Values(state);
  size_t i = 0;
  char line[4096];
  for (auto _ : state) {
    const double* p = Three(v, i++);
    QelCompilerHandle compiler = nullptr;
    char names[3][256];
    for (uint32_t axis = 0; axis < 3; ++axis) {
      QelSysGetStoredCompilerHandle(Qel(), &compiler);
      QelCompilerGetAxisNameFromAxisIndex(compiler, axis, names[axis], sizeof names[axis]);
    }
    std::snprintf(line, sizeof line, "LINEAR %s %.15G %s %.15G %s %.15G ", names[0], p[0], names[1],
                  p[1], names[2], p[2]);
    uint32_t hasResult = 0;
    benchmark::DoNotOptimize(QelTaskProgramSendCommand(Qel(), 1, line, nullptr, &hasResult));
  }
}

BENCHMARK(P1_MoveAbs_Library)->ArgName("values")->Arg(0)->Arg(1)->Arg(2)->Arg(3);
BENCHMARK(P1_MoveAbs_Snprintf)->ArgName("values")->Arg(0)->Arg(1)->Arg(2)->Arg(3);
BENCHMARK(P1_Linear3_Library)->ArgName("values")->Arg(0)->Arg(1)->Arg(2)->Arg(3);
BENCHMARK(P1_Linear3_Snprintf)->ArgName("values")->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// ---- P2: heap allocations of the composed exports ----------------------------

// One call of each family of composed exports, together using every kind of
// piece: axes, axis lists, axis values and speeds, numbers, integers, singles,
// keywords, quoted and code texts, and the three kinds of value reads.
const std::vector<std::pair<const char*, std::function<int32_t()>>>& ComposedCalls() {
  static const double positions[3] = {1.5, 2.5, 3.5};
  static const double speeds[3] = {10, 20, 30};
  static double real = 0;
  static int32_t integer = 0;
  static float single = 0;
  static const std::vector<std::pair<const char*, std::function<int32_t()>>> calls = {
      {"axis state", [] { return ZeltoMotionMoveAbs(g_handle, 1, 0, 10, 2.5); }},
      {"axis state (list)", [] { return ZeltoMotionEnable(g_handle, 1, 0x7); }},
      {"coordinated", [] { return ZeltoMotionRapid(g_handle, 1, 0x7, positions, speeds); }},
      {"setup", [] { return ZeltoMotionSetupRampTypeAxis(g_handle, 1, 0x3, RampType_Linear); }},
      {"advanced", [] { return ZeltoMotionAdvancedMoveOutLim(g_handle, 1, 1); }},
      {"analog, gearing, camming", [] { return ZeltoAdvancedCheckPassword(g_handle, 1, "pw"); }},
      {"data acquisition",
       [] { return ZeltoDataAcquisitionArrayRead(g_handle, 1, 0, "$global[0]", 0, 10); }},
      {"io", [] { return ZeltoIOAnalogInput(g_handle, 1, 0, 0, &real); }},
      {"io (integer read)", [] { return ZeltoIODigitalInput(g_handle, 1, 0, 0, &integer); }},
      {"modbus (single read)",
       [] {
         return ZeltoModbusRegisterFloatRead(g_handle, 1, 0, RegisterType_MasterInputWords, 3,
                                             &single);
       }},
      {"modbus (single write)",
       [] {
         return ZeltoModbusRegisterFloatWrite(g_handle, 1, 0, RegisterType_MasterInputWords, 3,
                                              1.25f);
       }},
      {"pso", [] { return ZeltoPSOControl(g_handle, 1, 0, PsoMode_Arm); }},
      {"pso tracking", [] { return ZeltoPSOTrackInput(g_handle, 1, 0, 2); }},
      {"tuning", [] { return ZeltoTuningMSet(g_handle, 1, 0, 1.5, 2); }},
      {"immediate command", [] { return ZeltoCommandExecute(g_handle, 1, "ENABLE X", nullptr); }},
  };
  return calls;
}

void P2_AllocationsPerCall(benchmark::State& state) {
  const auto& calls = ComposedCalls();
  for (const auto& [family, call] : calls) {
    if (call() != 1) state.SkipWithError(family);  // a refused call would prove nothing
  }
  long calls_made = 0;
  g_allocations = 0;
  for (auto _ : state) {
    g_counting = true;
    for (const auto& entry : calls) benchmark::DoNotOptimize(entry.second());
    g_counting = false;
    calls_made += static_cast<long>(calls.size());
  }
  state.counters["allocations_per_call"] =
      static_cast<double>(g_allocations) / static_cast<double>(calls_made);
  state.counters["families"] = static_cast<double>(calls.size());
}
BENCHMARK(P2_AllocationsPerCall);

// ---- P3: retrieving collected samples ------------------------------------------

// The caller's array and the controller's configuration for signals x
// samples, kept between runs of the same size (arrays reach 2 GB).
double* Prepare(uint32_t signals, uint32_t samples) {
  static uint32_t preparedSignals = 0;
  static uint32_t preparedSamples = 0;
  static std::unique_ptr<double[]> data;
  static size_t capacity = 0;
  const size_t values = static_cast<size_t>(signals) * samples;
  if (values > capacity) {
    data.reset();
    data.reset(new double[values]);
    std::memset(data.get(), 0, values * sizeof(double));  // every page mapped before timing
    capacity = values;
  }
  if (signals != preparedSignals || samples != preparedSamples) {
    DataCollectionConfig config = nullptr;
    ZeltoDataCollectionConfigCreate(g_handle, &config);
    ZeltoDataCollectionConfigSetSamples(config, samples);
    for (uint32_t s = 0; s < signals; ++s) ZeltoDataCollectionConfigAddSignal(config, 0, 0, s);
    ZeltoDataCollectionConfigApply(g_handle, config);
    ZeltoDataCollectionConfigFree(config);
    preparedSignals = signals;
    preparedSamples = samples;
  }
  return data.get();
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) *
                          state.range(1) * static_cast<int64_t>(sizeof(double)));
}

void P3_Retrieve(benchmark::State& state) {
  const auto signals = static_cast<uint32_t>(state.range(0));
  const auto samples = static_cast<uint32_t>(state.range(1));
  double* data = Prepare(signals, samples);
  for (auto _ : state) {
    if (ZeltoDataCollectionDataRetrieve(g_handle, signals, samples, data) != 1) {
      state.SkipWithError("retrieve failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  // Sample n of signal s is n * signals + s in the controller's array; the
  // caller finds it at s * samples + n.
  const size_t last = static_cast<size_t>(signals) * samples - 1;
  if (data[samples - 1] != static_cast<double>((samples - 1) * signals) ||
      data[last] != static_cast<double>(last)) {
    state.SkipWithError("samples not in the caller's order");
  }
  SetBytes(state);
}

// The controller's copy of the same samples into the caller's array: one memcpy.
void P3_ControllerCopy(benchmark::State& state) {
  const auto signals = static_cast<uint32_t>(state.range(0));
  const auto samples = static_cast<uint32_t>(state.range(1));
  double* data = Prepare(signals, samples);
  for (auto _ : state) {
    benchmark::DoNotOptimize(getDataSamples(Qel(), 0, samples, data));
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}

// 16 signals of 1,000,000 samples, then the curve (arrays up to 2 GB).
void RetrieveSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"signals", "samples"})->Args({16, 1000000});
  for (int64_t signals : {1, 4, 16, 64}) {
    for (int64_t samples : {1000, 16000, 250000, 4000000}) b->Args({signals, samples});
  }
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(P3_Retrieve)->Apply(RetrieveSizes);
BENCHMARK(P3_ControllerCopy)->Apply(RetrieveSizes);

// ---- P4: the last error ------------------------------------------------------

void P4_Read_Library(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ZeltoGetLastError());
}
void P4_Read_Floor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FloorGetLastError());
}
// A platform call and the store of its outcome.
void P4_Store_Library(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ZeltoDataCollectionStop(g_handle));
}
void P4_Store_Floor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FloorDataCollectionStop(Qel()));
}
BENCHMARK(P4_Read_Library);
BENCHMARK(P4_Read_Floor);
BENCHMARK(P4_Store_Library);
BENCHMARK(P4_Store_Floor);

// ---- P10: the C++ layer over the C call ----------------------------------------

// The connection of the C++ figures, with the axes named (the do-nothing
// platform has no parameters to count them from).
zelto::Controller* g_controller = nullptr;

void P10_MoveAbs_C(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ZeltoMotionMoveAbs(g_handle, 1, 0, kShort[i & 3], kShort[(i + 1) & 3]));
    ++i;
  }
}
void P10_MoveAbs_Capi(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    zelto::capi::ZeltoMotionMoveAbs(g_handle, 1, 0, kShort[i & 3], kShort[(i + 1) & 3]);
    ++i;
  }
}
void P10_MoveAbs_Controller(benchmark::State& state) {
  zelto::Controller& c = *g_controller;
  size_t i = 0;
  for (auto _ : state) {
    c.moveAbs("X", kShort[i & 3], kShort[(i + 1) & 3]);
    ++i;
  }
}
BENCHMARK(P10_MoveAbs_C);
BENCHMARK(P10_MoveAbs_Capi);
BENCHMARK(P10_MoveAbs_Controller);

// ---- Status items --------------------------------------------------------------

struct Items {
  std::vector<uint16_t> indexes, items16;
  std::vector<uint32_t> items, arguments;
  std::vector<double> values;
  explicit Items(size_t n)
      : indexes(n, 0), items16(n, 1), items(n, 1), arguments(n, 0), values(n) {}
};

void Status_Library(benchmark::State& state) {
  Items in(static_cast<size_t>(state.range(0)));
  const auto count = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ZeltoStatusGetItems(g_handle, count, in.indexes.data(),
                                                 in.items.data(), in.arguments.data(),
                                                 in.values.data()));
  }
}
// The controller's function called directly with arrays it takes as they are.
void Status_Direct(benchmark::State& state) {
  Items in(static_cast<size_t>(state.range(0)));
  const auto count = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(QelStatusGetItems(Qel(), count, in.indexes.data(), in.items16.data(),
                                               in.arguments.data(), in.values.data()));
  }
}
BENCHMARK(Status_Library)->ArgName("items")->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(Status_Direct)->ArgName("items")->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// ---- Data collection configurations: the handle's look-up --------------------

// A call on a configuration, with others live beside it (any slot is found in
// the same time), and on several threads at once, each with a configuration of
// its own (their look-ups share the table's lock).
void Config_SignalCount_Library(benchmark::State& state) {
  std::vector<DataCollectionConfig> beside(static_cast<size_t>(state.range(0)));
  DataCollectionConfig config = nullptr;
  for (DataCollectionConfig& made : beside) ZeltoDataCollectionConfigCreate(g_handle, &made);
  if (ZeltoDataCollectionConfigCreate(g_handle, &config) != 1) {
    state.SkipWithError("no configuration");
  }
  uint16_t count = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ZeltoDataCollectionConfigGetSignalCount(config, &count));
  }
  ZeltoDataCollectionConfigFree(config);
  for (DataCollectionConfig made : beside) ZeltoDataCollectionConfigFree(made);
}
void Config_SignalCount_Floor(benchmark::State& state) {
  const FloorConfig config = {1000, 0};
  uint16_t count = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FloorConfigGetSignalCount(&config, &count));
}
BENCHMARK(Config_SignalCount_Library)->ArgName("beside")->Arg(0)->Arg(4000);
BENCHMARK(Config_SignalCount_Library)->ArgName("beside")->Arg(0)->Threads(8);
BENCHMARK(Config_SignalCount_Floor)->ArgName("beside")->Arg(0);
BENCHMARK(Config_SignalCount_Floor)->ArgName("beside")->Arg(0)->Threads(8);

}  // namespace

int main(int argc, char** argv) {
  zbench::RequireNullPlatform();
  if (ZeltoConnect(&g_handle) != 1) {
    std::fprintf(stderr, "no connection to the do-nothing platform\n");
    return 2;
  }
  zelto::Controller controller = zelto::connect();
  g_controller = &controller;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
