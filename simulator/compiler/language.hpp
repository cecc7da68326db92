// The controller's command language: every keyword it knows and what it does
// with a line that starts with one. Both the compiler (program statements) and
// the system library (command lines) look words up here, so a word is known
// in both or in neither.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qelsim {

enum class KeywordFamily : uint8_t {
  kSimulated,  // acts on the simulated machine
  kMotion,     // motion: axis state, moves, ramps, zones
  kJournaled,  // accepted and journaled, with no effect on the machine
  kStatement,  // a program statement: declarations, waits, callbacks, control flow
};

struct Keyword {
  std::string_view word;
  KeywordFamily family;
};

// The entry of a keyword, or null for a word the language does not have.
// Keywords are upper case and match whole.
const Keyword* FindKeyword(std::string_view word);

// The sentence that refuses a word the language does not have, and the one
// that refuses a program statement sent as a command line.
std::string UnknownWordText(std::string_view word);
std::string StatementOnlyText(std::string_view word);

}  // namespace qelsim
