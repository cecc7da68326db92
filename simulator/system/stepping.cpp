// How the simulated controller moves in time: every entry point first brings
// motion, data collection and programs to the clock's time, replaying in
// order what happened since; and the host's calls that wait on that time.
#include <chrono>
#include <cmath>
#include <thread>

#include "simulator/system/controller.hpp"
#include "simulator/system/services.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {
namespace {

constexpr QelErrorValue kWaitMoveTimeout = ZELTO_ERROR(ProgramTimeout, WaitMoveTimeout);

// The least a virtual-clock wait lets pass in one step at time now (ms): a
// few units in the last place of now, far below anything a status shows.
double SmallestStep(double now) { return 1e-9 + std::fabs(now) * 1e-12; }

// How long a real-time wait sleeps between two looks (wall time).
constexpr auto kPollInterval = std::chrono::milliseconds(1);

}  // namespace

std::unique_lock<std::mutex> Controller::Enter() {
  std::unique_lock lock(mutex_);
  CatchUpLocked();
  return lock;
}

void Controller::CatchUpLocked() { AdvanceToLocked(clock_.Now()); }

// Motion is known in closed form, so samples and statuses are exact at any
// time; only programs need to be looked at on the way, once every servo tick
// (1 ms) while one runs, so that what they start starts in time.
void Controller::AdvanceToLocked(double to) {
  if (!(to > time_)) return;
  for (;;) {
    double tick = std::floor(time_) + 1.0;
    // With no program to run, straight to the last tick on the way: the
    // tasks have their lines of that tick when one starts before the next.
    if (tick <= to && !tasks_.ProgramsRunningLocked()) tick = std::floor(to);
    // Far out, where a millisecond is below a double's resolution, no tick
    // moves the time: the rest is one step.
    if (!(tick <= to) || !(tick > time_)) break;
    process_.AdvanceLocked(tick);
    collection_.AdvanceLocked(tick);
    time_ = tick;
    motion_.Settle(time_);
    tasks_.TickLocked();
  }
  process_.AdvanceLocked(to);
  collection_.AdvanceLocked(to);
  time_ = to;
  motion_.Settle(time_);
}

double Controller::Time() {
  const auto lock = Enter();
  return time_;
}

void Controller::AdvanceTime(double milliseconds) {
  const auto lock = Enter();
  AdvanceTimeLocked(milliseconds);
}

void Controller::AdvanceTimeLocked(double milliseconds) {
  clock_.Skip(milliseconds);
  CatchUpLocked();
}

void Controller::SetSpeed(double factor) {
  const auto lock = Enter();
  clock_.SetSpeed(factor);
  wake_.notify_one();  // a clock that runs may have programs to move on
}

Controller::Passing Controller::PassTime() {
  const auto lock = Enter();
  // Only motion that ends by itself moves a program on.
  const bool busy =
      tasks_.ProgramsRunningLocked() && motion_.Moving(time_) && !motion_.Endless(~0u);
  if (busy && clock_.Virtual()) AdvanceTimeLocked(1.0);
  return {clock_.Virtual(), busy};
}

QelErrorValue Controller::AbortMotion(uint32_t axes) {
  const auto lock = Enter();
  if (QelErrorValue error = axes_.MaskError(axes)) return error;
  motion_.Abort(axes, time_);
  return 0;
}

// A time-out of 0 looks once.
QelErrorValue Controller::WaitMotion(uint32_t axes, uint32_t timeout, uint32_t) {
  std::unique_lock lock = Enter();
  if (QelErrorValue error = axes_.MaskError(axes)) return error;
  return WaitDoneLocked(lock, axes, time_ + timeout) ? 0 : kWaitMoveTimeout;
}

QelErrorValue Controller::HoldCommandLocked(std::unique_lock<std::mutex>& lock, uint32_t axes) {
  WaitDoneLocked(lock, axes, kForever);
  return motion_.HomeResult(axes);
}

bool Controller::WaitDoneLocked(std::unique_lock<std::mutex>& lock, uint32_t axes,
                                double deadline) {
  for (;;) {
    // The feedback follows the command: in position is done.
    if (motion_.Done(axes, time_)) return true;
    if (time_ >= deadline) return false;
    if (clock_.Virtual()) {
      // While a program runs, servo tick by servo tick, each step ending on a
      // tick, so that the motion ends no later than a tick that lets the
      // programs see it: one that waits on it has moved on when this wait
      // returns. With none, straight to the end of the motion (a free run has
      // none) or the time-out.
      const double step = tasks_.ProgramsRunningLocked() ? std::floor(time_) + 1.0 - time_
                                                         : motion_.DoneTime(axes, time_) - time_;
      // Never a step of nothing: where doubles are computed with more bits than
      // they keep (the 32-bit x87 builds), a move's end can compare later than
      // the time it was stored as, and the wait would stand still.
      AdvanceTimeLocked(std::fmax(std::fmin(step, deadline - time_), SmallestStep(time_)));
      continue;
    }
    lock.unlock();
    std::this_thread::sleep_for(kPollInterval);
    lock.lock();
    CatchUpLocked();
  }
}

}  // namespace qelsim
