// The lexical rules of the command language (see lexer.hpp).
#include "simulator/language/lexer.hpp"

#include <cstring>

namespace qelsim::lexer {

// Cuts command text into words and arguments without copying. The views handed back point into the
// caller's text, which must outlive them. Word splitting gives quotes no meaning, while argument
// splitting keeps quoted and parenthesised text whole.
bool IsNameEnd(char c) { return IsBlank(c) || std::strchr(",()[]=+-*/<>!", c) != nullptr; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

std::string_view NextWord(std::string_view& text) {
  text = Trim(text);
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

void ArgumentWords(std::string_view text, std::vector<std::string_view>& words) {
  words.clear();
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i]) && text[i] != ',') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
    if (i < text.size() && text[i] == ',') ++i;
  }
}

bool SplitArguments(std::string_view text, std::vector<std::string_view>& parts) {
  size_t start = 0;
  int depth = 0;
  bool quoted = false;
  for (size_t i = 0; i <= text.size(); ++i) {
    // A comma imagined past the end closes the last part, so empty text gives one empty part.
    const char c = i < text.size() ? text[i] : ',';
    if (c == '"') quoted = !quoted;
    // Commas and parentheses inside quotes are plain text; a quote left open also hides the final
    // comma, so the last part is not added.
    if (quoted) continue;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && (depth == 0 || i == text.size())) {
      parts.push_back(Trim(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  return !quoted && depth == 0;
}

Quoted QuotedText(std::string_view text, std::string_view& inside) {
  // The length check keeps a lone quote from serving as both ends.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return Quoted::kNone;
  inside = text.substr(1, text.size() - 2);
  return inside.find('"') == std::string_view::npos ? Quoted::kText : Quoted::kBadText;
}

}  // namespace qelsim::lexer
