// The two table-driven tests of the command exports and their helpers; the
// tables themselves live with the tests of each family.
#include "tests/support/command_cases.hpp"

namespace ztest {

void NameAxes(std::initializer_list<size_t> lengths) {
  QelSimSetAxisCount(static_cast<uint32_t>(lengths.size()));
  uint32_t axis = 0;
  for (size_t length : lengths) {
    std::string name = std::to_string(axis);
    name.insert(0, length - name.size(), 'N');
    QelSimSetAxisName(axis++, name.c_str());
  }
}

void RejectNextCommand(ErrorValue error) { QelSimFail("QelTaskProgramSendCommand", error, 1); }

void DisableAxis(ZeltoHandle handle, const char* name) {
  const std::string line = std::string("DISABLE ") + name;
  ASSERT_EQ(ZeltoCommandExecute(handle, kTask, line.c_str(), nullptr), 1);
}

void CommandCaseTest::SetUp() {
  SimTest::SetUp();
  ASSERT_EQ(
      ZeltoCommandExecute(handle, kTask,
                          "ENABLE X Y Z U A B C D AX8 AX9 AX10 AX11 AX12 AX13 AX14 AX15", nullptr),
      1);
  QelSimJournalClear();
}

TEST_P(SendsText, ExactLineToTheCallersTask) {
  const SentCase& c = GetParam();
  if (c.arrange) c.arrange(handle);
  // A line the controller refuses leaves a stale error that the call must clear.
  ASSERT_EQ(ZeltoCommandExecute(handle, kTask, "not a command", nullptr), 0);
  ASSERT_NE(ZeltoGetLastError(), 0u);
  QelSimJournalClear();
  // The line is what is tested here, not what the machine makes of it (a
  // move may be refused in the state the table leaves the axes in).
  QelSimPresetCommandResult(c.sent == Sent::kRead ? 1 : 0, 0.0);

  ASSERT_EQ(c.call(handle), 1) << "last error " << ZeltoGetLastError();
  EXPECT_EQ(ZeltoGetLastError(), 0u);
  EXPECT_EQ(Commands(), Lines{c.text});
  // The line goes to the caller's task; only a read asks for a value back.
  const Lines journal = Journal();
  ASSERT_FALSE(journal.empty());
  const char* tail = c.sent == Sent::kRead ? ", 3, ptr, ptr, ptr)" : ", 3, ptr, null, ptr)";
  EXPECT_NE(journal.back().find(tail), std::string::npos) << journal.back();
}

TEST_P(Fails, ReportsTheErrorAndSendsOnlyWhatTheControllerRefused) {
  const FailCase& c = GetParam();
  if (c.arrange) c.arrange(handle);
  QelSimJournalClear();

  EXPECT_EQ(c.call(handle), 0);
  EXPECT_EQ(ZeltoGetLastError(), c.error);
  EXPECT_EQ(Commands(), c.sent ? Lines{*c.sent} : Lines{});
}

}  // namespace ztest
