// Data collection of the simulated controller: the configured signals are
// sampled at the configured period, or on a change of a trigger signal, as the
// controller's time moves on. It lives under the controller's lock and is
// brought up to time with it; a sample reads the status items as they were at
// its exact time. On the virtual clock each read of the collection status
// lets one poll step pass, so every sample lands at a time a test can know.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "QelSim.h"
#include "simulator/system/controller.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/journal.hpp"
#include "simulator/system/services.hpp"
#include "simulator/include/sim_errors.hpp"
#include "simulator/include/sim_parameters.hpp"

namespace qelsim {
namespace {

// A data item that only data collection has: the controller's clock at the
// moment of the sample, in milliseconds, plus the signal's argument.
constexpr uint16_t kClockItem = QelSimItem_DataCollectionClock;
// Signals with a higher item number are refused by Configure before any read is tried.
constexpr uint16_t kLastDataItem = QelSimItem_LastDataItem;
// The collection buffer holds at most this many values (signals x samples).
constexpr uint64_t kBufferValues = 1u << 20;
// The fastest sampling: 20 samples per millisecond.
constexpr uint16_t kMaxSamplesPerMillisecond = 20;

// Also the answer when samples are asked for in the wrong way for the mode: by position from a
// continuous collection, or from the queue of one that is not continuous.
constexpr QelErrorValue kNotConfigured = ZELTO_ERROR(DataCollection, NoLocation);
// Configure accepts an empty signal list; it is Start that answers with this error, both then and
// when nothing was configured at all.
constexpr QelErrorValue kNoSignals =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfRecords);
constexpr QelErrorValue kBadSampleCount =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples);
constexpr QelErrorValue kBadSampleTime =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidSampleTime);
constexpr QelErrorValue kTooManySignals =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionTooManyRecordsConfigured);
constexpr QelErrorValue kNotEnoughMemory =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionNotEnoughMemory);
constexpr QelErrorValue kBadDataItem =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidDataItem);
constexpr QelErrorValue kBadSampleTrigger =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidSampleTrigger);

// Status flags.
constexpr uint32_t kTriggered = 0x4;
// Takes the place of kTriggered when a collection ends, whether by reaching its sample count or by
// a halt.
constexpr uint32_t kDone = 0x8;
// Set once samples of a continuous collection have been dropped. It stays set through reads of the
// queue until the next start, configuration or reset.
constexpr uint32_t kOverflow = 0x10;
constexpr uint32_t kSampleTrigger = 0x20;
constexpr uint32_t kContinuousMode = 0x200;

// The numbers are those callers pass in. Configure compares against kDecrease as the highest one,
// so a new condition has to keep the values without gaps and move that bound.
enum class TriggerCondition : uint16_t { kNone = 0, kAnyChange = 1, kIncrease = 2, kDecrease = 3 };

// One complete request. It is filled in outside the collection and replaces the old one as a whole
// after all checks have passed.
struct Configuration {
  std::vector<QelDataCollectionSignal> signals;
  uint32_t sampleCount = 0;
  double period = 1.0;  // milliseconds between samples, or between trigger checks
  TriggerCondition condition = TriggerCondition::kNone;
  QelDataCollectionSignal trigger{};
};

// Reads one signal at controller time now; false when the controller has no
// such item. Called with the controller's lock held.
bool ReadSignal(const QelDataCollectionSignal& signal, double now, double& value) {
  if (signal.Item == kClockItem) {
    // The signal's index plays no part for the clock. At time 12.5 an argument of 100 gives 112.5.
    value = now + signal.Argument;
    return true;
  }
  return Controller::Instance().StatusItemLocked(signal.Index, signal.Item, signal.Argument, now,
                                                 value);
}

// The controller's lock, with the controller brought up to time.
std::unique_lock<std::mutex> Lock() { return Controller::Instance().Enter(); }

// Why the controller cannot read a signal: the item it lacks, or the axis or
// task its index names that it does not have. Called under the controller's lock.
std::string SignalDetail(const QelDataCollectionSignal& signal) {
  // The text starts with the bracket so that callers can put "The trigger " or a signal's number
  // in front of it.
  std::string text = "(item " + std::to_string(signal.Item) + ", index " +
                     std::to_string(signal.Index) + ") cannot be read";
  Controller& controller = Controller::Instance();
  double value = 0;
  // The status read is repeated to have its reason at hand for DetailText. It is skipped for items
  // above the last one, which Configure refuses without a read and which therefore have no reason
  // to quote.
  if (signal.Item <= kLastDataItem &&
      !controller.StatusItemLocked(signal.Index, signal.Item, signal.Argument,
                                   controller.TimeLocked(), value)) {
    // The status read kept the reason: the axis or task it lacks, or the item.
    return text + ": " + DetailText(kBadStatusItem);
  }
  return text + ".";
}

// One collection serves the whole controller. Its public methods take the controller's lock
// themselves, except AdvanceLocked, which runs while the lock is already held. Taking the lock
// also brings the clock up to date, so samples due before a call are taken under the old state.
class DataCollection {
 public:
  static DataCollection& Instance() {
    static DataCollection collection;
    return collection;
  }

  // Returns to the state of a fresh start, poll step included, but takes over the controller's
  // present time instead of zero so that the next configuration reads its signals at the right
  // moment.
  void Reset() {
    const auto lock = Lock();
    configuration_ = Configuration();
    configured_ = running_ = continuous_ = false;
    flags_ = allocated_ = 0;
    collected_ = retrieved_ = ticks_ = 0;
    buffer_.clear();
    previous_.reset();
    now_ = Controller::Instance().TimeLocked();
    start_ = 0;
    pollStep_ = 1.0;
  }

  // Checks everything before it changes anything: a refused configuration leaves the earlier one,
  // its samples and even a running collection in place. A good one ends the running collection and
  // discards its samples.
  QelErrorValue Configure(Configuration configuration) {
    double capacity = 0;
    ReadParameter(kControllerParameter, 0, kDataCollectionItems, capacity);
    const auto lock = Lock();
    const size_t signals = configuration.signals.size();
    // Capacity starts at 0, so if the parameter read leaves it unset, a configuration with signals
    // is refused. Written as a negated <=, the test also refuses when the capacity is NaN.
    if (!(signals <= capacity)) return kTooManySignals;
    if (configuration.sampleCount == 0) return kBadSampleCount;
    if (configuration.condition > TriggerCondition::kDecrease) return kBadSampleTrigger;
    double value = 0;
    // A trial read at the current time shows whether the trigger exists; the value itself is not
    // kept.
    if (configuration.condition != TriggerCondition::kNone &&
        !ReadSignal(configuration.trigger, now_, value)) {
      return Raise(kBadSampleTrigger, "The trigger " + SignalDetail(configuration.trigger));
    }
    for (size_t i = 0; i < signals; ++i) {
      const QelDataCollectionSignal& signal = configuration.signals[i];
      if (signal.Item > kLastDataItem || !ReadSignal(signal, now_, value)) {
        return Raise(kBadDataItem, "Signal " + std::to_string(i) + " " + SignalDetail(signal));
      }
    }
    // The product is formed in 64 bits, as 32 could wrap and pass. With 4 signals, 262144 samples
    // make exactly 1048576 values and fit; one sample more does not.
    if (uint64_t{configuration.sampleCount} * signals > kBufferValues) return kNotEnoughMemory;
    configuration_ = std::move(configuration);
    configured_ = true;
    running_ = false;
    continuous_ = false;
    flags_ = 0;
    allocated_ = collected_ = retrieved_ = 0;
    buffer_.clear();
    return 0;
  }

  // Mode 0 collects the configured number of samples and stops; mode 3 runs on and keeps the
  // latest ones as a queue. Starting again discards the samples of the previous run.
  QelErrorValue Start(uint32_t mode) {
    const auto lock = Lock();
    if (mode != 0 && mode != 3) return kBadArgument;
    if (!configured_ || configuration_.signals.empty()) return kNoSignals;
    continuous_ = mode == 3;
    running_ = true;
    // Sampling times count from here, and the first sample falls one period later, not at the
    // start itself.
    start_ = now_;
    ticks_ = 0;
    allocated_ = configuration_.sampleCount;
    collected_ = retrieved_ = 0;
    buffer_.clear();
    previous_.reset();
    flags_ = kTriggered | (continuous_ ? kContinuousMode : 0) |
             (configuration_.condition != TriggerCondition::kNone ? kSampleTrigger : 0);
    if (configuration_.condition != TriggerCondition::kNone) {
      double value = 0;
      // Gives the trigger a value to compare with, so that a change by the first check already
      // counts. If the read fails, the first check that succeeds sets it instead.
      if (ReadSignal(configuration_.trigger, now_, value)) previous_ = value;
    }
    return 0;
  }

  void Halt() {
    const auto lock = Lock();
    // Taking the lock may have completed the collection just now. In that case its flags already
    // say so and there is nothing left to stop.
    if (!running_) return;
    running_ = false;
    flags_ = (flags_ & ~kTriggered) | kDone;
  }

  void Status(QelDataCollectionStatusRecord& status) {
    const auto lock = Lock();
    Controller& controller = Controller::Instance();
    // The step comes before the record is filled, so the caller sees the samples it brought. With
    // a step of 1 ms and a period of 0.25 ms, one read makes four samples due.
    if (controller.VirtualLocked()) controller.AdvanceTimeLocked(pollStep_);
    status = QelDataCollectionStatusRecord{};
    status.Allocated = allocated_;
    status.Collected = static_cast<uint32_t>(collected_);
    status.Retrieved = static_cast<uint32_t>(retrieved_);
    status.Reserved0 = static_cast<uint32_t>(configuration_.signals.size());
    status.Flags = flags_;
  }

  QelErrorValue Samples(uint32_t first, uint32_t count, double* samples) {
    const auto lock = Lock();
    // Before the first start allocated_ is 0, which separates a collection that was merely
    // configured from one that has run. A collection still running may be read as far as it has
    // got.
    if (!configured_ || continuous_ || allocated_ == 0) return kNotConfigured;
    // The sum is taken in 64 bits so that large values cannot wrap past the check. With 10 samples
    // collected, first 8 and count 2 pass, and count 3 is refused.
    if (uint64_t{first} + count > collected_) {
      return Raise(kBadSampleCount, "Samples " + std::to_string(first) + " to " +
                                        std::to_string(uint64_t{first} + count - 1) +
                                        " were asked for; " + std::to_string(collected_) +
                                        " were collected.");
    }
    if (count == 0) return 0;
    if (samples == nullptr) return kBadArgument;
    const size_t width = configuration_.signals.size();
    std::copy(buffer_.begin() + static_cast<ptrdiff_t>(first * width),
              buffer_.begin() + static_cast<ptrdiff_t>((first + count) * width), samples);
    // Retrieved is the furthest point read, not a total: reading samples 0 to 9 and then 5 to 7
    // again leaves it at 10.
    retrieved_ = std::max<uint64_t>(retrieved_, uint64_t{first} + count);
    return 0;
  }

  QelErrorValue QueueSamples(uint32_t count, double* samples) {
    const auto lock = Lock();
    if (!configured_ || !continuous_) return kNotConfigured;
    const size_t width = configuration_.signals.size();
    // The width cannot be 0 here: continuous_ is set by Start, which demands signals, and a new
    // configuration clears it.
    if (count > buffer_.size() / width) {
      return Raise(kBadSampleCount, std::to_string(count) +
                                        " samples were asked for; the queue holds " +
                                        std::to_string(buffer_.size() / width) + ".");
    }
    if (count == 0) return 0;
    if (samples == nullptr) return kBadArgument;
    const auto end = buffer_.begin() + static_cast<ptrdiff_t>(count * width);
    std::copy(buffer_.begin(), end, samples);
    // Reading consumes the samples, so the next call continues with the following ones, and
    // retrieved_ is a running total in this mode.
    buffer_.erase(buffer_.begin(), end);
    retrieved_ += count;
    return 0;
  }

  void SetPollStep(double milliseconds) {
    const auto lock = Lock();
    // A negative or NaN step is ignored and the old one stays. With 0, reading the status no
    // longer moves the virtual clock.
    if (milliseconds >= 0) pollStep_ = milliseconds;
  }

  // Lets the clock run to time to, taking every sample that falls due on the way.
  void AdvanceLocked(double to) {
    // An infinite time would leave the loop below without a usable end, so such a call changes
    // nothing, not even now_.
    if (!std::isfinite(to)) return;
    const double period = configuration_.period;
    while (running_) {
      // Tick k falls at start + (k + 1) x period.
      const double due = std::floor((to - start_) / period + 1e-9);
      // The loop handles one tick at a time and works out what is due from the start time. The
      // 1e-9 above makes up for rounding: 0.3 / 0.1 comes out just below 3, and without it the
      // third tick would be missed.
      if (!(due > static_cast<double>(ticks_))) break;
      // Of a long stretch a continuous collection keeps only the last samples.
      const uint64_t limit = uint64_t{allocated_} + 1;
      // With 10 samples allocated, no ticks so far and 100 due, 89 are skipped and ticks 90 to 100
      // are run, enough to fill the queue. This keeps a long jump in time from costing one read
      // for each tick.
      if (continuous_ && due - static_cast<double>(ticks_) > static_cast<double>(limit)) {
        const uint64_t skipped = static_cast<uint64_t>(due) - ticks_ - limit;
        ticks_ += skipped;
        // Without a trigger each skipped tick would have been a sample, so it is counted, and the
        // older samples are dropped because newer ones replace them. With a trigger nobody knows
        // which ticks would have fired, so count and buffer stay as they are.
        if (configuration_.condition == TriggerCondition::kNone) {
          collected_ += skipped;
          buffer_.clear();
          flags_ |= kOverflow;
        }
      }
      ++ticks_;
      // The time is multiplied out from the start rather than added up, so rounding errors do not
      // build up over a long collection. The tick may end the collection, which ends the loop.
      Tick(start_ + static_cast<double>(ticks_) * period);
    }
    now_ = to;
  }

 private:
  DataCollection() = default;

  // Handles one sampling time: checks the trigger if there is one, makes room in a continuous
  // queue, then stores one value for each signal.
  void Tick(double time) {
    if (configuration_.condition != TriggerCondition::kNone) {
      double value = 0;
      if (!ReadSignal(configuration_.trigger, time, value)) return;
      const std::optional<double> previous = previous_;
      // The last value is replaced at each successful check, whether it fires or not, so changes
      // are measured between neighbouring checks. For kIncrease, the values 1, 3, 2, 3 fire twice,
      // at both 3s.
      previous_ = value;
      if (!previous) return;
      const bool fire =
          configuration_.condition == TriggerCondition::kAnyChange  ? value != *previous
          : configuration_.condition == TriggerCondition::kIncrease ? value > *previous
                                                                    : value < *previous;
      if (!fire) return;
    }
    const size_t width = configuration_.signals.size();
    // A full queue gives up its oldest sample, one value per signal, so the values that remain
    // still begin at a sample boundary.
    if (continuous_ && buffer_.size() / width >= allocated_) {
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<ptrdiff_t>(width));
      flags_ |= kOverflow;
    }
    for (const QelDataCollectionSignal& signal : configuration_.signals) {
      double value = 0;
      // The result is ignored on purpose of the layout: a signal that cannot be read is stored as
      // 0, since leaving it out would shift the values of all later samples.
      ReadSignal(signal, time, value);
      buffer_.push_back(value);
    }
    ++collected_;
    if (!continuous_ && collected_ >= allocated_) {
      running_ = false;
      flags_ = (flags_ & ~kTriggered) | kDone;
    }
  }

  Configuration configuration_;
  bool configured_ = false;
  bool running_ = false;
  bool continuous_ = false;
  uint32_t flags_ = 0;
  uint32_t allocated_ = 0;
  uint64_t collected_ = 0;
  uint64_t retrieved_ = 0;
  // Values are added at the back and, in continuous mode, removed at the front. Sample i of a run
  // with 3 signals begins at position 3 x i.
  std::deque<double> buffer_;       // sample by sample, each the values of every signal
  std::optional<double> previous_;  // the trigger signal at the last check
  double now_ = 0;
  double start_ = 0;
  uint64_t ticks_ = 0;
  double pollStep_ = 1.0;
};

// Writes the signals as item:index:argument, separated by spaces, for the journal; item 5, index
// 1, argument 0 gives "5:1:0". It runs before the arguments are checked, so it has to accept a
// null list.
std::string SignalText(const QelDataCollectionSignal* signals, uint16_t count) {
  std::string text;
  if (signals == nullptr) return text;
  for (uint16_t i = 0; i < count; ++i) {
    if (i != 0) text += ' ';
    text += std::to_string(signals[i].Item) + ':' + std::to_string(signals[i].Index) + ':' +
            std::to_string(signals[i].Argument);
  }
  return text;
}

}  // namespace

// Takes the controller's lock itself, so the caller must not hold it: the mutex is a plain
// std::mutex and cannot be locked twice by one thread.
void ResetDataCollection() { DataCollection::Instance().Reset(); }
// The opposite of the reset: the caller must already hold the controller's lock, because nothing
// here takes it.
void AdvanceDataCollection(double to) { DataCollection::Instance().AdvanceLocked(to); }

}  // namespace qelsim

using namespace qelsim;

extern "C" {

// The period is in milliseconds: first / second ms, with second 1 for periods
// of a millisecond and more, first 1 for shorter ones.
QEL_API QelErrorValue getCollectionRate(double period, uint16_t* first, uint16_t* second) {
  QEL_JOURNAL_ENTER("getCollectionRate", {}, period, static_cast<const void*>(first),
                    static_cast<const void*>(second));
  if (first == nullptr || second == nullptr) return kBadArgument;
  // The upper bound keeps the rounded value within 16 bits: 65535.4 becomes 65535. A period of 2.5
  // ms is rounded to 3.
  if (period >= 1.0 && period < 65535.5) {
    *first = static_cast<uint16_t>(std::lround(period));
    *second = 1;
    return 0;
  }
  if (period > 0.0 && period < 1.0) {
    // Short periods become a whole number of samples per millisecond, so 0.3 ms gives 3, which is
    // a third of a millisecond. The limit applies after rounding: 0.049 ms still gives 20, while
    // 0.04 ms gives 25 and is refused.
    const double perMillisecond = std::round(1.0 / period);
    if (perMillisecond > kMaxSamplesPerMillisecond) return kBadSampleTime;
    *first = 1;
    *second = static_cast<uint16_t>(perMillisecond);
    return 0;
  }
  // Zero, negative, too long and NaN periods end here, with both outputs untouched.
  return kBadSampleTime;
}

QEL_API QelErrorValue setDataCollectionConfiguration(
    QelHandle handle, const QelDataCollectionSignal* signals, uint16_t signalCount,
    uint32_t sampleCount, uint16_t rate1, uint16_t rate2, uint16_t triggerCondition,
    uint16_t triggerItem, uint16_t triggerIndex, uint32_t triggerArgument) {
  QEL_JOURNAL_ENTER("setDataCollectionConfiguration", SignalText(signals, signalCount), handle,
                    static_cast<const void*>(signals), signalCount, sampleCount, rate1, rate2,
                    triggerCondition, triggerItem, triggerIndex, triggerArgument);
  if (!IsOpenConnection(handle)) return kBadHandle;
  if (signalCount != 0 && signals == nullptr) return kBadArgument;
  // rate2 milliseconds for every rate1 samples.
  if (rate1 == 0 || rate2 == 0) return kBadSampleTime;
  Configuration configuration;
  configuration.signals.assign(signals, signals + signalCount);
  configuration.sampleCount = sampleCount;
  // The cast avoids integer division: rate1 4 with rate2 1 gives 0.25 ms, where integers would
  // give 0. Neither rate is 0 here, so the period is positive, as the division in AdvanceLocked
  // needs.
  configuration.period = static_cast<double>(rate2) / rate1;
  // A number outside the enum survives the cast unchanged, and Configure refuses it once it has
  // the lock.
  configuration.condition = static_cast<TriggerCondition>(triggerCondition);
  configuration.trigger = QelDataCollectionSignal{triggerArgument, triggerItem, triggerIndex};
  return DataCollection::Instance().Configure(std::move(configuration));
}

QEL_API QelErrorValue setDataCollectionTriggerMode(QelHandle handle, uint32_t mode) {
  QEL_JOURNAL_ENTER("setDataCollectionTriggerMode", {}, handle, mode);
  if (!IsOpenConnection(handle)) return kBadHandle;
  return DataCollection::Instance().Start(mode);
}

QEL_API QelErrorValue dataCollectionHalt(QelHandle handle) {
  QEL_JOURNAL_ENTER("dataCollectionHalt", {}, handle);
  if (!IsOpenConnection(handle)) return kBadHandle;
  // Halting when nothing runs is not an error, so the call answers 0 for any open connection.
  DataCollection::Instance().Halt();
  return 0;
}

QEL_API QelErrorValue getDataCollectionStatus(QelHandle handle,
                                              QelDataCollectionStatusRecord* status) {
  QEL_JOURNAL_ENTER("getDataCollectionStatus", {}, handle, static_cast<const void*>(status));
  if (!IsOpenConnection(handle)) return kBadHandle;
  if (status == nullptr) return kBadArgument;
  DataCollection::Instance().Status(*status);
  return 0;
}

QEL_API QelErrorValue getDataSamples(QelHandle handle, uint32_t first, uint32_t count,
                                     double* samples) {
  QEL_JOURNAL_ENTER("getDataSamples", {}, handle, first, count, static_cast<const void*>(samples));
  if (!IsOpenConnection(handle)) return kBadHandle;
  return DataCollection::Instance().Samples(first, count, samples);
}

QEL_API QelErrorValue getQueueSamples(QelHandle handle, uint32_t count, double* samples) {
  QEL_JOURNAL_ENTER("getQueueSamples", {}, handle, count, static_cast<const void*>(samples));
  if (!IsOpenConnection(handle)) return kBadHandle;
  return DataCollection::Instance().QueueSamples(count, samples);
}

QEL_API double QelSimControllerTime(void) { return Controller::Instance().Time(); }

// Samples that fall within the added time are taken at their own due times, not at the end of the
// step.
QEL_API void QelSimAdvanceTime(double milliseconds) {
  Controller::Instance().AdvanceTime(milliseconds);
}

QEL_API void QelSimSetSpeed(double factor) { Controller::Instance().SetSpeed(factor); }

QEL_API void QelSimSetLinesPerCall(uint32_t lines) {
  Controller::Instance().SetLinesPerCall(lines);
}

QEL_API void QelSimSetPollStep(double milliseconds) {
  DataCollection::Instance().SetPollStep(milliseconds);
}

}  // extern "C"
