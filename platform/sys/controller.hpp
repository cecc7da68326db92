// The simulated controller: one per process, shared by every connection.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QelPlatform.h"

namespace qelsim {

inline constexpr uint32_t kMaxAxes = 32;
inline constexpr uint32_t kDefaultAxisCount = 16;
inline constexpr uint32_t kTaskCount = 8;

struct AxisState {
  std::string name;
  bool enabled = false;
  double position = 0.0;
};

struct TaskState {
  double errorCode = 0.0;
  double errorLocation = 0.0;
};

// What one command line hands back.
struct CommandOutcome {
  QelErrorValue error = 0;
  bool hasResult = false;
  double result = 0.0;
};

class Controller {
 public:
  static Controller& Instance();

  void Reset();

  bool Initialized();
  void SetInitialized(bool initialized);

  uint32_t AxisCount();
  void SetAxisCount(uint32_t count);
  void SetAxisName(uint32_t axis, const char* name);
  QelErrorValue AxisName(uint32_t axis, char* name, uint32_t size);

  void SetTaskError(uint32_t task, double code, double location);
  // Reads one status item; false when the controller has no such item.
  bool StatusItem(uint16_t index, uint16_t item, uint32_t argument, double& value);

  // Runs one immediate command line on a task.
  CommandOutcome Execute(uint32_t task, std::string_view line);
  void PresetCommandResult(bool hasResult, double value);

 private:
  Controller();
  void ResetLocked();
  std::optional<uint32_t> FindAxis(std::string_view name) const;
  CommandOutcome ExecuteLocked(std::string_view line);
  QelErrorValue Evaluate(std::string_view expression, double& value) const;

  std::mutex mutex_;
  bool initialized_ = false;
  uint32_t axisCount_ = kDefaultAxisCount;
  std::array<AxisState, kMaxAxes> axes_;
  std::array<TaskState, kTaskCount> tasks_;
  std::optional<CommandOutcome> preset_;
};

}  // namespace qelsim
