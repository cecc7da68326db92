// The journal of platform calls and the faults that tests make them report.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "QelPlatform.h"

namespace qelsim {

struct JournalEntry {
  std::string function;
  std::string arguments;
  std::string text;
};

class Journal {
 public:
  static Journal& Instance();

  // Records a call and returns the fault it is to report, or 0.
  QelErrorValue Enter(const char* function, std::string arguments, std::string text = {});

  void Clear();
  uint32_t Count();
  bool Entry(uint32_t index, JournalEntry& entry);

  void Fail(const char* function, QelErrorValue error, uint32_t times);
  void ClearFaults();

 private:
  struct Fault {
    QelErrorValue error;
    uint32_t remaining;  // 0: every call
  };
  std::mutex mutex_;
  std::vector<JournalEntry> entries_;
  std::map<std::string, Fault, std::less<>> faults_;
};

}  // namespace qelsim
