// The last error against the floor, timed by a plain loop (for the builds
// without Google Benchmark, the Windows ones): alternating rounds of calls,
// the best round of each, printed as "name nanoseconds-per-call" lines.
// Usage: bench_last_error_loop [calls per round] [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ZeltoC.h"
#include "bench/floor.h"

namespace {

ZeltoHandle g_handle = nullptr;
volatile uint64_t g_sink = 0;

template <class Call>
double NanosecondsPerCall(long calls, Call call) {
  const auto start = std::chrono::steady_clock::now();
  uint64_t sum = 0;
  for (long i = 0; i < calls; ++i) sum += call();
  const auto end = std::chrono::steady_clock::now();
  g_sink = g_sink + sum;
  return std::chrono::duration<double, std::nano>(end - start).count() / static_cast<double>(calls);
}

struct Entry {
  const char* name;
  uint64_t (*call)();
  double best;
};

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 2000000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
  if (calls <= 0 || rounds <= 0 || ZeltoConnect(&g_handle) != 1) {
    std::fprintf(stderr, "usage: bench_last_error_loop [calls] [rounds]; or no connection\n");
    return 2;
  }
  Entry entries[] = {
      {"P4_Read_Library", [] { return static_cast<uint64_t>(ZeltoGetLastError()); }, 1e300},
      {"P4_Read_Floor", [] { return static_cast<uint64_t>(FloorGetLastError()); }, 1e300},
      {"P4_Store_Library", [] { return static_cast<uint64_t>(ZeltoDataCollectionStop(g_handle)); },
       1e300},
      {"P4_Store_Floor",
       [] {
         return static_cast<uint64_t>(
             FloorDataCollectionStop(reinterpret_cast<QelHandle>(g_handle)));
       },
       1e300},
  };
  for (int r = 0; r < rounds; ++r) {
    for (Entry& e : entries) {
      const double ns = NanosecondsPerCall(calls, e.call);
      if (ns < e.best) e.best = ns;
    }
  }
  for (const Entry& e : entries) std::printf("%s %.3f\n", e.name, e.best);
  return 0;
}
