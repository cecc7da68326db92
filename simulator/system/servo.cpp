// The servo loop of an axis (see servo.hpp and simulator/README.md, Servo).
//
// Each period the loop reads the encoder, forms the following error e and
// its rate (the command's velocity less the plant's, as a velocity sensor
// reads it), and drives the plant with
//   u = kp e + ki integral(e) + kd de/dt + kvff v_cmd + kaff a_cmd (+ LOOPTRANS),
// which moves as m a = u - b v - Fc sign(v); at rest Coulomb friction holds
// it while |u| <= Fc. The plant is integrated with the semi-implicit Euler
// rule (velocity first, then position), which keeps an undamped loop from
// gaining energy.
#include "simulator/system/servo.hpp"

#include <algorithm>
#include <cmath>

namespace qelsim {
namespace {

// Where a settled loop is taken to sit exactly on a resting command: below
// these the steps would only chase the last places of a double.
constexpr double kSettledError = 1e-12;  // units
constexpr double kSettledSpeed = 1e-9;   // units/s

double Sign(double value) { return value > 0.0 ? 1.0 : value < 0.0 ? -1.0 : 0.0; }

}  // namespace

double Injection::At(double t) const {
  if (!on || t < since || t >= until) return 0.0;
  return amplitude * std::sin(omega * (t - since));
}

double SettlingTime(const ServoGains& gains, const ServoSettings& settings) {
  const double damping = gains.kd + settings.viscous;  // force per unit/s
  if (!(damping > 0.0)) return kSettledPhase;
  const double envelope = 2 * settings.mass / damping * kMsPerSecond;
  return std::clamp(20 * envelope, kShortestSettling, kSettledPhase);
}

double Quantise(double position, double counts) {
  if (!(counts > 0.0)) return position;
  return std::nearbyint(position * counts) / counts;
}

void ServoState::Start(double position, double t, const ServoSettings& settings) {
  *this = ServoState{};
  running = true;
  time = t;
  x = position;
  feedback = previous = Quantise(position, settings.counts);
}

void ServoState::Step(const AxisSample& command, const ServoGains& gains,
                      const ServoSettings& settings, const Injection& injection) {
  const double vCommand = PerSecond(command.velocity);
  const double aCommand = PerSecondSquared(command.acceleration);
  error = command.position - feedback;
  const double rate = vCommand - v;
  integral += error * kServoSeconds;
  const double u = gains.kp * error + gains.ki * integral + gains.kd * rate +
                   gains.kvff * vCommand + gains.kaff * aCommand + injection.At(time);
  double vNext = v;
  if (v == 0.0 && std::fabs(u) <= settings.coulomb) {
    vNext = 0.0;  // friction holds it
  } else {
    const double friction = settings.coulomb * (v != 0.0 ? Sign(v) : Sign(u));
    vNext = v + (u - settings.viscous * v - friction) / settings.mass * kServoSeconds;
    // Friction stops a motion; it never reverses one.
    if (v != 0.0 && Sign(vNext) != Sign(v) && std::fabs(u) <= settings.coulomb) vNext = 0.0;
  }
  v = vNext;
  x += v * kServoSeconds;
  if (!command.moving && std::fabs(x - command.position) < kSettledError &&
      std::fabs(v) < kSettledSpeed && gains.ki * integral == 0.0) {
    x = command.position;
    v = 0.0;
  }
  previous = feedback;
  feedback = Quantise(x, settings.counts);
  time += kServoPeriod;
}

void ServoState::Hold(const AxisSample& command, double t, const ServoSettings& settings) {
  const double seconds = (t - time) / kMsPerSecond;
  integral += error * seconds;
  x = command.position - error;
  v = PerSecond(command.velocity);
  previous = Quantise(x - v * kServoSeconds, settings.counts);
  feedback = Quantise(x, settings.counts);
  time = t;
}

bool ServoState::AtRest(const AxisSample& command, const ServoGains& gains,
                        const ServoSettings& settings) const {
  if (command.moving || v != 0.0 || feedback != previous) return false;
  const double e = command.position - feedback;
  if (e == 0.0) return gains.ki * integral == 0.0;
  // Held by friction, with no integral that grows: the loop's whole force
  // is kp e.
  return gains.ki == 0.0 && std::fabs(gains.kp * e) <= settings.coulomb;
}

}  // namespace qelsim
