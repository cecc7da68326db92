// The expressions and addresses of the command language (see expression.hpp).
#include "simulator/language/expression.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "simulator/include/sim_errors.hpp"
#include "simulator/language/lexer.hpp"

namespace qelsim {
namespace {

using lexer::IsBlank;
using lexer::IsDigit;
using lexer::IsNameEnd;
using lexer::IsUpper;

// Lower-case letters count too, so "ANDx" is not taken as the operator AND.
bool IsWordPart(char c) { return IsUpper(c) || IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z'); }

// The comparison operators, longer spellings before their prefixes.
enum class Comparison : uint8_t {
  kLess,
  kLessOrEqual,
  kGreater,
  kGreaterOrEqual,
  kEqual,
  kUnequal
};
struct ComparisonOperator {
  std::string_view token;
  Comparison comparison;
};
// Parser::Comparisons takes the first token that matches. With "<" ahead of "<=", the text "1<=2"
// would leave "=2" to be read as a number and end in a syntax error.
constexpr ComparisonOperator kComparisons[] = {
    {"<=", Comparison::kLessOrEqual}, {">=", Comparison::kGreaterOrEqual},
    {"<>", Comparison::kUnequal},     {"!=", Comparison::kUnequal},
    {"==", Comparison::kEqual},       {"<", Comparison::kLess},
    {">", Comparison::kGreater}};

// Equality is exact, without a tolerance: 0.1 + 0.2 == 0.3 is false in doubles.
bool Compare(Comparison comparison, double left, double right) {
  switch (comparison) {
    case Comparison::kLess:
      return left < right;
    case Comparison::kLessOrEqual:
      return left <= right;
    case Comparison::kGreater:
      return left > right;
    case Comparison::kGreaterOrEqual:
      return left >= right;
    case Comparison::kEqual:
      return left == right;
    case Comparison::kUnequal:
      return left != right;
  }
  return false;
}

// The arrays of I/O points, each element an index in brackets and an axis name.
struct IoArray {
  std::string_view opening;
  Cell::Family family;
};
// The bracket belongs to the token, so "$AI [0].X" with a blank before the bracket does not match.
constexpr IoArray kIoArrays[] = {{"$AI[", Cell::kAnalogIn}, {"$AO[", Cell::kAnalogOut},
                                 {"$WI[", Cell::kWordIn},   {"$WO[", Cell::kWordOut},
                                 {"$DI[", Cell::kBitIn},    {"$DO[", Cell::kBitOut}};

// The Modbus value kinds: a command of this name writes, a function reads.
struct ModbusKind {
  std::string_view name;
  Cell::Family family;
};
constexpr ModbusKind kModbusKinds[] = {{"MODBUSREGINT16", Cell::kModbusInt16},
                                       {"MODBUSREGINT32", Cell::kModbusInt32},
                                       {"MODBUSREGSINGLE", Cell::kModbusSingle},
                                       {"MODBUSREGDOUBLE", Cell::kModbusDouble},
                                       {"MODBUSBIT", Cell::kModbusBit}};

// The position in this array becomes Cell::type, from 0 for MASTERINPUTWORDS to 7 for
// SLAVEOUTPUTBITS, so reordering the entries changes which registers a command reaches.
constexpr std::string_view kRegisterTypes[] = {
    "MASTERINPUTWORDS", "SLAVEINPUTWORDS", "MASTEROUTPUTWORDS", "SLAVEOUTPUTWORDS",
    "MASTERINPUTBITS",  "SLAVEINPUTBITS",  "MASTEROUTPUTBITS",  "SLAVEOUTPUTBITS"};

}  // namespace

// True when everything was read without error.
bool Parser::Finish() {
  SkipBlanks();
  // Without this check "1 2" would pass as 1, since the expression methods stop quietly at text
  // they cannot continue with.
  if (pos_ != text_.size()) Fail(kSyntaxError);
  return error_ == 0;
}

bool Parser::Take(std::string_view token) {
  SkipBlanks();
  // At the end of the text substr gives an empty view, so a token simply does not match. Blanks
  // stay skipped even then.
  if (text_.substr(pos_, token.size()) != token) return false;
  pos_ += token.size();
  return true;
}

// A whole word: "AND" but not the start of "ANDX".
bool Parser::TakeWord(std::string_view word) {
  SkipBlanks();
  if (text_.substr(pos_, word.size()) != word) return false;
  const size_t end = pos_ + word.size();
  if (end < text_.size() && IsWordPart(text_[end])) return false;
  pos_ = end;
  return true;
}

// The I/O point or Modbus register named at the current position. Without
// one it reads nothing and sets no error; a malformed one sets the error.
std::optional<Cell> Parser::Reference() {
  for (const IoArray& array : kIoArrays) {
    // A matching opening commits the parser to this array: whatever goes wrong afterwards is an
    // error, not a reason to try another form.
    if (!Take(array.opening)) continue;
    Cell cell{array.family};
    cell.index = Count();
    if (error_ == 0 && !Take("].")) Fail(kSyntaxError);
    if (error_ == 0) cell.unit = AxisName();
    return Done(cell);
  }
  for (const ModbusKind& kind : kModbusKinds) {
    if (!Take(kind.name)) continue;
    // No check of error_ is needed before the next call, because ModbusAddress returns at once
    // when this has failed.
    if (!Take("(")) Fail(kSyntaxError);
    const std::optional<Cell> cell = ModbusAddress(kind.family);
    if (error_ == 0 && !Take(")")) Fail(kSyntaxError);
    return error_ == 0 ? cell : std::nullopt;
  }
  return std::nullopt;
}

// "<unit number or axis name>, <register type>, <register number>".
std::optional<Cell> Parser::ModbusAddress(Cell::Family family) {
  if (error_ != 0) return std::nullopt;
  Cell cell{family};
  SkipBlanks();
  // A minus sign is let through to Count, which refuses "-1" as a bad argument. Otherwise it would
  // be looked up as an axis name.
  if (pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '-')) {
    cell.unit = Count();
  } else {
    // Marks unit as an axis index, so that axis 0 and unit number 0 remain different addresses.
    cell.drive = true;
    cell.unit = AxisName();
  }
  if (error_ == 0 && !Take(",")) Fail(kSyntaxError);
  if (error_ == 0) cell.type = RegisterType();
  if (error_ == 0 && !Take(",")) Fail(kSyntaxError);
  if (error_ == 0) cell.index = Count();
  return Done(cell);
}

void Parser::Fail(QelErrorValue error) {
  // The first error wins, since later ones are usually its consequences as the nested calls
  // return.
  if (error_ != 0) return;
  error_ = error;
  // A syntax error names where reading stopped; other errors raise their own detail.
  if (error == kSyntaxError) {
    context_.RaiseDetail(error, pos_ < text_.size()
                                    ? "Reading stopped at: " + std::string(text_.substr(pos_))
                                    : "The text ended too early.");
  }
}

// Keeps a half-filled cell from reaching the caller once an error is set.
std::optional<Cell> Parser::Done(const Cell& cell) const {
  return error_ == 0 ? std::optional<Cell>(cell) : std::nullopt;
}

void Parser::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

// A whole number naming an element, unit or register: negative ones are
// refused as arguments, anything else that is not a number is a syntax error.
int64_t Parser::Count() {
  SkipBlanks();
  const bool negative = Take("-");
  int64_t value = 0;
  const char* first = text_.data() + pos_;
  const auto parsed = std::from_chars(first, text_.data() + text_.size(), value);
  // A value below 0 here means a second minus sign, as in "--3". Blanks after the sign and numbers
  // too large for 64 bits also end up here.
  if (parsed.ec != std::errc() || value < 0) {
    Fail(kSyntaxError);
    return 0;
  }
  pos_ += static_cast<size_t>(parsed.ptr - first);
  // "-3" is read as 3 and refused, while "-0" passes as 0.
  if (negative && value != 0) Fail(kBadArgument);
  return value;
}

// An axis name, as its index.
int64_t Parser::AxisName() {
  SkipBlanks();
  const size_t start = pos_;
  while (pos_ < text_.size() && !IsNameEnd(text_[pos_])) ++pos_;
  if (pos_ == start) {
    Fail(kSyntaxError);
    return 0;
  }
  const std::string_view name = text_.substr(start, pos_ - start);
  const auto axis = context_.FindAxis(name);
  // The 0 returned for an unknown name is also a valid index, so callers must look at error_
  // before they use the result.
  if (!axis) Fail(context_.RaiseUnknownAxis(name));
  return axis.value_or(0);
}

int64_t Parser::RegisterType() {
  SkipBlanks();
  const size_t start = pos_;
  while (pos_ < text_.size() && IsUpper(text_[pos_])) ++pos_;
  const std::string_view word = text_.substr(start, pos_ - start);
  for (size_t type = 0; type < std::size(kRegisterTypes); ++type) {
    if (word == kRegisterTypes[type]) return static_cast<int64_t>(type);
  }
  Fail(kSyntaxError);
  return 0;
}

// Lowest level of precedence; each level calls the next tighter one for its operands. A lone
// operand passes through unchanged, so "5" stays 5, but "5 OR 0" gives 1.
double Parser::Or() {
  double value = And();
  while (error_ == 0 && TakeWord("OR")) {
    const double right = And();
    value = value != 0.0 || right != 0.0 ? 1.0 : 0.0;
  }
  return value;
}

double Parser::And() {
  double value = Not();
  while (error_ == 0 && TakeWord("AND")) {
    // Reading and evaluating are one step, so the right side is evaluated even when the left is 0:
    // "0 AND 1/0" still fails with kDivideByZero.
    const double right = Not();
    value = value != 0.0 && right != 0.0 ? 1.0 : 0.0;
  }
  return value;
}

double Parser::Not() {
  // NOT binds looser than a comparison: "NOT 1 == 2" negates the 0 of "1 == 2" and gives 1.
  if (TakeWord("NOT")) return Not() == 0.0 ? 1.0 : 0.0;
  return Comparisons();
}

double Parser::Comparisons() {
  double value = Sum();
  while (error_ == 0) {
    SkipBlanks();
    const ComparisonOperator* found = nullptr;
    for (const ComparisonOperator& op : kComparisons) {
      if (text_.substr(pos_, op.token.size()) == op.token) {
        found = &op;
        break;
      }
    }
    if (found == nullptr) break;
    pos_ += found->token.size();
    const double right = Sum();
    // The result becomes the next left operand, so "3 > 2 > 1" compares 1 > 1 and gives 0.
    value = Compare(found->comparison, value, right) ? 1.0 : 0.0;
  }
  return value;
}

// The loop groups from the left: "10 - 4 - 3" is 3, not 9.
double Parser::Sum() {
  double value = Product();
  while (error_ == 0) {
    if (Take("+")) {
      value += Product();
    } else if (Take("-")) {
      value -= Product();
    } else {
      break;
    }
  }
  return value;
}

double Parser::Product() {
  double value = Power();
  while (error_ == 0) {
    SkipBlanks();
    if (text_.substr(pos_, 2) == "**") break;
    if (Take("*")) {
      value *= Power();
    } else if (Take("/")) {
      const double divisor = Power();
      // A divisor that could not be read also arrives as 0.0, but Fail then keeps the earlier
      // error.
      if (divisor == 0.0) {
        Fail(kDivideByZero);
        return 0.0;
      }
      value /= divisor;
    } else {
      break;
    }
  }
  return value;
}

double Parser::Power() {
  const double base = Unary();
  // The recursion groups from the right, so "2 ** 3 ** 2" is 2 ** 9 = 512. Signs bind tighter than
  // the power: "-2 ** 2" is 4, and "2 ** -1" is 0.5.
  if (error_ == 0 && Take("**")) return std::pow(base, Power());
  return base;
}

double Parser::Unary() {
  if (Take("-")) return -Unary();
  if (Take("+")) return Unary();
  return Primary();
}

double Parser::Primary() {
  SkipBlanks();
  if (Take("(")) {
    // Parentheses start again at the loosest level, so they can hold comparisons and logic as well
    // as sums.
    const double value = Or();
    if (!Take(")")) Fail(kSyntaxError);
    return value;
  }
  if (pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '.')) {
    double value = 0.0;
    const char* first = text_.data() + pos_;
    // Accepts ".5" and "1e3". Of "0x10" it reads only the 0, and the rest then fails as leftover
    // text. A number too large for a double is a syntax error.
    const auto parsed = std::from_chars(first, text_.data() + text_.size(), value);
    if (parsed.ec != std::errc()) {
      Fail(kSyntaxError);
      return 0.0;
    }
    pos_ += static_cast<size_t>(parsed.ptr - first);
    return value;
  }
  // Take moves past the token, so the outcome is kept here to choose between position and enabled
  // state further down.
  const bool position = Take("POSITION(");
  if (position || Take("ENABLED(")) {
    SkipBlanks();
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ')' && !IsBlank(text_[pos_])) ++pos_;
    const std::string_view name = text_.substr(start, pos_ - start);
    const auto axis = context_.FindAxis(name);
    // The bracket is checked before the lookup result, so a missing ")" is reported ahead of an
    // unknown axis.
    if (!Take(")")) {
      Fail(kSyntaxError);
      return 0.0;
    }
    if (!axis) {
      Fail(context_.RaiseUnknownAxis(name));
      return 0.0;
    }
    if (position) return context_.AxisPosition(*axis);
    return context_.AxisEnabled(*axis) ? 1.0 : 0.0;
  }
  // Must come before Variable, because I/O points start with "$" too.
  if (const std::optional<Cell> cell = Reference()) return context_.CellValue(*cell);
  // An empty result from Reference can also mean a malformed point; the check of error_ stops its
  // remains from being read as a variable.
  if (error_ == 0 && pos_ < text_.size() && text_[pos_] == '$') return Variable();
  Fail(kSyntaxError);
  return 0.0;
}

// A number variable: a global, a task variable or one of the program's.
double Parser::Variable() {
  VariableReference reference;
  QelErrorValue error = 0;
  const size_t used = ScanVariable(text_.substr(pos_), reference, error);
  if (used == 0) {
    // Fail(0) would leave error_ at 0 and the failure unnoticed, hence the fallback to a syntax
    // error.
    Fail(error != 0 ? error : kSyntaxError);
    return 0.0;
  }
  pos_ += used;
  double value = 0.0;
  if (QelErrorValue failure = context_.ReadNumber(task_, reference, value)) Fail(failure);
  return value;
}

}  // namespace qelsim
