// The controller's clock (see clock.hpp).
#include "simulator/system/clock.hpp"

#include <cmath>
#include <cstdlib>

namespace qelsim {

double SpeedFromEnvironment() {
  const char* text = std::getenv("ZELTO_SIM_SPEED");
  if (text == nullptr || *text == '\0') return 1.0;
  char* end = nullptr;
  const double factor = std::strtod(text, &end);
  // Refuses trailing text such as "2x" and an overflowing number such as "1e999", which strtod
  // turns into infinity.
  if (*end != '\0' || !std::isfinite(factor) || factor < 0.0) return 1.0;
  return factor;
}

Clock::Clock() : factor_(SpeedFromEnvironment()), anchor_(Steady::now()) {}

void Clock::Reset() {
  base_ = 0.0;
  anchor_ = Steady::now();
}

void Clock::SetSpeed(double factor) {
  if (!(factor >= 0.0) || !std::isfinite(factor)) return;
  // The time must be read before the anchor and factor change: 100 ms after the anchor at factor 2
  // it adds 200 to the base, and the new speed counts on from there.
  base_ = Now();
  anchor_ = Steady::now();
  factor_ = factor;
}

double Clock::Now() const {
  if (Virtual()) return base_;
  const std::chrono::duration<double, std::milli> elapsed = Steady::now() - anchor_;
  return base_ + elapsed.count() * factor_;
}

void Clock::Skip(double milliseconds) {
  if (milliseconds > 0.0 && std::isfinite(milliseconds)) base_ += milliseconds;
}

}  // namespace qelsim
