// The keyword look-up of the controller's command language (see keywords.hpp).
#include "simulator/language/keywords.hpp"

namespace qelsim {

const Keyword* FindKeyword(std::string_view word) {
  for (const Keyword& keyword : kKeywords) {
    if (keyword.word == word) return &keyword;
  }
  return nullptr;
}

std::string UnknownWordText(std::string_view word) {
  return "The word \"" + std::string(word) + "\" is not a command of the controller.";
}

std::string StatementOnlyText(std::string_view word) {
  return "The word \"" + std::string(word) +
         "\" is a program statement; it cannot run as a command line.";
}

}  // namespace qelsim
