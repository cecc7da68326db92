// The words of one motion command line after its keyword, read one by one:
// axis names through the controller's axes, numbers as expressions without
// blanks evaluated for the line's task. The motion handlers read their lines
// with it and hand what they read to the model (motion.hpp).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "QelPlatform.h"
#include "simulator/include/sim_errors.hpp"
#include "simulator/language/expression.hpp"
#include "simulator/language/keywords.hpp"
#include "simulator/system/axes.hpp"
#include "simulator/system/error_detail.hpp"

namespace qelsim {

struct MotionLine {
  const Axes& axes;
  const Evaluator& evaluator;
  uint32_t task;
  CommandId id;                                // what the keyword table says the line is
  std::string_view keyword;                    // its spelling, for messages
  std::string_view rest;                       // the line after the keyword, as written
  const std::vector<std::string_view>& words;  // rest, split at blanks and commas
  size_t next = 0;

  bool Empty() const { return next >= words.size(); }
  std::string_view Peek() const { return Empty() ? std::string_view() : words[next]; }
  std::string_view Next() { return Empty() ? std::string_view() : words[next++]; }
  bool Take(std::string_view word) {
    if (Peek() != word) return false;
    ++next;
    return true;
  }
  QelErrorValue Number(std::string_view word, double& value) const {
    if (word.empty()) return kSyntaxError;
    return evaluator.Evaluate(word, value, task);
  }
  QelErrorValue NextNumber(double& value) { return Number(Next(), value); }
  // A number that must be a whole number within [low, high]: 0, else the
  // syntax error (not a number) or 39/0 (out of range or not whole).
  QelErrorValue NextInteger(int64_t low, int64_t high, int64_t& value) {
    double number = 0.0;
    if (QelErrorValue error = NextNumber(number)) return error;
    if (!(number >= static_cast<double>(low) && number <= static_cast<double>(high)) ||
        number != static_cast<double>(static_cast<int64_t>(number))) {
      return kBadArgument;
    }
    value = static_cast<int64_t>(number);
    return 0;
  }
  QelErrorValue Axis(std::string_view word, uint32_t& axis) const {
    if (word.empty()) return kSyntaxError;
    const auto found = axes.Find(word);
    if (!found) return Raise(kBadAxis, UnknownAxisText(word));
    axis = *found;
    return 0;
  }
  QelErrorValue NextAxis(uint32_t& axis) { return Axis(Next(), axis); }
  // Axis names up to the end of the line (at least one) as a mask.
  QelErrorValue AxesToEnd(uint32_t& mask) {
    mask = 0;
    while (!Empty()) {
      uint32_t axis = 0;
      if (QelErrorValue error = NextAxis(axis)) return error;
      mask |= 1u << axis;
    }
    return mask == 0 ? kSyntaxError : 0;
  }
  // One of two words; first tells whether it was the first of them.
  QelErrorValue Either(std::string_view one, std::string_view other, bool& first) {
    first = Take(one);
    return first || Take(other) ? 0 : kSyntaxError;
  }
  QelErrorValue End() const { return Empty() ? 0 : kSyntaxError; }
};

}  // namespace qelsim
