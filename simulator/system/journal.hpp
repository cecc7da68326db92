// The journal of platform calls and the faults that tests make them report.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QelPlatform.h"

namespace qelsim {

using Digest = std::array<uint8_t, 32>;

struct JournalEntry {
  std::string function;
  std::string arguments;
  // The call's text argument. A secret text (a password check) is kept only as
  // a fixed stand-in here and as the digest below, never in the clear.
  std::string text;
  std::optional<Digest> secret;
};

// SHA-256 of text.
Digest DigestOf(std::string_view text);

class Journal {
 public:
  static Journal& Instance();

  // Records a call and returns the fault it is to report, or 0.
  QelErrorValue Enter(const char* function, std::string arguments, std::string text = {});

  void Clear();
  uint32_t Count();
  bool Entry(uint32_t index, JournalEntry& entry);
  // The text arguments of the last count calls of function, oldest first.
  std::vector<std::string> LastTexts(std::string_view function, size_t count);
  // Whether the text argument of entry index was exactly expected; also for
  // secret texts, without revealing them.
  bool TextEquals(uint32_t index, std::string_view expected);

  void Fail(const char* function, QelErrorValue error, uint32_t times);
  // The call that becomes entry index of the journal reports error, once.
  void FailEntry(uint32_t index, QelErrorValue error);
  void ClearFaults();

 private:
  struct Fault {
    QelErrorValue error;
    uint32_t remaining;  // 0: every call
  };
  struct EntryFault {
    uint32_t index;
    QelErrorValue error;
  };
  std::mutex mutex_;
  std::vector<JournalEntry> entries_;
  std::map<std::string, Fault, std::less<>> faults_;
  std::optional<EntryFault> entryFault_;
};

}  // namespace qelsim
