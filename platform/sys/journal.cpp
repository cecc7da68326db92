/*
 * Records calls by function name and decides whether each is to report a planted fault. Fail
 * plants or removes a fault; Enter appends an entry, then returns that fault's error or 0. Entries
 * and faults share one mutex but are cleared separately.
 */
#include "journal.hpp"

namespace qelsim {

Journal& Journal::Instance() {
  static Journal journal;
  return journal;
}

QelErrorValue Journal::Enter(const char* function, std::string arguments, std::string text) {
  std::lock_guard lock(mutex_);
  entries_.push_back({function, std::move(arguments), std::move(text)});
  const auto fault = faults_.find(function);
  if (fault == faults_.end()) return 0;
  const QelErrorValue error = fault->second.error;
  // With times 2, the second call erases the fault. The error is copied beforehand because erasing
  // invalidates the iterator.
  if (fault->second.remaining != 0 && --fault->second.remaining == 0) faults_.erase(fault);
  return error;
}

void Journal::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

uint32_t Journal::Count() {
  std::lock_guard lock(mutex_);
  return static_cast<uint32_t>(entries_.size());
}

bool Journal::Entry(uint32_t index, JournalEntry& entry) {
  std::lock_guard lock(mutex_);
  if (index >= entries_.size()) return false;
  entry = entries_[index];
  return true;
}

void Journal::Fail(const char* function, QelErrorValue error, uint32_t times) {
  std::lock_guard lock(mutex_);
  if (error == 0) {
    faults_.erase(function);
  } else {
    faults_[function] = Fault{error, times};
  }
}

void Journal::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

}  // namespace qelsim
