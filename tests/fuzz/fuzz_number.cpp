// Fuzzes the number text of composed command lines: every 8 bytes of the
// input are a double, sent with ZeltoTuningMComm ("MC X <number>"), and the
// line must carry exactly the C library's "%.15G" of it in the C locale, an
// exponent rewritten as "(m*(10**(e)))"; an infinity or a NaN is refused and
// nothing is sent.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/fuzz/fuzz_support.hpp"

namespace {

std::string Expected(double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%.15G", value);
  const std::string printed = text;
  const size_t e = printed.find('E');
  if (e == std::string::npos) return printed;
  return "(" + printed.substr(0, e) + "*(10**(" + printed.substr(e + 1) + ")))";
}

// The text of the last command line the controller received.
std::string LastLine() {
  const uint32_t count = QelSimJournalCount();
  ZFUZZ_CHECK(count > 0);
  char text[4096];
  ZFUZZ_CHECK(QelSimJournalText(count - 1, text, sizeof text) == 1);
  return text;
}

// Whether the controller received a command line since the journal was cleared.
bool SentAnything() {
  char entry[4096];
  for (uint32_t i = 0; i < QelSimJournalCount(); ++i) {
    ZFUZZ_CHECK(QelSimJournalEntry(i, entry, sizeof entry) == 1);
    if (std::strncmp(entry, "QelTaskProgramSendCommand(", 26) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZeltoHandle handle = zfuzz::FreshController();
  for (size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
    double value = 0.0;
    std::memcpy(&value, data + at, sizeof value);
    QelSimJournalClear();
    if (!std::isfinite(value)) {
      ZFUZZ_CHECK(ZeltoTuningMComm(handle, 1, 0, value) == 0);
      ZFUZZ_CHECK(ZeltoGetLastError() == ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument));
      ZFUZZ_CHECK(!SentAnything());
      continue;
    }
    ZFUZZ_CHECK(ZeltoTuningMComm(handle, 1, 0, value) == 1);
    const std::string line = LastLine();
    if (line != "MC X " + Expected(value)) {
      std::fprintf(stderr, "value %a: sent \"%s\", expected \"MC X %s\"\n", value, line.c_str(),
                   Expected(value).c_str());
      ZFUZZ_CHECK(!"number text differs from %.15G");
    }
  }
  return 0;
}
