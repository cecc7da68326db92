/*
 * Holds the two test bodies that the case tables run through, and the helpers that prepare the
 * simulated controller. A case goes through SetUp, then its own arrange step, then a clearing of
 * the journal, and only then the call, so the recorded commands are those of the call alone. Both
 * bodies compare the full list of commands, so an extra line fails a case just as a missing one
 * does.
 */
#include "motion_tables.hpp"

#include <vector>

namespace mtest {

void NameAxes(std::initializer_list<size_t> lengths) {
  QelSimSetAxisCount(static_cast<uint32_t>(lengths.size()));
  uint32_t axis = 0;
  for (size_t length : lengths) {
    std::string name = std::to_string(axis);
    // The index ends the name and keeps it unique; N fills the front, so length 200 for axis 7
    // gives 199 N and a 7. A length must not be less than the index's digit count, since the
    // subtraction is unsigned.
    name.insert(0, length - name.size(), 'N');
    QelSimSetAxisName(axis++, name.c_str());
  }
}

void RejectNextCommand(ErrorValue error) { QelSimFail("QelTaskProgramSendCommand", error, 1); }

void DisableAxis(ZeltoHandle handle, const char* name) {
  const std::string line = std::string("DISABLE ") + name;
  ASSERT_EQ(ZeltoCommandExecute(handle, kTask, line.c_str(), nullptr), 1);
}

void MotionTest::SetUp() {
  ztest::SimTest::SetUp();
  ASSERT_EQ(
      ZeltoCommandExecute(handle, kTask,
                          "ENABLE X Y Z U A B C D AX8 AX9 AX10 AX11 AX12 AX13 AX14 AX15", nullptr),
      1);
  // A line the controller refuses leaves a stale error behind.
  ASSERT_EQ(ZeltoCommandExecute(handle, kTask, "not a command", nullptr), 0);
  // Without an old error in place, the later check for 0 after a successful call would prove
  // nothing.
  ASSERT_NE(ZeltoGetLastError(), 0u);
  QelSimJournalClear();
}

TEST_P(MotionSendsText, ExactLineToTheTask) {
  const SentCase& c = GetParam();
  if (c.arrange) c.arrange(handle);
  // Arrange steps may send commands themselves, as DisableAxis does.
  QelSimJournalClear();
  ASSERT_EQ(c.call(handle), 1) << "last error " << ZeltoGetLastError();
  EXPECT_EQ(ZeltoGetLastError(), 0u);
  EXPECT_EQ(ztest::Commands(), std::vector<std::string>{c.text});
  // The line goes to the caller's task, and no value is asked back.
  const std::vector<std::string> journal = ztest::Journal();
  ASSERT_FALSE(journal.empty());
  // The 3 is kTask written out, so the two must change together.
  EXPECT_NE(journal.back().find(", 3, ptr, null, ptr)"), std::string::npos) << journal.back();
}

TEST_P(MotionFails, ReportsAndSendsOnlyWhatTheControllerRefused) {
  const FailCase& c = GetParam();
  if (c.arrange) c.arrange(handle);
  QelSimJournalClear();
  EXPECT_EQ(c.call(handle), 0);
  EXPECT_EQ(ZeltoGetLastError(), c.error);
  std::vector<std::string> expected;
  // Without a sent text the expected list stays empty, which asserts that nothing reached the
  // controller.
  if (c.sent) expected.push_back(*c.sent);
  EXPECT_EQ(ztest::Commands(), expected);
}

}  // namespace mtest
