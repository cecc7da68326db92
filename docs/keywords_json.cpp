// Prints the command language's keyword table as JSON, for the manual: the
// page of the command language documents exactly these words.
#include <cstdio>

#include "simulator/language/keywords.hpp"

namespace {

const char* FamilyName(qelsim::KeywordFamily family) {
  switch (family) {
    case qelsim::KeywordFamily::kSimulated:
      return "simulated";
    case qelsim::KeywordFamily::kMotion:
      return "motion";
    case qelsim::KeywordFamily::kJournaled:
      return "journaled";
    case qelsim::KeywordFamily::kStatement:
      return "statement";
  }
  return "unknown";
}

}  // namespace

int main() {
  std::printf("[\n");
  const char* separator = "";
  for (const qelsim::Keyword& keyword : qelsim::kKeywords) {
    std::printf("%s  {\"word\": \"%.*s\", \"family\": \"%s\"}", separator,
                static_cast<int>(keyword.word.size()), keyword.word.data(),
                FamilyName(keyword.family));
    separator = ",\n";
  }
  std::printf("\n]\n");
  return 0;
}
