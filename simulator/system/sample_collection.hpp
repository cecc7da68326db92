// Data collection of the simulated controller, a part the controller owns:
// the configured signals sampled at the configured period, or on a change of
// a trigger signal, as the controller's time moves on.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "QelPlatform.h"

namespace qelsim {

// What data collection needs of the controller, given when it is made: its
// lock (with everything brought up to its clock's time), its time, and its
// status items as they were at a time.
class SampledController {
 public:
  virtual std::unique_lock<std::mutex> Enter() = 0;
  virtual double TimeLocked() const = 0;
  virtual bool VirtualLocked() const = 0;
  // Lets milliseconds pass, under the lock.
  virtual void AdvanceTimeLocked(double milliseconds) = 0;
  // One status item at controller time t; false when the controller has none.
  virtual bool StatusItemLocked(uint16_t index, uint16_t item, uint32_t argument, double t,
                                double& value) = 0;

 protected:
  ~SampledController() = default;
};

// How a sample trigger compares the trigger signal with its last value.
enum class TriggerCondition : uint16_t { kNone = 0, kAnyChange = 1, kIncrease = 2, kDecrease = 3 };

struct Configuration {
  std::vector<QelDataCollectionSignal> signals;
  uint32_t sampleCount = 0;
  double period = 1.0;  // milliseconds between samples, or between trigger checks
  TriggerCondition condition = TriggerCondition::kNone;
  QelDataCollectionSignal trigger{};
};

class DataCollection {
 public:
  explicit DataCollection(SampledController& controller);
  ~DataCollection();
  DataCollection(const DataCollection&) = delete;
  DataCollection& operator=(const DataCollection&) = delete;

  // Back to the start state; takes the controller's lock.
  void Reset();
  // The calls of the host, each under the controller's lock.
  QelErrorValue Configure(Configuration configuration);
  // Mode 0 one-shot, 3 continuous.
  QelErrorValue Start(uint32_t mode);
  void Halt();
  // On the virtual clock a status read lets one poll step pass first.
  void Status(QelDataCollectionStatusRecord& status);
  QelErrorValue Samples(uint32_t first, uint32_t count, double* samples);
  QelErrorValue QueueSamples(uint32_t count, double* samples);
  void SetPollStep(double milliseconds);
  // Lets the clock run to time to, taking every sample that falls due on the
  // way; called with the controller's lock held, as its time moves on.
  void AdvanceLocked(double to);

 private:
  class State;
  std::unique_ptr<State> state_;
};

}  // namespace qelsim
