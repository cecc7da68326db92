// A long-running test station against the simulated controller: a mixed
// session of moves, programs that raise message callbacks answered on a
// thread of their own, variables, status items, failing calls and data
// collections, round after round. Every call is checked (one that fails where
// it should succeed ends the run), and the process's resident memory is
// printed at a fixed interval and compared with what it was after a warm-up.
//
//   zelto_soak --seconds N [--warmup S] [--report S] [--max-growth-kib K] [--speed F]
//
// The warm-up lasts S seconds and at least 5000 rounds, by which every bounded
// store the session fills has been filled once: the journal's rings, and each
// of the library's 4096 data collection configuration slots (one a round).
// The run goes on for N seconds after the warm-up (and gives up if the
// warm-up has not ended in 10 N). --speed is the simulated controller's clock factor (10: ten times
// real time). The exit status is 0 when no call failed unexpectedly and the memory grew by at most
// K KiB after the warm-up (K unset: growth is only printed).
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "QelSim.h"
#include "QelSimMachine.h"
#include "ZeltoC.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr TaskIndex kTask = 1;
constexpr AxisMask kXY = 0x3;
constexpr uint32_t kSamples = 50;
constexpr uint64_t kWarmupRounds = 5000;

struct Options {
  double seconds = 60;
  double warmup = 10;
  double report = 10;
  long maxGrowthKiB = -1;
  double speed = 10;
};

uint64_t g_calls = 0;

[[noreturn]] void Fail(const char* what) {
  char text[512] = "";
  ZeltoGetLastErrorString(text, sizeof text);
  std::fprintf(stderr, "zelto_soak: %s failed after %llu calls: %s\n", what,
               static_cast<unsigned long long>(g_calls), text);
  // The message service's thread is still inside the library: end the
  // process without running its static destructors under it.
  std::fflush(stdout);
  std::_Exit(1);
}

void Check(int32_t ok, const char* what) {
  ++g_calls;
  if (ok != 1) Fail(what);
}

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::atomic<uint64_t> g_messages{0};

ErrorValue OnMessage(ZeltoHandle, TaskIndex, MessageData*) {
  ++g_messages;
  return 0;
}

// The program each round runs: a counting loop, a message to the host, a move
// it waits on and a result in a global.
std::string WriteProgram() {
  char path[] = "/tmp/zelto-soak-XXXXXX.pgm";
  const int fd = mkstemps(path, 4);
  if (fd < 0) {
    std::perror("zelto_soak: mkstemps");
    std::exit(1);
  }
  const char* text =
      "DVAR $i\n"
      "$i = 0\n"
      "WHILE $i < 40\n"
      "  $i = $i + 1\n"
      "END WHILE\n"
      "CALLBACK 1001, 0, 1, \"round done\", $i\n"
      "MOVEINC X 1 2000\n"
      "WAIT MOVEDONE X\n"
      "$global[7] = $i\n";
  const ssize_t written = write(fd, text, std::strlen(text));
  close(fd);
  if (written != static_cast<ssize_t>(std::strlen(text))) std::exit(1);
  return path;
}

void WaitForProgram(ZeltoHandle handle) {
  for (int polls = 0; polls < 100000; ++polls) {
    TaskState state = TaskState_Unavailable;
    Check(ZeltoProgramGetTaskState(handle, kTask, &state), "ZeltoProgramGetTaskState");
    if (state == TaskState_ProgramComplete) return;
    if (state == TaskState_Error) {
      char text[512] = "";
      ZeltoGetTaskErrorString(handle, kTask, text, sizeof text);
      std::fprintf(stderr, "zelto_soak: the round's program stopped: %s\n", text);
      Fail("the round's program");
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  Fail("waiting for the round's program");
}

void Collect(ZeltoHandle handle) {
  DataCollectionConfig config = nullptr;
  Check(ZeltoDataCollectionConfigCreate(handle, &config), "ZeltoDataCollectionConfigCreate");
  Check(ZeltoDataCollectionConfigSetSamples(config, kSamples),
        "ZeltoDataCollectionConfigSetSamples");
  Check(ZeltoDataCollectionConfigSetPeriod(config, 1), "ZeltoDataCollectionConfigSetPeriod");
  Check(ZeltoDataCollectionConfigAddSignal(config, QelSimItem_PositionFeedback, 0, 0),
        "ZeltoDataCollectionConfigAddSignal");
  Check(ZeltoDataCollectionStart(handle, config), "ZeltoDataCollectionStart");
  Check(ZeltoDataCollectionConfigFree(config), "ZeltoDataCollectionConfigFree");
  DataCollectionStatus status{};
  for (int polls = 0; polls < 100000; ++polls) {
    Check(ZeltoDataCollectionGetStatus(handle, &status), "ZeltoDataCollectionGetStatus");
    if (status.StatusFlags & DataCollectionFlags_Done) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!(status.StatusFlags & DataCollectionFlags_Done)) Fail("waiting for the samples");
  double data[kSamples];
  Check(ZeltoDataCollectionDataRetrieve(handle, 1, kSamples, data),
        "ZeltoDataCollectionDataRetrieve");
}

void Round(ZeltoHandle handle, const std::string& program, uint64_t round) {
  const double target = static_cast<double>(round % 2) * 10.0;
  Check(ZeltoMotionMoveAbs(handle, kTask, 0, target, 2000), "ZeltoMotionMoveAbs");
  Check(ZeltoMotionMoveAbs(handle, kTask, 1, -target, 2000), "ZeltoMotionMoveAbs");
  int32_t timedOut = 0;
  Check(ZeltoMotionWaitForMotionDone(handle, kXY, WaitOption_MoveDone, 60000, &timedOut),
        "ZeltoMotionWaitForMotionDone");
  if (timedOut) Fail("the move's wait");

  Check(ZeltoProgramRun(handle, kTask, program.c_str()), "ZeltoProgramRun");
  WaitForProgram(handle);

  Check(ZeltoVariableSetGlobalDouble(handle, 5, static_cast<double>(round)),
        "ZeltoVariableSetGlobalDouble");
  double globals[16];
  Check(ZeltoVariableGetGlobalDoubles(handle, 0, globals, 16), "ZeltoVariableGetGlobalDoubles");
  if (globals[5] != static_cast<double>(round) || globals[7] != 40) Fail("reading the globals");
  double value = 0;
  Check(ZeltoCommandExecute(handle, kTask, "$return = $global[5] * 2", &value),
        "ZeltoCommandExecute");
  Check(ZeltoStatusGetItem(handle, 0, QelSimItem_PositionFeedback, 0, &value),
        "ZeltoStatusGetItem");

  // The machine's models along the moves: X's PSO pulses (their records a
  // ring), Y's servo loop, U geared to X.
  Check(ZeltoStatusGetItem(handle, 0, QelSimItem_PsoPulseCount, 0, &value), "ZeltoStatusGetItem");
  if (value > 0) {  // the latest pulse, whose record the ring keeps
    Check(ZeltoStatusGetItem(handle, 0, QelSimItem_PsoPulsePosition,
                             static_cast<uint32_t>(value) - 1, &value),
          "ZeltoStatusGetItem");
  }
  Check(ZeltoStatusGetItem(handle, 1, QelSimItem_FollowingError, 0, &value), "ZeltoStatusGetItem");
  Check(ZeltoStatusGetItem(handle, 3, QelSimItem_PositionCommand, 0, &value), "ZeltoStatusGetItem");

  // A call that must fail: axis Z was never enabled.
  ++g_calls;
  if (ZeltoMotionMoveAbs(handle, kTask, 2, 1, 10) != 0)
    Fail("moving a disabled axis (it succeeded)");
  char text[256];
  Check(ZeltoGetLastErrorString(text, sizeof text), "ZeltoGetLastErrorString");

  Collect(handle);
}

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const double value = std::atof(argv[i + 1]);
    if (name == "--seconds") {
      options.seconds = value;
    } else if (name == "--warmup") {
      options.warmup = value;
    } else if (name == "--report") {
      options.report = value;
    } else if (name == "--max-growth-kib") {
      options.maxGrowthKiB = static_cast<long>(value);
    } else if (name == "--speed") {
      options.speed = value;
    } else {
      std::fprintf(stderr, "zelto_soak: unknown option %s\n", argv[i]);
      std::exit(2);
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr,
                 "usage: zelto_soak --seconds N [--warmup S] [--report S] "
                 "[--max-growth-kib K] [--speed F]\n");
    std::exit(2);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  QelSimSetSpeed(options.speed);
  ZeltoHandle handle = nullptr;
  Check(ZeltoConnect(&handle), "ZeltoConnect");
  // Y runs its servo model; U follows X through a gear; X fires a PSO pulse
  // every 0.5 units of its travel for as long as the soak runs (an hour stays
  // below the 2^24 pulse numbers the position item names).
  Check(ZeltoParameterSetValue(handle, QelSimAxisParameter_ServoModel, 1, 1), "servo model");
  Check(ZeltoCommandExecute(handle, kTask, "ENABLE X Y U", nullptr), "ENABLE");
  Check(ZeltoCommandExecute(handle, kTask, "HOME X Y", nullptr), "HOME");
  for (const char* line : {"GEAR U MASTERCONFIG X 0", "GEAR U RATIO 1 2", "GEAR U ON",
                           "PSODISTANCE X FIXED 0.5", "PSOCONTROL X ARM"}) {
    Check(ZeltoCommandExecute(handle, kTask, line, nullptr), line);
  }
  int32_t timedOut = 0;
  Check(ZeltoMotionWaitForMotionDone(handle, kXY, WaitOption_MoveDone, 60000, &timedOut),
        "ZeltoMotionWaitForMotionDone");

  MessageHandlers handlers;
  Check(ZeltoCallbackInitializeMessageHandlers(&handlers, sizeof handlers),
        "ZeltoCallbackInitializeMessageHandlers");
  handlers.OnMessage = OnMessage;
  std::thread service([&] { ZeltoCallbackHandleMessageCallbacks(handle, kTask, &handlers); });

  const std::string program = WriteProgram();
  const auto start = Clock::now();
  const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  long baseline = -1, peak = 0;
  double nextReport = options.warmup, warm = 0;
  uint64_t round = 0;
  while (baseline < 0 ? seconds() < 10 * options.seconds : seconds() - warm < options.seconds) {
    Round(handle, program, round++);
    const double now = seconds();
    if (now < nextReport) continue;
    const long resident = ResidentKiB();
    if (baseline < 0 && round < kWarmupRounds) {
      nextReport += options.report;  // still warming up
      continue;
    }
    if (baseline < 0) baseline = resident, warm = now;
    peak = std::max(peak, resident);
    std::printf(
        "%7.0f s  RSS %8.1f MB  %+8.1f MB since the warm-up  %llu calls  %llu rounds  "
        "%llu messages\n",
        now, resident / 1024.0, (resident - baseline) / 1024.0,
        static_cast<unsigned long long>(g_calls), static_cast<unsigned long long>(round),
        static_cast<unsigned long long>(g_messages.load()));
    std::fflush(stdout);
    nextReport += options.report;
  }
  Check(ZeltoCallbackWaitCancel(handle), "ZeltoCallbackWaitCancel");
  service.join();
  Check(ZeltoDisconnect(handle), "ZeltoDisconnect");
  std::remove(program.c_str());

  const long end = ResidentKiB();
  const long growth = baseline < 0 ? 0 : end - baseline;
  std::printf(
      "done: %llu calls in %llu rounds, %llu messages answered; RSS %.1f MB after the "
      "warm-up, %.1f MB at the end (%+ld KiB)\n",
      static_cast<unsigned long long>(g_calls), static_cast<unsigned long long>(round),
      static_cast<unsigned long long>(g_messages.load()), baseline / 1024.0, end / 1024.0, growth);
  if (baseline < 0) {
    std::fprintf(stderr, "zelto_soak: the run ended before its warm-up did\n");
    return 1;
  }
  if (g_messages.load() != round) {
    std::fprintf(stderr, "zelto_soak: %llu rounds but %llu messages answered\n",
                 static_cast<unsigned long long>(round),
                 static_cast<unsigned long long>(g_messages.load()));
    return 1;
  }
  if (options.maxGrowthKiB >= 0 && growth > options.maxGrowthKiB) {
    std::fprintf(stderr, "zelto_soak: memory grew by %ld KiB after the warm-up (at most %ld)\n",
                 growth, options.maxGrowthKiB);
    return 1;
  }
  return 0;
}
