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

  // Every cell back to 0, and no wires.
  void Reset() {
    cells_.clear();
    wires_.clear();
  }
  // What a cell holds: 0 until written.
  double Read(const Cell& cell) const;

  // Sets the cell a reference in command syntax names ("$DI[1].Y",
  // "MODBUSBIT(X, SLAVEINPUTBITS, 3)"), inputs included; false when it
  // names none.
  bool Set(std::string_view reference, double value);
  // Wires the input a reference names to the output another names (an empty
  // output: no wire); false when they name no input and output.
  bool Wire(std::string_view input, std::string_view output);
  // The cell whose value a cell reads: the output an input is wired to, or
  // the cell itself.
  const Cell& Source(const Cell& cell) const {
    const auto wired = wires_.find(cell);
    return wired == wires_.end() ? cell : wired->second;
  }
  // "<I/O point> = <expression>" on a task: writes an output (inputs cannot
  // be written); nothing when the line names no cell.
  std::optional<CommandOutcome> Assign(uint32_t task, std::string_view line);
  // "<unit or axis>, <register type>, <register>, <expression>": the write
  // of a Modbus command of the family.
  CommandOutcome ModbusWrite(uint32_t task, Cell::Family family, std::string_view arguments);

 private:
  const ExpressionContext& language_;
  std::map<Cell, double> cells_;  // written cells; every other cell reads 0
  std::map<Cell, Cell> wires_;    // inputs and the outputs they read
};

}  // namespace qelsim
