// The motion model of the simulated controller: moves started, planned
// against the limits, finished, stopped, and what status items see of them
// (see motion.hpp and simulator/README.md). The commands that drive it read
// their lines in motion_commands.cpp.
#include "simulator/system/motion.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ZeltoC.h"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/services.hpp"
#include "simulator/include/sim_errors.hpp"
#include "simulator/include/sim_parameters.hpp"
#include "simulator/system/tolerances.hpp"
#include "simulator/language/lexer.hpp"

namespace qelsim {
namespace {

constexpr QelErrorValue kAxisInFault = ZELTO_ERROR_CODE(AxisInFault);
constexpr QelErrorValue kMotionActive = ZELTO_ERROR(MotionActive, NoLocation);
// What ends a home short of its end: a fault on the way, or an abort.
constexpr QelErrorValue kFaultedOnTheWay = ZELTO_ERROR_CODE(AxisFaultError);
constexpr QelErrorValue kStoppedShort = ZELTO_ERROR_CODE(CommandNotComplete);
// A plain safe zone refuses a move that would cross it, as a software limit does.
// A move of a braked axis is a motion its state does not allow; one of a
// follower finds the axis synchronised to something else.
constexpr QelErrorValue kBraked = ZELTO_ERROR(MotionError, NoLocation);
constexpr QelErrorValue kSynced = ZELTO_ERROR(MotionActive, AxisAlreadySynced);
constexpr QelErrorValue kZoneRefused = ZELTO_ERROR(MoveTargetViolatesSoftwareLimit, NoLocation);

// Homes and moves to the limit switches run at this speed (units/ms); a
// home goes to position 0.
constexpr double kHomeSpeed = PerMs(QEL_SIM_HOME_SPEED);
constexpr double kHomePosition = QEL_SIM_HOME_POSITION;
constexpr double kOnLimit = kOnSwitch;

// AxisStatusBits ORs the header's constants straight into the word it returns, so a header that
// moved either of these two bits would stop the build here instead of changing what status readers
// see.
static_assert(AxisStatus_Homed == 1u << 0 && AxisStatus_MoveDone == 1u << 22);

// An axis fault word as its messages show it.
std::string FaultWord(uint32_t faults) {
  // "0x" and eight digits with the closing null take 11 characters, which leaves room in the 16.
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(faults));
  return text;
}

}  // namespace

void Motion::Reset() {
  axes_.fill(Axis{});
  tasks_.fill(TaskSetup{});
  followers_.fill(Follower{});
  // The other fields of a table keep their old contents, so loaded has to be tested before a table
  // is used.
  for (CamTable& table : cams_) table.loaded = false;
  gains_.fill(ServoGains{});
  injections_.fill(Injection{});
  servos_.fill(ServoState{});
  // The same value the member has at construction; the cached servoSettings_ themselves are not
  // cleared here.
  settingsGeneration_ = ~uint64_t{0};
  limits_.Reset();
  nextMove_ = 1;
}

// ---- Moves -------------------------------------------------------------

QelErrorValue Motion::CanMove(uint32_t axis, double now) const {
  // The order of the checks decides which reason is reported when several hold: a faulted axis
  // that is also disabled is reported as faulted, since the fault word is looked at first.
  const Axis& a = axes_[axis];
  const std::string& name = names_.Name(axis);
  if (a.faults != 0) {
    return Raise(kAxisInFault, "Axis " + name + " is in fault (fault word " + FaultWord(a.faults) +
                                   "); FAULTACK " + name + " clears it.");
  }
  if (!a.enabled) return Raise(kAxisNotEnabled, names_.NotEnabledText(axis));
  if (!a.servo) return Raise(kAxisNotEnabled, "The servo loop of axis " + name + " is off.");
  if (a.brake) {
    return Raise(kBraked,
                 "The brake of axis " + name + " is engaged; BRAKE " + name + " 0 releases it.");
  }
  if (followers_[axis].Engaged()) {
    return Raise(kSynced, "Axis " + name + " follows " +
                              (followers_[axis].kind == Follower::kOscillate
                                   ? std::string("OSCILLATE")
                                   : "axis " + names_.Name(followers_[axis].master)) +
                              "; its own moves wait until that ends.");
  }
  // A move that is over but not yet settled does not block: with an end at 500 ms the axis refuses
  // at 499 and accepts at 500.
  if (a.move && now < a.move->End()) {
    return Raise(kMotionActive, "Axis " + name + " is still moving.");
  }
  return 0;
}

// Takes the move by value, stamps it with its id and start time, lets Plan look ahead for a limit
// or zone, and then gives each axis of the path its own copy. Callers check the axes with CanMove
// first where that is wanted; nothing here asks whether an axis is free, and a move it still has
// is overwritten.
QelErrorValue Motion::Start(Move move, bool softLimits, double now) {
  move.id = nextMove_++;
  move.start = now;
  // The axes of the path's coordinates, in the order the path takes them.
  std::array<uint32_t, kMotionAxes> list{};
  uint32_t count = 0;
  // The mask is read from its lowest bit up: axes 0b1010 give the list {1, 3}, so axis 1 is
  // coordinate 0 and axis 3 is coordinate 1.
  for (uint32_t axis = 0; axis < kMotionAxes; ++axis) {
    if (move.axes & (1u << axis)) list[count++] = axis;
  }
  // An order given with the move wins over the mask's. The loops below read path.count entries of
  // it, so it must name at least that many axes.
  const uint32_t* order = move.order.count != 0 ? move.order.axes.data() : list.data();
  if (const std::optional<Crossing> crossing = Plan(move, order, softLimits, now)) {
    // A refusal returns before axes_ is touched, so the axes stay as they were and just the id is
    // used up. Any other crossing lets the move start, with the time, axes and bits of its coming
    // fault stored for Settle to apply.
    if (crossing->refused) {
      return Raise(kZoneRefused, "The move would cross the boundary of a safe zone.");
    }
    move.faultTime = crossing->time;
    move.faultAxes = crossing->faultAxes;
    move.faultBits = crossing->faultBits;
  }
  // The copies share one id, by which Halt and Abort find the axes that belong together;
  // coordinate tells each axis which component of the path is its own.
  for (uint32_t c = 0; c < move.path.count; ++c) {
    Axis& axis = axes_[order[c]];
    axis.move = move;
    axis.coordinate = c;
  }
  // A move whose end is not after now is finished at once, so it does not linger on its axes.
  Settle(now);
  return 0;
}

std::optional<Crossing> Motion::Plan(const Move& move, const uint32_t* order, bool softLimits,
                                     double now) const {
  // A free run is planned until it would pass an end-of-travel switch.
  double horizon = move.End();
  // The estimate errs on the long side: it allows the whole acceleration time and then the full
  // distance at peak speed, with one unit more to get past the switch. At 0.1 units/ms and 99
  // units from the switch that is accelTime + 100 / 0.1, or accelTime + 1000 ms. Coordinate 0 is
  // enough, as a free run has one axis.
  if (!std::isfinite(horizon)) {
    const double from = move.path.from[0];
    const double toward = move.path.unit[0] * kEndOfTravel;
    const double distance = std::fabs(toward - from) + 1.0;
    horizon = now + move.profile.accelTime + distance / move.profile.peak;
  }
  // The axes as they move: those of this move along its path, the others on
  // the moves they have.
  std::array<int32_t, kMotionAxes> coordinate;
  // The inverse of order, with -1 for an axis outside this move: order {3, 1} gives coordinate[3]
  // = 0 and coordinate[1] = 1.
  coordinate.fill(-1);
  for (uint32_t c = 0; c < move.path.count; ++c) coordinate[order[c]] = static_cast<int32_t>(c);
  // Shows the limits the future positions of all axes as if the move had already started, although
  // axes_ does not hold it yet. It keeps references to the locals of Plan, so it must not outlive
  // the call.
  struct Planned final : Trajectories {
    const Motion& motion;
    const Move& move;
    const std::array<int32_t, kMotionAxes>& coordinate;
    Planned(const Motion& m, const Move& planned, const std::array<int32_t, kMotionAxes>& c)
        : motion(m), move(planned), coordinate(c) {}
    void Positions(double t, double* out) const override {
      const ProfilePoint point = move.At(t);
      for (uint32_t axis = 0; axis < kMotionAxes; ++axis) {
        out[axis] = coordinate[axis] >= 0
                        ? move.path.Position(static_cast<uint32_t>(coordinate[axis]), point.s)
                        : motion.Command(axis, t).position;
      }
    }
    // An axis outside the move is asked through the move it has; one without a move adds no times.
    void Meets(uint32_t axis, double position, double from, double to,
               std::vector<double>& times) const override {
      if (coordinate[axis] >= 0) {
        move.Meets(static_cast<uint32_t>(coordinate[axis]), position, from, to, times);
      } else if (const std::optional<Move>& other = motion.axes_[axis].move) {
        other->Meets(motion.axes_[axis].coordinate, position, from, to, times);
      }
    }
  };
  static_assert(kMotionAxes == kLimitAxes, "the plan reads a position of every axis");
  return limits_.FirstCrossing(move.axes, softLimits, now, horizon,
                               Planned(*this, move, coordinate));
}

void Motion::Settle(double t) {
  // The loops first, while the moves that end by t still say what they
  // commanded on the way: a loop's steps then read the same commands whenever
  // the controller is brought to time.
  for (uint32_t i = 0; i < kMotionAxes; ++i) ServoAt(i, t);
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    Axis& axis = axes_[i];
    // Moves are settled by their end time, so calling this again at the same t finds nothing more
    // to finish.
    if (!axis.move || t < axis.move->End()) continue;
    const Move& move = *axis.move;
    // The position has to be sampled while the move is still there. Once the move is reset, this
    // stored value is where the axis rests and where its next path begins.
    axis.position = SampleAxis(axis, t).position;
    // A move can end early at its fault time. Its axes all stop then, but just those in faultAxes
    // take the fault bits, and a home cut short this way leaves its axis unhomed.
    const bool faulted = move.faultTime <= t;
    if (faulted && (move.faultAxes & (1u << i)) != 0) axis.faults |= move.faultBits;
    if (move.kind == Move::kHome && !faulted) axis.homed = true;
    axis.move.reset();
  }
  SettleFollowers(t);
  SettleServos(t);
}

// The ids are collected first because a coordinated move has to stop as a whole: if axes 0 and 1
// share a move, a mask with axis 0 alone halts both. The position is frozen at time t without a
// ramp; Abort adds the ramp by starting a new move from there.
void Motion::Halt(uint32_t axes, double t) {
  std::vector<uint64_t> ids;
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((axes & (1u << i)) && axes_[i].move) ids.push_back(axes_[i].move->id);
  }
  for (Axis& axis : axes_) {
    if (!axis.move || std::find(ids.begin(), ids.end(), axis.move->id) == ids.end()) continue;
    axis.position = SampleAxis(axis, t).position;
    axis.move.reset();
  }
}

void Motion::Abort(uint32_t axes, double t) {
  // Moves already over at t are finished first, so that the loop below does not turn them into
  // stops and a home that was reached still counts.
  Settle(t);
  // A follower stops where it is.
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((axes & (1u << i)) && followers_[i].Engaged()) Disengage(i, t);
  }
  // Copies, since Halt resets the originals, and one for each id, so that a move of several axes
  // gets a single stop that keeps them together on the path.
  std::vector<Move> stopping;
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((axes & (1u << i)) == 0 || !axes_[i].move) continue;
    const Move& move = *axes_[i].move;
    const bool seen = std::any_of(stopping.begin(), stopping.end(),
                                  [&](const Move& m) { return m.id == move.id; });
    if (!seen) stopping.push_back(move);
  }
  for (Move& move : stopping) {
    // Read before Halt: distance and speed along the path are where the stop takes over.
    const ProfilePoint point = move.At(t);
    Halt(move.axes, t);
    // On along the same path, ramping down from where it is.
    Move stop = move;
    // A stop has an end, so it can no longer count as a free run.
    stop.kind = move.kind == Move::kFreeRun ? Move::kPoint : move.kind;
    if (stop.kind == Move::kHome) stop.kind = Move::kPoint;  // an aborted home does not home
    // The path itself is kept and the stop's own distance is added to this offset: halted at 30
    // with 5 units needed to ramp down, the axes run from 30 to 35 on the same line or arc.
    stop.offset = point.s;
    stop.from = 0.0;  // the stop ramps down in the controller's time, whatever the override
    stop.rate = 1.0;
    stop.profile = Profile::Stop(point.v, move.decel, move.profile.shape);
    // The old forecast belonged to the full move; Start plans the shorter one afresh.
    stop.faultTime = kForever;
    stop.faultAxes = stop.faultBits = 0;
    // A move to a limit switch is planned without the software limits, the other kinds with them.
    Start(stop, stop.kind != Move::kToLimit, t);
  }
}

QelErrorValue Motion::StartHomes(uint32_t mask, bool conditional, double now) {
  // With axes 0 to 2 in the mask and axis 1 already homed, 0b111 becomes 0b101; a mask left empty
  // succeeds without starting anything.
  if (conditional) {
    for (uint32_t i = 0; i < kMotionAxes; ++i) {
      if (axes_[i].homed) mask &= ~(1u << i);
    }
  }
  // All axes are checked before the first one starts, so an axis that may not move keeps the
  // others from setting off.
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if (mask & (1u << i)) {
      if (QelErrorValue error = CanMove(i, now)) return error;
    }
  }
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((mask & (1u << i)) == 0) continue;
    // Cleared before the move starts, so that HomeResult judges this home and not an earlier one.
    // Settle sets it again when the home ends without a fault.
    axes_[i].homed = false;
    if (QelErrorValue error = StartSingle(Move::kHome, i, kHomePosition, kHomeSpeed, true, now)) {
      return error;
    }
  }
  return 0;
}

QelErrorValue Motion::StartSingle(Move::Kind kind, uint32_t axis, double target, double speed,
                                  bool softLimits, double now) {
  // The path begins at the stored position, which is the real one just while the axis rests, so
  // CanMove has to come first and the last move has to be settled.
  const Axis& a = axes_[axis];
  Move move;
  move.kind = kind;
  move.axes = 1u << axis;
  move.path = Path::Line(1, &a.position, &target);
  move.decel = a.ramp.Decel(speed);
  move.profile =
      Profile::Move(move.path.length, speed, a.ramp.Accel(speed), move.decel, a.ramp.shape);
  return Start(move, softLimits, now);
}

QelErrorValue Motion::StartFreeRun(uint32_t axis, double speed, double now) {
  const Axis& a = axes_[axis];
  // The sign of speed gives the direction through the path, its size the profile: -60 units/s runs
  // in the negative direction with v = 0.06 units/ms.
  const double v = PerMs(std::fabs(speed));
  Move move;
  move.kind = Move::kFreeRun;
  move.axes = 1u << axis;
  move.path = Path::Endless(a.position, speed);
  move.decel = a.ramp.Decel(v);
  move.profile = Profile::Endless(v, a.ramp.Accel(v), a.ramp.shape);
  return Start(move, true, now);
}

QelErrorValue Motion::StartPath(uint32_t task, Move move, double v, double now, uint32_t& hold) {
  const RampSettings& ramp = tasks_[task].ramp;
  move.task = task;
  // The override is copied into the move as it starts, beside the profile, so the ramps and
  // lengths below are worked out at the programmed speed.
  move.rate = tasks_[task].override;
  if (std::isfinite(v)) {  // a rapid of axes that do not move has no speed
    const double perMs = PerMs(v);
    move.decel = ramp.Decel(perMs);
    move.profile =
        Profile::Move(move.path.length, perMs, ramp.Accel(perMs), move.decel, ramp.shape);
  }
  // hold is written on success alone, so a refused move does not make the task wait for its axes.
  if (QelErrorValue error = Start(move, true, now)) return error;
  hold = move.axes;
  return 0;
}

double Motion::Feed(uint32_t task, double value) const {
  // In minutes mode a value of 600 is 10 units/s.
  return tasks_[task].minutes ? value / 60.0 : value;
}

double Motion::DefaultFeed(uint32_t task) const {
  double speed = 10.0;
  ReadParameter(kTaskParameter, task, QelSimTaskParameter_DefaultCoordinatedSpeed, speed);
  return speed;
}

double Motion::Target(uint32_t task, uint32_t axis, double value) const {
  // The stored position is already the machine's, so an incremental value is added without the
  // offset, while an absolute one is shifted by it: at position 20 with offset 5, a value of 10
  // leads to 30 or to 15.
  const Axis& a = axes_[axis];
  return tasks_[task].incremental ? a.position + value : value + a.offset;
}

// ---- What the host sees ------------------------------------------------

bool Motion::Done(uint32_t axes, double t) const {
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((axes & (1u << i)) == 0) continue;
    // Compared by time, so the answer is right even before Settle has removed a finished move.
    if (axes_[i].move && t < axes_[i].move->End()) return false;
    // A follower that is still engaged counts as done while its command stands still, for instance
    // with a resting master.
    if (followers_[i].Engaged() && Command(i, t).moving) return false;
    // With the servo model the in-position window decides.
    if (!InPosition(i, t)) return false;
  }
  return true;
}

QelErrorValue Motion::HomeResult(uint32_t axes) const {
  // Reports the lowest numbered axis that is not homed. The flags read here are written by Settle,
  // so it must have run at or after the end of the homes. A fault is named ahead of a disabled
  // axis or loop, and an abort is what remains when none of these holds.
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    const Axis& axis = axes_[i];
    if ((axes & (1u << i)) == 0 || axis.homed) continue;
    const std::string& name = names_.Name(i);
    if (axis.faults != 0) {
      return Raise(kFaultedOnTheWay, "Axis " + name + " faulted before it was home (fault word " +
                                         FaultWord(axis.faults) + "); FAULTACK " + name +
                                         " clears it.");
    }
    if (!axis.enabled) {
      return Raise(kAxisNotEnabled, "Axis " + name + " was disabled while homing.");
    }
    if (!axis.servo) {
      return Raise(kAxisNotEnabled,
                   "The servo loop of axis " + name + " was turned off while homing.");
    }
    return Raise(kStoppedShort, "The home of axis " + name + " was aborted before it was home.");
  }
  return 0;
}

bool Motion::Endless(uint32_t axes) const {
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((axes & (1u << i)) == 0) continue;
    if (axes_[i].move && !std::isfinite(axes_[i].move->End())) return true;
    // A geared or cammed axis runs as long as its master, so the question is passed up the chain
    // of masters; that ends only if the chain has no loop.
    const Follower& f = followers_[i];
    if ((f.kind == Follower::kGear || f.kind == Follower::kCam) && Endless(1u << f.master)) {
      return true;
    }
  }
  return false;
}

double Motion::DoneTime(uint32_t axes, double t) const {
  // t grows in the loop, while masters and the in-position test are asked about the moment the
  // caller gave.
  const double now = t;
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((axes & (1u << i)) == 0) continue;
    if (axes_[i].move) t = std::max(t, axes_[i].move->End());
    const Follower& f = followers_[i];
    if (f.kind == Follower::kOscillate) t = std::max(t, f.until);
    if (f.kind == Follower::kGear || f.kind == Follower::kCam) {
      // A follower is waited for until its master is done and its filter time since engaging has
      // passed: since 100 and filter 50 give at least 150.
      t = std::max({t, DoneTime(1u << f.master, now), f.since + f.filter});
    }
    // A loop settles in no time known beforehand: a period at a time.
    if (!InPosition(i, now)) t = std::max(t, now + kServoPeriod);
  }
  return t;
}

bool Motion::Moving(double t) const { return !Done(~0u, t); }

bool Motion::StatusItem(uint32_t index, uint16_t item, double t, double& value) const {
  const Axis& axis = axes_[index];
  const AxisSample sample = Command(index, t);
  const Move* move = axis.move ? &*axis.move : nullptr;
  // This method does not settle the axis, so a move may be over and still be present. The fault
  // item below then adds what Settle would store, and the reader sees the same word before and
  // after settling.
  const bool over = move != nullptr && t >= move->End();
  const ServoState* servo = ServoAt(index, t);
  switch (item) {
    case kPositionCommandItem:
      value = sample.position;
      return true;
    case kPositionFeedbackItem:  // without the servo model, the command exactly
      value = servo != nullptr ? servo->feedback : sample.position;
      return true;
    case kFollowingErrorItem:
      value = servo != nullptr ? sample.position - servo->feedback : 0.0;
      return true;
    case kFollowingItem:
      value = followers_[index].kind;
      return true;
    case kVelocityCommandItem:
      value = PerSecond(sample.velocity);
      return true;
    case kVelocityFeedbackItem:
      value = servo != nullptr ? servo->VelocityFeedback() : PerSecond(sample.velocity);
      return true;
    case kAccelerationCommandItem:
      value = PerSecondSquared(sample.acceleration);
      return true;
    case kAxisFaultItem: {
      uint32_t faults = axis.faults;
      // A fault of the servo loop is likewise shown from its time on, even if it is not yet in the
      // axis's own fault word.
      if (servo != nullptr && servo->faultTime <= t) faults |= servo->faultBits;
      if (over && move->faultTime <= t && (move->faultAxes & (1u << index))) {
        faults |= move->faultBits;
      }
      value = faults;
      return true;
    }
    case kExternalPositionItem:
      value = axis.external;
      return true;
    case kAxisStatusItem:
      value = AxisStatusBits(index, sample, t);
      return true;
    case kDriveStatusItem:
      value = DriveStatusBits(index, sample, t);
      return true;
    default:
      return false;
  }
}

uint32_t Motion::AxisStatusBits(uint32_t index, const AxisSample& sample, double t) const {
  const Axis& axis = axes_[index];
  const Move* move = axis.move ? &*axis.move : nullptr;
  const bool over = move != nullptr && t >= move->End();
  uint32_t bits = 0;
  // A home that has ended without a fault counts here already, by the same test Settle uses to set
  // homed.
  const bool homed = axis.homed || (over && move->kind == Move::kHome && move->faultTime > t);
  if (homed) bits |= AxisStatus_Homed;
  const Follower::Kind following = followers_[index].kind;
  if (following == Follower::kGear || following == Follower::kCam) {
    bits |= AxisStatus_MasterSlaveControl;
  }
  // A home shows both Profiling and Homing. When the command has stopped but the loop is still
  // outside its window, neither a motion bit nor MoveDone is set.
  if (sample.moving) {
    const bool jogging = move != nullptr && move->kind == Move::kFreeRun;
    bits |= jogging ? AxisStatus_Jogging : AxisStatus_Profiling;
    if (move != nullptr && move->kind == Move::kHome) bits |= AxisStatus_Homing;
  } else if (InPosition(index, t)) {
    bits |= AxisStatus_MoveDone;
  }
  return bits;
}

uint32_t Motion::DriveStatusBits(uint32_t index, const AxisSample& sample, double t) const {
  const Axis& axis = axes_[index];
  uint32_t bits = 0;
  if (axis.enabled) bits |= DriveStatus_Enabled;
  if (axis.brake) bits |= DriveStatus_BrakeOutput;
  if (axis.enabled && axis.servo) bits |= DriveStatus_ServoControl;
  // The switches follow the commanded position, not the feedback, and close within the tolerance
  // kOnLimit before the end of travel, so that rounding at the target does not leave them open.
  if (sample.position >= kEndOfTravel - kOnLimit) bits |= DriveStatus_CwEndOfTravelLimitInput;
  if (sample.position <= -kEndOfTravel + kOnLimit) bits |= DriveStatus_CcwEndOfTravelLimitInput;
  // At constant speed MoveActive stands alone, without a phase bit.
  if (sample.moving) {
    bits |= DriveStatus_MoveActive;
    if (sample.phase == Phase::kAccel) bits |= DriveStatus_AccelerationPhase;
    if (sample.phase == Phase::kDecel) bits |= DriveStatus_DecelerationPhase;
  } else if (InPosition(index, t)) {
    bits |= DriveStatus_InPosition;
  }
  return bits;
}

}  // namespace qelsim
