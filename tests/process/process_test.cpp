/*
 * Runs each table row as one test: the optional arrange step, a cleared journal, then the call,
 * whose result, last error and sent lines must match the row. Clearing comes after the preparation
 * so that only the call under test is compared.
 */
#include "process_test.hpp"

namespace ptest {
namespace {

TEST_P(SendsText, ExactLineToTheCallersTask) {
  const SentCase& c = GetParam();
  if (c.arrange) c.arrange();
  // A stale error must be cleared by a successful call.
  ASSERT_EQ(ZeltoCommandExecute(handle, kTask, "not a command", nullptr), 0);
  QelSimJournalClear();

  ASSERT_EQ(c.call(handle), 1) << "last error " << ZeltoGetLastError();
  EXPECT_EQ(ZeltoGetLastError(), 0u);
  EXPECT_EQ(ztest::Commands(), Lines{c.text});
  const Lines journal = ztest::Journal();
  ASSERT_FALSE(journal.empty());
  // A read passes a pointer where a command passes null.
  const char* tail = c.sent == Sent::kRead ? ", 3, ptr, ptr, ptr)" : ", 3, ptr, null, ptr)";
  EXPECT_NE(journal.back().find(tail), std::string::npos) << journal.back();
}

TEST_P(Fails, ReportsTheErrorAndSendsOnlyWhatTheControllerRefused) {
  const FailCase& c = GetParam();
  if (c.arrange) c.arrange();
  QelSimJournalClear();

  EXPECT_EQ(c.call(handle), 0);
  EXPECT_EQ(ZeltoGetLastError(), c.error);
  EXPECT_EQ(ztest::Commands(), c.sent != nullptr ? Lines{c.sent} : Lines{});
}

}  // namespace
}  // namespace ptest
