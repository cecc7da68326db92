// Reading the gateway case table.
#include "tests/matlab/case_table.hpp"

#include <sstream>
#include <stdexcept>

namespace {

// Removes carriage returns as well as blanks, so a table with CRLF line ends reads the same; a
// text of blanks alone gives "".
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Empty columns are kept, so "a | |" gives three: "a", "" and "". Quotes are not looked at, so a
// bar inside a quoted text still splits.
std::vector<std::string> SplitColumns(const std::string& line) {
  std::vector<std::string> columns;
  size_t start = 0;
  for (;;) {
    const size_t bar = line.find('|', start);
    // For the last column bar is npos, and substr cuts the oversized length at the end of the
    // line.
    columns.push_back(Trim(line.substr(start, bar - start)));
    if (bar == std::string::npos) return columns;
    start = bar + 1;
  }
}

}  // namespace

std::vector<std::string> SplitTokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string token;
  bool inQuotes = false;
  for (const char c : text) {
    // The quote stays in the token, because QuotedTexts later looks for it: char:"a b" remains one
    // token.
    if (c == '"') inQuotes = !inQuotes;
    if (!inQuotes && (c == ' ' || c == '\t')) {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

// An empty pair of quotes gives an empty text, while an opening quote without a partner ends the
// search.
std::vector<std::string> QuotedTexts(const std::string& token) {
  std::vector<std::string> texts;
  size_t open = token.find('"');
  while (open != std::string::npos) {
    const size_t close = token.find('"', open + 1);
    if (close == std::string::npos) break;
    texts.push_back(token.substr(open + 1, close - open - 1));
    open = token.find('"', close + 1);
  }
  return texts;
}

GatewayCaseTable ParseGatewayCases(const std::string& text) {
  GatewayCaseTable table;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    // Skipped lines count too, so row.line matches the line in the table's text.
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("badinputs:", 0) == 0) {
      table.badInputs = SplitTokens(line.substr(10));
      continue;
    }
    const std::vector<std::string> columns = SplitColumns(line);
    if (columns.size() != 6) {
      throw std::runtime_error("gateway_cases.txt line " + std::to_string(number) + ": " +
                               std::to_string(columns.size()) + " columns, not 6");
    }
    GatewayCase row;
    row.line = number;
    row.gateway = columns[0];
    row.nargout = std::stoi(columns[1]);
    row.inputs = SplitTokens(columns[2]);
    row.setup = SplitTokens(columns[3]);
    row.expect = SplitTokens(columns[4]);
    row.sent = columns[5];
    // CheckOutcome and FirstOkRows read expect[0] without a check of their own.
    if (row.expect.empty()) {
      throw std::runtime_error("gateway_cases.txt line " + std::to_string(number) +
                               ": no expectation");
    }
    table.rows.push_back(row);
  }
  return table;
}
