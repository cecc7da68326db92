// The system library's data collection functions and the poll-step test
// control: each checks its call and hands it to the controller's data
// collection.
#include <cmath>
#include <string>

#include "QelSim.h"
#include "simulator/system/controller.hpp"
#include "simulator/system/journal.hpp"
#include "simulator/system/sys_calls.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {
namespace {

// The fastest sampling: 20 samples per millisecond.
constexpr uint16_t kMaxSamplesPerMillisecond = 20;
constexpr QelErrorValue kBadSampleTime =
    ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidSampleTime);

// Writes each signal as Item:Index:Argument with a space between signals, for example "3:0:1
// 7:0:1". A null array gives an empty text, because the journal entry is built before the caller's
// pointer has been checked.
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
}  // namespace qelsim

using namespace qelsim;

extern "C" {

// The period is in milliseconds: first / second ms, with second 1 for periods
// of a millisecond and more, first 1 for shorter ones.
QEL_API QelErrorValue getCollectionRate(double period, uint16_t* first, uint16_t* second) try {
  QEL_JOURNAL_ENTER("getCollectionRate", {}, period, static_cast<const void*>(first),
                    static_cast<const void*>(second));
  if (first == nullptr || second == nullptr) return kBadArgument;
  // Stopping short of 65535.5 keeps the rounded period within 16 bits: 65535.4 gives 65535, while
  // 65535.5 would round to 65536. Fractions are lost here, so 2.5 becomes 3.
  if (period >= 1.0 && period < 65535.5) {
    *first = static_cast<uint16_t>(std::lround(period));
    *second = 1;
    return 0;
  }
  if (period > 0.0 && period < 1.0) {
    // A period of 0.05 gives 20 and passes; 0.3 gives 3.33, rounded to 3. The limit is tested
    // while the number is still a double, since a tiny period can give more than uint16_t holds.
    const double perMillisecond = std::round(1.0 / period);
    if (perMillisecond > kMaxSamplesPerMillisecond) return kBadSampleTime;
    *first = 1;
    *second = static_cast<uint16_t>(perMillisecond);
    return 0;
  }
  // Zero, negative, NaN and too long periods end here, NaN because both range tests are false for
  // it. The two outputs stay as they were.
  return kBadSampleTime;
}
QEL_SIM_GUARD

QEL_API QelErrorValue setDataCollectionConfiguration(
    QelHandle handle, const QelDataCollectionSignal* signals, uint16_t signalCount,
    uint32_t sampleCount, uint16_t rate1, uint16_t rate2, uint16_t triggerCondition,
    uint16_t triggerItem, uint16_t triggerIndex, uint32_t triggerArgument) try {
  QEL_JOURNAL_ENTER("setDataCollectionConfiguration", SignalText(signals, signalCount), handle,
                    static_cast<const void*>(signals), signalCount, sampleCount, rate1, rate2,
                    triggerCondition, triggerItem, triggerIndex, triggerArgument);
  if (!IsOpenConnection(handle)) return kBadHandle;
  // A null array is accepted with a count of 0; the assign below then copies an empty range.
  if (signalCount != 0 && signals == nullptr) return kBadArgument;
  // rate2 milliseconds for every rate1 samples.
  if (rate1 == 0 || rate2 == 0) return kBadSampleTime;
  Configuration configuration;
  configuration.signals.assign(signals, signals + signalCount);
  configuration.sampleCount = sampleCount;
  // The cast makes this a floating-point division: rate1 4 and rate2 1 give 0.25 ms, where integer
  // division would give 0.
  configuration.period = static_cast<double>(rate2) / rate1;
  configuration.condition = static_cast<TriggerCondition>(triggerCondition);
  // The argument comes first in this initialiser, unlike in the parameter list, where it follows
  // item and index.
  configuration.trigger = QelDataCollectionSignal{triggerArgument, triggerItem, triggerIndex};
  // The handle only has to name an open connection and is not passed on, so connections share one
  // configuration. No lock is taken here because the collection takes the controller's lock
  // itself.
  return Controller::Instance().Collection().Configure(std::move(configuration));
}
QEL_SIM_GUARD

QEL_API QelErrorValue setDataCollectionTriggerMode(QelHandle handle, uint32_t mode) try {
  QEL_JOURNAL_ENTER("setDataCollectionTriggerMode", {}, handle, mode);
  if (!IsOpenConnection(handle)) return kBadHandle;
  return Controller::Instance().Collection().Start(mode);
}
QEL_SIM_GUARD

QEL_API QelErrorValue dataCollectionHalt(QelHandle handle) try {
  QEL_JOURNAL_ENTER("dataCollectionHalt", {}, handle);
  if (!IsOpenConnection(handle)) return kBadHandle;
  Controller::Instance().Collection().Halt();
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue getDataCollectionStatus(QelHandle handle,
                                              QelDataCollectionStatusRecord* status) try {
  QEL_JOURNAL_ENTER("getDataCollectionStatus", {}, handle, static_cast<const void*>(status));
  if (!IsOpenConnection(handle)) return kBadHandle;
  // Status takes the record by reference, so a null pointer has to be turned away before it is
  // dereferenced.
  if (status == nullptr) return kBadArgument;
  Controller::Instance().Collection().Status(*status);
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue getDataSamples(QelHandle handle, uint32_t first, uint32_t count,
                                     double* samples) try {
  QEL_JOURNAL_ENTER("getDataSamples", {}, handle, first, count, static_cast<const void*>(samples));
  if (!IsOpenConnection(handle)) return kBadHandle;
  return Controller::Instance().Collection().Samples(first, count, samples);
}
QEL_SIM_GUARD

QEL_API QelErrorValue getQueueSamples(QelHandle handle, uint32_t count, double* samples) try {
  QEL_JOURNAL_ENTER("getQueueSamples", {}, handle, count, static_cast<const void*>(samples));
  if (!IsOpenConnection(handle)) return kBadHandle;
  return Controller::Instance().Collection().QueueSamples(count, samples);
}
QEL_SIM_GUARD

QEL_API void QelSimSetPollStep(double milliseconds) try {
  // This call takes no handle, so it does not depend on an open connection.
  Controller::Instance().Collection().SetPollStep(milliseconds);
}
QEL_SIM_GUARD_VOID

}  // extern "C"
