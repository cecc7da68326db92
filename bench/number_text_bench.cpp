// Number text of the composition toolkit against printf's "%.15G".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "core/compose.hpp"

namespace {

// The fixed seed gives both benchmarks the same 4096 values, so their timings compare like with
// like.
std::vector<double> Sample() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> position(-1000.0, 1000.0);
  std::vector<double> values(4096);
  for (double& v : values) v = position(random);
  return values;
}

void FormatNumberToChars(benchmark::State& state) {
  const auto values = Sample();
  char text[zelto::kScratchSize];
  size_t i = 0;
  for (auto _ : state) {
    // The sample count is a power of two, so the mask wraps the index without a division: after
    // 4095 comes 4096 & 4095, which is 0. DoNotOptimize keeps the result in use, so the formatting
    // cannot be dropped.
    benchmark::DoNotOptimize(zelto::FormatNumber(values[i++ & 4095], text));
  }
}
BENCHMARK(FormatNumberToChars);

void FormatNumberSnprintf(benchmark::State& state) {
  const auto values = Sample();
  char text[zelto::kScratchSize];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15G", values[i++ & 4095]));
  }
}
BENCHMARK(FormatNumberSnprintf);

}  // namespace

BENCHMARK_MAIN();
