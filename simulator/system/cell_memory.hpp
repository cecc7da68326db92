// The I/O points and the Modbus registers and bits of the simulated
// controller: what a cell holds, and the command lines and test control that
// write one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "simulator/language/expression.hpp"
#include "simulator/system/command_outcome.hpp"

namespace qelsim {

class CellMemory {
 public:
  // language: what the expressions and addresses of the lines read.
  explicit CellMemory(const ExpressionContext& language) : language_(language) {}

  // Every cell back to 0.
  void Reset() { cells_.clear(); }
  // What a cell holds: 0 until written.
  double Read(const Cell& cell) const;

  // Sets the cell a reference in command syntax names ("$DI[1].Y",
  // "MODBUSBIT(X, SLAVEINPUTBITS, 3)"), inputs included; false when it
  // names none.
  bool Set(std::string_view reference, double value);
  // "<I/O point> = <expression>" on a task: writes an output (inputs cannot
  // be written); nothing when the line names no cell.
  std::optional<CommandOutcome> Assign(uint32_t task, std::string_view line);
  // "<unit or axis>, <register type>, <register>, <expression>": the write
  // of a Modbus command of the family.
  CommandOutcome ModbusWrite(uint32_t task, Cell::Family family, std::string_view arguments);

 private:
  const ExpressionContext& language_;
  std::map<Cell, double> cells_;  // written cells; every other cell reads 0
};

}  // namespace qelsim
