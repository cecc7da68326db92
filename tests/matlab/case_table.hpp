// The gateway case table (gateway_cases.txt) as the stand-in host's test
// program reads it: rows of blank-separated tokens, as described at the top of
// the table.
#pragma once

#include <string>
#include <vector>

struct GatewayCase {
  int line = 0;
  std::string gateway;
  int nargout = 0;
  std::vector<std::string> inputs;
  std::vector<std::string> setup;
  std::vector<std::string> expect;
  std::string sent;
};

struct GatewayCaseTable {
  std::vector<GatewayCase> rows;
  std::vector<std::string> badInputs;
};

// Reads the table's text; a malformed row throws std::runtime_error naming its line.
GatewayCaseTable ParseGatewayCases(const std::string& text);
// Blank-separated tokens; a double-quoted part may hold blanks.
std::vector<std::string> SplitTokens(const std::string& text);
// The texts between double quotes in token, in order.
std::vector<std::string> QuotedTexts(const std::string& token);

// The table and the gateways of this build's set, built into the program.
const std::string& GatewayCasesText();
const std::vector<std::string>& GatewaySet();
