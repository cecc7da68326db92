// The motion commands of the simulated controller and what status items see
// of the motion (see motion.hpp and simulator/README.md).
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
constexpr QelErrorValue kZeroSpeed = ZELTO_ERROR(ZeroSpeed, NoLocation);
constexpr QelErrorValue kZeroFeed = ZELTO_ERROR(ZeroSpeed, FWordLinZero);
constexpr QelErrorValue kZeroRapid = ZELTO_ERROR(ZeroSpeed, RapidFeedZero);
constexpr QelErrorValue kNotSimulated = ZELTO_ERROR_CODE(ServiceNotImplemented);
// What ends a home short of its end: a fault on the way, or an abort.
constexpr QelErrorValue kFaultedOnTheWay = ZELTO_ERROR_CODE(AxisFaultError);
constexpr QelErrorValue kStoppedShort = ZELTO_ERROR_CODE(CommandNotComplete);
// A plain safe zone refuses a move that would cross it, as a software limit does.
constexpr QelErrorValue kZoneRefused = ZELTO_ERROR(MoveTargetViolatesSoftwareLimit, NoLocation);

// Homes and moves to the limit switches run at this speed (units/ms); a
// home goes to position 0.
constexpr double kHomeSpeed = PerMs(QEL_SIM_HOME_SPEED);
constexpr double kHomePosition = QEL_SIM_HOME_POSITION;
constexpr double kOnLimit = kOnSwitch;

static_assert(AxisStatus_Homed == 1u << 0 && AxisStatus_MoveDone == 1u << 22);

// An axis fault word as its messages show it.
std::string FaultWord(uint32_t faults) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(faults));
  return text;
}

}  // namespace

// The words of a command line after its keyword, read one by one; numbers are
// expressions without blanks, evaluated for the line's task.
struct Motion::Line {
  const Axes& axes;
  const Evaluator& evaluator;
  uint32_t task;
  std::string_view keyword;
  const std::vector<std::string_view>& words;
  size_t next = 0;

  bool Empty() const { return next >= words.size(); }
  std::string_view Peek() const { return Empty() ? std::string_view() : words[next]; }
  std::string_view Next() { return Empty() ? std::string_view() : words[next++]; }
  bool Take(std::string_view word) {
    if (Peek() != word) return false;
    ++next;
    return true;
  }
  QelErrorValue Number(std::string_view word, double& value) const {
    if (word.empty()) return kSyntaxError;
    return evaluator.Evaluate(word, value, task);
  }
  QelErrorValue NextNumber(double& value) { return Number(Next(), value); }
  QelErrorValue Axis(std::string_view word, uint32_t& axis) const {
    if (word.empty()) return kSyntaxError;
    const auto found = axes.Find(word);
    if (!found) return Raise(kBadAxis, UnknownAxisText(word));
    axis = *found;
    return 0;
  }
  QelErrorValue NextAxis(uint32_t& axis) { return Axis(Next(), axis); }
  // One of two words; first tells whether it was the first of them.
  QelErrorValue Either(std::string_view one, std::string_view other, bool& first) {
    first = Take(one);
    return first || Take(other) ? 0 : kSyntaxError;
  }
  QelErrorValue End() const { return Empty() ? 0 : kSyntaxError; }
};

void Motion::Reset() {
  axes_.fill(Axis{});
  tasks_.fill(TaskSetup{});
  limits_.Reset();
  nextMove_ = 1;
}

CommandOutcome Motion::Execute(uint32_t task, const Keyword& keyword, Handler handler,
                               std::string_view rest, double now) {
  lexer::ArgumentWords(rest, words_);
  Line line{names_, evaluator_, task, keyword.word, words_};
  CommandOutcome outcome;
  outcome.error = (this->*handler)(task, line, now, outcome.hold);
  if (outcome.error != 0) outcome.hold = 0;
  outcome.home = keyword.id == CommandId::kHome && outcome.hold != 0;
  if (outcome.error == kSyntaxError && *DetailText(kSyntaxError) == '\0') {
    while (!rest.empty() && lexer::IsBlank(rest.front())) rest.remove_prefix(1);
    Raise(kSyntaxError, "The arguments of " + std::string(keyword.word) +
                            " do not have its form: " + std::string(rest) + ".");
  }
  return outcome;
}

// ---- Moves -------------------------------------------------------------

QelErrorValue Motion::CanMove(uint32_t axis, double now) const {
  const Axis& a = axes_[axis];
  const std::string& name = names_.Name(axis);
  if (a.faults != 0) {
    return Raise(kAxisInFault, "Axis " + name + " is in fault (fault word " + FaultWord(a.faults) +
                                   "); FAULTACK " + name + " clears it.");
  }
  if (!a.enabled) return Raise(kAxisNotEnabled, names_.NotEnabledText(axis));
  if (!a.servo) return Raise(kAxisNotEnabled, "The servo loop of axis " + name + " is off.");
  if (a.move && now < a.move->End()) {
    return Raise(kMotionActive, "Axis " + name + " is still moving.");
  }
  return 0;
}

QelErrorValue Motion::Start(Move move, bool softLimits, double now) {
  move.id = nextMove_++;
  move.start = now;
  // The axes of the path's coordinates, in the order the path takes them.
  const uint32_t* order = nullptr;
  std::array<uint32_t, kMotionAxes> list{};
  uint32_t count = 0;
  for (uint32_t axis = 0; axis < kMotionAxes; ++axis) {
    if (move.axes & (1u << axis)) list[count++] = axis;
  }
  order = move.order.count != 0 ? move.order.axes.data() : list.data();
  // A free run is planned until it would pass an end-of-travel switch.
  double horizon = move.End();
  if (!std::isfinite(horizon)) {
    const double from = move.path.from[0];
    const double toward = move.path.unit[0] * kEndOfTravel;
    const double distance = std::fabs(toward - from) + 1.0;
    horizon = now + move.profile.accelTime + distance / move.profile.peak;
  }
  // The axes as they move: those of this move along its path, the others on
  // the moves they have.
  std::array<int32_t, kMotionAxes> coordinate;
  coordinate.fill(-1);
  for (uint32_t c = 0; c < move.path.count; ++c) coordinate[order[c]] = static_cast<int32_t>(c);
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
                        : SampleAxis(motion.axes_[axis], t).position;
      }
    }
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
  if (const std::optional<Crossing> crossing = limits_.FirstCrossing(
          move.axes, softLimits, now, horizon, Planned(*this, move, coordinate))) {
    if (crossing->refused) {
      return Raise(kZoneRefused, "The move would cross the boundary of a safe zone.");
    }
    move.faultTime = crossing->time;
    move.faultAxes = crossing->faultAxes;
    move.faultBits = crossing->faultBits;
  }
  for (uint32_t c = 0; c < move.path.count; ++c) {
    Axis& axis = axes_[order[c]];
    axis.move = move;
    axis.coordinate = c;
  }
  Settle(now);
  return 0;
}

void Motion::Settle(double t) {
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    Axis& axis = axes_[i];
    if (!axis.move || t < axis.move->End()) continue;
    const Move& move = *axis.move;
    axis.position = SampleAxis(axis, t).position;
    const bool faulted = move.faultTime <= t;
    if (faulted && (move.faultAxes & (1u << i)) != 0) axis.faults |= move.faultBits;
    if (move.kind == Move::kHome && !faulted) axis.homed = true;
    axis.move.reset();
  }
}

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
  Settle(t);
  std::vector<Move> stopping;
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((axes & (1u << i)) == 0 || !axes_[i].move) continue;
    const Move& move = *axes_[i].move;
    const bool seen = std::any_of(stopping.begin(), stopping.end(),
                                  [&](const Move& m) { return m.id == move.id; });
    if (!seen) stopping.push_back(move);
  }
  for (Move& move : stopping) {
    const ProfilePoint point = move.At(t);
    Halt(move.axes, t);
    // On along the same path, ramping down from where it is.
    Move stop = move;
    stop.kind = move.kind == Move::kFreeRun ? Move::kPoint : move.kind;
    if (stop.kind == Move::kHome) stop.kind = Move::kPoint;  // an aborted home does not home
    stop.offset = point.s;
    stop.profile = Profile::Stop(point.v, move.decel, move.profile.shape);
    stop.faultTime = kForever;
    stop.faultAxes = stop.faultBits = 0;
    Start(stop, stop.kind != Move::kToLimit, t);
  }
}

QelErrorValue Motion::AxisList(uint32_t, Line& line, double now, uint32_t& hold) {
  const std::string_view keyword = line.keyword;
  const bool home = keyword == "HOME" || keyword == "HOMEASYNC";
  uint32_t mask = 0;
  bool conditional = false;
  while (!line.Empty()) {
    if (home && mask != 0 && line.words.size() == line.next + 1 && line.Take("CONDITIONAL")) {
      conditional = true;
      break;
    }
    uint32_t axis = 0;
    if (QelErrorValue error = line.NextAxis(axis)) return error;
    mask |= 1u << axis;
  }
  if (mask == 0) return kSyntaxError;
  if (keyword == "ENABLE" || keyword == "DISABLE") {
    const bool enable = keyword == "ENABLE";
    if (!enable) Halt(mask, now);
    for (uint32_t i = 0; i < kMotionAxes; ++i) {
      if (mask & (1u << i)) axes_[i].enabled = enable;
    }
    return 0;
  }
  if (keyword == "FAULTACK") {
    for (uint32_t i = 0; i < kMotionAxes; ++i) {
      if (mask & (1u << i)) axes_[i].faults = 0;
    }
    return 0;
  }
  if (conditional) {
    for (uint32_t i = 0; i < kMotionAxes; ++i) {
      if (axes_[i].homed) mask &= ~(1u << i);
    }
  }
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if (mask & (1u << i)) {
      if (QelErrorValue error = CanMove(i, now)) return error;
    }
  }
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((mask & (1u << i)) == 0) continue;
    Axis& axis = axes_[i];
    axis.homed = false;
    Move move;
    move.kind = Move::kHome;
    move.axes = 1u << i;
    const double target = kHomePosition;
    move.path = Path::Line(1, &axis.position, &target);
    const double v = kHomeSpeed;
    move.decel = axis.ramp.Decel(v);
    move.profile =
        Profile::Move(move.path.length, v, axis.ramp.Accel(v), move.decel, axis.ramp.shape);
    if (QelErrorValue error = Start(move, true, now)) return error;
  }
  // HOME holds its task (a program's line, or the immediate command) until
  // the axes are home; HOMEASYNC returns once they have started.
  if (keyword == "HOME") hold = mask;
  return 0;
}

QelErrorValue Motion::PointToPoint(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  double value = 0.0, speed = 0.0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  if (QelErrorValue error = line.NextNumber(value)) return error;
  if (QelErrorValue error = line.NextNumber(speed)) return error;
  if (QelErrorValue error = line.End()) return error;
  if (QelErrorValue error = CanMove(axis, now)) return error;
  if (!(speed > 0.0) || !std::isfinite(speed)) return kZeroSpeed;
  speed = PerMs(speed);
  Axis& a = axes_[axis];
  const double target = line.keyword == "MOVEABS" ? value + a.offset : a.position + value;
  if (!std::isfinite(target)) return kBadArgument;
  if (QelErrorValue error = Limits::CheckTarget(target, names_.Name(axis))) {
    return error;
  }
  Move move;
  move.axes = 1u << axis;
  move.path = Path::Line(1, &a.position, &target);
  move.decel = a.ramp.Decel(speed);
  move.profile =
      Profile::Move(move.path.length, speed, a.ramp.Accel(speed), move.decel, a.ramp.shape);
  return Start(move, true, now);
}

QelErrorValue Motion::FreeRun(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  double speed = 0.0;
  const bool stop = line.Take("STOP");
  if (!stop) {
    if (QelErrorValue error = line.NextNumber(speed)) return error;
  }
  if (QelErrorValue error = line.End()) return error;
  Axis& a = axes_[axis];
  if (stop || speed == 0.0) {
    if (a.move && a.move->kind == Move::kFreeRun) Abort(1u << axis, now);
    return 0;
  }
  if (QelErrorValue error = CanMove(axis, now)) return error;
  if (!std::isfinite(speed)) return kBadArgument;
  const double v = PerMs(std::fabs(speed));
  Move move;
  move.kind = Move::kFreeRun;
  move.axes = 1u << axis;
  move.path = Path::Endless(a.position, speed);
  move.decel = a.ramp.Decel(v);
  move.profile = Profile::Endless(v, a.ramp.Accel(v), a.ramp.shape);
  return Start(move, true, now);
}

double Motion::Feed(uint32_t task, double value) const {
  return tasks_[task].minutes ? value / 60.0 : value;
}

double Motion::DefaultFeed(uint32_t task) const {
  double speed = 10.0;
  ReadParameter(kTaskParameter, task, QelSimTaskParameter_DefaultCoordinatedSpeed, speed);
  return speed;
}

double Motion::Target(uint32_t task, uint32_t axis, double value) const {
  const Axis& a = axes_[axis];
  return tasks_[task].incremental ? a.position + value : value + a.offset;
}

// LINEAR <axis> <target> ... [F <feed>] and RAPID <axis> <target> ... <axis>F<speed> ...:
// a straight line through every axis named, at the feed rate along the path
// (LINEAR) or as fast as the slowest axis's speed lets it (RAPID).
QelErrorValue Motion::Coordinated(uint32_t task, Line& line, double now, uint32_t& hold) {
  const bool rapid = line.keyword == "RAPID";
  std::array<double, kMotionAxes> target{}, speed{};
  uint32_t mask = 0, speeds = 0;
  std::optional<double> feed;
  while (!line.Empty()) {
    const std::string_view word = line.Next();
    if (!rapid && word == "F") {
      double value = 0.0;
      if (QelErrorValue error = line.NextNumber(value)) return error;
      feed = value;
      continue;
    }
    uint32_t axis = 0;
    if (line.Axis(word, axis) == 0) {
      if (mask & (1u << axis)) return kSyntaxError;
      double value = 0.0;
      if (QelErrorValue error = line.NextNumber(value)) return error;
      mask |= 1u << axis;
      target[axis] = value;
      continue;
    }
    // A rapid's speed: the axis name, F and the speed ("XF5").
    bool found = false;
    for (size_t f = word.find('F'); rapid && f != std::string_view::npos && !found;
         f = word.find('F', f + 1)) {
      if (line.Axis(word.substr(0, f), axis) != 0) continue;
      double value = 0.0;
      if (QelErrorValue error = line.Number(word.substr(f + 1), value)) return error;
      speed[axis] = value;
      speeds |= 1u << axis;
      found = true;
    }
    if (!found) return kBadAxis;
  }
  if (mask == 0 || (speeds & ~mask) != 0) return kSyntaxError;
  std::array<uint32_t, kMotionAxes> order{};
  std::array<double, kMotionAxes> from{}, to{};
  uint32_t count = 0;
  for (uint32_t axis = 0; axis < kMotionAxes; ++axis) {
    if ((mask & (1u << axis)) == 0) continue;
    if (QelErrorValue error = CanMove(axis, now)) return error;
    from[count] = axes_[axis].position;
    to[count] = Target(task, axis, target[axis]);
    if (!std::isfinite(to[count])) return kBadArgument;
    if (QelErrorValue error = Limits::CheckTarget(to[count], names_.Name(axis))) {
      return error;
    }
    order[count++] = axis;
  }
  Move move;
  move.kind = Move::kCoordinated;
  move.axes = mask;
  move.path = Path::Line(count, from.data(), to.data());
  double v = 0.0;
  if (rapid) {
    v = HUGE_VAL;
    for (uint32_t c = 0; c < count; ++c) {
      const uint32_t axis = order[c];
      const double s = (speeds & (1u << axis)) ? Feed(task, speed[axis]) : DefaultFeed(task);
      if (!(s > 0.0) || !std::isfinite(s)) return kZeroRapid;
      if (move.path.unit[c] != 0.0) v = std::min(v, s / std::fabs(move.path.unit[c]));
    }
  } else {
    if (feed) tasks_[task].feed = Feed(task, *feed);
    v = tasks_[task].feed.value_or(DefaultFeed(task));
    if (!(v > 0.0) || !std::isfinite(v)) return kZeroFeed;
  }
  const RampSettings& ramp = tasks_[task].ramp;
  if (std::isfinite(v)) {
    v = PerMs(v);
    move.decel = ramp.Decel(v);
    move.profile = Profile::Move(move.path.length, v, ramp.Accel(v), move.decel, ramp.shape);
  }
  move.order.count = count;
  move.order.axes = order;
  if (QelErrorValue error = Start(move, true, now)) return error;
  hold = mask;
  return 0;
}

// CW|CCW <axis> <end> <axis> <end> (R <radius> | I <i> J <j>) [F <feed>]: an arc
// in the plane of the two axes, at the feed rate along it.
QelErrorValue Motion::Arc(uint32_t task, Line& line, double now, uint32_t& hold) {
  uint32_t axis[2] = {};
  double end[2] = {};
  for (int k = 0; k < 2; ++k) {
    if (QelErrorValue error = line.NextAxis(axis[k])) return error;
    if (QelErrorValue error = line.NextNumber(end[k])) return error;
  }
  if (axis[0] == axis[1]) return kSyntaxError;
  double radius = 0.0, i = 0.0, j = 0.0;
  const bool byRadius = line.Take("R");
  if (byRadius) {
    if (QelErrorValue error = line.NextNumber(radius)) return error;
  } else {
    if (!line.Take("I")) return kSyntaxError;
    if (QelErrorValue error = line.NextNumber(i)) return error;
    if (!line.Take("J")) return kSyntaxError;
    if (QelErrorValue error = line.NextNumber(j)) return error;
  }
  if (line.Take("F")) {
    double feed = 0.0;
    if (QelErrorValue error = line.NextNumber(feed)) return error;
    tasks_[task].feed = Feed(task, feed);
  }
  if (QelErrorValue error = line.End()) return error;
  double from[2], to[2];
  for (int k = 0; k < 2; ++k) {
    if (QelErrorValue error = CanMove(axis[k], now)) return error;
    from[k] = axes_[axis[k]].position;
    to[k] = Target(task, axis[k], end[k]);
    if (!std::isfinite(to[k])) return kBadArgument;
    if (QelErrorValue error = Limits::CheckTarget(to[k], names_.Name(axis[k]))) {
      return error;
    }
  }
  const bool clockwise = line.keyword == "CW";
  Move move;
  move.kind = Move::kCoordinated;
  move.axes = (1u << axis[0]) | (1u << axis[1]);
  const QelErrorValue error =
      byRadius ? ArcByRadius(from[0], from[1], to[0], to[1], radius, clockwise, move.path)
               : ArcByCenter(from[0], from[1], to[0], to[1], i, j, clockwise, move.path);
  if (error != 0) return error;
  const double v = tasks_[task].feed.value_or(DefaultFeed(task));
  if (!(v > 0.0) || !std::isfinite(v)) return kZeroFeed;
  const RampSettings& ramp = tasks_[task].ramp;
  const double perMs = PerMs(v);
  move.decel = ramp.Decel(perMs);
  move.profile = Profile::Move(move.path.length, perMs, ramp.Accel(perMs), move.decel, ramp.shape);
  move.order.count = 2;
  move.order.axes[0] = axis[0];
  move.order.axes[1] = axis[1];
  if (QelErrorValue e = Start(move, true, now)) return e;
  hold = move.axes;
  return 0;
}

// ---- Set-up ------------------------------------------------------------

// RAMP TYPE <LINEAR|SCURVE|SINE> [axes], RAMP MODE <RATE|TIME> [axes],
// RAMP RATE|TIME [ACCEL|DECEL] (<value> | <axis> <value> ...). Without axes
// the line sets the task's coordinated ramps.
QelErrorValue Motion::Ramp(uint32_t task, Line& line, double, uint32_t&) {
  const std::string_view what = line.Next();
  if (what == "TYPE" || what == "MODE") {
    const std::string_view word = line.Next();
    uint32_t mask = 0;
    while (!line.Empty()) {
      uint32_t axis = 0;
      if (QelErrorValue error = line.NextAxis(axis)) return error;
      mask |= 1u << axis;
    }
    const auto apply = [&](RampSettings& ramp) {
      if (word == "LINEAR") {
        ramp.shape = RampShape::kLinear;
      } else if (word == "SCURVE" || word == "SINE") {
        ramp.shape = RampShape::kSine;
      } else {
        ramp.timeMode = word == "TIME";
      }
    };
    const bool known = what == "TYPE" ? word == "LINEAR" || word == "SCURVE" || word == "SINE"
                                      : word == "RATE" || word == "TIME";
    if (!known) return kSyntaxError;
    if (mask == 0) apply(tasks_[task].ramp);
    for (uint32_t i = 0; i < kMotionAxes; ++i) {
      if (mask & (1u << i)) apply(axes_[i].ramp);
    }
    return 0;
  }
  if (what != "RATE" && what != "TIME") return kSyntaxError;
  if (line.Peek() == "DEPENDENT") {
    return Raise(kNotSimulated, "The simulated controller does not simulate RAMP RATE DEPENDENT.");
  }
  const bool accel = !line.Take("DECEL");
  const bool decel = !line.Take("ACCEL") || !accel;
  const bool rate = what == "RATE";
  const auto apply = [&](RampSettings& ramp, double value) {
    if (accel) (rate ? ramp.accelRate : ramp.accelTime) = value;
    if (decel) (rate ? ramp.decelRate : ramp.decelTime) = value;
  };
  uint32_t axis = 0;
  if (line.Axis(line.Peek(), axis) != 0) {
    // One value for the task's coordinated moves.
    double value = 0.0;
    if (QelErrorValue error = line.NextNumber(value)) return error;
    if (QelErrorValue error = line.End()) return error;
    if (!(value > 0.0) || !std::isfinite(value)) return kBadArgument;
    apply(tasks_[task].ramp, value);
    return 0;
  }
  std::array<double, kMotionAxes> values{};
  uint32_t mask = 0;
  while (!line.Empty()) {
    if (QelErrorValue error = line.NextAxis(axis)) return error;
    if (QelErrorValue error = line.NextNumber(values[axis])) return error;
    if (!(values[axis] > 0.0) || !std::isfinite(values[axis])) return kBadArgument;
    mask |= 1u << axis;
  }
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if (mask & (1u << i)) apply(axes_[i].ramp, values[i]);
  }
  return 0;
}

// SCURVE <percent>: 0 makes the task's coordinated ramps linear, anything up to
// 100 makes them S-curves (the whole ramp; the value does not blend shapes).
QelErrorValue Motion::Scurve(uint32_t task, Line& line, double, uint32_t&) {
  double percent = 0.0;
  if (QelErrorValue error = line.NextNumber(percent)) return error;
  if (QelErrorValue error = line.End()) return error;
  if (!(percent >= 0.0 && percent <= 100.0)) return kBadArgument;
  tasks_[task].ramp.shape = percent > 0.0 ? RampShape::kSine : RampShape::kLinear;
  return 0;
}

// ABSOLUTE, INCREMENTAL, MINUTES, SECONDS, PRIMARY: modes of the task.
QelErrorValue Motion::Mode(uint32_t task, Line& line, double, uint32_t&) {
  if (QelErrorValue error = line.End()) return error;
  TaskSetup& setup = tasks_[task];
  const std::string_view k = line.keyword;
  if (k == "ABSOLUTE" || k == "INCREMENTAL") setup.incremental = k == "INCREMENTAL";
  if (k == "MINUTES" || k == "SECONDS") setup.minutes = k == "MINUTES";
  return 0;  // PRIMARY: the only units there are
}

// POSOFFSET SET <axis> <position> ...: the axis's present position becomes
// that program position; POSOFFSET CLEAR <axes>: program positions are the
// machine's again.
QelErrorValue Motion::PosOffset(uint32_t, Line& line, double now, uint32_t&) {
  bool set = false;
  if (QelErrorValue error = line.Either("SET", "CLEAR", set)) return error;
  std::array<double, kMotionAxes> values{};
  uint32_t mask = 0;
  while (!line.Empty()) {
    uint32_t axis = 0;
    if (QelErrorValue error = line.NextAxis(axis)) return error;
    if (set) {
      if (QelErrorValue error = line.NextNumber(values[axis])) return error;
    }
    mask |= 1u << axis;
  }
  if (mask == 0) return kSyntaxError;
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((mask & (1u << i)) == 0) continue;
    if (axes_[i].move && now < axes_[i].move->End()) return kMotionActive;
  }
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if (mask & (1u << i)) axes_[i].offset = set ? axes_[i].position - values[i] : 0.0;
  }
  return 0;
}

// SETEXTPOS <axis>, <position>: the external position status item 9 reads.
QelErrorValue Motion::SetExtPos(uint32_t, Line& line, double, uint32_t&) {
  uint32_t axis = 0;
  double value = 0.0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  if (QelErrorValue error = line.NextNumber(value)) return error;
  if (QelErrorValue error = line.End()) return error;
  axes_[axis].external = value;
  return 0;
}

// SERVO <axis> ON|OFF: with the loop open the axis stops where it is and
// refuses moves as if it were not enabled.
QelErrorValue Motion::Servo(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  bool on = false;
  if (QelErrorValue error = line.Either("ON", "OFF", on)) return error;
  if (QelErrorValue error = line.End()) return error;
  if (!on) Halt(1u << axis, now);
  axes_[axis].servo = on;
  return 0;
}

// MOVETOLIM <axis> CW|CCW: at the home speed onto the end-of-travel switch.
QelErrorValue Motion::ToLimit(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  bool cw = false;
  if (QelErrorValue error = line.Either("CW", "CCW", cw)) return error;
  if (QelErrorValue error = line.End()) return error;
  if (QelErrorValue error = CanMove(axis, now)) return error;
  Axis& a = axes_[axis];
  const double target = cw ? kEndOfTravel : -kEndOfTravel;
  Move move;
  move.kind = Move::kToLimit;
  move.axes = 1u << axis;
  move.path = Path::Line(1, &a.position, &target);
  move.decel = a.ramp.Decel(kHomeSpeed);
  move.profile = Profile::Move(move.path.length, kHomeSpeed, a.ramp.Accel(kHomeSpeed), move.decel,
                               a.ramp.shape);
  return Start(move, false, now);
}

// MOVEOUTLIM <axis>: off the end-of-travel switch it is on, back to the
// software limit; nothing when it is on none.
QelErrorValue Motion::OutOfLimit(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  if (QelErrorValue error = line.End()) return error;
  if (QelErrorValue error = CanMove(axis, now)) return error;
  Axis& a = axes_[axis];
  double target = 0.0;
  if (a.position >= kEndOfTravel - kOnLimit) {
    target = kSoftwareLimit;
  } else if (a.position <= -kEndOfTravel + kOnLimit) {
    target = -kSoftwareLimit;
  } else {
    return 0;
  }
  Move move;
  move.kind = Move::kToLimit;
  move.axes = 1u << axis;
  move.path = Path::Line(1, &a.position, &target);
  move.decel = a.ramp.Decel(kHomeSpeed);
  move.profile = Profile::Move(move.path.length, kHomeSpeed, a.ramp.Accel(kHomeSpeed), move.decel,
                               a.ramp.shape);
  return Start(move, false, now);
}

// SAFEZONE <n> ON|OFF, TYPE <type>, SET <axis> <low>, <high>, CLEAR <axis>.
QelErrorValue Motion::Zone(uint32_t, Line& line, double, uint32_t&) {
  double number = 0.0;
  if (QelErrorValue error = line.NextNumber(number)) return error;
  if (!(number >= 0.0 && number < kSafeZones && number == std::floor(number))) {
    return limits_.SetZoneOn(kSafeZones, false);  // the error of a zone it lacks
  }
  const auto zone = static_cast<uint32_t>(number);
  const std::string_view what = line.Next();
  QelErrorValue error = 0;
  if (what == "ON" || what == "OFF") {
    if ((error = line.End())) return error;
    return limits_.SetZoneOn(zone, what == "ON");
  }
  if (what == "TYPE") {
    double type = 0.0;
    if ((error = line.NextNumber(type)) || (error = line.End())) return error;
    if (type != std::floor(type) || !(std::fabs(type) < 1e9)) return limits_.SetZoneType(zone, -1);
    return limits_.SetZoneType(zone, static_cast<int32_t>(type));
  }
  uint32_t axis = 0;
  if (what == "SET") {
    double low = 0.0, high = 0.0;
    if ((error = line.NextAxis(axis)) || (error = line.NextNumber(low)) ||
        (error = line.NextNumber(high)) || (error = line.End())) {
      return error;
    }
    return limits_.SetZoneBounds(zone, axis, low, high);
  }
  if (what == "CLEAR") {
    if ((error = line.NextAxis(axis)) || (error = line.End())) return error;
    return limits_.ClearZoneAxis(zone, axis);
  }
  return kSyntaxError;
}

QelErrorValue Motion::Refuse(uint32_t, Line& line, double, uint32_t&) {
  return Raise(kNotSimulated,
               "The simulated controller does not simulate " + std::string(line.keyword) + ".");
}

// ---- What the host sees ------------------------------------------------

bool Motion::Done(uint32_t axes, double t) const {
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((axes & (1u << i)) && axes_[i].move && t < axes_[i].move->End()) return false;
  }
  return true;
}

QelErrorValue Motion::HomeResult(uint32_t axes) const {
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
    if ((axes & (1u << i)) && axes_[i].move && !std::isfinite(axes_[i].move->End())) return true;
  }
  return false;
}

double Motion::DoneTime(uint32_t axes, double t) const {
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((axes & (1u << i)) && axes_[i].move) t = std::max(t, axes_[i].move->End());
  }
  return t;
}

bool Motion::Moving(double t) const { return !Done(~0u, t); }

bool Motion::StatusItem(uint32_t index, uint16_t item, double t, double& value) const {
  const Axis& axis = axes_[index];
  const AxisSample sample = SampleAxis(axis, t);
  const Move* move = axis.move ? &*axis.move : nullptr;
  const bool over = move != nullptr && t >= move->End();
  switch (item) {
    case kPositionCommandItem:
    case kPositionFeedbackItem:  // the feedback follows the command exactly
      value = sample.position;
      return true;
    case kVelocityCommandItem:
    case kVelocityFeedbackItem:
      value = PerSecond(sample.velocity);
      return true;
    case kAccelerationCommandItem:
      value = PerSecondSquared(sample.acceleration);
      return true;
    case kAxisFaultItem: {
      uint32_t faults = axis.faults;
      if (over && move->faultTime <= t && (move->faultAxes & (1u << index))) {
        faults |= move->faultBits;
      }
      value = faults;
      return true;
    }
    case kExternalPositionItem:
      value = axis.external;
      return true;
    case kAxisStatusItem: {
      uint32_t bits = 0;
      const bool homed = axis.homed || (over && move->kind == Move::kHome && move->faultTime > t);
      if (homed) bits |= AxisStatus_Homed;
      if (sample.moving) {
        if (move->kind == Move::kFreeRun) {
          bits |= AxisStatus_Jogging;
        } else {
          bits |= AxisStatus_Profiling;
        }
        if (move->kind == Move::kHome) bits |= AxisStatus_Homing;
      } else {
        bits |= AxisStatus_MoveDone;
      }
      value = bits;
      return true;
    }
    case kDriveStatusItem: {
      uint32_t bits = 0;
      if (axis.enabled) bits |= DriveStatus_Enabled;
      if (axis.enabled && axis.servo) bits |= DriveStatus_ServoControl;
      if (sample.position >= kEndOfTravel - kOnLimit) bits |= DriveStatus_CwEndOfTravelLimitInput;
      if (sample.position <= -kEndOfTravel + kOnLimit) {
        bits |= DriveStatus_CcwEndOfTravelLimitInput;
      }
      if (sample.moving) {
        bits |= DriveStatus_MoveActive;
        if (sample.phase == Phase::kAccel) bits |= DriveStatus_AccelerationPhase;
        if (sample.phase == Phase::kDecel) bits |= DriveStatus_DecelerationPhase;
      } else {
        bits |= DriveStatus_InPosition;
      }
      value = bits;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace qelsim
