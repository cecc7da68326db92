// The main job's session in C++ (examples/session.c is the same in C):
//
//   connect, enable and home X and Y, start collecting the time and both
//   positions, run a controller program that moves the axes in a pattern of
//   lines and an arc, answer the messages it sends through the message
//   service (on a thread the service owns), wait for the program, fetch the
//   samples, write them as CSV for plotting and print a short table.
//
// Usage: zelto_session_cpp <program file> <CSV file>
// Every error is a zelto::Error, caught once in main.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <zelto.hpp>

#include "QelSim.h"

namespace {

using namespace std::chrono_literals;

constexpr double kSamplePeriodMs = 10.0;
constexpr uint32_t kMaxSamples = 4000;  // 40 s at the sample period
constexpr auto kProgramTimeout = 60s;
constexpr auto kViewLinger = 5s;  // with ZELTO_SIM_VIEW set

// The command lines the simulated controller received, from its journal.
uint32_t CommandLinesSent() {
  uint32_t count = 0;
  for (uint32_t i = 0; i < QelSimJournalCount(); ++i) {
    char entry[64];
    QelSimJournalEntry(i, entry, sizeof entry);
    count += std::strncmp(entry, "QelTaskProgramSendCommand(", 26) == 0;
  }
  return count;
}

// Waits until the collection has taken a sample after this call began (or
// all it can), so that the samples reach past the program's end.
void WaitForNextSample(const zelto::DataCollection& collection) {
  const uint32_t taken = collection.status().SamplePointsCollected;
  const auto deadline = std::chrono::steady_clock::now() + kProgramTimeout;
  for (;;) {
    const DataCollectionStatus status = collection.status();
    if (status.SamplePointsCollected != taken || (status.StatusFlags & DataCollectionFlags_Done)) {
      return;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      throw zelto::Error(ZELTO_ERROR(ProgramTimeout, WaitTimeout), "no sample came");
    }
    std::this_thread::sleep_for(2ms);
  }
}

int Session(const char* program, const char* csv) {
  zelto::Controller c = zelto::connect();
  c.enable({"X", "Y"});
  c.home({"X", "Y"});  // returns once both are home

  int messages = 0;
  zelto::MessageService service(c);
  service.onMessage([&](const zelto::Message& message) {
    std::printf("  controller (task %u, message %u): %.*s\n", static_cast<unsigned>(message.task),
                static_cast<unsigned>(message.number), static_cast<int>(message.text.size()),
                message.text.data());
    ++messages;
  });
  service.start();

  zelto::DataCollection collection =
      c.dataCollection({zelto::Signal(zelto::StatusItem::DataCollectionClock),
                        zelto::Signal(zelto::StatusItem::PositionFeedback, "X"),
                        zelto::Signal(zelto::StatusItem::PositionFeedback, "Y")},
                       kSamplePeriodMs, kMaxSamples);
  collection.start();
  std::printf("Running %s on task %u\n", program, zelto::kDefaultTask.value);
  c.run(program);
  c.waitProgram(kProgramTimeout);
  WaitForNextSample(collection);
  collection.stop();
  const zelto::Samples samples = collection.retrieve();
  service.stop();

  FILE* out = std::fopen(csv, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "Cannot write %s\n", csv);
    return 1;
  }
  std::fprintf(out, "# time_s,x,y\n");
  const auto time = samples.row(0), x = samples.row(1), y = samples.row(2);
  for (uint32_t n = 0; n < samples.sampleCount(); ++n) {
    std::fprintf(out, "%.4f,%.6f,%.6f\n", time[n] / 1000.0, x[n], y[n]);
  }
  std::fclose(out);

  std::printf("\n  %-26s %10u\n", "command lines sent", static_cast<unsigned>(CommandLinesSent()));
  std::printf("  %-26s %10d\n", "messages answered", messages);
  std::printf("  %-26s %10.4f\n", "final X", c.position("X"));
  std::printf("  %-26s %10.4f\n", "final Y", c.position("Y"));
  std::printf("  %-26s %10u\n", "samples collected", static_cast<unsigned>(samples.sampleCount()));
  std::printf("  %-26s %10.2f s\n", "motion time collected",
              samples.sampleCount() * kSamplePeriodMs / 1000.0);
  std::printf("\nSamples written to %s\n", csv);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <program file> <CSV file>\n", argv[0]);
    return 2;
  }
  int status = 1;
  try {
    status = Session(argv[1], argv[2]);
  } catch (const zelto::Error& error) {
    std::fprintf(stderr, "%s (%s, %s)\n", error.what(), error.identifier().c_str(),
                 std::to_string(error.code()).c_str());
  }
  // The live view lives as long as this process: a moment more lets a
  // watching browser show the end of the run.
  const char* view = std::getenv("ZELTO_SIM_VIEW");
  if (view != nullptr && view[0] != '\0') {
    std::printf("Keeping the live view open for %lld s\n",
                static_cast<long long>(std::chrono::seconds(kViewLinger).count()));
    std::fflush(stdout);
    std::this_thread::sleep_for(kViewLinger);
  }
  return status;
}
