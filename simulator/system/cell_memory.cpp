// The I/O points and Modbus registers of the simulated controller (see
// cell_memory.hpp).
#include "simulator/system/cell_memory.hpp"

#include "simulator/include/sim_errors.hpp"

namespace qelsim {

// Looks the cell up with find, so reading a cell that was never written gives 0.0 and adds no
// entry to the map.
double CellMemory::Read(const Cell& cell) const {
  const auto found = cells_.find(cell);
  return found == cells_.end() ? 0.0 : found->second;
}

bool CellMemory::Set(std::string_view reference, double value) {
  // The reference is parsed without a task, and inputs are accepted here, which Assign refuses.
  Parser parser(language_, reference);
  const std::optional<Cell> cell = parser.Reference();
  if (!cell || !parser.Finish()) return false;
  cells_[*cell] = value;
  return true;
}

bool CellMemory::Wire(std::string_view input, std::string_view output) {
  Parser in(language_, input);
  const std::optional<Cell> to = in.Reference();
  if (!to || !in.Finish() || !to->IsInput()) return false;
  // Taking off a wire that was never there also succeeds.
  if (output.empty()) {
    wires_.erase(*to);
    return true;
  }
  Parser out(language_, output);
  const std::optional<Cell> from = out.Reference();
  // Only an output may be a source, so a wire never leads to another wired input and Source needs
  // a single lookup.
  if (!from || !out.Finish() || from->IsInput()) return false;
  wires_[*to] = *from;
  return true;
}

std::optional<CommandOutcome> CellMemory::Assign(uint32_t task, std::string_view line) {
  Parser parser(language_, line, task);
  const std::optional<Cell> cell = parser.Reference();
  // No cell and no error means the line is not about a cell; the empty optional lets
  // Controller::Assign try it as a variable.
  if (!cell && parser.Error() == 0) return std::nullopt;
  if (!cell) return CommandOutcome{parser.Error()};
  if (cell->IsInput()) return CommandOutcome{kBadArgument};
  if (!parser.Take("=")) return CommandOutcome{kSyntaxError};
  const double value = parser.Expression();
  if (!parser.Finish()) return CommandOutcome{parser.Error()};
  // Stored only once the whole line has parsed, so a failing expression leaves the old value.
  cells_[*cell] = value;
  return CommandOutcome{};
}

CommandOutcome CellMemory::ModbusWrite(uint32_t task, Cell::Family family,
                                       std::string_view arguments) {
  Parser parser(language_, arguments, task);
  const std::optional<Cell> cell = parser.ModbusAddress(family);
  if (!cell) return {parser.Error()};
  if (!parser.Take(",")) return {kSyntaxError};
  const double value = parser.Expression();
  if (!parser.Finish()) return {parser.Error()};
  cells_[*cell] = value;
  return {};
}

}  // namespace qelsim
