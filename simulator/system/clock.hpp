// The controller's clock: milliseconds since start, in real time scaled by a
// speed factor, or virtual (moving only when told to).
#pragma once

#include <chrono>

namespace qelsim {

class Clock {
 public:
  // The speed factor comes from ZELTO_SIM_SPEED (default 1; 0 is virtual).
  Clock();

  // Time 0 again, in the same mode.
  void Reset();
  // factor > 0: real time, that many times faster; 0: virtual. The time
  // reached so far is kept.
  void SetSpeed(double factor);
  bool Virtual() const { return factor_ <= 0.0; }
  // The controller's time now, in milliseconds.
  double Now() const;
  // Moves the time on: the virtual clock, or the real one by a jump.
  void Skip(double milliseconds);

 private:
  using Steady = std::chrono::steady_clock;
  double factor_ = 1.0;
  double base_ = 0.0;  // the time at anchor_
  Steady::time_point anchor_;
};

// The factor ZELTO_SIM_SPEED asks for: a number from 0 on, else 1.
double SpeedFromEnvironment();

}  // namespace qelsim
