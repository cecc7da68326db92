// The expressions of the controller's command language and the addresses
// of its I/O points and Modbus registers: a recursive-descent parser that
// evaluates as it reads, over what an ExpressionContext lets it see of the
// controller (axes, cells, variables).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "QelPlatform.h"
#include "simulator/language/variable_names.hpp"

namespace qelsim {

// One value the controller keeps for the host to write and read back, as
// the language addresses it: an I/O point ("$AO[2].X") or a Modbus register or bit
// ("MODBUSREGINT16(0, ...)").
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

// What an expression reads of the controller.
class ExpressionContext {
 public:
  virtual std::optional<uint32_t> FindAxis(std::string_view name) const = 0;
  virtual double AxisPosition(uint32_t axis) const = 0;
  virtual bool AxisEnabled(uint32_t axis) const = 0;
  virtual double CellValue(const Cell& cell) const = 0;
  // 0 and the value of a number variable for a task, or the error that
  // refuses it (its detail raised).
  virtual QelErrorValue ReadNumber(uint32_t task, const VariableReference& reference,
                                   double& value) const = 0;
  // Keeps a detail with an error value, for its message; returns the value.
  virtual QelErrorValue RaiseDetail(QelErrorValue error, std::string_view detail) const = 0;
  // The same for an axis name the controller does not have.
  virtual QelErrorValue RaiseUnknownAxis(std::string_view name) const = 0;

 protected:
  ~ExpressionContext() = default;
};

// Evaluates an expression for a task (kAnyTask: none): what a part of the
// controller is given to read the numbers of its arguments.
class Evaluator {
 public:
  virtual QelErrorValue Evaluate(std::string_view expression, double& value,
                                 uint32_t task) const = 0;

 protected:
  ~Evaluator() = default;
};

// Reads what the host sends: arithmetic with numbers, + - * / ** and
// parentheses, the functions POSITION(axis) and ENABLED(axis), the I/O points
// and the Modbus read functions, comparisons and NOT, AND, OR (each 1 or 0);
// and the addresses that assignments and Modbus writes name. From the lowest
// precedence up: OR, AND, NOT, comparisons, + -, * /, **, unary signs. The
// first error stops reading and stays.
class Parser {
 public:
  // task: whose variables the expression reads (kAnyTask: none of a task's).
  static constexpr uint32_t kAnyTask = UINT32_MAX;
  Parser(const ExpressionContext& context, std::string_view text, uint32_t task = kAnyTask)
      : context_(context), text_(text), task_(task) {}

  QelErrorValue Error() const { return error_; }
  // True when everything was read without error.
  bool Finish();
  bool Take(std::string_view token);
  double Expression() { return Or(); }
  // A whole word: "AND" but not the start of "ANDX".
  bool TakeWord(std::string_view word);
  // The I/O point or Modbus register named at the current position. Without
  // one it reads nothing and sets no error; a malformed one sets the error.
  std::optional<Cell> Reference();
  // "<unit number or axis name>, <register type>, <register number>".
  std::optional<Cell> ModbusAddress(Cell::Family family);

 private:
  void Fail(QelErrorValue error);
  std::optional<Cell> Done(const Cell& cell) const;
  void SkipBlanks();
  // A whole number naming an element, unit or register: negative ones are
  // refused as arguments, anything else that is not a number is a syntax error.
  int64_t Count();
  // An axis name, as its index.
  int64_t AxisName();
  int64_t RegisterType();
  double Or();
  double And();
  double Not();
  double Comparisons();
  double Sum();
  double Product();
  double Power();
  double Unary();
  double Primary();
  // A number variable: a global, a task variable or one of the program's.
  double Variable();
  const ExpressionContext& context_;
  std::string_view text_;
  uint32_t task_;
  size_t pos_ = 0;
  QelErrorValue error_ = 0;
};

}  // namespace qelsim
