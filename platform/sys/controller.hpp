// The simulated controller: one per process, shared by every connection.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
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

// One value the controller keeps for the host to write and read back: an I/O
// point ("$AO[2].X") or a Modbus register or bit ("MODBUSREGINT16(0, ...)").
struct Cell {
  enum Family : uint8_t {
    kAnalogIn,
    kAnalogOut,
    kWordIn,
    kWordOut,
    kBitIn,
    kBitOut,
    kModbusInt16,
    kModbusInt32,
    kModbusSingle,
    kModbusDouble,
    kModbusBit
  };
  Family family;
  bool drive = false;  // Modbus: unit is an axis index rather than a unit number
  int64_t unit = 0;    // I/O: the axis index; Modbus: the unit number or axis index
  int64_t type = 0;    // Modbus: the register type, 0..7
  int64_t index = 0;   // I/O: the element; Modbus: the register or bit number
  auto operator<=>(const Cell&) const = default;

  // Inputs come from outside: commands read them, only test controls set them.
  bool IsInput() const { return family == kAnalogIn || family == kWordIn || family == kBitIn; }
};

class Parser;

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
  // Sets the value of the cell a reference in command syntax names ("$DI[1].Y",
  // "MODBUSBIT(X, SLAVEINPUTBITS, 3)"); false when it names none.
  bool SetValue(std::string_view reference, double value);

 private:
  Controller();
  void ResetLocked();
  std::optional<uint32_t> FindAxis(std::string_view name) const;
  CommandOutcome ExecuteLocked(std::string_view line);
  QelErrorValue Evaluate(std::string_view expression, double& value) const;
  double Value(const Cell& cell) const;
  CommandOutcome Assign(std::string_view line);
  CommandOutcome ModbusWrite(Cell::Family family, std::string_view arguments);

  friend class Parser;

  std::mutex mutex_;
  bool initialized_ = false;
  uint32_t axisCount_ = kDefaultAxisCount;
  std::array<AxisState, kMaxAxes> axes_;
  std::array<TaskState, kTaskCount> tasks_;
  std::optional<CommandOutcome> preset_;
  std::map<Cell, double> memory_;  // written cells; every other cell reads 0
};

}  // namespace qelsim
