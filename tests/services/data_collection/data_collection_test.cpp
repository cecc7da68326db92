// Data collection end to end against the simulated controller: the
// configuration record and its limits, applying and starting, the status, and
// the samples reordered signal by signal.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/sim_fixture.hpp"

namespace {

using ztest::Journal;
using Strings = std::vector<std::string>;

// Parameter that limits how many signals a configuration accepts. The limit is read when a
// configuration is created, so a test has to set it before calling Create.
constexpr int32_t kSignalCapacityId = 0x02000001;
// The simulated controller's clock item: the time of the sample in ms plus the argument.
constexpr uint32_t kClock = 440;

// Each test works on one configuration record held in config. The helpers send that record to the
// simulated controller and read back the journal of calls, because the record itself is seen here
// only through its handle. Time is simulated too: it moves when a test advances it or, unless the
// poll step is 0, when the status is read.
class DataCollectionTest : public ztest::SimTest {
 protected:
  // The record is freed while the base fixture is still set up. A test that has already freed it
  // must set config back to null, or it would be freed twice here.
  void TearDown() override {
    if (config != nullptr) ZeltoDataCollectionConfigFree(config);
    SimTest::TearDown();
  }

  // Overwrites config, so a record already held must be freed first. The journal is cleared
  // afterwards, which keeps the three calls of the creation out of what a test checks. A failed
  // assertion here leaves this helper but does not end the calling test.
  void Create() {
    ASSERT_EQ(ZeltoDataCollectionConfigCreate(handle, &config), 1);
    QelSimJournalClear();
  }

  // The arguments the controller received when config was applied.
  std::string Applied() {
    // Clearing first makes the last entry the one from this apply. If the apply reaches nothing,
    // the journal stays empty and the result is an empty string, since back() on an empty vector
    // is undefined.
    QelSimJournalClear();
    ZeltoDataCollectionConfigApply(handle, config);
    const Strings journal = Journal();
    return journal.empty() ? std::string() : journal.back();
  }

  // The signals the controller received, as "item:index:argument".
  std::string AppliedSignals() {
    // Called for its effect: it clears the journal and applies config, so the text read next
    // belongs to this application. The zeroed buffer gives an empty string if nothing is written
    // to it.
    Applied();
    char text[256] = {};
    QelSimJournalText(0, text, sizeof text);
    return text;
  }

  uint16_t SignalCount() {
    // Starts at a value no test expects, so a getter that reports success without writing shows up
    // as 65535 instead of passing for a count of 0. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    uint16_t count = 0xFFFF;
    EXPECT_EQ(ZeltoDataCollectionConfigGetSignalCount(config, &count), 1);
    return count;
  }

  // Reading the status has a side effect on the simulator: it lets time pass, and so lets samples
  // fall, until QelSimSetPollStep(0) turns that off. Tests that count milliseconds must allow for
  // it.
  DataCollectionStatus Status() {
    DataCollectionStatus status{};
    EXPECT_EQ(ZeltoDataCollectionGetStatus(handle, &status), 1);
    return status;
  }

  // Owned by the fixture; null means there is nothing to free.
  DataCollectionConfig config = nullptr;
};

TEST_F(DataCollectionTest, CreateTakesTheControllersDefaults) {
  // Calls the library directly because Create would clear the journal that is checked next.
  ASSERT_EQ(ZeltoDataCollectionConfigCreate(handle, &config), 1);
  EXPECT_EQ(ZeltoGetLastError(), 0u);
  // Capacity first, then the sample count, then the period 1.0.
  EXPECT_EQ(Journal(),
            (Strings{"QelParmGetValue(h1, 2, 0, 1, ptr)", "QelParmGetValue(h1, 2, 0, 0, ptr)",
                     "getCollectionRate(1, ptr, ptr)"}));
  EXPECT_EQ(SignalCount(), 0);
  // No signals, 1000 samples, the rate words of 1 ms, no trigger.
  EXPECT_EQ(Applied(), "setDataCollectionConfiguration(h1, ptr, 0, 1000, 1, 1, 0, 0, 0, 0)");
}

TEST_F(DataCollectionTest, CreateRefusesMissingArgumentsAndStopsAtTheFirstFailure) {
  // Both refusals come before any call to the controller, which the empty journal shows. A missing
  // handle is reported as not connected, a missing output pointer as an invalid argument.
  EXPECT_EQ(ZeltoDataCollectionConfigCreate(nullptr, &config), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(NotConnected, HQelCtrl));
  EXPECT_EQ(ZeltoDataCollectionConfigCreate(handle, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
  EXPECT_TRUE(Journal().empty());

  // The code is arbitrary for a parameter read; it only has to come back unchanged as the last
  // error.
  const ErrorValue fault =
      ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidSampleTime);
  for (const char* function : {"QelParmGetValue", "getCollectionRate"}) {
    SCOPED_TRACE(function);
    QelSimJournalClear();
    QelSimFail(function, fault, 1);
    EXPECT_EQ(ZeltoDataCollectionConfigCreate(handle, &config), 0);
    EXPECT_EQ(ZeltoGetLastError(), fault);
    EXPECT_EQ(config, nullptr);
    // Creation reads two parameters and then the rate. A failure of the first parameter read
    // therefore leaves one entry, and a failure of the rate call leaves three.
    EXPECT_EQ(Journal().size(), std::string(function) == "QelParmGetValue" ? 1u : 3u);
  }
}

// Whatever doubles the controller reports become the low bits of their whole part.
TEST_F(DataCollectionTest, CreateConvertsOddControllerValuesWithoutFault) {
  // The capacity ends up in 16 bits and the sample count in 32, so the same input can give two
  // different results.
  struct Case {
    double capacity;
    double samples;
    uint32_t expectedCapacity;
    std::string expectedSamples;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // -1 has all bits set, giving 65535 and 4294967295. 65539.9 loses its fraction and then 65536,
  // leaving 3. 1e10 less twice 2^32 is 1410065408. 1e300 is a multiple of 2^32, so its low bits
  // are 0, and NaN and the infinities are expected to give 0 as well.
  const Case cases[] = {
      {-1.0, -1.0, 65535, "4294967295"},
      {nan, nan, 0, "0"},
      {65539.9, 1e10, 3, "1410065408"},
      {1099511627781.0, 1e300, 5, "0"},  // 2^40 + 5
      {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    // Both parameters must be in place before Create, which copies them into the new record.
    ASSERT_EQ(QelSimSetParameter(2, 0, 1, c.capacity), 1);
    ASSERT_EQ(QelSimSetParameter(2, 0, 0, c.samples), 1);
    Create();
    // The capacity is measured by adding signals until one is refused. The bound of 65536 lies
    // above the largest 16-bit capacity, so a limit that failed to work would end the loop with a
    // wrong count instead of hanging the test.
    uint32_t added = 0;
    while (added <= 65536 && ZeltoDataCollectionConfigAddSignal(config, 1, 0, 0) == 1) ++added;
    EXPECT_EQ(added, c.expectedCapacity);
    EXPECT_EQ(ZeltoGetLastError(),
              ZELTO_ERROR(DataCollectionConfiguration, DataCollectionNotEnoughMemory));
    // The leading comma and space make the sample count match as a whole number. Without them an
    // expected "0" would also be found at the end of a count such as 1000.
    EXPECT_NE(Applied().find(", " + c.expectedSamples + ", 1, 1, 0, 0, 0, 0)"), std::string::npos)
        << Applied();
    // The next round creates a new record over config, and TearDown frees what it finds there, so
    // the old one is released and forgotten here.
    ASSERT_EQ(ZeltoDataCollectionConfigFree(config), 1);
    config = nullptr;
  }
}

TEST_F(DataCollectionTest, SignalsFillTheCapacityAndItemsStopAt448) {
  // With a capacity of 4, item 448 takes one place, the refused 449 takes none, and the three
  // items of the loop fill the rest.
  ASSERT_EQ(ZeltoParameterSetValue(handle, kSignalCapacityId, 0, 4), 1);
  Create();
  EXPECT_EQ(ZeltoDataCollectionConfigAddSignal(config, 448, 1, 2), 1);
  EXPECT_EQ(ZeltoDataCollectionConfigAddSignal(config, 449, 1, 2), 0);
  EXPECT_EQ(ZeltoGetLastError(),
            ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidDataItem));
  EXPECT_EQ(SignalCount(), 1);
  for (uint32_t i = 0; i < 3; ++i)
    EXPECT_EQ(ZeltoDataCollectionConfigAddSignal(config, i, 0, 0), 1);
  EXPECT_EQ(SignalCount(), 4);
  // A full configuration refuses even a valid item, and a full one comes first.
  EXPECT_EQ(ZeltoDataCollectionConfigAddSignal(config, 5, 0, 0), 0);
  EXPECT_EQ(ZeltoGetLastError(),
            ZELTO_ERROR(DataCollectionConfiguration, DataCollectionNotEnoughMemory));
  EXPECT_EQ(ZeltoDataCollectionConfigAddSignal(config, 449, 0, 0), 0);
  EXPECT_EQ(ZeltoGetLastError(),
            ZELTO_ERROR(DataCollectionConfiguration, DataCollectionNotEnoughMemory));
  EXPECT_EQ(SignalCount(), 4);
  // The refused signals left no trace, and the accepted ones keep the order in which they were
  // added.
  EXPECT_EQ(AppliedSignals(), "448:1:2 0:0:0 1:0:0 2:0:0");

  // Removing the signals makes the places usable again from the first one. The argument 4000000000
  // is above the largest signed 32-bit value and must arrive without turning negative.
  ASSERT_EQ(ZeltoDataCollectionConfigRemoveSignalAll(config), 1);
  EXPECT_EQ(SignalCount(), 0);
  EXPECT_EQ(ZeltoDataCollectionConfigAddSignal(config, 12, 7, 4000000000u), 1);
  EXPECT_EQ(AppliedSignals(), "12:7:4000000000");
}

TEST_F(DataCollectionTest, RecordFunctionsRefuseANullConfigAndKeepTheLastErrorOnSuccess) {
  uint16_t count = 0;
  // The lambdas capture nothing, which lets them convert to plain function pointers. That is why
  // the signal count call needs a variable of its own instead of the one above.
  const std::vector<std::pair<const char*, int32_t (*)()>> calls = {
      {"Free", [] { return ZeltoDataCollectionConfigFree(nullptr); }},
      {"SetSamples", [] { return ZeltoDataCollectionConfigSetSamples(nullptr, 5); }},
      {"SetPeriod", [] { return ZeltoDataCollectionConfigSetPeriod(nullptr, 2); }},
      {"SetSampleTrigger",
       [] {
         return ZeltoDataCollectionConfigSetSampleTrigger(nullptr, 1, 0, 0,
                                                          DataCollectionSampleTrigger_OnIncrease);
       }},
      {"AddSignal", [] { return ZeltoDataCollectionConfigAddSignal(nullptr, 1, 0, 0); }},
      {"GetSignalCount",
       [] {
         uint16_t n = 0;
         return ZeltoDataCollectionConfigGetSignalCount(nullptr, &n);
       }},
      {"RemoveSignalAll", [] { return ZeltoDataCollectionConfigRemoveSignalAll(nullptr); }},
      {"Apply", [] { return ZeltoDataCollectionConfigApply(nullptr, nullptr); }},
      {"GetStatus", [] { return ZeltoDataCollectionGetStatus(nullptr, nullptr); }},
  };
  // Apply and GetStatus are given a null handle as well, yet the expected error is the invalid
  // argument and not the missing connection.
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    ZeltoReset(handle);  // last error 0
    // Cleared after the reset, so that the empty journal below speaks for the tested call alone.
    QelSimJournalClear();
    EXPECT_EQ(call(), 0);
    EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
    EXPECT_TRUE(Journal().empty());
  }

  Create();
  EXPECT_EQ(ZeltoDataCollectionConfigGetSignalCount(config, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
  // This refusal sets the last error on purpose. The six successful calls that follow must neither
  // clear nor replace it, which the final check confirms.
  EXPECT_EQ(ZeltoDataCollectionConfigSetSamples(config, 0), 0);
  EXPECT_EQ(ZeltoGetLastError(),
            ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples));
  EXPECT_EQ(ZeltoDataCollectionConfigSetSamples(config, 7), 1);
  EXPECT_EQ(ZeltoDataCollectionConfigSetPeriod(config, 3), 1);
  EXPECT_EQ(ZeltoDataCollectionConfigAddSignal(config, 1, 0, 0), 1);
  EXPECT_EQ(ZeltoDataCollectionConfigGetSignalCount(config, &count), 1);
  EXPECT_EQ(ZeltoDataCollectionConfigRemoveSignalAll(config), 1);
  EXPECT_EQ(ZeltoDataCollectionConfigSetSampleTrigger(config, 1, 0, 0,
                                                      DataCollectionSampleTrigger_OnAnyChange),
            1);
  EXPECT_EQ(ZeltoGetLastError(),
            ZELTO_ERROR(DataCollectionConfiguration,
                        DataCollectionInvalidNumberOfSamples));  // still the refused sample count
}

// Every export that takes a configuration, given one.
using ConfigCall = int32_t (*)(ZeltoHandle, DataCollectionConfig);
const std::pair<const char*, ConfigCall> kConfigCalls[] = {
    {"Free", [](ZeltoHandle, DataCollectionConfig c) { return ZeltoDataCollectionConfigFree(c); }},
    {"SetSamples",
     [](ZeltoHandle, DataCollectionConfig c) { return ZeltoDataCollectionConfigSetSamples(c, 5); }},
    {"SetPeriod",
     [](ZeltoHandle, DataCollectionConfig c) { return ZeltoDataCollectionConfigSetPeriod(c, 2); }},
    {"SetSampleTrigger",
     [](ZeltoHandle, DataCollectionConfig c) {
       return ZeltoDataCollectionConfigSetSampleTrigger(c, 1, 0, 0,
                                                        DataCollectionSampleTrigger_OnIncrease);
     }},
    {"AddSignal",
     [](ZeltoHandle, DataCollectionConfig c) {
       return ZeltoDataCollectionConfigAddSignal(c, 1, 0, 0);
     }},
    {"GetSignalCount",
     [](ZeltoHandle, DataCollectionConfig c) {
       uint16_t n = 0;
       return ZeltoDataCollectionConfigGetSignalCount(c, &n);
     }},
    {"RemoveSignalAll",
     [](ZeltoHandle, DataCollectionConfig c) {
       return ZeltoDataCollectionConfigRemoveSignalAll(c);
     }},
    {"Apply",
     [](ZeltoHandle h, DataCollectionConfig c) { return ZeltoDataCollectionConfigApply(h, c); }},
    {"Start", [](ZeltoHandle h, DataCollectionConfig c) { return ZeltoDataCollectionStart(h, c); }},
    {"StartContinuous",
     [](ZeltoHandle h, DataCollectionConfig c) {
       return ZeltoDataCollectionStartContinuous(h, c);
     }},
};

// A configuration already released (freed twice, used after its release) and
// values the library never handed out are refused before anything is read
// through them or sent; a live configuration beside them is untouched.
TEST_F(DataCollectionTest, ConfigurationsReleasedOrNeverMadeAreRefused) {
  DataCollectionConfig released = nullptr;
  ASSERT_EQ(ZeltoDataCollectionConfigCreate(handle, &released), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigFree(released), 1);
  Create();
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, kClock, 0, 0), 1);
  alignas(16) unsigned char callers[64] = {};
  const std::pair<const char*, DataCollectionConfig> refused[] = {
      {"released", released},
      {"the caller's own memory", reinterpret_cast<DataCollectionConfig>(callers)},
      {"a live configuration's value plus one",
       reinterpret_cast<DataCollectionConfig>(reinterpret_cast<uintptr_t>(config) + 1)},
  };
  for (const auto& [what, given] : refused) {
    for (const auto& [name, call] : kConfigCalls) {
      SCOPED_TRACE(std::string(what) + ": " + name);
      ZeltoReset(handle);  // last error 0
      QelSimJournalClear();
      EXPECT_EQ(call(handle, given), 0);
      EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
      EXPECT_TRUE(Journal().empty());
    }
  }
  EXPECT_EQ(std::vector<unsigned char>(callers, callers + sizeof callers),
            std::vector<unsigned char>(sizeof callers, 0));
  EXPECT_EQ(SignalCount(), 1);
  EXPECT_EQ(AppliedSignals(), "440:0:0");
}

// The library keeps a fixed number of configurations at once: the one more
// is refused as memory it cannot have, and releasing one makes room again.
TEST_F(DataCollectionTest, CreateBeyondTheConfigurationsTheLibraryKeepsIsRefused) {
  std::vector<DataCollectionConfig> made;
  DataCollectionConfig one = nullptr;
  while (made.size() <= 65536 && ZeltoDataCollectionConfigCreate(handle, &one) == 1) {
    made.push_back(one);
  }
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(OutOfMemory));
  EXPECT_EQ(made.size(), 4096u);
  ASSERT_EQ(ZeltoDataCollectionConfigFree(made[7]), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigCreate(handle, &made[7]), 1);
  EXPECT_EQ(ZeltoDataCollectionConfigCreate(handle, &one), 0);
  for (DataCollectionConfig c : made) EXPECT_EQ(ZeltoDataCollectionConfigFree(c), 1);
}

TEST_F(DataCollectionTest, SampleTriggerThenPeriodKeepsTheTriggerAndReplacesTheRates) {
  Create();
  // Item 70000 does not fit the 16 bits kept for it: 70000 - 65536 = 4464, the item seen in the
  // applied call. The numbers before and after it are the trigger kind, then the index 3 and the
  // argument 9.
  ASSERT_EQ(ZeltoDataCollectionConfigSetSampleTrigger(config, 70000, 3, 9,
                                                      DataCollectionSampleTrigger_OnDecrease),
            1);
  EXPECT_EQ(Applied(), "setDataCollectionConfiguration(h1, ptr, 0, 1000, 1, 1, 3, 4464, 3, 9)");
  // The controller's first word (whole milliseconds) goes second, and the
  // second (samples per millisecond) first.
  ASSERT_EQ(ZeltoDataCollectionConfigSetPeriod(config, 2.0), 1);
  EXPECT_EQ(Applied(), "setDataCollectionConfiguration(h1, ptr, 0, 1000, 1, 2, 3, 4464, 3, 9)");
  // A quarter of a millisecond means 4 samples in 1 ms, so the pair becomes 4, 1. For 2.0 it was
  // one sample in 2 ms, hence 1, 2.
  ASSERT_EQ(ZeltoDataCollectionConfigSetPeriod(config, 0.25), 1);
  EXPECT_EQ(Applied(), "setDataCollectionConfiguration(h1, ptr, 0, 1000, 4, 1, 3, 4464, 3, 9)");
  // A period the controller refuses leaves the rate words as they were.
  EXPECT_EQ(ZeltoDataCollectionConfigSetPeriod(config, 0.0), 0);
  EXPECT_EQ(ZeltoGetLastError(),
            ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidSampleTime));
  EXPECT_EQ(Applied(), "setDataCollectionConfiguration(h1, ptr, 0, 1000, 4, 1, 3, 4464, 3, 9)");
  // Setting a trigger puts the rate words back to 1, 1, here from 4, 1. To have both a trigger and
  // a period of its own, a caller sets the trigger first and the period second.
  ASSERT_EQ(ZeltoDataCollectionConfigSetSampleTrigger(config, 440, 0, 0,
                                                      DataCollectionSampleTrigger_OnIncrease),
            1);
  EXPECT_EQ(Applied(), "setDataCollectionConfiguration(h1, ptr, 0, 1000, 1, 1, 2, 440, 0, 0)");
}

TEST_F(DataCollectionTest, OneShotCollectionComesBackSignalBySignal) {
  Create();
  ASSERT_EQ(ZeltoDataCollectionConfigSetSamples(config, 3), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigSetPeriod(config, 2.0), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, kClock, 0, 0), 1);        // a
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, kClock, 0, 1000000), 1);  // b
  // Taken before the start, because the expected samples are counted from this moment.
  const double start = QelSimControllerTime();
  QelSimJournalClear();
  ASSERT_EQ(ZeltoDataCollectionStart(handle, config), 1);
  // The configuration goes out first with 2 signals, 3 samples and the rate words 1, 2; the
  // trigger mode then starts it. Mode 0 is the one-shot collection.
  EXPECT_EQ(Journal(), (Strings{"setDataCollectionConfiguration(h1, ptr, 2, 3, 1, 2, 0, 0, 0, 0)",
                                "setDataCollectionTriggerMode(h1, 0)"}));

  // Each status read lets 1 ms pass; a sample falls every 2 ms.
  DataCollectionStatus status{};
  // The counter grows only on a read that is not yet done, so finishing on the sixth read leaves
  // it at 5. The limit of 100 ends the loop if the collection never finishes.
  int reads = 0;
  do {
    status = Status();
  } while ((status.StatusFlags & DataCollectionFlags_Done) == 0 && ++reads < 100);
  EXPECT_EQ(reads, 5);  // done on the sixth read, at 6 ms
  // Equality, not a mask: once the collection is done, the triggered flag must be gone.
  EXPECT_EQ(status.StatusFlags, static_cast<uint32_t>(DataCollectionFlags_Done));
  EXPECT_EQ(status.SamplePointsAllocated, 3u);
  EXPECT_EQ(status.SamplePointsCollected, 3u);
  EXPECT_EQ(status.SamplePointsRetrieved, 0u);

  // The controller hands over a0 b0 a1 b1 a2 b2; the caller gets a0 a1 a2 b0 b1 b2.
  QelSimJournalClear();
  // Two signals of three samples. Sample n of signal s moves from place 2n + s to place 3s + n, so
  // b1 goes from 3 to 4.
  double data[6] = {};
  ASSERT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, 3, data), 1);
  EXPECT_EQ(Journal().back(), "getDataSamples(h1, 0, 3, ptr)");
  // The first sample falls one period after the start, at 2 ms. The offset of 1000000 keeps the
  // values of the second signal far from those of the first.
  const std::vector<double> expected = {start + 2,       start + 4,       start + 6,
                                        start + 1000002, start + 1000004, start + 1000006};
  EXPECT_EQ(std::vector<double>(data, data + 6), expected);
  EXPECT_EQ(Status().SamplePointsRetrieved, 3u);
}

// The reorder works in tiles of samples and signals, and an array of 4 MiB or
// more with an even number of samples goes through its streaming path: sizes
// that leave partial tiles in both directions, an odd number of signals and an
// odd number of samples put every sample in its place.
TEST_F(DataCollectionTest, RetrieveReordersSizesBeyondWholeTiles) {
  constexpr uint32_t kSignals = 19;
  // Raises the signal capacity to 19 before Create reads it. This is a call to the controller's
  // own function, which returns 0 for success where the library's functions return 1.
  ASSERT_EQ(QelParmSetValue(reinterpret_cast<QelHandle>(handle), 2, 0, 1, kSignals), 0u);
  // With the step at 0, time moves only through QelSimAdvanceTime and the number of samples is
  // exact.
  QelSimSetPollStep(0);
  // 19 signals of 27650 samples take 4202800 bytes, just above the 4194304 of 4 MiB, with an even
  // sample count. 27651 is as large but odd, and 131 is small and odd.
  for (const uint32_t samples : {131u, 27650u, 27651u}) {
    if (config != nullptr) ZeltoDataCollectionConfigFree(config);
    Create();
    ASSERT_EQ(ZeltoDataCollectionConfigSetSamples(config, samples), 1);
    for (uint32_t s = 0; s < kSignals; ++s) {
      // The offsets are 100000 apart and no signal has more than 27651 samples, so the value
      // ranges do not overlap and a sample in the wrong place cannot look right.
      ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, kClock, 0, s * 100000), 1);
    }
    const double start = QelSimControllerTime();
    ASSERT_EQ(ZeltoDataCollectionStart(handle, config), 1);
    // At the default period of 1 ms this is just long enough for the last sample to fall.
    QelSimAdvanceTime(samples);
    std::vector<double> data(kSignals * samples);
    ASSERT_EQ(ZeltoDataCollectionDataRetrieve(handle, kSignals, samples, data.data()), 1);
    // Counting the misplaced samples gives one failure with a number instead of up to half a
    // million separate messages.
    int misplaced = 0;
    for (uint32_t s = 0; s < kSignals; ++s) {
      for (uint32_t n = 0; n < samples; ++n) {
        if (data[s * samples + n] != start + n + 1 + s * 100000) ++misplaced;
      }
    }
    EXPECT_EQ(misplaced, 0) << samples << " samples";
  }
}

TEST_F(DataCollectionTest, StatusItemsOfTheControllerAreSampled) {
  constexpr double kCode = ZeltoErrorCode_TooManyStatusItems;
  // Set before the collection starts, so both samples of the first signal carry the code.
  QelSimSetTaskError(2, kCode, 0);
  Create();
  ASSERT_EQ(ZeltoDataCollectionConfigSetSamples(config, 2), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, 79, 2, 0), 1);  // task 2's error code
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, kClock, 0, 0), 1);
  QelSimSetPollStep(0);
  const double start = QelSimControllerTime();
  ASSERT_EQ(ZeltoDataCollectionStart(handle, config), 1);
  // Two samples need 2 ms. The other three milliseconds add nothing, since a one-shot collection
  // stops when its samples are full.
  QelSimAdvanceTime(5);
  double data[4] = {};
  ASSERT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, 2, data), 1);
  EXPECT_EQ(std::vector<double>(data, data + 4),
            (std::vector<double>{kCode, kCode, start + 1, start + 2}));
}

// Every word of the controller's record lands in its own field.
TEST_F(DataCollectionTest, StatusTakesEachWordFromItsPlace) {
  Create();
  // The three counts are made different, 5 allocated, 3 collected and 2 retrieved, so two words
  // swapped on the way would be noticed. With 3 of 5 samples taken the collection is still
  // running.
  ASSERT_EQ(ZeltoDataCollectionConfigSetSamples(config, 5), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, kClock, 0, 0), 1);
  QelSimSetPollStep(0);
  ASSERT_EQ(ZeltoDataCollectionStart(handle, config), 1);
  QelSimAdvanceTime(3);
  double data[2] = {};
  ASSERT_EQ(ZeltoDataCollectionDataRetrieve(handle, 1, 2, data), 1);
  const DataCollectionStatus status = Status();
  EXPECT_EQ(status.StatusFlags, static_cast<uint32_t>(DataCollectionFlags_Triggered));
  EXPECT_EQ(status.SamplePointsAllocated, 5u);
  EXPECT_EQ(status.SamplePointsCollected, 3u);
  EXPECT_EQ(status.SamplePointsRetrieved, 2u);
}

TEST_F(DataCollectionTest, ContinuousCollectionIsReadThroughTheQueue) {
  Create();
  // In continuous mode the sample count is the depth of the queue: four samples for each of the
  // two signals.
  ASSERT_EQ(ZeltoDataCollectionConfigSetSamples(config, 4), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, kClock, 0, 0), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, kClock, 0, 100), 1);
  QelSimSetPollStep(0);
  const double start = QelSimControllerTime();
  ASSERT_EQ(ZeltoDataCollectionStartContinuous(handle, config), 1);
  // The configuration is sent before this call, so the last entry is the one to check. Mode 3
  // stands where the one-shot start sends 0.
  EXPECT_EQ(Journal().back(), "setDataCollectionTriggerMode(h1, 3)");
  QelSimAdvanceTime(3);
  EXPECT_EQ(Status().StatusFlags, static_cast<uint32_t>(DataCollectionFlags_Triggered |
                                                        DataCollectionFlags_ContinuousMode));

  QelSimJournalClear();
  double data[8] = {};
  ASSERT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, 3, data), 1);
  // Retrieving is the same call as for a one-shot collection; with a continuous one running, it
  // takes the samples from the queue.
  EXPECT_EQ(Journal().back(), "getQueueSamples(h1, 3, ptr)");
  EXPECT_EQ(std::vector<double>(data, data + 6),
            (std::vector<double>{start + 1, start + 2, start + 3, start + 101, start + 102,
                                 start + 103}));
  // The queue goes on where it left off.
  QelSimAdvanceTime(2);
  ASSERT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, 2, data), 1);
  EXPECT_EQ(std::vector<double>(data, data + 4),
            (std::vector<double>{start + 4, start + 5, start + 104, start + 105}));
  // Nothing left to take: the controller's error.
  EXPECT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, 1, data), 0);
  EXPECT_EQ(ZeltoGetLastError(),
            ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples));

  // A queue that overflows keeps the latest samples.
  QelSimAdvanceTime(10);
  EXPECT_NE(Status().StatusFlags & DataCollectionFlags_Overflow, 0u);
  // Five samples were taken before and ten more fall, numbers 6 to 15. The queue holds four, so 12
  // to 15 remain and 6 to 11 are lost.
  ASSERT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, 4, data), 1);
  EXPECT_EQ(std::vector<double>(data, data + 4),
            (std::vector<double>{start + 12, start + 13, start + 14, start + 15}));

  QelSimJournalClear();
  ASSERT_EQ(ZeltoDataCollectionStop(handle), 1);
  EXPECT_EQ(Journal(), Strings{"dataCollectionHalt(h1)"});
  EXPECT_EQ(Status().StatusFlags & DataCollectionFlags_Triggered, 0u);
}

TEST_F(DataCollectionTest, StartAppliesAGivenConfigFirstAndOnlyThen) {
  Create();
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, kClock, 0, 0), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigApply(handle, config), 1);
  // Without a config the controller starts with the one it holds.
  QelSimJournalClear();
  EXPECT_EQ(ZeltoDataCollectionStart(handle, nullptr), 1);
  EXPECT_EQ(Journal(), Strings{"setDataCollectionTriggerMode(h1, 0)"});
  // A failed apply starts nothing and its error stays.
  const ErrorValue fault =
      ZELTO_ERROR(DataCollectionConfiguration, DataCollectionTooManyRecordsConfigured);
  // Both start functions share a signature and are held to the same rule. The fault strikes one
  // call, so it is set again in each round.
  for (auto start : {ZeltoDataCollectionStart, ZeltoDataCollectionStartContinuous}) {
    QelSimJournalClear();
    QelSimFail("setDataCollectionConfiguration", fault, 1);
    EXPECT_EQ(start(handle, config), 0);
    EXPECT_EQ(ZeltoGetLastError(), fault);
    // The one entry is the refused configuration; no trigger mode call follows it.
    EXPECT_EQ(Journal().size(), 1u);
  }
}

TEST_F(DataCollectionTest, RetrieveReportsFailuresBeforeTouchingTheData) {
  double data[4] = {1, 2, 3, 4};
  const ErrorValue fault = ZELTO_ERROR(NotConnected, HQelCtrl);
  QelSimFail("getDataCollectionStatus", fault, 1);
  EXPECT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, 2, data), 0);
  EXPECT_EQ(ZeltoGetLastError(), fault);
  EXPECT_EQ(Journal(), Strings{"getDataCollectionStatus(h1, ptr)"});

  // Nothing allocated yet: refused before the controller is asked for samples,
  // and the array is untouched.
  QelSimJournalClear();
  EXPECT_EQ(ZeltoDataCollectionDataRetrieve(handle, 2, 2, data), 0);
  EXPECT_EQ(ZeltoGetLastError(),
            ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples));
  EXPECT_EQ(Journal(), Strings{"getDataCollectionStatus(h1, ptr)"});
  EXPECT_EQ(std::vector<double>(data, data + 4), (std::vector<double>{1, 2, 3, 4}));
}

// Counts beyond what the controller holds (the samples it allocated for the
// collection, the signals a configuration takes) are refused before memory is
// taken for them or a sample is asked for; the samples stay to be retrieved.
TEST_F(DataCollectionTest, RetrieveRefusesCountsBeyondTheControllersFirst) {
  ASSERT_EQ(ZeltoParameterSetValue(handle, kSignalCapacityId, 0, 3), 1);
  Create();
  ASSERT_EQ(ZeltoDataCollectionConfigSetSamples(config, 4), 1);
  ASSERT_EQ(ZeltoDataCollectionConfigAddSignal(config, kClock, 0, 0), 1);
  ASSERT_EQ(ZeltoDataCollectionStart(handle, config), 1);
  for (int reads = 0; reads < 100 && (Status().StatusFlags & DataCollectionFlags_Done) == 0;) {
    ++reads;  // each status read lets 1 ms pass
  }
  ASSERT_EQ(Status().SamplePointsCollected, 4u);
  const ErrorValue tooManySamples =
      ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples);
  const ErrorValue tooManySignals =
      ZELTO_ERROR(DataCollectionConfiguration, DataCollectionTooManyRecordsConfigured);
  const ErrorValue parameterFault = ZELTO_ERROR(NotConnected, HQelCtrl);
  const struct {
    const char* name;
    uint32_t signals;
    uint32_t samples;
    const char* failing;  // the outside call made to fail, if any
    ErrorValue error;
    size_t calls;
  } cases[] = {
      {"one sample more than allocated", 1, 5, nullptr, tooManySamples, 1},
      {"2^27 samples of one signal", 1, 1u << 27, nullptr, tooManySamples, 1},
      // In a 32-bit process that many doubles cannot be addressed at all, which
      // is refused before the controller is asked.
      {"every sample a 32-bit count can name", 1, 0xFFFFFFFF, nullptr,
       sizeof(size_t) > 4 ? tooManySamples : ZELTO_ERROR_CODE(OutOfMemory),
       sizeof(size_t) > 4 ? size_t{1} : size_t{0}},
      {"one signal more than a configuration holds", 4, 4, nullptr, tooManySignals, 2},
      {"the most signals the low 16 bits name", 0xFFFF, 4, nullptr, tooManySignals, 2},
      {"the capacity unread", 1, 4, "QelParmGetValue", parameterFault, 2},
  };
  double data[4] = {-1, -1, -1, -1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QelSimJournalClear();
    if (c.failing != nullptr) QelSimFail(c.failing, c.error, 1);
    EXPECT_EQ(ZeltoDataCollectionDataRetrieve(handle, c.signals, c.samples, data), 0);
    EXPECT_EQ(ZeltoGetLastError(), c.error);
    EXPECT_EQ(Journal().size(), c.calls);
    EXPECT_EQ(std::vector<double>(data, data + 4), std::vector<double>(4, -1));
  }
  // At the limits (the low 16 bits of 0x10001 are one signal) the samples come.
  ASSERT_EQ(ZeltoDataCollectionDataRetrieve(handle, 0x10001, 4, data), 1);
  EXPECT_EQ(data[3] - data[0], 3.0);
}

// 2 x 2^29 doubles need 2^33 bytes: more than a 32-bit process can address.
TEST_F(DataCollectionTest, RetrieveRefusesASizeThatDoesNotFitTheAddressSpace) {
  if (sizeof(size_t) > 4) GTEST_SKIP() << "every request fits a 64-bit size";
  // One element is enough, because the refusal must come before anything is written.
  double data[1] = {};
  // The low 32 bits of 2^33 are 0, so a size calculated in 32 bits would pass for an empty
  // request. The empty journal below shows that the refusal comes before the status is read.
  EXPECT_EQ(ZeltoDataCollectionDataRetrieve(handle, 0x10002, 0x20000000, data), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(OutOfMemory));
  EXPECT_EQ(ZeltoDataCollectionDataRetrieve(handle, 65535, 0xFFFFFFFF, data), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(OutOfMemory));
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
