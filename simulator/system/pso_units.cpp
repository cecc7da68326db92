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
// A position no input reaches.
constexpr double kNowhere = 1e300;
// More pulses than this in one piece are counted on their grid; up to it,
// each is found by itself.
constexpr double kBulkPulses = 4.0 * kPsoRecords;
// A grid of this many pulses or more is below what a double resolves: the
// unit turns off instead.
constexpr double kMostPulses = 0x1p52;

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
// distance array (round and round). An element written to 0 or less since
// PSODISTANCE ARRAY took it turns the unit off: it would fire without end.
double ProcessUnits::NextDistance(PsoUnit& unit) {
  if (unit.distance == PsoDistance::kFixed) return unit.fixed;
  if (unit.distance != PsoDistance::kArray || unit.arrayCount == 0) return 0.0;
  const double d = arrays_[unit.arrayFirst + unit.arrayNext];
  unit.arrayNext = (unit.arrayNext + 1) % unit.arrayCount;
  if (!(d > 0.0)) unit.mode = PsoMode::kOff;
  return d > 0.0 ? d : 0.0;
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
    while (from < to && unit.mode == PsoMode::kArmed) {
      double end = to;
      for (uint32_t i = 0; i < unit.inputs; ++i) {
        const std::optional<Move>& move = motion_.MoveOf(unit.input[i]);
        if (move && move->End() > from) end = std::min(end, move->End());
      }
      const Driver driver = DriverAt(unit, from);
      if (driver.moving && driver.exact) {
        TrackExactly(axis, unit, driver, from, end);
      } else if (driver.moving && !(driver.arc && TrackAlongArc(axis, unit, driver, from, end))) {
        TrackByChords(axis, unit, from, end);
      }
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
  if (!driver.exact) driver.arc = ArcOfBoth(unit, t);
  return driver;
}

// The arc whose plane two moving inputs of equal weight span, when every
// moving input is one of them.
const Move* ProcessUnits::ArcOfBoth(const PsoUnit& unit, double t) const {
  const Move* arc = nullptr;
  uint32_t coordinates = 0;
  double weight = 0.0;
  for (uint32_t i = 0; i < unit.inputs; ++i) {
    const std::optional<Move>& move = motion_.MoveOf(unit.input[i]);
    if (!move || !(move->End() > t) || unit.scale[i] == 0.0) continue;
    const uint32_t c = motion_.CoordinateOf(unit.input[i]);
    if (move->path.shape != Path::kArc || c > 1 || (arc != nullptr && arc->id != move->id) ||
        (weight != 0.0 && std::fabs(unit.scale[i]) != weight) || (coordinates >> c & 1u) != 0) {
      return nullptr;
    }
    arc = &*move;
    weight = std::fabs(unit.scale[i]);
    coordinates |= 1u << c;
  }
  return coordinates == 3u ? arc : nullptr;
}

// One input's crossings of the positions a firing distance away, in either
// direction, and its turning points, from the motion's closed form.
void ProcessUnits::TrackExactly(uint32_t axis, PsoUnit& unit, const Driver& driver, double from,
                                double to) {
  const uint32_t input = unit.input[driver.input];
  const Move& move = *motion_.MoveOf(input);
  // Where the driving input turns (an arc's extremes: what the path reports
  // for a position it never reaches), so that it runs one way in each piece.
  turns_.clear();
  move.Meets(motion_.CoordinateOf(input), kNowhere, from, to, turns_);
  std::sort(turns_.begin(), turns_.end());
  turns_.push_back(to);
  for (const double turn : turns_) {
    if (!(turn > from)) continue;
    if (!TrackInBulk(axis, unit, driver, from, turn)) TrackOneByOne(axis, unit, driver, from, turn);
    from = turn;
  }
  FireAtEnd(axis, unit, to);
}

void ProcessUnits::TrackOneByOne(uint32_t axis, PsoUnit& unit, const Driver& driver, double from,
                                 double to) {
  const uint32_t input = unit.input[driver.input];
  const Move& move = *motion_.MoveOf(input);
  const uint32_t c = motion_.CoordinateOf(input);
  double p = motion_.Position(input, from);
  while (unit.mode == PsoMode::kArmed) {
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
}

// The distance runs out where the piece ends, within rounding (the end of
// the move, or the time the host's call brought the controller to): the
// pulse of that point, which the crossings inside the piece leave out.
void ProcessUnits::FireAtEnd(uint32_t axis, PsoUnit& unit, double to) {
  if (unit.mode == PsoMode::kArmed &&
      unit.remaining <= 1e-9 * std::max(1.0, unit.remaining + 1.0)) {
    std::array<double, kPsoInputs> at{};
    for (uint32_t i = 0; i < unit.inputs; ++i) at[i] = motion_.Position(unit.input[i], to);
    unit.remaining = NextDistance(unit);
    Fire(axis, unit, to, at);
  }
  unit.remaining = std::max(unit.remaining, 1e-12);
}

// Many pulses of a fixed distance along a piece where every input and
// window counter moves one way lie on a grid: pulse k sits where the tracked
// distance is first + k d, and each window's counter is a + b k there (the
// driving input's own, or a chord's; a counter that stands still has b 0).
// They are counted by the grid's index and only those a host can see are
// placed in time (the first ones the axis's acquisition stores, the last
// kPsoRecords that are kept), so a call costs the same however many pulses
// it passes. The windows let pulses through or not the same way between two
// grid indexes where a window bound lies.
void ProcessUnits::FireGrid(uint32_t axis, PsoUnit& unit, const PulseGrid& grid) {
  const double passing = GridPassing(unit, grid);
  PlaceGrid(axis, unit, grid, passing, Stores(axis), std::min(passing, double{kPsoRecords}));
}

// How many more elements the axis's acquisition stores at PSO pulses.
double ProcessUnits::Stores(uint32_t axis) const {
  const Acquisition& acquisition = acquisitions_[axis];
  return acquisition.on && acquisition.trigger == 1 ? acquisition.count - acquisition.stored : 0.0;
}

// The grid indexes where a window bound lies (into bounds_, with 0 and the
// count), and how many of the grid's pulses the windows let through.
double ProcessUnits::GridPassing(const PsoUnit& unit, const PulseGrid& grid) {
  const double count = grid.count;
  bounds_.assign({0.0, count});
  if (count == 0.0) return 0.0;
  for (uint32_t w = 0; w < kPsoWindows; ++w) {
    const PsoWindow& window = unit.windows[w];
    const auto bound = [&](double value) {
      reach_.clear();
      grid.Reaches(w, value, reach_);
      for (const double index : reach_) {
        const double k = std::floor(index);
        for (double i = k - 1.0; i <= k + 1.0; i += 1.0) {
          if (i > 0.0 && i < count) bounds_.push_back(i);
        }
      }
    };
    if (!window.on) continue;
    if (!window.fromArray) {
      bound(window.low);
      bound(window.high);
    }
    for (uint32_t r = 0; window.fromArray && r < 2 * window.count; ++r) {
      bound(arrays_[window.first + r]);
    }
  }
  std::sort(bounds_.begin(), bounds_.end());
  bounds_.erase(std::unique(bounds_.begin(), bounds_.end()), bounds_.end());
  double passing = 0.0;
  for (size_t i = 0; i + 1 < bounds_.size(); ++i) {
    if (GridPasses(unit, grid, bounds_[i])) passing += bounds_[i + 1] - bounds_[i];
  }
  return passing;
}

bool ProcessUnits::GridPasses(const PsoUnit& unit, const PulseGrid& grid, double k) const {
  for (uint32_t w = 0; w < kPsoWindows; ++w) {
    if (unit.windows[w].on && !WindowLets(unit.windows[w], grid.Counter(w, k))) {
      return false;
    }
  }
  return true;
}

// Places the first and the last of the passing pulses (GridPassing has
// filled bounds_) and counts the ones between.
void ProcessUnits::PlaceGrid(uint32_t axis, PsoUnit& unit, const PulseGrid& grid, double passing,
                             double first, double last) {
  double seen = 0.0;
  for (size_t i = 0; i + 1 < bounds_.size(); ++i) {
    if (!GridPasses(unit, grid, bounds_[i])) continue;
    for (double k = bounds_[i]; k < bounds_[i + 1];) {
      if (seen >= first && seen < passing - last) {
        const double skip = std::min(bounds_[i + 1] - k, passing - last - seen);
        unit.pulses += static_cast<uint64_t>(skip);
        k += skip;
        seen += skip;
        continue;
      }
      double t = 0.0;
      std::array<double, kPsoInputs> at{};
      grid.Place(k, t, at);
      Record(axis, unit, t, at);
      k += 1.0;
      seen += 1.0;
    }
  }
}

namespace {

// Pulse k of one driving input running one way: where the input is first +
// k d of tracked distance on (p + dir (first + k d) / factor), its time the
// crossing of that position.
struct OnePath final : LinearGrid {
  const Motion& motion;
  const ProcessUnits::PsoUnit& unit;
  const Move& move;
  uint32_t input, driving, c;
  double p = 0.0, dir = 0.0, first = 0.0, d = 0.0, factor = 1.0, from = 0.0, to = 0.0;
  std::vector<double>& times;
  OnePath(const Motion& m, const ProcessUnits::PsoUnit& u, uint32_t driven,
          std::vector<double>& scratch)
      : motion(m),
        unit(u),
        move(*m.MoveOf(u.input[driven])),
        input(u.input[driven]),
        driving(driven),
        c(m.CoordinateOf(input)),
        times(scratch) {}
  double At(double k) const { return p + dir * (first + k * d) / factor; }
  void Place(double k, double& t, std::array<double, kPsoInputs>& at) const override {
    // The input passes the position once in the piece; the path's other
    // reports (an arc's extremes) lie elsewhere.
    const double q = At(k);
    times.clear();
    move.Meets(c, q, from, to, times);
    t = to;
    for (const double candidate : times) {
      if (std::fabs(motion.Position(input, candidate) - q) <
          std::fabs(motion.Position(input, t) - q)) {
        t = candidate;
      }
    }
    for (uint32_t j = 0; j < unit.inputs; ++j) at[j] = motion.Position(unit.input[j], t);
    at[driving] = q;
  }
};

// Pulse k along an arc whose plane two tracked inputs of equal weight span:
// at path distance s0 + (first + k d) / weight, its time from the profile
// and the inputs and window counters on the arc from the path, exactly.
struct ArcPath final : PulseGrid {
  const Motion& motion;
  const ProcessUnits::PsoUnit& unit;
  const Move& move;
  std::vector<double>& distances;
  double s0 = 0.0, weight = 1.0, first = 0.0, d = 0.0, from = 0.0, to = 0.0;
  ArcPath(const Motion& m, const ProcessUnits::PsoUnit& u, const Move& arc,
          std::vector<double>& scratch)
      : motion(m), unit(u), move(arc), distances(scratch) {}
  bool OnArc(uint32_t axis) const {
    const std::optional<Move>& other = motion.MoveOf(axis);
    return other && other->id == move.id;
  }
  double S(double k) const { return s0 + (first + k * d) / weight; }
  double Time(double s) const {
    return std::clamp(move.start + move.profile.TimeTo(s - move.offset), from, to);
  }
  void Place(double k, double& t, std::array<double, kPsoInputs>& at) const override {
    const double s = S(k);
    t = Time(s);
    for (uint32_t i = 0; i < unit.inputs; ++i) {
      const uint32_t axis = unit.input[i];
      at[i] =
          OnArc(axis) ? move.path.Position(motion.CoordinateOf(axis), s) : motion.Position(axis, t);
    }
  }
  double Counter(uint32_t w, double k) const override {
    const auto& window = unit.windows[w];
    const double here = OnArc(window.input)
                            ? move.path.Position(motion.CoordinateOf(window.input), S(k))
                            : motion.Position(window.input, from);
    return here - window.zero;
  }
  void Reaches(uint32_t w, double value, std::vector<double>& indexes) const override {
    const auto& window = unit.windows[w];
    if (!OnArc(window.input)) return;
    distances.clear();
    move.path.Meets(motion.CoordinateOf(window.input), value + window.zero, distances);
    for (const double s : distances) indexes.push_back(((s - s0) * weight - first) / d);
  }
};

}  // namespace

// The grid of one driving input running one way (a line, or an arc between
// its turns); false when the pulses are few or not on a grid (then they are
// found one by one).
bool ProcessUnits::TrackInBulk(uint32_t axis, PsoUnit& unit, const Driver& driver, double from,
                               double to) {
  const uint32_t input = unit.input[driver.input];
  if (unit.distance != PsoDistance::kFixed) return false;
  for (const PsoWindow& window : unit.windows) {
    const std::optional<Move>& other = motion_.MoveOf(window.input);
    if (window.on && window.input != input && other && other->End() > from) return false;
  }
  const double p = motion_.Position(input, from), end = motion_.Position(input, to);
  const double d = unit.fixed, first = unit.remaining;
  const double beyond = std::fabs(end - p) * driver.factor - first;  // past the first pulse
  const double count = beyond >= 0.0 ? std::floor(beyond / d) + 1.0 : 0.0;
  if (count <= kBulkPulses) return false;
  const double dir = end >= p ? 1.0 : -1.0;
  OnePath grid(motion_, unit, driver.input, times_);
  grid.p = p;
  grid.dir = dir;
  grid.first = first;
  grid.d = d;
  grid.factor = driver.factor;
  grid.from = from;
  grid.to = to;
  grid.count = count;
  for (uint32_t w = 0; w < kPsoWindows; ++w) {
    const bool moves = unit.windows[w].input == input;
    grid.a[w] =
        (moves ? grid.At(0) : motion_.Position(unit.windows[w].input, from)) - unit.windows[w].zero;
    grid.b[w] = moves ? dir * d / driver.factor : 0.0;
  }
  if (!(count < kMostPulses)) {
    unit.mode = PsoMode::kOff;  // a distance below what the positions resolve
    return true;
  }
  FireGrid(axis, unit, grid);
  unit.remaining = d - (beyond - (count - 1.0) * d);
  return true;
}

// Two inputs on the plane of one arc: the pulses of a fixed distance on
// their grid along the path; false where a window counts an axis that moves
// on a move of its own, or the distances come from array memory (then the
// arc goes by chords).
bool ProcessUnits::TrackAlongArc(uint32_t axis, PsoUnit& unit, const Driver& driver, double from,
                                 double to) {
  const Move& move = *driver.arc;
  ArcPath grid(motion_, unit, move, times_);
  for (const PsoWindow& window : unit.windows) {
    const std::optional<Move>& other = motion_.MoveOf(window.input);
    if (window.on && !grid.OnArc(window.input) && other && other->End() > from) return false;
  }
  if (unit.distance != PsoDistance::kFixed) return false;
  for (uint32_t i = 0; i < unit.inputs; ++i) {
    if (grid.OnArc(unit.input[i]) && unit.scale[i] != 0.0) grid.weight = std::fabs(unit.scale[i]);
  }
  grid.s0 = move.At(from).s;
  grid.first = unit.remaining;
  grid.d = unit.fixed;
  grid.from = from;
  grid.to = to;
  const double beyond = (move.At(to).s - grid.s0) * grid.weight - grid.first;
  grid.count = beyond >= 0.0 ? std::floor(beyond / grid.d) + 1.0 : 0.0;
  if (!(grid.count < kMostPulses)) {
    unit.mode = PsoMode::kOff;  // a distance below what the positions resolve
    return true;
  }
  FireGrid(axis, unit, grid);
  unit.remaining = grid.count > 0.0 ? grid.d - (beyond - (grid.count - 1.0) * grid.d)
                                    : unit.remaining - (beyond + grid.first);
  FireAtEnd(axis, unit, to);
  return true;
}

// Inputs on different moves or on an arc together: the tracked distance is
// summed over chords ending on whole milliseconds, a pulse placed on its
// chord by the fraction of the chord's length, and the window counters
// taken as running straight along the chord too. With a fixed distance the
// chords are gone over twice: once to count the pulses that pass, then to
// place only those a host sees (see FireGrid).
void ProcessUnits::TrackByChords(uint32_t axis, PsoUnit& unit, double from, double to) {
  const bool grid = unit.distance == PsoDistance::kFixed;
  const double remaining = unit.remaining;
  double total = 0.0;
  for (uint32_t pass = grid ? 0 : 1; pass < 2; ++pass) {
    unit.remaining = remaining;
    const double stores = Stores(axis);
    const double last = std::min(total, double{kPsoRecords});
    double seen = 0.0;
    std::array<double, kPsoInputs> a{}, b{};
    for (uint32_t i = 0; i < unit.inputs; ++i) a[i] = motion_.Position(unit.input[i], from);
    for (double t0 = from; t0 < to;) {
      const double t1 = std::min(to, std::floor(t0) + 1.0);
      double length = 0.0;
      for (uint32_t i = 0; i < unit.inputs; ++i) {
        b[i] = motion_.Position(unit.input[i], t1);
        length += unit.scale[i] * unit.scale[i] * (b[i] - a[i]) * (b[i] - a[i]);
      }
      Chord chord(a, b, unit.inputs, t0, t1, std::sqrt(length));
      if (!grid) {
        ChordOneByOne(axis, unit, chord);
      } else if (!ChordGrid(unit, chord)) {
        unit.mode = PsoMode::kOff;  // a distance below what the positions resolve
        return;
      } else {
        const double passing = GridPassing(unit, chord);
        if (pass == 1) {
          PlaceGrid(axis, unit, chord, passing, std::max(0.0, stores - seen),
                    std::clamp(seen + passing - (total - last), 0.0, passing));
        }
        seen += passing;
        unit.remaining =
            chord.count > 0.0
                ? unit.fixed - (chord.length - chord.first - (chord.count - 1.0) * chord.d)
                : unit.remaining - chord.length;
      }
      a = b;
      t0 = t1;
    }
    total = seen;
  }
}

// A chord's pulses as a grid: false when there are too many to resolve.
bool ProcessUnits::ChordGrid(const PsoUnit& unit, Chord& chord) const {
  const double beyond = chord.length - unit.remaining;
  chord.first = unit.remaining;
  chord.d = unit.fixed;
  chord.count = beyond >= 0.0 ? std::floor(beyond / unit.fixed) + 1.0 : 0.0;
  for (uint32_t w = 0; w < kPsoWindows; ++w) {
    const PsoWindow& window = unit.windows[w];
    if (!window.on) continue;
    const double wa = motion_.Position(window.input, chord.from);
    const double wb = motion_.Position(window.input, chord.until);
    const double per = chord.length > 0.0 ? (wb - wa) / chord.length : 0.0;
    chord.a[w] = wa + per * chord.first - window.zero;
    chord.b[w] = per * chord.d;
  }
  return chord.count < kMostPulses;
}

// Distances from array memory: a chord's pulses one by one.
void ProcessUnits::ChordOneByOne(uint32_t axis, PsoUnit& unit, const Chord& chord) {
  double done = 0.0;
  while (unit.mode == PsoMode::kArmed && chord.length - done >= unit.remaining) {
    done += unit.remaining;
    double t = 0.0;
    std::array<double, kPsoInputs> at{};
    chord.At(done, t, at);
    unit.remaining = NextDistance(unit);
    Fire(axis, unit, t, at);
  }
  unit.remaining -= chord.length - done;
}

// A pulse at time t where the windows let it through: recorded, counted,
// and a trigger of the axis's acquisition.
void ProcessUnits::Fire(uint32_t axis, PsoUnit& unit, double t,
                        const std::array<double, kPsoInputs>& at) {
  if (InsideWindows(unit, t)) Record(axis, unit, t, at);
}

void ProcessUnits::Record(uint32_t axis, PsoUnit& unit, double t,
                          const std::array<double, kPsoInputs>& at) {
  PulseRecord& record = unit.records[unit.pulses % kPsoRecords];
  record.time = t;
  record.position = at;
  ++unit.pulses;
  if (acquisitions_[axis].on && acquisitions_[axis].trigger == 1) Store(axis, t);
}

bool ProcessUnits::InsideWindows(const PsoUnit& unit, double t) const {
  for (const PsoWindow& window : unit.windows) {
    if (window.on && !WindowLets(window, motion_.Position(window.input, t) - window.zero)) {
      return false;
    }
  }
  return true;
}

bool ProcessUnits::WindowLets(const PsoWindow& window, double value) const {
  bool inside = false;
  if (!window.fromArray) inside = value >= window.low && value <= window.high;
  for (uint32_t k = 0; window.fromArray && k < window.count && !inside; ++k) {
    inside = value >= arrays_[window.first + 2 * k] && value <= arrays_[window.first + 2 * k + 1];
  }
  return inside != window.invert;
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
