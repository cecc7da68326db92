// The motion model's followers (gearing, cams, oscillation) and servo loops:
// what an axis is commanded to do when it follows, what its feedback reads
// with the servo model on, and how both end (see followers.hpp, servo.hpp
// and simulator/README.md).
#include <algorithm>
#include <cmath>

#include "ZeltoC.h"
#include "simulator/system/motion.hpp"
#include "simulator/system/services.hpp"
#include "simulator/include/sim_parameters.hpp"

namespace qelsim {
namespace {

constexpr QelErrorValue kCircular = ZELTO_ERROR(MasterSlaveConfiguration, GearCircularReference);
constexpr QelErrorValue kMotionActive = ZELTO_ERROR(MotionActive, NoLocation);

double AxisParameter(uint32_t axis, uint32_t number, double fallback) {
  double value = fallback;
  ReadParameterSlot(kAxisParameter, axis, number, value);
  return value;
}

}  // namespace

AxisSample Motion::Command(uint32_t axis, double t) const {
  const Follower& f = followers_[axis];
  switch (f.kind) {
    case Follower::kGear:
      return FollowGear(f, MasterSample(f, t), t);
    case Follower::kCam:
      return FollowCam(f, cams_[f.table], MasterSample(f, t));
    case Follower::kOscillate:
      return FollowOscillation(f, t);
    case Follower::kNone:
      break;
  }
  return SampleAxis(axes_[axis], t);
}

double Motion::Feedback(uint32_t axis, double t) const {
  const ServoState* servo = ServoAt(axis, t);
  return servo != nullptr ? servo->feedback : Command(axis, t).position;
}

// A master is never a follower itself (CanFollow), so this goes one level.
// Either source reads the master's command: without the servo model its
// feedback is the command; with it, each axis's loop is stepped on its own,
// so a follower never reads another loop's state at a time it has not
// reached (simulator/README.md, Followers).
AxisSample Motion::MasterSample(const Follower& f, double t) const {
  return SampleAxis(axes_[f.master], t);
}

QelErrorValue Motion::CanFollow(uint32_t slave, uint32_t master, double now) const {
  if (slave == master || followers_[master].Engaged()) {
    return Raise(kCircular, "Axis " + names_.Name(master) + " cannot be the master of axis " +
                                names_.Name(slave) + ": it follows itself or another axis.");
  }
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    const Follower& f = followers_[i];
    if ((f.kind == Follower::kGear || f.kind == Follower::kCam) && f.master == slave) {
      return Raise(kCircular, "Axis " + names_.Name(slave) + " is the master of axis " +
                                  names_.Name(i) + " and cannot follow.");
    }
  }
  if (followers_[slave].Engaged()) {
    return Raise(kMotionActive, "Axis " + names_.Name(slave) + " already follows.");
  }
  return CanMove(slave, now);
}

void Motion::Disengage(uint32_t axis, double t) {
  Follower& f = followers_[axis];
  if (!f.Engaged()) return;
  axes_[axis].position = Command(axis, t).position;
  f.kind = Follower::kNone;
}

void Motion::SettleFollowers(double t) {
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    Follower& f = followers_[i];
    if (f.kind == Follower::kOscillate && t >= f.until) {
      axes_[i].position = f.slave0;
      f.kind = Follower::kNone;
    }
  }
}

// A loop that faulted opens: the axis takes the fault, is disabled and its
// motion stops where it was at the fault.
void Motion::SettleServos(double t) {
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    const ServoState* servo = ServoAt(i, t);
    if (servo == nullptr || servo->faultTime > t) continue;
    const double at = servo->faultTime;
    axes_[i].faults |= servo->faultBits;
    Halt(1u << i, at);
    Disengage(i, at);
    axes_[i].enabled = false;
    servos_[i].faultTime = kForever;
    servos_[i].faultBits = 0;
  }
}

// The settings are read again only after a parameter was written.
ServoSettings Motion::ServoSettingsOf(uint32_t axis) const {
  const uint64_t generation = ParameterGeneration();
  if (generation != settingsGeneration_) {
    settingsGeneration_ = generation;
    for (uint32_t i = 0; i < kMotionAxes; ++i) servoSettings_[i] = ReadServoSettings(i);
  }
  return servoSettings_[axis];
}

ServoSettings Motion::ReadServoSettings(uint32_t axis) {
  ServoSettings s;
  s.on = AxisParameter(axis, QelSimAxisParameter_ServoModel, 0.0) != 0.0;
  if (!s.on) return s;
  s.mass = AxisParameter(axis, QelSimAxisParameter_ServoMass, s.mass);
  s.viscous = AxisParameter(axis, QelSimAxisParameter_ViscousFriction, s.viscous);
  s.coulomb = AxisParameter(axis, QelSimAxisParameter_CoulombFriction, s.coulomb);
  s.counts = AxisParameter(axis, QelSimAxisParameter_CountsPerUnit, s.counts);
  s.window = AxisParameter(axis, QelSimAxisParameter_InPositionWindow, s.window);
  s.errorLimit = AxisParameter(axis, QelSimAxisParameter_FollowingErrorLimit, s.errorLimit);
  return s;
}

const ServoState* Motion::ServoAt(uint32_t axis, double t) const {
  ServoState& servo = servos_[axis];
  const ServoSettings settings = ServoSettingsOf(axis);
  if (!settings.on) {
    servo.running = false;
    return nullptr;
  }
  const double grid = std::floor(t / kServoPeriod) * kServoPeriod;
  if (!servo.running) {
    servo.Start(Command(axis, grid).position, grid, settings);
    return &servo;
  }
  StepServo(axis, servo, settings, t);
  return &servo;
}

// Whether a loop at rest outside its in-position window (its command still,
// its plant held by friction) runs out of in-position time by grid: then it
// faults at the period the stepped check would have met, as if stepped there.
bool Motion::TimesOutAtRest(ServoState& servo, const AxisSample& command,
                            const ServoSettings& settings, double grid) {
  if (std::fabs(command.position - servo.feedback) <= settings.window) return false;
  if (servo.outSince == kForever) servo.outSince = servo.time;
  // The stepped check faults on the first period after the time-out.
  const double at =
      (std::floor((servo.outSince + kInPositionTimeout) / kServoPeriod) + 1.0) * kServoPeriod;
  if (at > grid) return false;
  servo.time = at;
  servo.faultTime = at;
  servo.faultBits = AxisFault_InPositionTimeoutFault;
  return true;
}

void Motion::StepServo(uint32_t axis, ServoState& servo, const ServoSettings& settings,
                       double t) const {
  const Axis& a = axes_[axis];
  const double grid = std::floor(t / kServoPeriod) * kServoPeriod;
  // An open loop (disabled, servo off) or one that faulted holds the plant.
  if (!a.enabled || !a.servo || servo.faultTime < kForever) {
    servo.time = std::max(servo.time, grid);
    servo.v = 0.0;
    servo.previous = servo.feedback;
    return;
  }
  const Injection& injection = injections_[axis];
  const double settling = SettlingTime(gains_[axis], settings);
  // Far out, where a period is below a double's resolution, the rest is held.
  while (servo.time + kServoPeriod <= t && servo.time + kServoPeriod > servo.time) {
    const AxisSample command = Command(axis, servo.time);
    const bool injecting = injection.on && servo.time < injection.until;
    if (!injecting && servo.AtRest(command, gains_[axis], settings)) {
      // Nothing would change on the way, but an axis that friction holds
      // outside its in-position window still runs out of time.
      if (TimesOutAtRest(servo, command, settings, grid)) return;
      servo.time = std::max(servo.time, grid);
      break;
    }
    const uint64_t phase = injecting ? kUnsettledPhase : PhaseOf(axis, servo.time);
    if (phase != servo.phase) {
      servo.phase = phase;
      servo.phaseSince = servo.time;
    } else if (phase != kUnsettledPhase && servo.time - servo.phaseSince >= settling) {
      // Settled in this phase: held to its end (or to t), then stepped on.
      const double end = std::floor(PhaseEnd(axis, servo.time) / kServoPeriod) * kServoPeriod;
      const double to = std::min(grid, end);
      if (to > servo.time) {
        servo.Hold(Command(axis, to), to, settings);
        continue;
      }
    }
    servo.Step(command, gains_[axis], settings, injection);
    const double error = std::fabs(servo.error);
    // A loop that runs away (gains no plant can follow) faults as one past
    // its limit does, limit or none.
    const bool runaway = !std::isfinite(error) || !std::isfinite(servo.x);
    if (runaway || (settings.errorLimit > 0.0 && error > settings.errorLimit)) {
      servo.faultTime = servo.time;
      servo.faultBits = AxisFault_PositionErrorFault;
      return;
    }
    if (command.moving || error <= settings.window) {
      servo.outSince = kForever;
    } else if (servo.outSince == kForever) {
      servo.outSince = servo.time;
    } else if (servo.time - servo.outSince > kInPositionTimeout) {
      servo.faultTime = servo.time;
      servo.faultBits = AxisFault_InPositionTimeoutFault;
      return;
    }
  }
}

// A follower's phase is its master's (a cam's also the piece of the table the
// master is on); a gear's filter and an oscillation have none a loop settles
// in.
uint64_t Motion::PhaseOf(uint32_t axis, double t) const {
  const Follower& f = followers_[axis];
  if ((f.kind == Follower::kGear || f.kind == Follower::kCam) && t >= f.since + f.filter) {
    const uint64_t master = PhaseOf(f.master, t);
    if (master == kUnsettledPhase || f.kind == Follower::kGear) return master ^ 1;
    double low = 0.0, high = 0.0;
    const int64_t piece = cams_[f.table].Piece(SampleAxis(axes_[f.master], t).position, low, high);
    return (master * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(piece) ^ 2;
  }
  if (f.Engaged()) return kUnsettledPhase;
  const std::optional<Move>& move = axes_[axis].move;
  if (!move || t >= move->End()) return 0;  // at rest
  return move->id << 2 | static_cast<uint64_t>(move->At(t).phase);
}

double Motion::PhaseEnd(uint32_t axis, double t) const {
  const Follower& f = followers_[axis];
  if (f.kind == Follower::kGear) return PhaseEnd(f.master, t);
  if (f.kind == Follower::kCam) {
    // The master's phase, or the first time it reaches an end of its piece.
    double end = PhaseEnd(f.master, t);
    const Axis& master = axes_[f.master];
    if (!master.move) return end;
    double low = 0.0, high = 0.0;
    cams_[f.table].Piece(SampleAxis(master, t).position, low, high);
    std::vector<double>& times = meets_;
    times.clear();
    for (double bound : {low, high}) {
      if (std::isfinite(bound)) master.move->Meets(master.coordinate, bound, t, end, times);
    }
    for (double time : times) {
      if (time > t) end = std::min(end, time);
    }
    return end;
  }
  const std::optional<Move>& move = axes_[axis].move;
  if (!move || t >= move->End()) return kForever;
  const Profile& p = move->profile;
  double end = move->End();
  switch (move->At(t).phase) {
    case Phase::kAccel:
      end = std::min(end, move->ClockTime(p.accelTime));
      break;
    case Phase::kCruise:
      end = std::min(end, move->ClockTime(p.accelTime + p.cruiseTime));
      break;
    default:
      break;
  }
  return end;
}

void Motion::CloseLoop(uint32_t axis, double t) {
  if (ServoAt(axis, t) == nullptr || axes_[axis].move || followers_[axis].Engaged()) return;
  ServoState& servo = servos_[axis];
  axes_[axis].position = servo.feedback;
  servo.v = 0.0;
  servo.integral = 0.0;
  servo.error = 0.0;
  servo.previous = servo.feedback;
}

bool Motion::InPosition(uint32_t axis, double t) const {
  const ServoState* servo = ServoAt(axis, t);
  if (servo == nullptr || servo->faultTime <= t || !axes_[axis].enabled) return true;
  const double window = servoSettings_[axis].window;
  return std::fabs(Command(axis, t).position - servo->feedback) <= window;
}

}  // namespace qelsim
