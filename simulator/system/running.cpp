// The controller's own thread: a controller runs its programs whether or not
// a host calls. Each wake brings the controller to the clock's time, as any
// entry point does, so the thread changes nothing a host could not have seen
// by looking at that moment; the virtual clock never moves on its own, so it
// leaves the thread asleep.
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "simulator/system/controller.hpp"

namespace qelsim {
namespace {

// Wall time between two wakes while a program runs: a millisecond, however
// fast the clock runs (at ten times real time one wake runs ten ticks).
constexpr auto kWakeInterval = std::chrono::milliseconds(1);

}  // namespace

bool OwnThreadFromEnvironment() {
  const char* text = std::getenv("ZELTO_SIM_OWN_THREAD");
  return text == nullptr || std::strcmp(text, "0") != 0;
}

void Controller::Run() {
  std::unique_lock lock(mutex_);
  while (!ending_) {
    if (clock_.Virtual() || !tasks_.ProgramsRunningLocked()) {
      sleeping_ = true;
      wake_.wait(lock);
      sleeping_ = false;
      continue;
    }
    CatchUpLocked();
    wake_.wait_for(lock, kWakeInterval);
  }
}

void Controller::ProgramsMayRunLocked() {
  if (sleeping_) wake_.notify_one();
}

Controller::~Controller() {
#if defined(_WIN32)
  // At process exit Windows has ended every other thread, wherever it was,
  // before the library's objects are destroyed: the thread may have died
  // inside its wait, so neither the lock nor the condition is touched, and a
  // wait for it under the loader's lock would never return.
  if (runner_.joinable()) runner_.detach();
#else
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  if (runner_.joinable()) runner_.join();
#endif
}

}  // namespace qelsim
