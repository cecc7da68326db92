// The process units' commands and time (see process.hpp), and what is not
// PSO: the axes' array memory, the data acquisition that fills it, the reads
// and writes between it and variables, and the analog outputs that track an
// axis.
#include <algorithm>
#include <cmath>

#include "simulator/include/sim_errors.hpp"
#include "simulator/language/lexer.hpp"
#include "simulator/language/variable_names.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/process.hpp"

namespace qelsim {
namespace {

// The task an axis index is read for: none, as it names no variable.
constexpr uint32_t kNoTaskOfLine = UINT32_MAX;

}  // namespace

// The arrays of all axes share one flat block with kArrayElements numbers for each of kMotionAxes
// axes, so element e of axis a is at a * kArrayElements + e. Store and ArrayLine both count on
// this layout.
ProcessUnits::ProcessUnits(SampledController& host, const Motion& motion, const Axes& axes,
                           const Evaluator& evaluator, VariableMemory& variables)
    : host_(host),
      motion_(motion),
      axes_(axes),
      evaluator_(evaluator),
      variables_(variables),
      arrays_(static_cast<size_t>(kArrayElements) * kMotionAxes, 0.0) {
  // Room is set aside up front so that the buffers seldom have to grow while commands run and time
  // advances; Execute refills words_ for every line.
  words_.reserve(32);
  times_.reserve(64);
  turns_.reserve(64);
  reach_.reserve(64);
  bounds_.reserve(2 * kArrayElements + 8);
  Reset();
}

// Time goes back to 0 together with the units' state: AdvanceLocked ignores a time that is not
// later than time_, so an old time_ left here would hold up everything until the clock had passed
// it again.
void ProcessUnits::Reset() {
  time_ = 0.0;
  for (uint32_t axis = 0; axis < kMotionAxes; ++axis) {
    pso_[axis] = PsoUnit{};
    // A fresh PsoUnit does not know which axis it belongs to, so its first input and the input of
    // each window are pointed at its own axis here.
    pso_[axis].input[0] = axis;
    for (PsoWindow& window : pso_[axis].windows) window.input = axis;
  }
  acquisitions_.fill(Acquisition{});
  tracks_.fill({});
  std::fill(arrays_.begin(), arrays_.end(), 0.0);
}

// Moves on only when the word matches. A caller can therefore try alternatives in turn (TRACK,
// then CONTROL) or test for an optional word such as FAST or LIMIT without losing its place in the
// line.
bool ProcessUnits::Words::Take(std::string_view word) {
  if (Done() || list[at] != word) return false;
  ++at;
  return true;
}

// Sets error in either case, to 0 on success, so a caller that chains several reads can tell from
// error afterwards whether a number failed or a keyword was missing. An empty word is a syntax
// error and never reaches the evaluator.
bool ProcessUnits::Number(uint32_t task, std::string_view word, double& value,
                          QelErrorValue& error) const {
  error = word.empty() ? kSyntaxError : evaluator_.Evaluate(word, value, task);
  return error == 0;
}

bool ProcessUnits::Integer(uint32_t task, std::string_view word, int64_t& value,
                           QelErrorValue& error) const {
  double number = 0.0;
  if (!Number(task, word, number, error)) return false;
  // The negated comparison also turns away NaN, for which every ordered comparison is false. Below
  // 9e15, which is less than 2^53, a double holds each whole number exactly and the cast to
  // int64_t cannot overflow. 2.5 fails because its truncation is 2.
  if (!(std::fabs(number) < 9e15) || number != std::trunc(number)) {
    // Appended rather than added up: GCC 12 at -O2 warns (-Wrestrict) about
    // a literal added to a temporary string.
    std::string message(1, '"');
    message.append(word).append("\" is no whole number.");
    error = Raise(kBadArgument, message);
    return false;
  }
  value = static_cast<int64_t>(number);
  return true;
}

bool ProcessUnits::AxisIndex(std::string_view word, uint32_t& axis, QelErrorValue& error) const {
  int64_t index = 0;
  if (!Integer(kNoTaskOfLine, word, index, error)) return false;
  if (index < 0 || index >= axes_.Count()) {
    // A negative index is reported as 0, since the cast to unsigned would turn -1 into 4294967295.
    error = RaiseBadAxisIndex(static_cast<uint32_t>(std::max<int64_t>(index, 0)), axes_.Count());
    return false;
  }
  axis = static_cast<uint32_t>(index);
  return true;
}

// Splits the line into words and hands them on to the command's own method. ANALOG is dealt with
// first because its line has TRACK or CONTROL before the axis name, while the other commands start
// with the axis.
CommandOutcome ProcessUnits::Execute(uint32_t task, CommandId id, std::string_view rest,
                                     double now) {
  lexer::ArgumentWords(rest, words_);
  Words words{words_};
  if (id == CommandId::kAnalog) return Analog(task, words);
  const std::string_view name = words.Next();
  const std::optional<uint32_t> axis = axes_.Find(name);
  if (!axis) return {name.empty() ? kSyntaxError : Raise(kBadAxis, UnknownAxisText(name))};
  switch (id) {
    case CommandId::kPsoControl:
      return PsoControl(*axis, words, now);
    case CommandId::kPsoDistance:
      return PsoDistanceLine(task, *axis, words, now);
    case CommandId::kPsoOutput:
      return PsoOutput(*axis, words);
    case CommandId::kPsoPulse:
      return PsoPulse(task, *axis, words);
    case CommandId::kPsoTrack:
      return PsoTrack(task, *axis, words, now);
    case CommandId::kPsoWindow:
      return PsoWindowLine(task, *axis, words, now);
    case CommandId::kDataAcq:
      return DataAcq(task, *axis, words, now);
    // Every id without a case above is read as an ARRAY line, so a new command needs its own case
    // here.
    default:
      return ArrayLine(task, *axis, words);
  }
}

// Brings the units from time_ up to the time given: first the PSO of each axis, then the servo
// ticks. Both need the start of the interval, so time_ moves last.
void ProcessUnits::AdvanceLocked(double to) {
  // A time already reached does nothing, which keeps a tick from being stored twice; NaN is turned
  // away too.
  if (!(to > time_)) return;
  const uint32_t count = axes_.Count();
  for (uint32_t axis = 0; axis < count; ++axis) TrackLocked(axis, pso_[axis], time_, to);
  AcquireTicksLocked(time_, to);
  time_ = to;
}

// Returns false for an item that is not the process units' own. The pulse count and the output are
// worked out for time t, whereas the acquisition count is the number stored so far, whatever t is.
// The axis indexes the arrays unchecked, so the caller must pass a valid one.
bool ProcessUnits::StatusItem(uint32_t axis, uint16_t item, uint32_t argument, double t,
                              double& value) const {
  const PsoUnit& unit = pso_[axis];
  switch (item) {
    case kPsoPulseCountItem:
      value = static_cast<double>(PulsesBy(unit, t));
      return true;
    case kPsoPulseTimeItem:
    case kPsoPulsePositionItem:
      return PulseItem(unit, item, argument, value);
    case kPsoOutputItem:
      value = Output(unit, t) ? 1.0 : 0.0;
      return true;
    case kDataAcqCountItem:
      value = acquisitions_[axis].stored;
      return true;
    default:
      return false;
  }
}

// DATAACQ <axis> 1 ARRAY <first>, <count> | INPUT <item> | TRIGGER <source> | OFF
CommandOutcome ProcessUnits::DataAcq(uint32_t task, uint32_t axis, Words& words, double now) {
  Acquisition& acquisition = acquisitions_[axis];
  QelErrorValue error = 0;
  if (!words.Take("1")) return {Raise(kBadArgument, "The acquisition channel of an axis is 1.")};
  const std::string_view kind = words.Next();
  int64_t a = 0, b = 0;
  if (kind == "OFF") {
    // OFF keeps the array, the item and the count stored, so a later TRIGGER goes on with the next
    // free element.
    acquisition.on = false;
  } else if (kind == "ARRAY") {
    if (!Integer(task, words.Next(), a, error) || !Integer(task, words.Next(), b, error)) {
      return {error};
    }
    // The sum cannot overflow, as Integer keeps both numbers below 9e15. A first element 2 with
    // count 3 takes elements 2 to 4, and a sum equal to kArrayElements ends on the last element.
    if (a < 0 || b < 1 || a + b > kArrayElements) {
      return {Raise(kBadArgument, "The array memory of an axis has elements 0 to " +
                                      std::to_string(kArrayElements - 1) + ".")};
    }
    // A new array starts empty and switched off, but keeps the trigger and item chosen before; it
    // takes a TRIGGER to start it.
    acquisition = Acquisition{false,
                              acquisition.trigger,
                              acquisition.item,
                              static_cast<uint32_t>(a),
                              static_cast<uint32_t>(b),
                              0};
  } else if (kind == "INPUT") {
    // The item is read once and its value dropped, just to learn whether the axis has it. The
    // range is checked first so that the cast to 16 bits sees a number within it.
    double probe = 0.0;
    if (!Integer(task, words.Next(), a, error)) return {error};
    if (a < 0 || a > QelSimItem_LastDataItem ||
        !host_.StatusItemLocked(static_cast<uint16_t>(axis), static_cast<uint16_t>(a), 0, now,
                                probe)) {
      return {kBadStatusItem};
    }
    acquisition.item = static_cast<uint16_t>(a);
  } else if (kind == "TRIGGER") {
    if (!Integer(task, words.Next(), a, error)) return {error};
    if (a != 0 && a != 1) {
      return {Raise(kBadArgument,
                    "An acquisition triggers on 0 (each servo tick) or 1 (each "
                    "PSO pulse of the axis).")};
    }
    if (acquisition.count == 0) {
      return {Raise(kBadArgument, "The acquisition has no array: DATAACQ ... ARRAY first.")};
    }
    acquisition.trigger = static_cast<uint32_t>(a);
    // A full acquisition stays off when triggered again; a new ARRAY must first set its stored
    // count back to 0.
    acquisition.on = acquisition.stored < acquisition.count;
  } else {
    return {kSyntaxError};
  }
  return {words.Done() ? 0 : kSyntaxError};
}

// The chosen item of the axis at time t into the next element; the
// acquisition ends with its last element.
void ProcessUnits::Store(uint32_t axis, double t) {
  // Must be called only while the acquisition is on, since that is what guarantees a free element.
  // With first 10 and 3 values stored, the next one goes to element 13 of the axis.
  Acquisition& acquisition = acquisitions_[axis];
  double value = 0.0;
  host_.StatusItemLocked(static_cast<uint16_t>(axis), acquisition.item, 0, t, value);
  arrays_[axis * kArrayElements + acquisition.first + acquisition.stored] = value;
  if (++acquisition.stored >= acquisition.count) acquisition.on = false;
}

// Each servo tick (whole millisecond) after from up to to, for the
// acquisitions that trigger on it.
void ProcessUnits::AcquireTicksLocked(double from, double to) {
  const uint32_t count = axes_.Count();
  for (uint32_t axis = 0; axis < count; ++axis) {
    // Held by reference, as Store switches the acquisition off at its last element and the loop
    // below must see that to stop.
    const Acquisition& acquisition = acquisitions_[axis];
    // Starts at the first whole millisecond strictly after from. From 2.0 to 4.5 the ticks are 3
    // and 4, and the next call, from 4.5, starts at 5, so successive intervals neither skip nor
    // repeat a tick.
    for (double tick = std::floor(from) + 1.0;
         acquisition.on && acquisition.trigger == 0 && tick <= to; tick += 1.0) {
      Store(axis, tick);
    }
  }
}

// ARRAY <axis> READ <variable> <first> <count> [FAST]: elements first on into
// the variable and the ones after it; ARRAY <axis> WRITE <variable> <first>
// <count>: the other way round.
CommandOutcome ProcessUnits::ArrayLine(uint32_t task, uint32_t axis, Words& words) {
  const std::string_view kind = words.Next();
  if (kind != "READ" && kind != "WRITE") return {kSyntaxError};
  VariableReference reference;
  QelErrorValue error = 0;
  const std::string_view variable = words.Next();
  // The scan must use up the whole word, so a variable with anything left over behind it is
  // refused.
  if (ScanVariable(variable, reference, error) != variable.size() || error != 0) {
    return {error != 0 ? error : kSyntaxError};
  }
  int64_t first = 0, count = 0;
  if (!Integer(task, words.Next(), first, error) || !Integer(task, words.Next(), count, error)) {
    return {error};
  }
  // FAST changes nothing here. After WRITE it is not taken, so it remains as a word too many and
  // fails the next check.
  if (kind == "READ") words.Take("FAST");
  if (!words.Done()) return {kSyntaxError};
  if (first < 0 || count < 0 || first + count > kArrayElements) {
    return {Raise(kBadArgument, "The array memory of an axis has elements 0 to " +
                                    std::to_string(kArrayElements - 1) + ".")};
  }
  double* elements = &arrays_[axis * kArrayElements + static_cast<size_t>(first)];
  // Each variable is looked up on its own, with the index moving up by one: a READ into index 5
  // with first 10 and count 3 puts elements 10, 11 and 12 into 5, 6 and 7. If a later lookup
  // fails, the elements before it have already been copied.
  for (int64_t i = 0; i < count; ++i) {
    VariableMemory::Slot slot;
    if (QelErrorValue failure = variables_.Find(task, reference, slot)) return {failure};
    if (slot.number == nullptr) return {kBadPointerType};
    if (kind == "READ") *slot.number = elements[i];
    if (kind == "WRITE") elements[i] = *slot.number;
    ++reference.index;
  }
  return {};
}

// ANALOG TRACK <axis>, <output>, <item> SCALE <s> OFFSET <o> [LIMIT <low>, <high>]:
// $AO[output] of the axis reads s x item + o within the limits (item 0 ends
// it); ANALOG CONTROL <axis> ON ... | OFF is read and has no effect.
CommandOutcome ProcessUnits::Analog(uint32_t task, Words& words) {
  const bool track = words.Take("TRACK");
  if (!track && !words.Take("CONTROL")) return {kSyntaxError};
  const std::string_view name = words.Next();
  const std::optional<uint32_t> axis = axes_.Find(name);
  if (!axis) return {name.empty() ? kSyntaxError : Raise(kBadAxis, UnknownAxisText(name))};
  if (!track) return {words.Take("OFF") || words.Take("ON") ? 0 : kSyntaxError};
  QelErrorValue error = 0;
  int64_t output = 0, item = 0;
  // The new track is built aside and stored only after every check, so a faulty line leaves the
  // track in force as it was.
  AnalogTrack next;
  // The terms run from left to right and stop at the first failure, so they take the words in the
  // order of the line. A missing SCALE or OFFSET leaves error at 0 and becomes a syntax error.
  if (!Integer(task, words.Next(), output, error) || !Integer(task, words.Next(), item, error) ||
      !words.Take("SCALE") || !Number(task, words.Next(), next.scale, error) ||
      !words.Take("OFFSET") || !Number(task, words.Next(), next.offset, error)) {
    return {error != 0 ? error : kSyntaxError};
  }
  if (words.Take("LIMIT") && (!Number(task, words.Next(), next.low, error) ||
                              !Number(task, words.Next(), next.high, error))) {
    return {error};
  }
  if (!words.Done()) return {kSyntaxError};
  double probe = 0.0;
  // The limits must be in order because std::clamp in Tracked requires it; the negated form
  // refuses NaN as well.
  if (output < 0 || output >= kAnalogTracks || !(next.low <= next.high)) return {kBadArgument};
  // Item 0 needs no probe, as it ends the track. Any other is tried on the motion, the same source
  // that Tracked reads later.
  if (item != 0 && (item < 0 || item > UINT16_MAX ||
                    !motion_.StatusItem(*axis, static_cast<uint16_t>(item), time_, probe))) {
    return {kBadStatusItem};
  }
  next.item = static_cast<uint16_t>(item);
  tracks_[*axis][static_cast<size_t>(output)] = next;
  return {};
}

// False means that no track drives this cell, and value is then left alone. The cell's unit is the
// axis and its index the output; both are checked before they index tracks_.
bool ProcessUnits::Tracked(const Cell& cell, double t, double& value) const {
  if (cell.family != Cell::kAnalogOut || cell.index < 0 || cell.index >= kAnalogTracks ||
      cell.unit < 0 || cell.unit >= kMotionAxes) {
    return false;
  }
  const AnalogTrack& track =
      tracks_[static_cast<size_t>(cell.unit)][static_cast<size_t>(cell.index)];
  double signal = 0.0;
  if (track.item == 0 ||
      !motion_.StatusItem(static_cast<uint32_t>(cell.unit), track.item, t, signal)) {
    return false;
  }
  // With scale 0.5, offset 1 and limits 0 to 5, a signal of 6 gives 4, while a signal of 20 gives
  // 11 and is held at 5.
  value = std::clamp(track.scale * signal + track.offset, track.low, track.high);
  return true;
}

}  // namespace qelsim
