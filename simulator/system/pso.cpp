// Position-synchronised output of the simulated controller (see process.hpp):
// the PSO commands, and the pulses of an armed unit found where its tracked
// distance crosses the next firing distance, in closed form from the motion.
#include <algorithm>
#include <cmath>

#include "simulator/include/sim_errors.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/process.hpp"

namespace qelsim {
namespace {

constexpr double kUsPerMs = 1000.0;
// Two crossings closer than this (ms) are one: a turning point found again.
constexpr double kSameTime = 1e-9;
constexpr uint32_t kPositionInputShift = 24;  // PsoPulsePosition: input in bits 24 and up

}  // namespace

// PSOCONTROL <axis> RESET | OFF | ARM | FIRE | ON | FIRE CONTINUOUS | ARM PWM
CommandOutcome ProcessUnits::PsoControl(uint32_t axis, Words& words, double now) {
  PsoUnit& unit = pso_[axis];
  const std::string_view mode = words.Next();
  if (mode == "RESET") {
    unit.mode = PsoMode::kOff;
    unit.pulses = 0;
    Restart(unit, now);
  } else if (mode == "OFF") {
    unit.mode = PsoMode::kOff;
  } else if (mode == "ARM") {
    words.Take("PWM");
    unit.mode = PsoMode::kArmed;
    Restart(unit, now);
  } else if (mode == "FIRE" && words.Take("CONTINUOUS")) {
    unit.mode = PsoMode::kContinuous;
    unit.continuousFrom = now;
  } else if (mode == "FIRE") {
    std::array<double, kPsoInputs> at{};
    for (uint32_t i = 0; i < unit.inputs; ++i) at[i] = motion_.Position(unit.input[i], now);
    Fire(axis, unit, now, at);
  } else if (mode == "ON") {
    unit.mode = PsoMode::kOn;
  } else {
    return {kSyntaxError};
  }
  return {words.Done() ? 0 : kSyntaxError};
}

// The distance counter starts again from where the inputs stand.
void ProcessUnits::Restart(PsoUnit& unit, double now) {
  unit.arrayNext = 0;
  unit.remaining = NextDistance(unit);
  for (uint32_t i = 0; i < unit.inputs; ++i) unit.last[i] = motion_.Position(unit.input[i], now);
}

// The distance to the next pulse: the fixed one, or the next element of the
// distance array (round and round).
double ProcessUnits::NextDistance(PsoUnit& unit) {
  if (unit.distance == PsoDistance::kFixed) return unit.fixed;
  if (unit.distance != PsoDistance::kArray || unit.arrayCount == 0) return 0.0;
  const double d = arrays_[unit.arrayFirst + unit.arrayNext];
  unit.arrayNext = (unit.arrayNext + 1) % unit.arrayCount;
  return d;
}

// PSODISTANCE <axis> FIXED <distance> | ARRAY <first> <count> | OFF
CommandOutcome ProcessUnits::PsoDistanceLine(uint32_t task, uint32_t axis, Words& words,
                                             double now) {
  PsoUnit& unit = pso_[axis];
  QelErrorValue error = 0;
  const std::string_view kind = words.Next();
  if (kind == "FIXED") {
    double d = 0.0;
    if (!Number(task, words.Next(), d, error)) return {error};
    if (!(d > 0.0)) return {Raise(kBadArgument, "A PSO distance must be above 0.")};
    unit.distance = PsoDistance::kFixed;
    unit.fixed = d;
  } else if (kind == "ARRAY") {
    int64_t first = 0, count = 0;
    if (!Integer(task, words.Next(), first, error) || !Integer(task, words.Next(), count, error)) {
      return {error};
    }
    if (first < 0 || count < 1 || first + count > kArrayElements) return {kBadArgument};
    for (int64_t i = 0; i < count; ++i) {
      if (!(arrays_[axis * kArrayElements + first + i] > 0.0)) {
        return {Raise(kBadArgument, "A PSO distance must be above 0.")};
      }
    }
    unit.distance = PsoDistance::kArray;
    unit.arrayFirst = axis * kArrayElements + static_cast<uint32_t>(first);
    unit.arrayCount = static_cast<uint32_t>(count);
  } else if (kind == "OFF") {
    unit.distance = PsoDistance::kNone;
  } else {
    return {kSyntaxError};
  }
  if (!words.Done()) return {kSyntaxError};
  Restart(unit, now);
  return {};
}

// PSOOUTPUT <axis> ...: TOGGLE and WINDOW forms change what the output
// shows; every other form emits the pulse train (its mask, bit-map, control
// and synchronisation words are read and kept to no further effect).
CommandOutcome ProcessUnits::PsoOutput(uint32_t axis, Words& words) {
  PsoOutputKind kind = PsoOutputKind::kPulse;
  bool pulse = false;
  for (std::string_view word = words.Next(); !word.empty(); word = words.Next()) {
    if (word == "TOGGLE") kind = PsoOutputKind::kToggle;
    if (word == "PULSE" || word == "PULSE2") pulse = true;
    if (word == "WINDOW" && !pulse) kind = PsoOutputKind::kWindow;
  }
  pso_[axis].output = kind;
  return {};
}

// PSOPULSE <axis> TIME <period>, <on time> [CYCLES <n>] [DELAY <delay>], us
CommandOutcome ProcessUnits::PsoPulse(uint32_t task, uint32_t axis, Words& words) {
  PsoUnit& unit = pso_[axis];
  QelErrorValue error = 0;
  double period = 0.0, on = 0.0, cycles = 1.0, delay = 0.0;
  if (!words.Take("TIME") || !Number(task, words.Next(), period, error) ||
      !Number(task, words.Next(), on, error)) {
    return {error != 0 ? error : kSyntaxError};
  }
  if (words.Take("CYCLES") && !Number(task, words.Next(), cycles, error)) return {error};
  if (words.Take("DELAY") && !Number(task, words.Next(), delay, error)) return {error};
  if (!words.Done()) return {kSyntaxError};
  if (!(period > 0.0) || !(on >= 0.0 && on <= period) || !(cycles >= 1.0) || !(delay >= 0.0)) {
    return {Raise(kBadArgument,
                  "A PSO pulse needs a period above 0, an on time within it, "
                  "at least one cycle and a delay of 0 or more.")};
  }
  unit.period = period;
  unit.onTime = on;
  unit.cycles = std::floor(cycles);
  unit.delay = delay;
  return {};
}

// PSOTRACK <axis> INPUT <a>[, <b>[, <c>]] | RESET <n> | SCALE <a>, <b>, <c> |
// DIRECTION <n>; an input is the index of an axis whose position is tracked.
CommandOutcome ProcessUnits::PsoTrack(uint32_t task, uint32_t axis, Words& words, double now) {
  PsoUnit& unit = pso_[axis];
  QelErrorValue error = 0;
  const std::string_view kind = words.Next();
  std::array<int64_t, kPsoInputs> values{};
  uint32_t count = 0;
  while (!words.Done() && count < kPsoInputs) {
    if (!Integer(task, words.Next(), values[count++], error)) return {error};
  }
  if (!words.Done() || count == 0) return {kSyntaxError};
  if (kind == "INPUT") {
    for (uint32_t i = 0; i < count; ++i) {
      if (values[i] < 0 || values[i] >= axes_.Count()) {
        return {RaiseBadAxisIndex(static_cast<uint32_t>(std::max<int64_t>(values[i], 0)),
                                  axes_.Count())};
      }
      unit.input[i] = static_cast<uint32_t>(values[i]);
    }
    unit.inputs = count;
    Restart(unit, now);
  } else if (kind == "SCALE") {
    for (uint32_t i = 0; i < count; ++i) unit.scale[i] = static_cast<double>(values[i]);
    Restart(unit, now);
  } else if (kind == "RESET") {
    if (values[0] != 0) Restart(unit, now);
  } else if (kind != "DIRECTION") {
    return {kSyntaxError};
  }
  return {};
}

// PSOWINDOW <axis> <window> ON [INVERT] | OFF | INPUT <axis index> [INVERT] |
// RESET <n> | LOAD <value> | RANGE <low>, <high> | RANGE ARRAY <first>, <count>
// EDGE <e>; PSOWINDOW <axis> CONTROL <n>.
CommandOutcome ProcessUnits::PsoWindowLine(uint32_t task, uint32_t axis, Words& words, double now) {
  if (words.Take("CONTROL")) return {words.Next().empty() || !words.Done() ? kSyntaxError : 0};
  QelErrorValue error = 0;
  int64_t number = 0;
  if (!Integer(task, words.Next(), number, error)) return {error};
  if (number < 1 || number > kPsoWindows) {
    return {Raise(kBadArgument, "The PSO windows are 1 and 2.")};
  }
  PsoWindow& window = pso_[axis].windows[static_cast<size_t>(number - 1)];
  const std::string_view kind = words.Next();
  double a = 0.0, b = 0.0;
  if (kind == "ON" || kind == "OFF") {
    window.on = kind == "ON";
    window.invert = words.Take("INVERT");
  } else if (kind == "INPUT") {
    if (!AxisIndex(words.Next(), window.input, error)) return {error};
    window.invert = words.Take("INVERT");
  } else if (kind == "RESET" || kind == "LOAD") {
    if (!Number(task, words.Next(), a, error)) return {error};
    const double here = motion_.Position(window.input, now);
    if (kind == "LOAD") window.zero = here - a;
    if (kind == "RESET" && a != 0.0) window.zero = here;
  } else if (kind == "RANGE" && words.Take("ARRAY")) {
    double edge = 0.0;
    if (!Number(task, words.Next(), a, error) || !Number(task, words.Next(), b, error) ||
        !words.Take("EDGE") || !Number(task, words.Next(), edge, error)) {
      return {error != 0 ? error : kSyntaxError};
    }
    if (!(a >= 0.0 && b >= 1.0 && a + 2.0 * std::floor(b) <= kArrayElements)) return {kBadArgument};
    window.fromArray = true;
    window.first = axis * kArrayElements + static_cast<uint32_t>(a);
    window.count = static_cast<uint32_t>(b);
  } else if (kind == "RANGE") {
    if (!Number(task, words.Next(), a, error) || !Number(task, words.Next(), b, error)) {
      return {error};
    }
    if (!(a <= b)) return {Raise(kBadArgument, "A PSO window's low end lies above its high end.")};
    window.fromArray = false;
    window.low = a;
    window.high = b;
  } else {
    return {kSyntaxError};
  }
  return {words.Done() ? 0 : kSyntaxError};
}

// The whole interval from to to of one armed unit, piece by piece: exactly
// wherever one input moves, or all move along one line; by chords elsewhere.
void ProcessUnits::TrackLocked(uint32_t axis, PsoUnit& unit, double from, double to) {
  if (unit.mode == PsoMode::kArmed && unit.remaining > 0.0) {
    // A piece ends where a move of an input ends, so that the next piece
    // sees the inputs' next state.
    while (from < to) {
      double end = to;
      for (uint32_t i = 0; i < unit.inputs; ++i) {
        const std::optional<Move>& move = motion_.MoveOf(unit.input[i]);
        if (move && move->End() > from) end = std::min(end, move->End());
      }
      const Driver driver = DriverAt(unit, from);
      if (driver.moving && driver.exact) TrackExactly(axis, unit, driver, from, end);
      if (driver.moving && !driver.exact) TrackByChords(axis, unit, from, end);
      from = end;
    }
  }
  for (uint32_t i = 0; i < unit.inputs; ++i) unit.last[i] = motion_.Position(unit.input[i], to);
}

ProcessUnits::Driver ProcessUnits::DriverAt(const PsoUnit& unit, double t) const {
  Driver driver;
  const Move* shared = nullptr;
  double squares = 0.0, largest = 0.0;
  for (uint32_t i = 0; i < unit.inputs; ++i) {
    const std::optional<Move>& move = motion_.MoveOf(unit.input[i]);
    if (!move || !(move->End() > t) || unit.scale[i] == 0.0) continue;
    if (driver.moving && (move->id != shared->id || move->path.shape != Path::kLine)) {
      driver.exact = false;
    }
    const double rate = move->path.shape == Path::kLine
                            ? std::fabs(move->path.unit[motion_.CoordinateOf(unit.input[i])])
                            : 1.0;
    squares += unit.scale[i] * unit.scale[i] * rate * rate;
    if (!driver.moving || rate > largest) {
      largest = rate;
      driver.input = i;
    }
    if (driver.moving && shared->path.shape != Path::kLine) driver.exact = false;
    driver.moving = true;
    shared = &*move;
  }
  if (driver.moving && largest > 0.0) driver.factor = std::sqrt(squares) / largest;
  if (driver.moving && !(largest > 0.0)) driver.moving = false;
  return driver;
}

// One input's crossings of the positions a firing distance away, in either
// direction, and its turning points, from the motion's closed form.
void ProcessUnits::TrackExactly(uint32_t axis, PsoUnit& unit, const Driver& driver, double from,
                                double to) {
  const uint32_t input = unit.input[driver.input];
  const Move& move = *motion_.MoveOf(input);
  const uint32_t c = motion_.CoordinateOf(input);
  double p = motion_.Position(input, from);
  for (;;) {
    const double step = unit.remaining / driver.factor;
    times_.clear();
    move.Meets(c, p + step, from, to, times_);
    move.Meets(c, p - step, from, to, times_);
    double t = to;
    bool found = false;
    for (const double candidate : times_) {
      if (candidate > from + kSameTime && candidate <= t) {
        t = candidate;
        found = true;
      }
    }
    if (!found) break;
    const double x = motion_.Position(input, t);
    const double travelled = std::fabs(x - p) * driver.factor;
    if (std::fabs(travelled - unit.remaining) <= 1e-9 * std::max(1.0, unit.remaining)) {
      // At the crossing: the driving input exactly where the distance puts it.
      p = x > p ? p + step : p - step;
      std::array<double, kPsoInputs> at{};
      for (uint32_t i = 0; i < unit.inputs; ++i) at[i] = motion_.Position(unit.input[i], t);
      at[driver.input] = p;
      unit.remaining = NextDistance(unit);
      Fire(axis, unit, t, at);
    } else {
      unit.remaining -= travelled;  // a turning point short of the distance
      p = x;
    }
    from = t;
  }
  unit.remaining -= std::fabs(motion_.Position(input, to) - p) * driver.factor;
  if (unit.remaining <= 1e-9 * std::max(1.0, unit.remaining + 1.0) && to >= move.End()) {
    // The distance runs out where the move ends, within rounding: the pulse
    // of the end point.
    std::array<double, kPsoInputs> at{};
    for (uint32_t i = 0; i < unit.inputs; ++i) at[i] = motion_.Position(unit.input[i], to);
    unit.remaining = NextDistance(unit);
    Fire(axis, unit, to, at);
  }
  unit.remaining = std::max(unit.remaining, 1e-12);
}

// Inputs on different moves or on an arc together: the tracked distance is
// summed over chords ending on whole milliseconds, a pulse placed on its
// chord by the fraction of the chord's length.
void ProcessUnits::TrackByChords(uint32_t axis, PsoUnit& unit, double from, double to) {
  std::array<double, kPsoInputs> a{}, b{};
  for (uint32_t i = 0; i < unit.inputs; ++i) a[i] = motion_.Position(unit.input[i], from);
  while (from < to) {
    const double until = std::min(to, std::floor(from) + 1.0);
    double length = 0.0;
    for (uint32_t i = 0; i < unit.inputs; ++i) {
      b[i] = motion_.Position(unit.input[i], until);
      length += unit.scale[i] * unit.scale[i] * (b[i] - a[i]) * (b[i] - a[i]);
    }
    length = std::sqrt(length);
    double done = 0.0;
    while (length - done >= unit.remaining) {
      done += unit.remaining;
      const double f = done / length;
      std::array<double, kPsoInputs> at{};
      for (uint32_t i = 0; i < unit.inputs; ++i) at[i] = a[i] + f * (b[i] - a[i]);
      unit.remaining = NextDistance(unit);
      Fire(axis, unit, from + f * (until - from), at);
    }
    unit.remaining -= length - done;
    a = b;
    from = until;
  }
}

// A pulse at time t where the windows let it through: recorded, counted,
// and a trigger of the axis's acquisition.
void ProcessUnits::Fire(uint32_t axis, PsoUnit& unit, double t,
                        const std::array<double, kPsoInputs>& at) {
  if (!InsideWindows(unit, t)) return;
  PulseRecord& record = unit.records[unit.pulses % kPsoRecords];
  record.time = t;
  record.position = at;
  ++unit.pulses;
  if (acquisitions_[axis].on && acquisitions_[axis].trigger == 1) Store(axis, t);
}

bool ProcessUnits::InsideWindows(const PsoUnit& unit, double t) const {
  for (const PsoWindow& window : unit.windows) {
    if (!window.on) continue;
    const double value = motion_.Position(window.input, t) - window.zero;
    bool inside = false;
    if (!window.fromArray) inside = value >= window.low && value <= window.high;
    for (uint32_t k = 0; window.fromArray && k < window.count && !inside; ++k) {
      inside = value >= arrays_[window.first + 2 * k] && value <= arrays_[window.first + 2 * k + 1];
    }
    if (inside == window.invert) return false;
  }
  return true;
}

uint64_t ProcessUnits::PulsesBy(const PsoUnit& unit, double t) const {
  uint64_t count = unit.pulses;
  while (count > 0 && unit.pulses - count < kPsoRecords &&
         unit.records[(count - 1) % kPsoRecords].time > t) {
    --count;
  }
  return count;
}

// The output at time t: on; the window state; toggled by every pulse; or
// the pulse train (CYCLES pulses of the period, each on for the on time,
// DELAY after the crossing), also without end under FIRE CONTINUOUS.
bool ProcessUnits::Output(const PsoUnit& unit, double t) const {
  if (unit.mode == PsoMode::kOn) return true;
  const uint64_t pulses = PulsesBy(unit, t);
  if (unit.output == PsoOutputKind::kToggle) return pulses % 2 == 1;
  if (unit.output == PsoOutputKind::kWindow) {
    return unit.mode == PsoMode::kArmed && InsideWindows(unit, t);
  }
  double since = -1.0, cycles = unit.cycles;
  if (unit.mode == PsoMode::kContinuous) {
    since = t - unit.continuousFrom;
    cycles = kForever;
  } else if (pulses > 0 && unit.pulses - pulses < kPsoRecords) {
    since = t - unit.records[(pulses - 1) % kPsoRecords].time;
  }
  const double us = since * kUsPerMs - unit.delay;
  if (!(us >= 0.0)) return false;
  const double k = std::floor(us / unit.period);
  return k < cycles && us - k * unit.period < unit.onTime;
}

bool ProcessUnits::PulseItem(const PsoUnit& unit, uint16_t item, uint32_t argument,
                             double& value) const {
  const uint64_t pulse = item == kPsoPulseTimeItem ? argument : argument & 0xFFFFFFu;
  const uint32_t input = item == kPsoPulseTimeItem ? 0 : argument >> kPositionInputShift;
  if (pulse >= unit.pulses || unit.pulses - pulse > kPsoRecords || input >= unit.inputs) {
    Raise(kBadStatusItem, "PSO pulse " + std::to_string(pulse) + " of input " +
                              std::to_string(input) + " is not kept; " +
                              std::to_string(unit.pulses) + " pulses were fired, the last " +
                              std::to_string(kPsoRecords) + " of them are kept.");
    return false;
  }
  const PulseRecord& record = unit.records[pulse % kPsoRecords];
  value = item == kPsoPulseTimeItem ? record.time : record.position[input];
  return true;
}

}  // namespace qelsim
