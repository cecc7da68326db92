// The journal of platform calls and the faults tests make them report (see
// journal.hpp).
#include "simulator/system/journal.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "simulator/system/error_detail.hpp"

namespace qelsim {
namespace {

// A command line that checks a password: its first word is CHECKPASSWORD.
bool IsSecret(std::string_view text) {
  constexpr std::string_view kKeyword = "CHECKPASSWORD";
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos || text.substr(start, kKeyword.size()) != kKeyword) {
    return false;
  }
  // The size test comes first because text[after] would lie past the view when the keyword ends
  // it. A delimiter must follow, so CHECKPASSWORDS is an ordinary line while a quote straight
  // after the keyword still counts.
  const size_t after = start + kKeyword.size();
  return after == text.size() || std::strchr(" \t\"\r\n", text[after]) != nullptr;
}

// What the journal shows of a password check, whatever the password.
constexpr const char* kSecretStandIn = "CHECKPASSWORD <hidden>";

// bits must be 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit
// value.
uint32_t RotateRight(uint32_t value, int bits) { return (value >> bits) | (value << (32 - bits)); }

constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Folds exactly 64 bytes at block into state. Sums rely on unsigned wrap-around, and words are
// assembled high byte first, so the result doesn't depend on the host's byte order.
void DigestBlock(std::array<uint32_t, 8>& state, const uint8_t* block) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i) {
    w[i] = uint32_t{block[4 * i]} << 24 | uint32_t{block[4 * i + 1]} << 16 |
           uint32_t{block[4 * i + 2]} << 8 | uint32_t{block[4 * i + 3]};
  }
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
    const uint32_t choice = (e & f) ^ (~e & g);
    const uint32_t t1 = h + s1 + choice + kRoundConstants[i] + w[i];
    const uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
    const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const uint32_t t2 = s0 + majority;
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // Adding to the old state rather than replacing it chains the blocks: each result depends on
  // every block before it, so blocks must be fed in order.
  state[0] += a, state[1] += b, state[2] += c, state[3] += d;
  state[4] += e, state[5] += f, state[6] += g, state[7] += h;
}

}  // namespace

Digest DigestOf(std::string_view text) {
  std::array<uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const uint64_t bits = static_cast<uint64_t>(text.size()) * 8;
  size_t done = 0;
  for (; text.size() - done >= 64; done += 64) {
    DigestBlock(state, reinterpret_cast<const uint8_t*>(text.data() + done));
  }
  // The tail, a one bit, zeros and the length in bits fill one or two blocks.
  uint8_t tail[128] = {};
  const size_t rest = text.size() - done;
  std::memcpy(tail, text.data() + done, rest);
  tail[rest] = 0x80;
  // The tail needs rest bytes, one marker byte and eight length bytes: 55 left over gives 64 and
  // fits one block, 56 gives 65 and takes two.
  const size_t length = rest < 56 ? 64 : 128;
  for (int i = 0; i < 8; ++i) tail[length - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
  for (size_t block = 0; block < length; block += 64) DigestBlock(state, tail + block);
  Digest digest;
  // Puts the words out high byte first: byte 5 comes from state[1], shifted right by 16.
  for (int i = 0; i < 32; ++i) digest[i] = static_cast<uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
  return digest;
}

namespace {

// Unset, empty, zero or not wholly a number ("12x") gives the default. The minus sign is tested
// because strtoull accepts it and would wrap -5 to a huge count. Values above kMaxWindow are cut
// to it, so the result is at least 1, which the modulo by records_.size() needs.
uint32_t WindowFromEnvironment() {
  const char* text = std::getenv("ZELTO_SIM_JOURNAL");
  if (text == nullptr || *text == '\0') return Journal::kDefaultWindow;
  char* end = nullptr;
  const unsigned long long window = std::strtoull(text, &end, 10);
  if (*end != '\0' || text[0] == '-' || window == 0) return Journal::kDefaultWindow;
  return static_cast<uint32_t>(std::min<unsigned long long>(window, Journal::kMaxWindow));
}

}  // namespace

Journal::Journal() {
  Allocate(WindowFromEnvironment());
  // Room for a usual command line in every slot of the view's ring, taken
  // once, so that recording a line takes no memory.
  for (std::string& command : commands_) command.reserve(kRecentCommandReserve);
}

Journal& Journal::Instance() {
  static Journal journal;
  return journal;
}

// Discards every kept entry but leaves count_ alone, so that Resize can put entries back under
// their old indices. Apart from the constructor, callers hold mutex_.
void Journal::Allocate(uint32_t window) {
  records_.assign(window, Record{});
  bytes_.assign(size_t{window} * kBytesPerCall, '\0');
  held_ = 0;
  head_ = 0;
  usedBytes_ = 0;
}

const Journal::Record* Journal::Find(uint64_t index) const {
  // The first test keeps the subtraction from wrapping below zero. With count_ 10 and held_ 4,
  // indices 6 to 9 are found; for 5 the distance is 5, more than held_, so it has gone.
  if (index >= count_ || count_ - index > held_) return nullptr;
  return &records_[index % records_.size()];
}

// Copies at head_ in up to two parts: in a ring of 160 with head_ at 150, 30 bytes go 10 at the
// end and 20 at the start, leaving head_ at 20. It doesn't check what it overwrites, so the caller
// must have made room, and bytes may not exceed the ring.
void Journal::Write(std::string_view bytes) {
  if (bytes.empty()) return;  // an empty view may have no data at all
  const size_t first = std::min(bytes.size(), bytes_.size() - head_);
  std::memcpy(bytes_.data() + head_, bytes.data(), first);
  std::memcpy(bytes_.data(), bytes.data() + first, bytes.size() - first);
  head_ = (head_ + bytes.size()) % bytes_.size();
}

std::string Journal::Read(size_t offset, size_t size) const {
  std::string text(size, '\0');
  // Callers add text sizes to a record's offset, so offset may run past the ring's end and is
  // brought back here.
  const size_t start = offset % bytes_.size();
  const size_t first = std::min(size, bytes_.size() - start);
  std::memcpy(text.data(), bytes_.data() + start, first);
  std::memcpy(text.data() + first, bytes_.data(), size - first);
  return text;
}

// Needs held_ above 0. Only the accounting changes; the bytes stay until Write reuses them. The
// size must be subtracted before held_ changes, as held_ locates the oldest record.
void Journal::DropOldest() {
  usedBytes_ -= records_[(count_ - held_) % records_.size()].Size();
  --held_;
}

// The call is recorded before faults are looked up, so a call made to fail is in the journal too.
QelErrorValue Journal::Enter(const char* function, std::string_view arguments,
                             std::string_view text) {
  ClearDetail();
  const std::string_view name = function != nullptr ? function : "";
  const bool secret = IsSecret(text);
  // A password check is kept only as its digest and a stand-in text; the
  // clear text is never copied.
  const Digest digest = secret ? DigestOf(text) : Digest{};
  if (secret) text = kSecretStandIn;
  std::lock_guard lock(mutex_);
  // A call too large for the whole ring keeps what fits, name first.
  const size_t capacity = bytes_.size() - (secret ? sizeof(Digest) : 0);
  // The offset is head_ before anything is written. Each size is capped by what the earlier parts
  // left: in a ring of 160, a name of 20 and arguments of 100 leave 40 bytes for the text. The
  // digest's room is set aside beforehand, so it is never cut.
  Record record{head_, 0, 0, 0, secret};
  record.functionSize = static_cast<uint32_t>(std::min(name.size(), capacity));
  record.argumentsSize =
      static_cast<uint32_t>(std::min(arguments.size(), capacity - record.functionSize));
  record.textSize = static_cast<uint32_t>(
      std::min(text.size(), capacity - record.functionSize - record.argumentsSize));
  // With all slots taken, the new record's slot is the oldest one's, so that entry must be dropped
  // before it is overwritten or usedBytes_ would keep its size. The loop after it ends at the
  // latest with an empty ring, since the record was capped to fit.
  if (held_ == records_.size()) DropOldest();
  while (held_ > 0 && usedBytes_ + record.Size() > bytes_.size()) DropOldest();
  // Entry and Resize find each part by adding up the sizes before it, so this order must match
  // theirs.
  Write(name.substr(0, record.functionSize));
  Write(arguments.substr(0, record.argumentsSize));
  Write(text.substr(0, record.textSize));
  if (secret) Write({reinterpret_cast<const char*>(digest.data()), digest.size()});
  usedBytes_ += record.Size();
  records_[count_ % records_.size()] = record;
  const uint64_t index = count_++;
  ++held_;

  if (name == "QelTaskProgramSendCommand") {
    std::string& recent = commands_[commandCount_++ % commands_.size()];
    recent.assign(text.substr(0, kRecentCommandBytes));
  }
  // A fault aimed at this entry wins over one set for the function, and returning here leaves the
  // latter's remaining count untouched.
  if (entryFault_ && entryFault_->index == index) {
    const QelErrorValue error = entryFault_->error;
    entryFault_.reset();
    return error;
  }
  const auto fault = faults_.find(name);
  if (fault == faults_.end()) return 0;
  const QelErrorValue error = fault->second.error;
  // A count of 0 never runs down. A count of 2 drops to 1 on the first call and is erased on the
  // second; error was copied because the erase invalidates fault.
  if (fault->second.remaining != 0 && --fault->second.remaining == 0) faults_.erase(fault);
  return error;
}

// Faults stay armed and the window keeps its size. Indices restart at 0, so a pending entry fault
// now counts from here. head_ may stay where it is, as the ring can start anywhere.
void Journal::Clear() {
  std::lock_guard lock(mutex_);
  count_ = 0;
  held_ = 0;
  usedBytes_ = 0;
  commandCount_ = 0;
}

uint32_t Journal::Count() {
  std::lock_guard lock(mutex_);
  return static_cast<uint32_t>(std::min<uint64_t>(count_, UINT32_MAX));
}

uint32_t Journal::Window() {
  std::lock_guard lock(mutex_);
  return static_cast<uint32_t>(records_.size());
}

void Journal::Resize(uint32_t window) {
  window = std::clamp<uint32_t>(window, 1, kMaxWindow);
  std::lock_guard lock(mutex_);
  // The newest entries that fit the new rings, copied out oldest first.
  std::vector<JournalEntry> kept;
  size_t bytes = 0;
  uint64_t first = count_;
  // Walks back from the newest entry and stops at the first that doesn't fit, rather than skipping
  // it, because Find needs the kept entries to be consecutive. With count_ 100, held_ 50 and a
  // window of 10, first ends at 90 if the bytes fit.
  while (first > count_ - held_ && count_ - first < window) {
    const Record& record = records_[(first - 1) % records_.size()];
    if (bytes + record.Size() > size_t{window} * kBytesPerCall) break;
    bytes += record.Size();
    --first;
  }
  for (uint64_t index = first; index < count_; ++index) {
    const Record& record = records_[index % records_.size()];
    JournalEntry entry;
    entry.function = Read(record.offset, record.functionSize);
    entry.arguments = Read(record.offset + record.functionSize, record.argumentsSize);
    entry.text = Read(record.offset + record.functionSize + record.argumentsSize, record.textSize);
    if (record.secret) {
      const std::string digest =
          Read(record.offset + record.functionSize + record.argumentsSize + record.textSize,
               sizeof(Digest));
      entry.secret.emplace();
      std::memcpy(entry.secret->data(), digest.data(), digest.size());
    }
    kept.push_back(std::move(entry));
  }
  // The entries had to be copied out first, as this empties both rings and resets head_, held_ and
  // usedBytes_.
  Allocate(window);
  for (size_t i = 0; i < kept.size(); ++i) {
    const JournalEntry& entry = kept[i];
    Record record{head_, static_cast<uint32_t>(entry.function.size()),
                  static_cast<uint32_t>(entry.arguments.size()),
                  static_cast<uint32_t>(entry.text.size()), entry.secret.has_value()};
    Write(entry.function);
    Write(entry.arguments);
    Write(entry.text);
    if (entry.secret) {
      Write({reinterpret_cast<const char*>(entry.secret->data()), entry.secret->size()});
    }
    usedBytes_ += record.Size();
    // count_ is unchanged, so each entry keeps its index but moves to the slot that index has in
    // the new ring size.
    records_[(first + i) % records_.size()] = record;
    ++held_;
  }
}

// Copies the texts out under the lock, so the result outlives later calls. When the entry isn't in
// the window, entry is left untouched.
bool Journal::Entry(uint32_t index, JournalEntry& entry) {
  std::lock_guard lock(mutex_);
  const Record* record = Find(index);
  if (record == nullptr) return false;
  size_t at = record->offset;
  entry.function = Read(at, record->functionSize);
  at += record->functionSize;
  entry.arguments = Read(at, record->argumentsSize);
  at += record->argumentsSize;
  entry.text = Read(at, record->textSize);
  at += record->textSize;
  // The caller may reuse entry, and a digest left from an earlier one would mark this text as
  // secret.
  entry.secret.reset();
  if (record->secret) {
    const std::string digest = Read(at, sizeof(Digest));
    entry.secret.emplace();
    std::memcpy(entry.secret->data(), digest.data(), digest.size());
  }
  return true;
}

std::vector<std::string> Journal::RecentCommands() {
  std::lock_guard lock(mutex_);
  const uint64_t kept = std::min<uint64_t>(commandCount_, commands_.size());
  std::vector<std::string> texts;
  texts.reserve(kept);
  // After 53 commands with 50 slots this runs from 3 to 52, that is slots 3 to 49 and then 0 to 2.
  for (uint64_t i = commandCount_ - kept; i < commandCount_; ++i) {
    texts.push_back(commands_[i % commands_.size()]);
  }
  return texts;
}

uint64_t Journal::CommandCount() {
  std::lock_guard lock(mutex_);
  return commandCount_;
}

bool Journal::TextEquals(uint32_t index, std::string_view expected) {
  JournalEntry entry;
  // Entry takes the mutex, which isn't recursive, so this method must not hold it.
  if (!Entry(index, entry)) return false;
  if (entry.secret) return *entry.secret == DigestOf(expected);
  return entry.text == expected;
}

// An error of 0 removes the function's fault; otherwise the new one replaces any earlier one, its
// count included. function must not be null, since it becomes a std::string key.
void Journal::Fail(const char* function, QelErrorValue error, uint32_t times) {
  std::lock_guard lock(mutex_);
  if (error == 0) {
    faults_.erase(function);
  } else {
    faults_[function] = Fault{error, times};
  }
}

// There is one slot, so a second call replaces a pending fault. An index already passed stays
// pending and can only match once Clear has restarted the count.
void Journal::FailEntry(uint32_t index, QelErrorValue error) {
  std::lock_guard lock(mutex_);
  if (error == 0) {
    entryFault_.reset();
  } else {
    entryFault_ = EntryFault{index, error};
  }
}

void Journal::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
  entryFault_.reset();
}

}  // namespace qelsim
