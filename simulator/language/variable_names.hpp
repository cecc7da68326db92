// How the command language names a variable: "$name" or "$name[index]", read
// the same by the compiler (declarations, the host's variable text) and the
// system library (assignments, expressions, callback arguments).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "QelPlatform.h"
#include "platform/variable_pointer.hpp"

namespace qelsim {

// Kind byte of a variable pointer, as the compiler parses variable text.
using VariableKind = variable_pointer::Kind;
using variable_pointer::kGlobalNumber;
using variable_pointer::kGlobalString;
using variable_pointer::kProgramVariable;
using variable_pointer::kTaskNumber;
using variable_pointer::kTaskString;
using variable_pointer::kUnrecognised;

struct VariableReference {
  VariableKind kind = kUnrecognised;
  std::string name;  // with its "$"
  uint32_t index = 0;
  bool indexed = false;
};

// Reads "$name" or "$name[index]" at the start of text. Returns the number of
// characters read, or 0 with error set when the text starts with "$" but is no
// variable, or 0 with no error when it does not start with "$".
size_t ScanVariable(std::string_view text, VariableReference& reference, QelErrorValue& error);

}  // namespace qelsim
