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
// controller that runs for a day must not grow. Its memory is taken once: a
// ring of records (one per call kept) and a ring of bytes that holds their
// texts, each call's function name, arguments and text one after the other.
// A new call pushes out the oldest ones until its record and bytes fit.
// Entries keep the index they had when they were made (0 for the first call
// after a clear), so counts and faults aimed at an entry behave as if every
// call were kept.
class Journal {
 public:
  // Calls kept when ZELTO_SIM_JOURNAL does not say otherwise.
  static constexpr uint32_t kDefaultWindow = 16384;
  static constexpr uint32_t kMaxWindow = 1u << 20;
  // Bytes of text kept per call of the window, on average; a call whose texts
  // need more than the whole ring keeps only the ring's worth of them.
  static constexpr uint32_t kBytesPerCall = 160;
  // Command lines kept for the live view, and the longest part of each.
  static constexpr size_t kRecentCommands = 50;
  static constexpr size_t kRecentCommandBytes = 4096;
  static constexpr size_t kRecentCommandReserve = 128;

  static Journal& Instance();

  // Records a call and returns the fault it is to report, or 0.
  QelErrorValue Enter(const char* function, std::string_view arguments, std::string_view text = {});

  void Clear();
  // Calls recorded since the last clear (the ones before the window have
  // left the journal); stops at the largest uint32_t.
  uint32_t Count();
  // How many calls the journal keeps; Resize keeps the newest of those it
  // holds that fit. A window of 0 is taken as 1, one above kMaxWindow as
  // kMaxWindow.
  uint32_t Window();
  void Resize(uint32_t window);
  // Entry index, while it is in the window.
  bool Entry(uint32_t index, JournalEntry& entry);
  // The text arguments of the last kRecentCommands command lines
  // (QelTaskProgramSendCommand), oldest first.
  std::vector<std::string> RecentCommands();
  // Command lines recorded since the last clear.
  uint64_t CommandCount();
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
  // Where a kept call's texts are in bytes_: function, arguments, text and,
  // for a secret text, its digest, from offset on (wrapping round).
  struct Record {
    size_t offset;
    uint32_t functionSize;
    uint32_t argumentsSize;
    uint32_t textSize;
    bool secret;
    size_t Size() const {
      return size_t{functionSize} + argumentsSize + textSize + (secret ? sizeof(Digest) : 0);
    }
  };

  Journal();
  void Allocate(uint32_t window);
  // The record of entry index, or null when it is not in the window.
  const Record* Find(uint64_t index) const;
  void Write(std::string_view bytes);
  std::string Read(size_t offset, size_t size) const;
  void DropOldest();

  std::mutex mutex_;
  std::vector<Record> records_;  // entry i in records_[i % records_.size()]
  std::vector<char> bytes_;
  uint64_t count_ = 0;
  uint64_t held_ = 0;  // the newest held_ of the count_ entries are kept
  size_t head_ = 0;    // where the next bytes go
  size_t usedBytes_ = 0;
  std::array<std::string, kRecentCommands> commands_;
  uint64_t commandCount_ = 0;
  std::map<std::string, Fault, std::less<>> faults_;
  std::optional<EntryFault> entryFault_;
};

}  // namespace qelsim
