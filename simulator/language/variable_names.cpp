// How the command language names a variable (see variable_names.hpp).
#include "simulator/language/variable_names.hpp"

#include <charconv>

#include "simulator/include/sim_errors.hpp"
#include "simulator/language/lexer.hpp"

namespace qelsim {
namespace {

using lexer::IsDigit;
using lexer::IsNamePart;
using lexer::IsNameStart;

// The arrays the controller has for every program: the name (without "$")
// and the kind a reference to one of their elements has.
struct ReservedArray {
  std::string_view name;
  VariableKind kind;
};
constexpr ReservedArray kReservedArrays[] = {{"global", kGlobalNumber},
                                             {"strglobal", kGlobalString},
                                             {"task", kTaskNumber},
                                             {"strtask", kTaskString}};
}  // namespace

size_t ScanVariable(std::string_view text, VariableReference& reference, QelErrorValue& error) {
  error = 0;
  if (text.empty() || text.front() != '$') return 0;
  size_t pos = 1;
  if (pos == text.size() || !IsNameStart(text[pos])) {
    error = kSyntaxError;
    return 0;
  }
  while (pos < text.size() && IsNamePart(text[pos])) ++pos;
  reference = VariableReference{kProgramVariable, std::string(text.substr(0, pos)), 0, false};
  if (pos < text.size() && text[pos] == '[') {
    ++pos;
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    uint64_t index = 0;
    const auto parsed = std::from_chars(text.data() + start, text.data() + pos, index);
    if (pos == start || parsed.ec != std::errc() || index > UINT32_MAX || pos == text.size() ||
        text[pos] != ']') {
      error = kSyntaxError;
      return 0;
    }
    ++pos;
    reference.index = static_cast<uint32_t>(index);
    reference.indexed = true;
  }
  const std::string_view bare = std::string_view(reference.name).substr(1);
  for (const ReservedArray& array : kReservedArrays) {
    if (bare == array.name) {
      if (!reference.indexed) {
        error = kSyntaxError;  // the controller's arrays are read element by element
        return 0;
      }
      reference.kind = array.kind;
    }
  }
  if (bare == "return") {
    error = kSyntaxError;
    return 0;
  }
  return pos;
}

}  // namespace qelsim
