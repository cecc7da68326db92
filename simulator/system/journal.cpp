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
  const size_t after = start + kKeyword.size();
  return after == text.size() || std::strchr(" \t\"\r\n", text[after]) != nullptr;
}

// What the journal shows of a password check, whatever the password.
constexpr const char* kSecretStandIn = "CHECKPASSWORD <hidden>";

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
  const size_t length = rest < 56 ? 64 : 128;
  for (int i = 0; i < 8; ++i) tail[length - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
  for (size_t block = 0; block < length; block += 64) DigestBlock(state, tail + block);
  Digest digest;
  for (int i = 0; i < 32; ++i) digest[i] = static_cast<uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
  return digest;
}

namespace {

// A slot's text keeps its capacity for the next call, unless one long text
// made it large: then a later short text gives the memory back.
constexpr size_t kKeptCapacity = 4096;

void Assign(std::string& slot, std::string_view value) {
  if (slot.capacity() > kKeptCapacity && value.size() <= kKeptCapacity) {
    std::string(value).swap(slot);
  } else {
    slot.assign(value);
  }
}

uint32_t WindowFromEnvironment() {
  const char* text = std::getenv("ZELTO_SIM_JOURNAL");
  if (text == nullptr || *text == '\0') return Journal::kDefaultWindow;
  char* end = nullptr;
  const unsigned long long window = std::strtoull(text, &end, 10);
  if (*end != '\0' || text[0] == '-' || window == 0) return Journal::kDefaultWindow;
  return static_cast<uint32_t>(std::min<unsigned long long>(window, Journal::kMaxWindow));
}

}  // namespace

Journal::Journal() : entries_(WindowFromEnvironment()) {}

Journal& Journal::Instance() {
  static Journal journal;
  return journal;
}

JournalEntry* Journal::Slot(uint64_t index) {
  if (index >= count_ || count_ - index > held_) return nullptr;
  return &entries_[index % entries_.size()];
}

QelErrorValue Journal::Enter(const char* function, std::string_view arguments,
                             std::string_view text) {
  ClearDetail();
  const bool secret = IsSecret(text);
  // A password check is kept only as its digest and a stand-in text; the
  // clear text is never copied.
  const std::optional<Digest> digest =
      secret ? std::optional<Digest>(DigestOf(text)) : std::nullopt;
  std::lock_guard lock(mutex_);
  JournalEntry& entry = entries_[count_ % entries_.size()];
  Assign(entry.function, function);
  Assign(entry.arguments, arguments);
  Assign(entry.text, secret ? std::string_view(kSecretStandIn) : text);
  entry.secret = digest;
  const uint64_t index = count_++;
  held_ = std::min<uint64_t>(held_ + 1, entries_.size());
  if (entry.function == "QelTaskProgramSendCommand") {
    Assign(commands_[commandCount_++ % commands_.size()], entry.text);
  }
  if (entryFault_ && entryFault_->index == index) {
    const QelErrorValue error = entryFault_->error;
    entryFault_.reset();
    return error;
  }
  const auto fault = faults_.find(function);
  if (fault == faults_.end()) return 0;
  const QelErrorValue error = fault->second.error;
  if (fault->second.remaining != 0 && --fault->second.remaining == 0) faults_.erase(fault);
  return error;
}

void Journal::Clear() {
  std::lock_guard lock(mutex_);
  count_ = 0;
  held_ = 0;
  commandCount_ = 0;
}

uint32_t Journal::Count() {
  std::lock_guard lock(mutex_);
  return static_cast<uint32_t>(std::min<uint64_t>(count_, UINT32_MAX));
}

uint32_t Journal::Window() {
  std::lock_guard lock(mutex_);
  return static_cast<uint32_t>(entries_.size());
}

void Journal::Resize(uint32_t window) {
  window = std::clamp<uint32_t>(window, 1, kMaxWindow);
  std::lock_guard lock(mutex_);
  std::vector<JournalEntry> entries(window);
  const uint64_t kept = std::min<uint64_t>(held_, window);
  for (uint64_t index = count_ - kept; index < count_; ++index) {
    entries[index % window] = std::move(entries_[index % entries_.size()]);
  }
  entries_.swap(entries);
  held_ = kept;
}

bool Journal::Entry(uint32_t index, JournalEntry& entry) {
  std::lock_guard lock(mutex_);
  const JournalEntry* slot = Slot(index);
  if (slot == nullptr) return false;
  entry = *slot;
  return true;
}

std::vector<std::string> Journal::RecentCommands() {
  std::lock_guard lock(mutex_);
  const uint64_t kept = std::min<uint64_t>(commandCount_, commands_.size());
  std::vector<std::string> texts;
  texts.reserve(kept);
  for (uint64_t i = commandCount_ - kept; i < commandCount_; ++i) {
    texts.push_back(commands_[i % commands_.size()]);
  }
  return texts;
}

bool Journal::TextEquals(uint32_t index, std::string_view expected) {
  std::lock_guard lock(mutex_);
  const JournalEntry* slot = Slot(index);
  if (slot == nullptr) return false;
  if (slot->secret) return *slot->secret == DigestOf(expected);
  return slot->text == expected;
}

void Journal::Fail(const char* function, QelErrorValue error, uint32_t times) {
  std::lock_guard lock(mutex_);
  if (error == 0) {
    faults_.erase(function);
  } else {
    faults_[function] = Fault{error, times};
  }
}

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
