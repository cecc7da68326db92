// The journal of platform calls and the faults that tests make them report.
#pragma once

#include <array>
#include <cstddef>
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

// The journal keeps a window of the most recent calls, not every call: a
// controller that runs for a day must not grow. Entries keep the index they
// had when they were made (0 for the first call after a clear); the oldest
// ones leave the window as new ones arrive. The window's slots are reused, so
// a call that fits the texts of the slot it replaces allocates nothing.
class Journal {
 public:
  // Calls kept when ZELTO_SIM_JOURNAL does not say otherwise.
  static constexpr uint32_t kDefaultWindow = 16384;
  static constexpr uint32_t kMaxWindow = 1u << 20;
  // Command lines kept for the live view.
  static constexpr size_t kRecentCommands = 50;

  static Journal& Instance();

  // Records a call and returns the fault it is to report, or 0.
  QelErrorValue Enter(const char* function, std::string_view arguments, std::string_view text = {});

  void Clear();
  // Calls recorded since the last clear (entries before Count() - Window()
  // have left the window); stops at the largest uint32_t.
  uint32_t Count();
  // How many calls the journal keeps; Resize keeps the newest of those it
  // holds. A window of 0 is taken as 1, one above kMaxWindow as kMaxWindow.
  uint32_t Window();
  void Resize(uint32_t window);
  // Entry index, while it is in the window.
  bool Entry(uint32_t index, JournalEntry& entry);
  // The text arguments of the last kRecentCommands command lines
  // (QelTaskProgramSendCommand), oldest first.
  std::vector<std::string> RecentCommands();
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
  Journal();
  // The slot of entry index, or null when it is not in the window.
  JournalEntry* Slot(uint64_t index);

  std::mutex mutex_;
  // A ring: entry i sits in slot i % entries_.size().
  std::vector<JournalEntry> entries_;
  uint64_t count_ = 0;
  uint64_t held_ = 0;  // entries in the window: the newest held_ of count_
  std::array<std::string, kRecentCommands> commands_;
  uint64_t commandCount_ = 0;
  std::map<std::string, Fault, std::less<>> faults_;
  std::optional<EntryFault> entryFault_;
};

}  // namespace qelsim
