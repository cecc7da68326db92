// The motion commands of the simulated controller, one handler per command
// id: each reads its line (motion_line.hpp) and hands what it read to the
// model (motion.cpp). See simulator/README.md, Motion.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "simulator/include/sim_errors.hpp"
#include "simulator/language/lexer.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/motion.hpp"
#include "simulator/system/services.hpp"
#include "simulator/system/tolerances.hpp"

namespace qelsim {
namespace {

constexpr QelErrorValue kMotionActive = ZELTO_ERROR(MotionActive, NoLocation);
constexpr QelErrorValue kZeroSpeed = ZELTO_ERROR(ZeroSpeed, NoLocation);
constexpr QelErrorValue kZeroFeed = ZELTO_ERROR(ZeroSpeed, FWordLinZero);
constexpr QelErrorValue kZeroRapid = ZELTO_ERROR(ZeroSpeed, RapidFeedZero);
constexpr QelErrorValue kNotSimulated = ZELTO_ERROR_CODE(ServiceNotImplemented);
// Homes and moves to the limit switches run at this speed (units/ms); a
// home goes to position 0.
constexpr double kHomeSpeed = PerMs(QEL_SIM_HOME_SPEED);
constexpr double kOnLimit = kOnSwitch;

}  // namespace

CommandOutcome Motion::Execute(uint32_t task, const Keyword& keyword, Handler handler,
                               std::string_view rest, double now) {
  lexer::ArgumentWords(rest, words_);
  Line line{names_, evaluator_, task, keyword.id, keyword.word, rest, words_};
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

// ENABLE <axes>, DISABLE <axes> (their motion stops where it is), FAULTACK <axes>.
QelErrorValue Motion::AxisState(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t mask = 0;
  if (QelErrorValue error = line.AxesToEnd(mask)) return error;
  if (line.id == CommandId::kFaultAck) {
    for (uint32_t i = 0; i < kMotionAxes; ++i) {
      if (mask & (1u << i)) axes_[i].faults = 0;
    }
    return 0;
  }
  const bool enable = line.id == CommandId::kEnable;
  if (!enable) Halt(mask, now);
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if ((mask & (1u << i)) == 0) continue;
    // A servo loop closes where its plant stands: the command takes the
    // feedback, so that the loop does not start with the error it had.
    if (enable && !axes_[i].enabled) CloseLoop(i, now);
    axes_[i].enabled = enable;
  }
  return 0;
}

// HOME <axes> [CONDITIONAL], HOMEASYNC <axes> [CONDITIONAL].
QelErrorValue Motion::Home(uint32_t, Line& line, double now, uint32_t& hold) {
  uint32_t mask = 0;
  bool conditional = false;
  while (!line.Empty()) {
    if (mask != 0 && line.words.size() == line.next + 1 && line.Take("CONDITIONAL")) {
      conditional = true;
      break;
    }
    uint32_t axis = 0;
    if (QelErrorValue error = line.NextAxis(axis)) return error;
    mask |= 1u << axis;
  }
  if (mask == 0) return kSyntaxError;
  if (QelErrorValue error = StartHomes(mask, conditional, now)) return error;
  // HOME holds its task (a program's line, or the immediate command) until
  // the axes are home; HOMEASYNC returns once they have started.
  if (line.id == CommandId::kHome) hold = mask;
  return 0;
}

// MOVEABS <axis> <position> <speed>, MOVEINC <axis> <distance> <speed>.
QelErrorValue Motion::PointToPoint(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  double value = 0.0, speed = 0.0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  if (QelErrorValue error = line.NextNumber(value)) return error;
  if (QelErrorValue error = line.NextNumber(speed)) return error;
  if (QelErrorValue error = line.End()) return error;
  if (QelErrorValue error = CanMove(axis, now)) return error;
  if (!(speed > 0.0) || !std::isfinite(speed)) return kZeroSpeed;
  const Axis& a = axes_[axis];
  const double target = line.id == CommandId::kMoveAbs ? value + a.offset : a.position + value;
  if (!std::isfinite(target)) return kBadArgument;
  if (QelErrorValue error = Limits::CheckTarget(target, names_.Name(axis))) return error;
  return StartSingle(Move::kPoint, axis, target, PerMs(speed), true, now);
}

// FREERUN <axis> <speed>, FREERUN <axis> STOP (or speed 0): the stop ramps down.
QelErrorValue Motion::FreeRun(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  double speed = 0.0;
  const bool stop = line.Take("STOP");
  if (!stop) {
    if (QelErrorValue error = line.NextNumber(speed)) return error;
  }
  if (QelErrorValue error = line.End()) return error;
  if (stop || speed == 0.0) {
    if (axes_[axis].move && axes_[axis].move->kind == Move::kFreeRun) Abort(1u << axis, now);
    return 0;
  }
  if (QelErrorValue error = CanMove(axis, now)) return error;
  if (!std::isfinite(speed)) return kBadArgument;
  return StartFreeRun(axis, speed, now);
}

// The targets and speeds of LINEAR and RAPID as a line names them.
struct Motion::PathWords {
  std::array<double, kMotionAxes> target{}, speed{};
  uint32_t mask = 0, speeds = 0;
  std::optional<double> feed;
};

QelErrorValue Motion::ReadPathWords(Line& line, bool rapid, PathWords& words) {
  while (!line.Empty()) {
    const std::string_view word = line.Next();
    if (!rapid && word == "F") {
      double value = 0.0;
      if (QelErrorValue error = line.NextNumber(value)) return error;
      words.feed = value;
      continue;
    }
    uint32_t axis = 0;
    if (line.Axis(word, axis) == 0) {
      if (words.mask & (1u << axis)) return kSyntaxError;
      if (QelErrorValue error = line.NextNumber(words.target[axis])) return error;
      words.mask |= 1u << axis;
      continue;
    }
    // A rapid's speed: the axis name, F and the speed ("XF5").
    bool found = false;
    for (size_t f = word.find('F'); rapid && f != std::string_view::npos && !found;
         f = word.find('F', f + 1)) {
      if (line.Axis(word.substr(0, f), axis) != 0) continue;
      if (QelErrorValue error = line.Number(word.substr(f + 1), words.speed[axis])) return error;
      words.speeds |= 1u << axis;
      found = true;
    }
    if (!found) return kBadAxis;
  }
  if (words.mask == 0 || (words.speeds & ~words.mask) != 0) return kSyntaxError;
  return 0;
}

// LINEAR <axis> <target> ... [F <feed>] and RAPID <axis> <target> ... <axis>F<speed> ...:
// a straight line through every axis named, at the feed rate along the path
// (LINEAR) or as fast as the slowest axis's speed lets it (RAPID).
QelErrorValue Motion::Coordinated(uint32_t task, Line& line, double now, uint32_t& hold) {
  const bool rapid = line.id == CommandId::kRapid;
  PathWords words;
  if (QelErrorValue error = ReadPathWords(line, rapid, words)) return error;
  std::array<uint32_t, kMotionAxes> order{};
  std::array<double, kMotionAxes> from{}, to{};
  uint32_t count = 0;
  for (uint32_t axis = 0; axis < kMotionAxes; ++axis) {
    if ((words.mask & (1u << axis)) == 0) continue;
    if (QelErrorValue error = CanMove(axis, now)) return error;
    from[count] = axes_[axis].position;
    to[count] = Target(task, axis, words.target[axis]);
    if (!std::isfinite(to[count])) return kBadArgument;
    if (QelErrorValue error = Limits::CheckTarget(to[count], names_.Name(axis))) return error;
    order[count++] = axis;
  }
  Move move;
  move.kind = Move::kCoordinated;
  move.axes = words.mask;
  move.path = Path::Line(count, from.data(), to.data());
  move.order.count = count;
  move.order.axes = order;
  double v = 0.0;
  if (rapid) {
    v = HUGE_VAL;
    for (uint32_t c = 0; c < count; ++c) {
      const uint32_t axis = order[c];
      const double s =
          (words.speeds & (1u << axis)) ? Feed(task, words.speed[axis]) : DefaultFeed(task);
      if (!(s > 0.0) || !std::isfinite(s)) return kZeroRapid;
      if (move.path.unit[c] != 0.0) v = std::min(v, s / std::fabs(move.path.unit[c]));
    }
  } else {
    if (words.feed) tasks_[task].feed = Feed(task, *words.feed);
    v = tasks_[task].feed.value_or(DefaultFeed(task));
    if (!(v > 0.0) || !std::isfinite(v)) return kZeroFeed;
  }
  return StartPath(task, move, v, now, hold);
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
    if (QelErrorValue error = Limits::CheckTarget(to[k], names_.Name(axis[k]))) return error;
  }
  const bool clockwise = line.id == CommandId::kCw;
  Move move;
  move.kind = Move::kCoordinated;
  move.axes = (1u << axis[0]) | (1u << axis[1]);
  const QelErrorValue error =
      byRadius ? ArcByRadius(from[0], from[1], to[0], to[1], radius, clockwise, move.path)
               : ArcByCenter(from[0], from[1], to[0], to[1], i, j, clockwise, move.path);
  if (error != 0) return error;
  const double v = tasks_[task].feed.value_or(DefaultFeed(task));
  if (!(v > 0.0) || !std::isfinite(v)) return kZeroFeed;
  move.order.count = 2;
  move.order.axes[0] = axis[0];
  move.order.axes[1] = axis[1];
  return StartPath(task, move, v, now, hold);
}

// ---- Set-up ------------------------------------------------------------

// RAMP TYPE <LINEAR|SCURVE|SINE> [axes], RAMP MODE <RATE|TIME> [axes],
// RAMP RATE|TIME [ACCEL|DECEL] (<value> | <axis> <value> ...). Without axes
// the line sets the task's coordinated ramps.
QelErrorValue Motion::Ramp(uint32_t task, Line& line, double, uint32_t&) {
  const std::string_view what = line.Next();
  if (what == "TYPE" || what == "MODE") return RampShapeOrMode(task, what, line);
  if (what != "RATE" && what != "TIME") return kSyntaxError;
  if (line.Peek() == "DEPENDENT") {
    return Raise(kNotSimulated, "The simulated controller does not simulate RAMP RATE DEPENDENT.");
  }
  return RampValues(task, what, line);
}

QelErrorValue Motion::RampShapeOrMode(uint32_t task, std::string_view what, Line& line) {
  const std::string_view word = line.Next();
  uint32_t mask = 0;
  if (!line.Empty()) {
    if (QelErrorValue error = line.AxesToEnd(mask)) return error;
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

QelErrorValue Motion::RampValues(uint32_t task, std::string_view what, Line& line) {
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
  switch (line.id) {
    case CommandId::kAbsolute:
    case CommandId::kIncremental:
      setup.incremental = line.id == CommandId::kIncremental;
      break;
    case CommandId::kMinutes:
    case CommandId::kSeconds:
      setup.minutes = line.id == CommandId::kMinutes;
      break;
    default:  // PRIMARY: the only units there are
      break;
  }
  return 0;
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
  const double target = cw ? kEndOfTravel : -kEndOfTravel;
  return StartSingle(Move::kToLimit, axis, target, kHomeSpeed, false, now);
}

// MOVEOUTLIM <axis>: off the end-of-travel switch it is on, back to the
// software limit; nothing when it is on none.
QelErrorValue Motion::OutOfLimit(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  if (QelErrorValue error = line.End()) return error;
  if (QelErrorValue error = CanMove(axis, now)) return error;
  const double position = axes_[axis].position;
  double target = 0.0;
  if (position >= kEndOfTravel - kOnLimit) {
    target = kSoftwareLimit;
  } else if (position <= -kEndOfTravel + kOnLimit) {
    target = -kSoftwareLimit;
  } else {
    return 0;
  }
  return StartSingle(Move::kToLimit, axis, target, kHomeSpeed, false, now);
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

}  // namespace qelsim
