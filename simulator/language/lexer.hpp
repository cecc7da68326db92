// The lexical rules of the controller's command language, shared by the
// compiler and the system library: which characters are blanks, letters,
// digits and parts of names, how a line is trimmed and split into words, how
// arguments are separated by commas and how a quoted text is read.
#pragma once

#include <string_view>
#include <vector>

namespace qelsim::lexer {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A variable's name starts with a letter or "_" and goes on with those and digits.
constexpr bool IsNameStart(char c) { return c == '_' || IsUpper(c) || (c >= 'a' && c <= 'z'); }
constexpr bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }
// A character that ends an axis name inside an expression or an address.
bool IsNameEnd(char c);

// The text without its leading blanks and its trailing blanks and line ends.
std::string_view Trim(std::string_view text);

// Splits off the next blank-separated word (text keeps what follows it).
std::string_view NextWord(std::string_view& text);

// The words of a command's arguments into words (emptied first, so that a
// caller can keep its memory from line to line): separated by blanks, and a
// comma ends a word ("SETEXTPOS X, 5" is "X", "5").
void ArgumentWords(std::string_view text, std::vector<std::string_view>& words);

// Splits text at the commas that stand outside double quotes and
// parentheses, each part trimmed; false when a quote or a parenthesis is
// left open.
bool SplitArguments(std::string_view text, std::vector<std::string_view>& parts);

// A text in double quotes, the whole of text: kNone when text is not quoted,
// kText with the text between the quotes, kBadText when a quote stands inside.
enum class Quoted { kNone, kText, kBadText };
Quoted QuotedText(std::string_view text, std::string_view& inside);

}  // namespace qelsim::lexer
