// Display names of enumeration values and status bits, tested through the
// exported C functions only.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ZeltoC.h"
#include "tests/enums/listed_names.hpp"

namespace {

constexpr ErrorValue kInvalidArgument = ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument);
// Marks bytes nobody has written. UntouchedFrom can only notice a write that changes this value.
constexpr char kFill = '#';
using Buffer = std::array<char, 64>;

Buffer FilledBuffer() {
  Buffer buffer;
  buffer.fill(kFill);
  return buffer;
}

// first is the index of the first byte that must still hold the fill: 0 demands a wholly untouched
// buffer, while length + 1 skips a name and its terminator. For "On" that is index 3.
bool UntouchedFrom(const Buffer& buffer, size_t first) {
  for (size_t i = first; i < buffer.size(); ++i) {
    if (buffer[i] != kFill) return false;
  }
  return true;
}

// Both values must be taken on the same thread, because the last error is kept per thread.
struct Outcome {
  int32_t result;
  ErrorValue lastError;
};

// Runs one call on a thread that has never used the library, whose last error
// therefore starts at 0, and reads that thread's last error afterwards.
Outcome CallOnFreshThread(NameFunction function, int32_t value, char* buffer, uint32_t size) {
  Outcome outcome{};
  // The lambda writes into outcome by reference; the join ends the thread before outcome is
  // returned.
  std::thread([&] {
    outcome.result = function(value, buffer, size);
    outcome.lastError = ZeltoGetLastError();
  }).join();
  return outcome;
}

// Values worth probing in any table: small numbers, every single-bit mask,
// the extremes and the input box kinds.
std::vector<uint32_t> ProbeValues() {
  std::vector<uint32_t> values;
  // The powers of two from 1 to 64 are added again by the next loop. Duplicates only repeat a
  // lookup.
  for (uint32_t v = 0; v <= 64; ++v) values.push_back(v);
  for (int bit = 0; bit < 32; ++bit) values.push_back(uint32_t{1} << bit);
  for (uint32_t v : {0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu, 0x400001u, 0xC00000u}) {
    values.push_back(v);
  }
  return values;
}

TEST(EnumNames, EveryListedValueAndBitHasItsName) {
  auto check = [](const ListedName& entry, uint32_t key) {
    SCOPED_TRACE(std::string(entry.list) + " " + std::to_string(key));
    // The exact size is enough: the name and its terminator, nothing beyond.
    const size_t length = std::strlen(entry.name);
    Buffer buffer = FilledBuffer();
    // A fatal assertion inside the lambda leaves only the lambda, so the loops below go on with
    // the next entry.
    ASSERT_EQ(
        entry.function(static_cast<int32_t>(key), buffer.data(), static_cast<uint32_t>(length + 1)),
        1);
    EXPECT_STREQ(buffer.data(), entry.name);
    EXPECT_TRUE(UntouchedFrom(buffer, length + 1));
  };
  for (const ListedName& entry : kListedValues) check(entry, entry.key);
  // Entries of kListedBits hold bit numbers, while the functions take masks: key 14 is looked up
  // as 0x4000.
  for (const ListedName& entry : kListedBits) check(entry, uint32_t{1} << entry.key);
}

TEST(EnumNames, UnlistedValuesAndBitsHaveNoName) {
  // named holds the pairs of function and argument that must succeed, with bits already turned
  // into masks. functions holds each function once, with its list name for the failure messages.
  std::set<std::pair<NameFunction, uint32_t>> named;
  std::vector<std::pair<NameFunction, const char*>> functions;
  auto collect = [&](const ListedName& entry, uint32_t key) {
    named.insert({entry.function, key});
    // Only the previous function is compared, so the entries of one function have to stand
    // together in the tables. A function split into two groups would be added twice and raise the
    // count checked below.
    if (functions.empty() || functions.back().first != entry.function) {
      functions.push_back({entry.function, entry.list});
    }
  };
  for (const ListedName& entry : kListedValues) collect(entry, entry.key);
  for (const ListedName& entry : kListedBits) collect(entry, uint32_t{1} << entry.key);
  ASSERT_EQ(functions.size(), 46u);

  std::vector<uint32_t> probes = ProbeValues();
  // Two neighbouring named bits at once, and every named bit's number.
  for (const ListedName& entry : kListedBits) {
    // Key 3 gives 0x18, bits 3 and 4 together. For key 31 the upper bit is shifted out and
    // 0x80000000 remains, a single bit, which the lookup in named skips where it has a name.
    probes.push_back(uint32_t{3} << entry.key);
    probes.push_back(entry.key);
  }
  for (const auto& [function, list] : functions) {
    for (uint32_t value : probes) {
      // All functions share the probes, so a value without a name in one table may well have one
      // in another. The skip therefore depends on the pair, not on the value alone.
      if (named.contains({function, value})) continue;
      SCOPED_TRACE(std::string(list) + " " + std::to_string(value));
      Buffer buffer = FilledBuffer();
      EXPECT_EQ(function(static_cast<int32_t>(value), buffer.data(), buffer.size()), 0);
      EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
      EXPECT_TRUE(UntouchedFrom(buffer, 0));
    }
  }
}

// One lookup with its expected result. value is unsigned so that masks such as 0x80000000 can be
// written directly; the cast to int32_t at the call keeps the bits.
struct EdgeCase {
  const char* what;
  NameFunction function;
  uint32_t value;
  uint32_t size;
  const char* name;  // expected text on success; on failure "" for an emptied
                     // buffer or nullptr for an untouched one
  int32_t result;
};

TEST(EnumNames, EdgeCases) {
  // "Program Running" has 15 characters, so size 16 is the smallest that holds it with its
  // terminator, and 15 must already fail.
  const EdgeCase cases[] = {
      {"name and terminator fit exactly", ZeltoEnumTaskStateGetValueName, 4, 16, "Program Running",
       1},
      {"one byte short", ZeltoEnumTaskStateGetValueName, 4, 15, "", 0},
      {"size of one leaves only a terminator", ZeltoEnumTaskStateGetValueName, 2, 1, "", 0},
      {"value after the last", ZeltoEnumTaskStateGetValueName, 10, 64, nullptr, 0},
      {"size 0", ZeltoEnumTaskStateGetValueName, 4, 0, nullptr, 0},
      {"-1 as all bits set", ZeltoEnumVelocityFeedbackChannelGetValueName, 0xFFFFFFFF, 64,
       "Default", 1},
      {"channel after the last", ZeltoEnumVelocityFeedbackChannelGetValueName, 8, 64, nullptr, 0},
      {"gap in a sparse table", ZeltoEnumInputBoxKindGetValueName, 1, 64, nullptr, 0},
      {"large value", ZeltoEnumInputBoxKindGetValueName, 0x400000, 64, "String", 1},
      {"value 0 without a name", ZeltoEnumInputBoxClickedButtonGetValueName, 0, 64, nullptr, 0},
      {"negative value", ZeltoEnumTaskStateGetValueName, 0xFFFFFFFF, 64, nullptr, 0},
      {"mask of bit 14", ZeltoEnumAxisStatusGetBitName, 0x4000, 64, "Calibration Enabled 1D", 1},
      {"bit number instead of mask", ZeltoEnumAxisStatusGetBitName, 14, 64, nullptr, 0},
      {"bit 31", ZeltoEnumDriveStatusGetBitName, 0x80000000, 64, "In Position 2", 1},
      {"two bits at once", ZeltoEnumQueueStatusGetBitName, 3, 64, nullptr, 0},
      {"bit without a name", ZeltoEnumAxisStatusGetBitName, 64, 64, nullptr, 0},
      {"no bit", ZeltoEnumAxisStatusGetBitName, 0, 64, nullptr, 0},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Buffer buffer = FilledBuffer();
    const Outcome outcome =
        CallOnFreshThread(c.function, static_cast<int32_t>(c.value), buffer.data(), c.size);
    EXPECT_EQ(outcome.result, c.result);
    // The fresh thread started at 0, so an error seen here was stored by this very call, and 0
    // shows that a successful call stored none.
    EXPECT_EQ(outcome.lastError, c.result == 1 ? 0 : kInvalidArgument);
    if (c.name == nullptr) {
      EXPECT_TRUE(UntouchedFrom(buffer, 0));
    } else {
      EXPECT_STREQ(buffer.data(), c.name);
      // For an expected "" the check starts at index 1: a buffer that is too short receives a
      // terminator and no part of the name. For "Program Running" it starts at index 16.
      EXPECT_TRUE(UntouchedFrom(buffer, std::strlen(c.name) + 1));
    }
  }
}

TEST(EnumNames, NullBufferFailsWithInvalidArgument) {
  for (NameFunction function :
       {ZeltoEnumTaskStateGetValueName, ZeltoEnumPositionFeedbackChannelGetValueName,
        ZeltoEnumDriveStatusGetBitName}) {
    // The size is a usable 64, so it gives the functions no reason of its own to fail.
    const Outcome outcome = CallOnFreshThread(function, 0, nullptr, 64);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.lastError, kInvalidArgument);
  }
}

TEST(EnumNames, SuccessfulLookupKeepsAnEarlierError) {
  // A thread of its own starts without an error, so the one checked below comes from the first
  // lookup. Value 10 lies just behind the last task state.
  std::thread([] {
    char buffer[32];
    ASSERT_EQ(ZeltoEnumTaskStateGetValueName(10, buffer, sizeof buffer), 0);
    ASSERT_EQ(ZeltoGetLastError(), kInvalidArgument);
    ASSERT_EQ(ZeltoEnumTaskStateGetValueName(1, buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "Inactive");
    EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
    // The earlier error must also survive a success in a different function, here one that looks
    // up bits.
    ASSERT_EQ(ZeltoEnumAxisFaultGetBitName(1, buffer, sizeof buffer), 1);
    EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  }).join();
}

TEST(EnumNames, SecondNamesAnswerLikeTheirTwins) {
  // Each pair is a function and the one whose answers it must repeat: result, last error and
  // buffer contents.
  const std::pair<NameFunction, NameFunction> twins[] = {
      {ZeltoEnumOnOffGetValueName, ZeltoEnumPiezoDefaultServoStateGetValueName},
      {ZeltoEnumCammingTrackingModeGetValueName, ZeltoEnumGearingTrackingModeGetValueName},
      {ZeltoEnumPositionFeedbackChannelGetValueName, ZeltoEnumVelocityFeedbackChannelGetValueName},
  };
  std::vector<uint32_t> probes = ProbeValues();
  probes.push_back(0x80000000u);
  for (const auto& [alias, twin] : twins) {
    int named = 0;
    for (uint32_t value : probes) {
      // Size 3 fits "On" but not "Off": the short-buffer path must match too.
      for (uint32_t size : {64u, 3u}) {
        SCOPED_TRACE(std::to_string(value) + " size " + std::to_string(size));
        Buffer fromAlias = FilledBuffer();
        Buffer fromTwin = FilledBuffer();
        const int32_t v = static_cast<int32_t>(value);
        // Each call gets its own thread, so an error left by the alias cannot be mistaken for one
        // set by the twin.
        const Outcome a = CallOnFreshThread(alias, v, fromAlias.data(), size);
        const Outcome t = CallOnFreshThread(twin, v, fromTwin.data(), size);
        EXPECT_EQ(a.result, t.result);
        EXPECT_EQ(a.lastError, t.lastError);
        // Compares all 64 bytes, so the unwritten fill behind the text has to agree as well.
        EXPECT_EQ(fromAlias, fromTwin);
        // The result is 1 or 0, so the sum counts the successful lookups of the twin.
        named += t.result;
      }
    }
    EXPECT_GT(named, 1);  // the comparison covered named values, not only failures
  }
}

}  // namespace
