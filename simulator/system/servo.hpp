// The servo model of an axis, when its ServoModel parameter turns it on: a
// position loop (PID with velocity and acceleration feed-forward) driving a
// plant of a mass with viscous and Coulomb friction, read through an encoder
// of CountsPerUnit counts per unit, stepped every servo period on a fixed grid
// of controller time. The loop counts in seconds inside (gains as SET ... GAIN
// gives them); the grid and its times are in ms like the rest of the model.
// Same commands, same steps: the state at a grid time depends on the command
// alone, never on when a host looks.
#pragma once

#include <array>
#include <cstdint>

#include "QelSimMachine.h"
#include "simulator/system/axis.hpp"

namespace qelsim {

inline constexpr double kServoPeriod = QEL_SIM_SERVO_PERIOD_MS;  // ms
inline constexpr double kServoSeconds = kServoPeriod / kMsPerSecond;

// SET <axis> GAIN: the first five of its numbers drive the loop (force per
// unit of error, per unit·s of its integral, per unit/s of its rate; force per
// unit/s of commanded velocity and per unit/s^2 of commanded acceleration);
// the rest of the ten are kept.
struct ServoGains {
  double kp = 10000.0, ki = 0.0, kd = 200.0, kvff = 0.0, kaff = 0.0;
  std::array<double, 5> kept{};
};

// The axis parameters the loop reads when it is brought to time.
struct ServoSettings {
  bool on = false;
  double mass = 1.0;         // force per unit/s^2
  double viscous = 0.0;      // force per unit/s
  double coulomb = 0.0;      // force, against the motion (and holding it at rest)
  double counts = 1000.0;    // encoder counts per unit
  double window = 0.01;      // in-position window, units
  double errorLimit = 10.0;  // following error that faults the axis, units (0: none)
};

// A sine added to the loop's output (LOOPTRANS), force units.
struct Injection {
  bool on = false;
  double amplitude = 0.0;
  double omega = 0.0;  // rad/ms
  double since = 0.0, until = 0.0;
  double At(double t) const;
};

// How long a loop may stay outside its window after its command has come to
// rest before the axis faults (In Position Timeout), ms.
inline constexpr double kInPositionTimeout = 5000.0;

// A loop that has followed one phase of its command (a ramp, a cruise, rest)
// for 20 decay times of its error's envelope, 2 m / (kd + b) (a transient is
// then below 2e-9 of its size), and at least kShortestSettling, at most
// kSettledPhase, is taken as settled in it: its following error holds until
// the phase ends, and no period is stepped meanwhile. Without it a long
// phase would cost a step every period; with it the state still depends on
// the command alone. ms.
inline constexpr double kSettledPhase = 1000.0;
inline constexpr double kShortestSettling = 20.0;
double SettlingTime(const ServoGains& gains, const ServoSettings& settings);
// The key of a phase no loop settles in (an oscillation, a cam, a gear's
// filter, an injection).
inline constexpr uint64_t kUnsettledPhase = ~uint64_t{0};

struct ServoState {
  bool running = false;              // the model is on and has a state
  double time = 0.0;                 // the grid time of the state, ms
  double x = 0.0;                    // the plant's position, units
  double v = 0.0;                    // its velocity, units/s
  double integral = 0.0;             // of the following error, units·s
  double feedback = 0.0;             // the encoder's reading, units
  double previous = 0.0;             // the reading a period before
  double error = 0.0;                // the command less the reading at the last step
  double outSince = kForever;        // since when at rest outside the window
  uint64_t phase = kUnsettledPhase;  // the command's phase at the last step
  double phaseSince = 0.0;           // and since when
  double faultTime = kForever;       // a fault the loop ran into, to be applied
  uint32_t faultBits = 0;

  // The state taken over at rest at position, grid time t.
  void Start(double position, double t, const ServoSettings& settings);
  // One servo period from the state's time, with the command there.
  void Step(const AxisSample& command, const ServoGains& gains, const ServoSettings& settings,
            const Injection& injection);
  // Velocity feedback, units/s.
  double VelocityFeedback() const { return v; }
  // The loop held on its command from the state's time to grid time t with
  // the following error it had: a loop settled within one phase of its
  // command (see kSettledPhase).
  void Hold(const AxisSample& command, double t, const ServoSettings& settings);
  // Nothing changes from one step to the next: the command rests and the
  // loop has settled on it (or friction holds it and no integral acts).
  // (An injection running is the caller's to rule out.)
  bool AtRest(const AxisSample& command, const ServoGains& gains,
              const ServoSettings& settings) const;
};

double Quantise(double position, double counts);

}  // namespace qelsim
