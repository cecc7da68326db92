// The journal keeps a window of the most recent calls: older entries leave it
// while the indexes of the kept ones, the count and the faults aimed at an
// entry stay as they were before the window existed.
#include <string>

#include "tests/support/sim_fixture.hpp"

namespace {

class JournalWindowTest : public ztest::SimTest {
 protected:
  void SetUp() override {
    window_ = QelSimJournalWindow();
    ztest::SimTest::SetUp();
  }
  void TearDown() override {
    QelSimSetJournalWindow(window_);
    ztest::SimTest::TearDown();
  }
  // Sends "$global[0] = n" and returns the journal index of its command line.
  uint32_t Send(int n) {
    const std::string line = "$global[0] = " + std::to_string(n);
    EXPECT_EQ(ZeltoCommandExecute(handle, 1, line.c_str(), nullptr), 1);
    return QelSimJournalCount() - 1;
  }
  static std::string Text(uint32_t index) {
    char text[8192] = "unread";
    if (!QelSimJournalText(index, text, sizeof text)) return "<gone>";
    return text;
  }

 private:
  uint32_t window_ = 0;
};

TEST_F(JournalWindowTest, KeepsTheNewestCallsUnderTheirOwnIndexes) {
  QelSimSetJournalWindow(4);
  ASSERT_EQ(QelSimJournalWindow(), 4u);
  uint32_t last = 0;
  for (int n = 0; n < 10; ++n) last = Send(n);
  EXPECT_EQ(QelSimJournalCount(), last + 1);
  EXPECT_EQ(Text(last), "$global[0] = 9");
  const uint32_t oldestKept = last + 1 - 4;
  char entry[256];
  EXPECT_EQ(QelSimJournalEntry(oldestKept, entry, sizeof entry), 1);
  EXPECT_EQ(QelSimJournalEntry(oldestKept - 1, entry, sizeof entry), 0);
  EXPECT_EQ(QelSimJournalEntry(last + 1, entry, sizeof entry), 0);
  EXPECT_EQ(QelSimJournalTextEquals(last, "$global[0] = 9"), 1);
  EXPECT_EQ(QelSimJournalTextEquals(0, "$global[0] = 0"), 0) << "the first call has left";
  // The fixture's reader skips what has left the window.
  EXPECT_EQ(ztest::Journal().size(), 4u);
}

TEST_F(JournalWindowTest, ResizingKeepsTheNewestEntries) {
  uint32_t last = 0;
  for (int n = 0; n < 6; ++n) last = Send(n);
  QelSimSetJournalWindow(2);
  EXPECT_EQ(Text(last), "$global[0] = 5");
  EXPECT_EQ(Text(last - 2), "<gone>");
  QelSimSetJournalWindow(8);
  EXPECT_EQ(Text(last - 1).substr(0, 12), "$global[0] =") << "kept over the resize";
  EXPECT_EQ(Text(last - 2), "<gone>") << "a larger window brings nothing back";
  const uint32_t next = Send(6);
  EXPECT_EQ(next, last + 1);
  EXPECT_EQ(Text(next), "$global[0] = 6");
  EXPECT_EQ(Text(last), "$global[0] = 5");
}

TEST_F(JournalWindowTest, LongTextsShareTheRoomOfTheWindow) {
  // Four calls of room: 640 bytes for names, arguments and texts together.
  QelSimSetJournalWindow(4);
  const uint32_t before = Send(1);
  const std::string long_line = "$global[0] = 1" + std::string(580, ' ');
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, long_line.c_str(), nullptr), 1);
  const uint32_t long_index = QelSimJournalCount() - 1;
  EXPECT_EQ(Text(long_index), long_line);
  EXPECT_EQ(Text(before), "<gone>") << "pushed out to make room";
  // Wrapping round the ring keeps every text whole, a password's digest too.
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, "CHECKPASSWORD \"abc\"", nullptr), 1);
  const uint32_t secret = QelSimJournalCount() - 1;
  for (int n = 0; n < 2; ++n) Send(n);
  EXPECT_EQ(Text(secret), "CHECKPASSWORD <hidden>");
  EXPECT_EQ(QelSimJournalTextEquals(secret, "CHECKPASSWORD \"abc\""), 1);
  EXPECT_EQ(QelSimJournalTextEquals(secret, "CHECKPASSWORD \"abd\""), 0);
  // A call longer than the whole room keeps its beginning.
  const std::string huge = "$global[0] = 2" + std::string(3000, ' ');
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, huge.c_str(), nullptr), 1);
  const std::string kept = Text(QelSimJournalCount() - 1);
  EXPECT_GT(kept.size(), 500u);
  EXPECT_LT(kept.size(), huge.size());
  EXPECT_EQ(huge.compare(0, kept.size(), kept), 0);
  EXPECT_EQ(QelSimJournalCommandCount(), 6u) << "every command line counted";
}

TEST_F(JournalWindowTest, WindowsOutOfRangeAreClamped) {
  QelSimSetJournalWindow(0);
  EXPECT_EQ(QelSimJournalWindow(), 1u);
  QelSimSetJournalWindow(UINT32_MAX);
  EXPECT_EQ(QelSimJournalWindow(), 1u << 20);
}

TEST_F(JournalWindowTest, AFaultAimedAtAnEntryFindsItPastTheWindow) {
  QelSimSetJournalWindow(2);
  for (int n = 0; n < 5; ++n) Send(n);
  const uint32_t target = QelSimJournalCount() + 1;
  QelSimFailEntry(target, ZELTO_ERROR_CODE(CommunicationLost));
  EXPECT_EQ(ZeltoCommandExecute(handle, 1, "$global[0] = 10", nullptr), 1);
  EXPECT_EQ(ZeltoCommandExecute(handle, 1, "$global[0] = 11", nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(CommunicationLost));
  EXPECT_EQ(QelSimJournalCount(), target + 1);
}

TEST_F(JournalWindowTest, ClearingStartsTheIndexesAgain) {
  QelSimSetJournalWindow(3);
  for (int n = 0; n < 5; ++n) Send(n);
  QelSimJournalClear();
  EXPECT_EQ(QelSimJournalCount(), 0u);
  EXPECT_EQ(Text(0), "<gone>");
  EXPECT_EQ(Send(7), 0u);
  EXPECT_EQ(Text(0), "$global[0] = 7");
}

}  // namespace
