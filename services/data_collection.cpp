// Data collection: the configuration record with the controller's limits and
// defaults, starting and stopping collection, its status, and the samples,
// which the controller hands over sample by sample and the caller gets signal
// by signal (the scratch array and the reorder: sample_buffer.*). The caller
// holds a configuration by a handle of the table of live records
// (handle_table.hpp), which refuses one the library did not make or has
// released.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "QelPlatform.h"
#include "core/convert.hpp"
#include "core/last_error.hpp"
#include "services/handle_table.hpp"
#include "services/sample_buffer.hpp"

// The record behind a DataCollectionConfig, which names its slot in the table
// of configurations, not its address.
struct ZeltoDataCollectionConfiguration {
  uint32_t SampleCount;
  uint16_t RateWord1;
  uint16_t RateWord2;
  uint16_t SignalCount;
  uint16_t SignalCapacity;
  uint16_t TriggerItem;
  uint16_t TriggerIndex;
  uint32_t TriggerArgument;
  uint32_t TriggerCondition;
  QelDataCollectionSignal* Signals;
};

static_assert(sizeof(QelDataCollectionSignal) == 8);
static_assert(offsetof(QelDataCollectionSignal, Argument) == 0);
static_assert(offsetof(QelDataCollectionSignal, Item) == 4);
static_assert(offsetof(QelDataCollectionSignal, Index) == 6);
static_assert(sizeof(QelDataCollectionStatusRecord) == 24);
static_assert(offsetof(QelDataCollectionStatusRecord, Allocated) == 0);
static_assert(offsetof(QelDataCollectionStatusRecord, Collected) == 4);
static_assert(offsetof(QelDataCollectionStatusRecord, Retrieved) == 8);
static_assert(offsetof(QelDataCollectionStatusRecord, Flags) == 16);

namespace zelto {
namespace {

inline constexpr ErrorValue kNotConnected = ZELTO_ERROR(NotConnected, HQelCtrl);
inline constexpr ErrorValue kInvalidSampleCount =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples);
inline constexpr ErrorValue kNotEnoughMemory =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionNotEnoughMemory);
inline constexpr ErrorValue kInvalidDataItem =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidDataItem);
inline constexpr ErrorValue kTooManySignals =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionTooManyRecordsConfigured);

// Controller parameters (type 2, index 0) behind the defaults.
constexpr int32_t kControllerParameters = 2;
constexpr uint32_t kDefaultSampleCountParameter = 0;
constexpr uint32_t kSignalCapacityParameter = 1;
constexpr double kDefaultPeriod = 1.0;
constexpr uint32_t kLastDataItem = 448;
constexpr uint32_t kContinuousModeFlag = 0x200;
constexpr uint32_t kOneShotMode = 0;
constexpr uint32_t kContinuousMode = 3;

// Configurations that may exist at once; one more is refused as memory the
// library cannot have.
constexpr size_t kConfigurationSlots = 4096;

using Configurations = HandleTable<ZeltoDataCollectionConfiguration, kConfigurationSlots>;
Configurations g_configurations;

// The record of a configuration the caller holds, kept from release while the
// result lives; empty for null, a released configuration, or any other value.
Configurations::Use Find(DataCollectionConfig config) noexcept {
  return g_configurations.Find(reinterpret_cast<uintptr_t>(config));
}

void Release(ZeltoDataCollectionConfiguration* config) noexcept {
  std::free(config->Signals);
  std::free(config);
}

int32_t Apply(ZeltoHandle handle, DataCollectionConfig config) noexcept {
  const Configurations::Use record = Find(config);
  if (!record) return Fail(kInvalidArgument);
  return StoreLastError(setDataCollectionConfiguration(
      ToQel(handle), record->Signals, record->SignalCount, record->SampleCount, record->RateWord1,
      record->RateWord2, static_cast<uint16_t>(record->TriggerCondition), record->TriggerItem,
      record->TriggerIndex, record->TriggerArgument));
}

int32_t Start(ZeltoHandle handle, DataCollectionConfig config, uint32_t mode) noexcept {
  if (config != nullptr && !Apply(handle, config)) return 0;
  return StoreLastError(setDataCollectionTriggerMode(ToQel(handle), mode));
}

// The controller's status record, with its words in the caller's order.
int32_t ReadStatus(ZeltoHandle handle, DataCollectionStatus& status) noexcept {
  QelDataCollectionStatusRecord record{};
  if (!StoreLastError(getDataCollectionStatus(ToQel(handle), &record))) return 0;
  status.StatusFlags = record.Flags;
  status.SamplePointsAllocated = record.Allocated;
  status.SamplePointsCollected = record.Collected;
  status.SamplePointsRetrieved = record.Retrieved;
  return 1;
}

// The number of signals a configuration holds, from the controller's value:
// whatever the double holds (negative, huge, NaN) becomes the low bits of its
// whole part.
uint16_t SignalCapacity(double value) noexcept {
  return static_cast<uint16_t>(TruncateToLow32(value));
}

}  // namespace
}  // namespace zelto

using namespace zelto;

extern "C" {

ZELTO_API int32_t ZeltoDataCollectionConfigCreate(ZeltoHandle handle,
                                                  DataCollectionConfig* config) {
  if (handle == nullptr) return Fail(kNotConnected);
  if (config == nullptr) return Fail(kInvalidArgument);
  double capacity = 0;
  double samples = 0;
  uint16_t rate1 = 0;
  uint16_t rate2 = 0;
  if (!StoreLastError(QelParmGetValue(ToQel(handle), kControllerParameters, 0,
                                      kSignalCapacityParameter, &capacity)) ||
      !StoreLastError(QelParmGetValue(ToQel(handle), kControllerParameters, 0,
                                      kDefaultSampleCountParameter, &samples)) ||
      !StoreLastError(getCollectionRate(kDefaultPeriod, &rate1, &rate2))) {
    return 0;
  }
  const uint16_t signalCapacity = SignalCapacity(capacity);
  auto* created = static_cast<ZeltoDataCollectionConfiguration*>(
      std::malloc(sizeof(ZeltoDataCollectionConfiguration)));
  if (created == nullptr) return Fail(kOutOfMemory);
  // At least one entry, so that a capacity of 0 is not mistaken for a failed allocation.
  created->Signals = static_cast<QelDataCollectionSignal*>(
      std::calloc(signalCapacity != 0 ? signalCapacity : 1, sizeof(QelDataCollectionSignal)));
  if (created->Signals == nullptr) {
    std::free(created);
    return Fail(kOutOfMemory);
  }
  // The sample count too becomes the low bits of its whole part.
  created->SampleCount = static_cast<uint32_t>(TruncateToLow32(samples));
  created->RateWord1 = rate2;
  created->RateWord2 = rate1;
  created->SignalCount = 0;
  created->SignalCapacity = signalCapacity;
  created->TriggerItem = 0;
  created->TriggerIndex = 0;
  created->TriggerArgument = 0;
  created->TriggerCondition = 0;
  const uintptr_t made = g_configurations.Insert(created);
  if (made == 0) {
    Release(created);
    return Fail(kOutOfMemory);
  }
  *config = reinterpret_cast<DataCollectionConfig>(made);
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigFree(DataCollectionConfig config) {
  ZeltoDataCollectionConfiguration* record =
      g_configurations.Remove(reinterpret_cast<uintptr_t>(config));
  if (record == nullptr) return Fail(kInvalidArgument);
  Release(record);
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigSetSamples(DataCollectionConfig config,
                                                      uint32_t sampleCount) {
  const Configurations::Use record = Find(config);
  if (!record) return Fail(kInvalidArgument);
  if (sampleCount == 0) return Fail(kInvalidSampleCount);
  record->SampleCount = sampleCount;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigSetPeriod(DataCollectionConfig config, double period) {
  const Configurations::Use record = Find(config);
  if (!record) return Fail(kInvalidArgument);
  uint16_t rate1 = 0;
  uint16_t rate2 = 0;
  const ErrorValue outcome = getCollectionRate(period, &rate1, &rate2);
  if (ErrorCode(outcome) != 0) return StoreLastError(outcome);
  // The controller's words go into the record the other way round.
  record->RateWord1 = rate2;
  record->RateWord2 = rate1;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigSetSampleTrigger(DataCollectionConfig config,
                                                            uint32_t item, uint16_t index,
                                                            uint32_t argument,
                                                            DataCollectionSampleTrigger condition) {
  const Configurations::Use record = Find(config);
  if (!record) return Fail(kInvalidArgument);
  record->TriggerItem = static_cast<uint16_t>(item);
  record->TriggerIndex = index;
  record->TriggerArgument = argument;
  record->TriggerCondition = static_cast<uint32_t>(condition);
  record->RateWord1 = 1;
  record->RateWord2 = 1;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigAddSignal(DataCollectionConfig config, uint32_t item,
                                                     uint16_t index, uint32_t argument) {
  const Configurations::Use record = Find(config);
  if (!record) return Fail(kInvalidArgument);
  if (record->SignalCount >= record->SignalCapacity) return Fail(kNotEnoughMemory);
  if (item > kLastDataItem) return Fail(kInvalidDataItem);
  QelDataCollectionSignal& signal = record->Signals[record->SignalCount];
  signal.Argument = argument;
  signal.Item = static_cast<uint16_t>(item);
  signal.Index = index;
  ++record->SignalCount;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigGetSignalCount(DataCollectionConfig config,
                                                          uint16_t* count) {
  const Configurations::Use record = Find(config);
  if (!record || count == nullptr) return Fail(kInvalidArgument);
  *count = record->SignalCount;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigRemoveSignalAll(DataCollectionConfig config) {
  const Configurations::Use record = Find(config);
  if (!record) return Fail(kInvalidArgument);
  record->SignalCount = 0;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigApply(ZeltoHandle handle, DataCollectionConfig config) {
  return Apply(handle, config);
}

ZELTO_API int32_t ZeltoDataCollectionStart(ZeltoHandle handle, DataCollectionConfig config) {
  return Start(handle, config, kOneShotMode);
}

ZELTO_API int32_t ZeltoDataCollectionStartContinuous(ZeltoHandle handle,
                                                     DataCollectionConfig config) {
  return Start(handle, config, kContinuousMode);
}

ZELTO_API int32_t ZeltoDataCollectionStop(ZeltoHandle handle) {
  return StoreLastError(dataCollectionHalt(ToQel(handle)));
}

ZELTO_API int32_t ZeltoDataCollectionGetStatus(ZeltoHandle handle, DataCollectionStatus* status) {
  if (status == nullptr) return Fail(kInvalidArgument);
  DataCollectionStatus read{};
  if (!ReadStatus(handle, read)) return 0;
  *status = read;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionDataRetrieve(ZeltoHandle handle, uint32_t signalCount,
                                                  uint32_t sampleCount, double* data) {
  // The controller would write the samples through the array: none is refused
  // before anything is asked.
  if (data == nullptr) return Fail(kInvalidArgument);
  const size_t signals = static_cast<uint16_t>(signalCount);
  const size_t samples = sampleCount;
  // signals x samples doubles must be addressable at all, in the 32-bit build too.
  if (samples != 0 && signals > SIZE_MAX / sizeof(double) / samples) return Fail(kOutOfMemory);
  const size_t values = signals * samples;
  DataCollectionStatus status{};
  if (!ReadStatus(handle, status)) return 0;
  // The controller holds at most the samples it allocated for the collection
  // (one-shot or continuous), of at most as many signals as a configuration
  // takes: larger counts are refused before memory is taken for them.
  if (samples > status.SamplePointsAllocated) return Fail(kInvalidSampleCount);
  double capacity = 0;
  if (!StoreLastError(QelParmGetValue(ToQel(handle), kControllerParameters, 0,
                                      kSignalCapacityParameter, &capacity))) {
    return 0;
  }
  if (signals > SignalCapacity(capacity)) return Fail(kTooManySignals);
  // The scratch array is had before any sample leaves the controller, so that
  // a failed allocation takes no samples out of its queue.
  std::optional<SampleBuffer> scratch;
  if (values > 1) {
    scratch.emplace(values * sizeof(double));
    if (scratch->Values() == nullptr) return Fail(kOutOfMemory);
  }
  // The controller writes sample by sample into the scratch array, and one
  // transpose moves the samples from there into the caller's array.
  double* samplesOut = scratch ? scratch->Values() : data;
  const ErrorValue outcome = (status.StatusFlags & kContinuousModeFlag) != 0
                                 ? getQueueSamples(ToQel(handle), sampleCount, samplesOut)
                                 : getDataSamples(ToQel(handle), 0, sampleCount, samplesOut);
  if (!StoreLastError(outcome)) return 0;
  if (scratch) TransposeSamples(scratch->Values(), samples, signals, data);
  return 1;
}

}  // extern "C"
