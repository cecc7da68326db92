// Data collection: the configuration record with the controller's limits and
// defaults, starting and stopping collection, its status, and the samples,
// which the controller hands over sample by sample and the caller gets signal
// by signal.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "QelPlatform.h"
#include "core/convert.hpp"
#include "core/last_error.hpp"

// The record behind a DataCollectionConfig.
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

// Controller parameters (type 2, index 0) behind the defaults.
constexpr int32_t kControllerParameters = 2;
constexpr uint32_t kDefaultSampleCountParameter = 0;
constexpr uint32_t kSignalCapacityParameter = 1;
constexpr double kDefaultPeriod = 1.0;
constexpr uint32_t kLastDataItem = 448;
constexpr uint32_t kContinuousModeFlag = 0x200;
constexpr uint32_t kOneShotMode = 0;
constexpr uint32_t kContinuousMode = 3;

void Release(ZeltoDataCollectionConfiguration* config) noexcept {
  std::free(config->Signals);
  std::free(config);
}

int32_t Apply(ZeltoHandle handle, const ZeltoDataCollectionConfiguration* config) noexcept {
  if (config == nullptr) return Fail(kInvalidArgument);
  return StoreLastError(setDataCollectionConfiguration(
      ToQel(handle), config->Signals, config->SignalCount, config->SampleCount, config->RateWord1,
      config->RateWord2, static_cast<uint16_t>(config->TriggerCondition), config->TriggerItem,
      config->TriggerIndex, config->TriggerArgument));
}

int32_t Start(ZeltoHandle handle, const ZeltoDataCollectionConfiguration* config,
              uint32_t mode) noexcept {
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

// The scratch array the controller writes the samples into before they are
// reordered. A large block is fresh memory on every call, and the first write
// to each of its pages costs a fault; on Linux it comes straight from the
// system, aligned to 2 MiB and marked for huge pages, so that it takes one
// fault every 2 MiB instead of every 4 KiB, and its pages are mapped in one
// request where the kernel offers it. A smaller block comes from the heap.
class Scratch {
 public:
  explicit Scratch(size_t bytes) noexcept {
#if defined(__linux__)
    if (bytes >= kHugePage) {
      MapHuge(bytes);
      return;
    }
#endif
    values_ = static_cast<double*>(std::malloc(bytes));
  }
  ~Scratch() {
#if defined(__linux__)
    if (mapped_ != 0) {
      munmap(values_, mapped_);
      return;
    }
#endif
    std::free(values_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // Null when the memory could not be had.
  double* Values() const noexcept { return values_; }

 private:
#if defined(__linux__)
  static constexpr size_t kHugePage = size_t{2} << 20;

  void MapHuge(size_t bytes) noexcept {
    if (bytes > SIZE_MAX - 2 * kHugePage) return;
    // Whole huge pages, and one more to align the start: the kernel puts a
    // huge page only where an aligned 2 MiB lies inside the mapping.
    const size_t length = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    const size_t reserved = length + kHugePage;
    void* mapped =
        mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return;
    const uintptr_t first = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t start = (first + kHugePage - 1) & ~(kHugePage - 1);
    // The unaligned head and tail go back to the system.
    if (start > first) munmap(mapped, start - first);
    if (first + reserved > start + length) {
      munmap(reinterpret_cast<void*>(start + length), first + reserved - (start + length));
    }
    void* block = reinterpret_cast<void*>(start);
    // Either request may be refused (no huge pages, a kernel before 5.14);
    // the pages are then mapped on first write as usual.
    madvise(block, length, MADV_HUGEPAGE);
    constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE
    madvise(block, length, kPopulateWrite);
    values_ = static_cast<double*>(block);
    mapped_ = length;
  }

  size_t mapped_ = 0;  // bytes mapped from the system; 0 for a heap block
#endif
  double* values_ = nullptr;
};

// A tile is 64 samples (eight cache lines of each signal written) by 16
// signals (two cache lines of each sample read): 8 KiB each way, so that both
// the reads and the writes of a tile stay in the first-level cache.
constexpr size_t kSampleTile = 64;
constexpr size_t kSignalTile = 16;

// Moves samples first to samples - 1 of every signal, sample n of signal s
// going from n * signals + s in from to s * samples + n in to.
void TransposeTiles(const double* from, size_t samples, size_t signals, size_t first,
                    double* to) noexcept {
  for (size_t n0 = first; n0 < samples; n0 += kSampleTile) {
    const size_t n1 = std::min(samples, n0 + kSampleTile);
    for (size_t s0 = 0; s0 < signals; s0 += kSignalTile) {
      const size_t s1 = std::min(signals, s0 + kSignalTile);
      for (size_t s = s0; s < s1; ++s) {
        double* out = to + s * samples;
        for (size_t n = n0; n < n1; ++n) out[n] = from[n * signals + s];
      }
    }
  }
}

#if defined(__SSE2__)
// An array this large is far beyond the caches: its lines are written with
// streaming stores, which skip reading each line before it is overwritten
// (a third of the memory traffic of the reorder).
constexpr size_t kStreamingBytes = size_t{4} << 20;

// The whole tiles of the reorder, two samples of two signals at a time, each
// pair of samples stored as one aligned 16-byte streaming store; needs to
// 16-byte aligned and an even number of samples, so that every signal starts
// aligned. Returns the number of samples moved.
size_t TransposeStreaming(const double* from, size_t samples, size_t signals, double* to) noexcept {
  const size_t whole = samples / kSampleTile * kSampleTile;
  for (size_t n0 = 0; n0 < whole; n0 += kSampleTile) {
    for (size_t s0 = 0; s0 < signals; s0 += kSignalTile) {
      const size_t s1 = std::min(signals, s0 + kSignalTile);
      size_t s = s0;
      for (; s + 1 < s1; s += 2) {
        double* out0 = to + s * samples;
        double* out1 = out0 + samples;
        for (size_t n = n0; n < n0 + kSampleTile; n += 2) {
          const __m128d a = _mm_loadu_pd(from + n * signals + s);        // (n, s), (n, s + 1)
          const __m128d b = _mm_loadu_pd(from + (n + 1) * signals + s);  // (n + 1, s), ...
          _mm_stream_pd(out0 + n, _mm_unpacklo_pd(a, b));
          _mm_stream_pd(out1 + n, _mm_unpackhi_pd(a, b));
        }
      }
      if (s < s1) {  // the last of an odd number of signals
        double* out = to + s * samples;
        for (size_t n = n0; n < n0 + kSampleTile; n += 2) {
          _mm_stream_pd(out + n, _mm_set_pd(from[(n + 1) * signals + s], from[n * signals + s]));
        }
      }
    }
  }
  _mm_sfence();  // the streamed lines reach memory before anything reads them
  return whole;
}
#endif

// Moves the samples from the controller's order (sample by sample) into the
// caller's (signal by signal). One signal or one sample is the same order in
// both.
void Transpose(const double* from, size_t samples, size_t signals, double* to) noexcept {
  if (signals == 1 || samples == 1) {
    std::memcpy(to, from, samples * signals * sizeof(double));
    return;
  }
  size_t first = 0;
#if defined(__SSE2__)
  if (samples * signals * sizeof(double) >= kStreamingBytes && samples % 2 == 0 &&
      reinterpret_cast<uintptr_t>(to) % 16 == 0) {
    first = TransposeStreaming(from, samples, signals, to);
  }
#endif
  TransposeTiles(from, samples, signals, first, to);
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
  // The controller's values are doubles; whatever they hold (negative, huge,
  // NaN) becomes the low bits of their whole part.
  const uint16_t signalCapacity = static_cast<uint16_t>(TruncateToLow32(capacity));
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
  created->SampleCount = static_cast<uint32_t>(TruncateToLow32(samples));
  created->RateWord1 = rate2;
  created->RateWord2 = rate1;
  created->SignalCount = 0;
  created->SignalCapacity = signalCapacity;
  created->TriggerItem = 0;
  created->TriggerIndex = 0;
  created->TriggerArgument = 0;
  created->TriggerCondition = 0;
  *config = created;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigFree(DataCollectionConfig config) {
  if (config == nullptr) return Fail(kInvalidArgument);
  Release(config);
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigSetSamples(DataCollectionConfig config,
                                                      uint32_t sampleCount) {
  if (config == nullptr) return Fail(kInvalidArgument);
  if (sampleCount == 0) return Fail(kInvalidSampleCount);
  config->SampleCount = sampleCount;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigSetPeriod(DataCollectionConfig config, double period) {
  if (config == nullptr) return Fail(kInvalidArgument);
  uint16_t rate1 = 0;
  uint16_t rate2 = 0;
  const ErrorValue outcome = getCollectionRate(period, &rate1, &rate2);
  if (ErrorCode(outcome) != 0) return StoreLastError(outcome);
  // The controller's words go into the record the other way round.
  config->RateWord1 = rate2;
  config->RateWord2 = rate1;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigSetSampleTrigger(DataCollectionConfig config,
                                                            uint32_t item, uint16_t index,
                                                            uint32_t argument,
                                                            DataCollectionSampleTrigger condition) {
  if (config == nullptr) return Fail(kInvalidArgument);
  config->TriggerItem = static_cast<uint16_t>(item);
  config->TriggerIndex = index;
  config->TriggerArgument = argument;
  config->TriggerCondition = static_cast<uint32_t>(condition);
  config->RateWord1 = 1;
  config->RateWord2 = 1;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigAddSignal(DataCollectionConfig config, uint32_t item,
                                                     uint16_t index, uint32_t argument) {
  if (config == nullptr) return Fail(kInvalidArgument);
  if (config->SignalCount >= config->SignalCapacity) return Fail(kNotEnoughMemory);
  if (item > kLastDataItem) return Fail(kInvalidDataItem);
  QelDataCollectionSignal& signal = config->Signals[config->SignalCount];
  signal.Argument = argument;
  signal.Item = static_cast<uint16_t>(item);
  signal.Index = index;
  ++config->SignalCount;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigGetSignalCount(DataCollectionConfig config,
                                                          uint16_t* count) {
  if (config == nullptr || count == nullptr) return Fail(kInvalidArgument);
  *count = config->SignalCount;
  return 1;
}

ZELTO_API int32_t ZeltoDataCollectionConfigRemoveSignalAll(DataCollectionConfig config) {
  if (config == nullptr) return Fail(kInvalidArgument);
  config->SignalCount = 0;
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
  // The scratch array is had before any sample leaves the controller, so that
  // a failed allocation takes no samples out of its queue.
  std::optional<Scratch> scratch;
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
  if (scratch) Transpose(scratch->Values(), samples, signals, data);
  return 1;
}

}  // extern "C"
