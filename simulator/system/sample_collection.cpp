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
#include "simulator/system/sample_collection.hpp"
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
constexpr uint16_t kLastDataItem = QelSimItem_LastDataItem;
// The collection buffer holds at most this many values (signals x samples).
constexpr uint64_t kBufferValues = 1u << 20;

constexpr QelErrorValue kNotConfigured = ZELTO_ERROR(DataCollection, NoLocation);
constexpr QelErrorValue kNoSignals =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfRecords);
constexpr QelErrorValue kBadSampleCount =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples);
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
constexpr uint32_t kDone = 0x8;
constexpr uint32_t kOverflow = 0x10;
constexpr uint32_t kSampleTrigger = 0x20;
constexpr uint32_t kContinuousMode = 0x200;

// Reads one signal at controller time now; false when the controller has no
// such item. Called with the controller's lock held.
bool ReadSignal(SampledController& controller, const QelDataCollectionSignal& signal, double now,
                double& value) {
  if (signal.Item == kClockItem) {
    value = now + signal.Argument;
    return true;
  }
  return controller.StatusItemLocked(signal.Index, signal.Item, signal.Argument, now, value);
}

// Why the controller cannot read a signal: the item it lacks, or the axis or
// task its index names that it does not have. Called under the controller's lock.
std::string SignalDetail(SampledController& controller, const QelDataCollectionSignal& signal) {
  std::string text = "(item " + std::to_string(signal.Item) + ", index " +
                     std::to_string(signal.Index) + ") cannot be read";
  double value = 0;
  if (signal.Item <= kLastDataItem &&
      !controller.StatusItemLocked(signal.Index, signal.Item, signal.Argument,
                                   controller.TimeLocked(), value)) {
    // The status read kept the reason: the axis or task it lacks, or the item.
    return text + ": " + DetailText(kBadStatusItem);
  }
  return text + ".";
}

}  // namespace

class DataCollection::State {
 public:
  explicit State(SampledController& controller) : controller_(controller) {}

  void Reset() {
    const auto lock = Lock();
    configuration_ = Configuration();
    configured_ = running_ = continuous_ = false;
    flags_ = allocated_ = 0;
    collected_ = retrieved_ = ticks_ = 0;
    buffer_.clear();
    previous_.reset();
    now_ = controller_.TimeLocked();
    start_ = 0;
    pollStep_ = 1.0;
  }

  QelErrorValue Configure(Configuration configuration) {
    double capacity = 0;
    ReadParameter(kControllerParameter, 0, kDataCollectionItems, capacity);
    const auto lock = Lock();
    const size_t signals = configuration.signals.size();
    if (!(signals <= capacity)) return kTooManySignals;
    if (configuration.sampleCount == 0) return kBadSampleCount;
    if (configuration.condition > TriggerCondition::kDecrease) return kBadSampleTrigger;
    double value = 0;
    if (configuration.condition != TriggerCondition::kNone &&
        !ReadSignal(controller_, configuration.trigger, now_, value)) {
      return Raise(kBadSampleTrigger,
                   "The trigger " + SignalDetail(controller_, configuration.trigger));
    }
    for (size_t i = 0; i < signals; ++i) {
      const QelDataCollectionSignal& signal = configuration.signals[i];
      if (signal.Item > kLastDataItem || !ReadSignal(controller_, signal, now_, value)) {
        return Raise(kBadDataItem,
                     "Signal " + std::to_string(i) + " " + SignalDetail(controller_, signal));
      }
    }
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

  QelErrorValue Start(uint32_t mode) {
    const auto lock = Lock();
    if (mode != 0 && mode != 3) return kBadArgument;
    if (!configured_ || configuration_.signals.empty()) return kNoSignals;
    continuous_ = mode == 3;
    running_ = true;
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
      if (ReadSignal(controller_, configuration_.trigger, now_, value)) previous_ = value;
    }
    return 0;
  }

  void Halt() {
    const auto lock = Lock();
    if (!running_) return;
    running_ = false;
    flags_ = (flags_ & ~kTriggered) | kDone;
  }

  void Status(QelDataCollectionStatusRecord& status) {
    const auto lock = Lock();
    if (controller_.VirtualLocked()) controller_.AdvanceTimeLocked(pollStep_);
    status = QelDataCollectionStatusRecord{};
    status.Allocated = allocated_;
    status.Collected = static_cast<uint32_t>(collected_);
    status.Retrieved = static_cast<uint32_t>(retrieved_);
    status.Reserved0 = static_cast<uint32_t>(configuration_.signals.size());
    status.Flags = flags_;
  }

  QelErrorValue Samples(uint32_t first, uint32_t count, double* samples) {
    const auto lock = Lock();
    if (!configured_ || continuous_ || allocated_ == 0) return kNotConfigured;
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
    retrieved_ = std::max<uint64_t>(retrieved_, uint64_t{first} + count);
    return 0;
  }

  QelErrorValue QueueSamples(uint32_t count, double* samples) {
    const auto lock = Lock();
    if (!configured_ || !continuous_) return kNotConfigured;
    const size_t width = configuration_.signals.size();
    if (count > buffer_.size() / width) {
      return Raise(kBadSampleCount, std::to_string(count) +
                                        " samples were asked for; the queue holds " +
                                        std::to_string(buffer_.size() / width) + ".");
    }
    if (count == 0) return 0;
    if (samples == nullptr) return kBadArgument;
    const auto end = buffer_.begin() + static_cast<ptrdiff_t>(count * width);
    std::copy(buffer_.begin(), end, samples);
    buffer_.erase(buffer_.begin(), end);
    retrieved_ += count;
    return 0;
  }

  void SetPollStep(double milliseconds) {
    const auto lock = Lock();
    if (milliseconds >= 0) pollStep_ = milliseconds;
  }

  // Lets the clock run to time to, taking every sample that falls due on the way.
  void AdvanceLocked(double to) {
    if (!std::isfinite(to)) return;
    const double period = configuration_.period;
    while (running_) {
      // Tick k falls at start + (k + 1) x period.
      const double due = std::floor((to - start_) / period + 1e-9);
      if (!(due > static_cast<double>(ticks_))) break;
      // Of a long stretch a continuous collection keeps only the last samples.
      const uint64_t limit = uint64_t{allocated_} + 1;
      if (continuous_ && due - static_cast<double>(ticks_) > static_cast<double>(limit)) {
        const uint64_t skipped = static_cast<uint64_t>(due) - ticks_ - limit;
        ticks_ += skipped;
        if (configuration_.condition == TriggerCondition::kNone) {
          collected_ += skipped;
          buffer_.clear();
          flags_ |= kOverflow;
        }
      }
      ++ticks_;
      Tick(start_ + static_cast<double>(ticks_) * period);
    }
    now_ = to;
  }

 private:
  std::unique_lock<std::mutex> Lock() { return controller_.Enter(); }

  void Tick(double time) {
    if (configuration_.condition != TriggerCondition::kNone) {
      double value = 0;
      if (!ReadSignal(controller_, configuration_.trigger, time, value)) return;
      const std::optional<double> previous = previous_;
      previous_ = value;
      if (!previous) return;
      const bool fire =
          configuration_.condition == TriggerCondition::kAnyChange  ? value != *previous
          : configuration_.condition == TriggerCondition::kIncrease ? value > *previous
                                                                    : value < *previous;
      if (!fire) return;
    }
    const size_t width = configuration_.signals.size();
    if (continuous_ && buffer_.size() / width >= allocated_) {
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<ptrdiff_t>(width));
      flags_ |= kOverflow;
    }
    for (const QelDataCollectionSignal& signal : configuration_.signals) {
      double value = 0;
      ReadSignal(controller_, signal, time, value);
      buffer_.push_back(value);
    }
    ++collected_;
    if (!continuous_ && collected_ >= allocated_) {
      running_ = false;
      flags_ = (flags_ & ~kTriggered) | kDone;
    }
  }

  SampledController& controller_;
  Configuration configuration_;
  bool configured_ = false;
  bool running_ = false;
  bool continuous_ = false;
  uint32_t flags_ = 0;
  uint32_t allocated_ = 0;
  uint64_t collected_ = 0;
  uint64_t retrieved_ = 0;
  std::deque<double> buffer_;       // sample by sample, each the values of every signal
  std::optional<double> previous_;  // the trigger signal at the last check
  double now_ = 0;
  double start_ = 0;
  uint64_t ticks_ = 0;
  double pollStep_ = 1.0;
};

DataCollection::DataCollection(SampledController& controller)
    : state_(std::make_unique<State>(controller)) {}

DataCollection::~DataCollection() = default;

void DataCollection::Reset() { state_->Reset(); }

QelErrorValue DataCollection::Configure(Configuration configuration) {
  return state_->Configure(std::move(configuration));
}

QelErrorValue DataCollection::Start(uint32_t mode) { return state_->Start(mode); }

void DataCollection::Halt() { state_->Halt(); }

void DataCollection::Status(QelDataCollectionStatusRecord& status) { state_->Status(status); }

QelErrorValue DataCollection::Samples(uint32_t first, uint32_t count, double* samples) {
  return state_->Samples(first, count, samples);
}

QelErrorValue DataCollection::QueueSamples(uint32_t count, double* samples) {
  return state_->QueueSamples(count, samples);
}

void DataCollection::SetPollStep(double milliseconds) { state_->SetPollStep(milliseconds); }

void DataCollection::AdvanceLocked(double to) { state_->AdvanceLocked(to); }

}  // namespace qelsim
