// The programs added to the controller: counted and listed in number order.
#include <cstring>

#include "tests/services/services_fixture.hpp"

namespace stest {
namespace {

// A non-zero fill, so that a zero written by the library can be told from a byte it never wrote.
constexpr unsigned char kUntouched = 0xAB;

// The array has two entries more than AddThree adds programs, which leaves room to detect writes
// past the end of the list.
class AddedProgramTest : public ServicesTest {
 protected:
  // Programs under numbers 0, 5 and 7; the one at 5 is associated with tasks 2 and 6.
  void AddThree() {
    // The numbers have gaps on purpose: program 5 must appear at index 1 and program 7 at index 2,
    // so a list indexed by program number fails.
    ASSERT_EQ(QelSimAddProgram(0, "first"), 1);
    ASSERT_EQ(QelSimAddProgram(5, "fifth"), 1);
    ASSERT_EQ(QelSimAddProgram(7, "seventh"), 1);
    ASSERT_EQ(ZeltoProgramAssociate(handle, 2, 5), 1);
    ASSERT_EQ(ZeltoProgramAssociate(handle, 6, 5), 1);
    // Drops the calls made by the preparation, so a test's journal holds only what it caused
    // itself.
    QelSimJournalClear();
  }

  // Compares raw bytes and not fields, so a write to any part of the record is noticed.
  static bool Untouched(const AddedProgramInfo& entry) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&entry);
    for (size_t i = 0; i < sizeof entry; ++i) {
      if (bytes[i] != kUntouched) return false;
    }
    return true;
  }
  static bool ReservedIsZero(const AddedProgramInfo& entry) {
    for (uint8_t byte : entry.Reserved) {
      if (byte != 0) return false;
    }
    return true;
  }

  AddedProgramInfo programs_[5];
  void SetUp() override {
    ServicesTest::SetUp();
    std::memset(programs_, kUntouched, sizeof programs_);
  }
};

// With nothing added, the count is found by asking for numbers 0 to 99 one by one, so the journal
// must hold exactly those hundred lookups in order. The start value 77 shows that the zero was
// really written.
TEST_F(AddedProgramTest, NoProgramsIsCountZeroAfterOneHundredLookups) {
  uint32_t count = 77;
  ASSERT_EQ(ZeltoProgramGetAddedProgramCount(handle, &count), 1);
  EXPECT_EQ(count, 0u);
  std::vector<std::string> expected;
  for (int n = 0; n < 100; ++n) {
    expected.push_back("QelSysProgramGetInfoFromNumber(h1, " + std::to_string(n) + ", ptr)");
  }
  EXPECT_EQ(ztest::Journal(), expected);
}

TEST_F(AddedProgramTest, CountIsTheNumberOfAddedPrograms) {
  AddThree();
  uint32_t count = 0;
  ASSERT_EQ(ZeltoProgramGetAddedProgramCount(handle, &count), 1);
  EXPECT_EQ(count, 3u);
}

// The requested count, the expected return value and the number of entries that must be written.
// These differ when too many are requested: asking for 4 of 3 programs returns 0 with
// kInvalidArgument, yet the first three entries are filled.
struct ListCase {
  uint32_t count;
  int32_t result;
  uint32_t filled;
};

TEST_F(AddedProgramTest, ListFillsTheFirstProgramsInNumberOrder) {
  AddThree();
  const char* const names[] = {"first", "fifth", "seventh"};
  // One bit for each task: tasks 2 and 6 give 4 + 64 = 68, and a program without a task gives 0.
  const uint32_t tasks[] = {0, (1u << 2) | (1u << 6), 0};
  for (const ListCase& c : {ListCase{2, 1, 2}, ListCase{3, 1, 3}, ListCase{4, 0, 3}}) {
    SCOPED_TRACE(c.count);
    // Refilled in every round, because entries written by an earlier round would otherwise count
    // as touched.
    std::memset(programs_, kUntouched, sizeof programs_);
    EXPECT_EQ(ZeltoProgramGetAddedPrograms(handle, programs_, c.count), c.result);
    EXPECT_EQ(ZeltoGetLastError(), c.result == 1 ? 0u : kInvalidArgument);
    for (uint32_t i = 0; i < c.filled; ++i) {
      EXPECT_STREQ(programs_[i].Name, names[i]);
      EXPECT_EQ(programs_[i].AssociatedTasks, tasks[i]);
      EXPECT_TRUE(ReservedIsZero(programs_[i]));
    }
    for (uint32_t i = c.filled; i < 5; ++i) EXPECT_TRUE(Untouched(programs_[i])) << i;
  }
}

// A name of 127 characters is the longest that survives whole, and 128 is the first that loses
// one. The cut is silent: the call still succeeds. Each round uses number 3 again, so entry 0 is
// the program just added.
TEST_F(AddedProgramTest, LongNamesAreCutAt127Characters) {
  // 600 characters fill the controller's name field with no terminator.
  for (size_t length : {127u, 128u, 200u, 600u}) {
    SCOPED_TRACE(length);
    ASSERT_EQ(QelSimAddProgram(3, std::string(length, 'n').c_str()), 1);
    std::memset(programs_, kUntouched, sizeof programs_);
    ASSERT_EQ(ZeltoProgramGetAddedPrograms(handle, programs_, 1), 1);
    EXPECT_EQ(std::string(programs_[0].Name), std::string(127, 'n'));
    EXPECT_TRUE(ReservedIsZero(programs_[0]));
  }
}

// The empty journal shows that the arguments are checked before the controller is asked anything.
TEST_F(AddedProgramTest, NullArgumentsCallNothing) {
  uint32_t count = 0;
  EXPECT_EQ(ZeltoProgramGetAddedProgramCount(nullptr, &count), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(ZeltoProgramGetAddedProgramCount(handle, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(ZeltoProgramGetAddedPrograms(handle, nullptr, 3), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(ZeltoProgramGetAddedPrograms(nullptr, programs_, 3), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_TRUE(ztest::Journal().empty());
}

// The first lookup fails, so the journal holds one call and no entry is written. The controller's
// error must come through unchanged and not be taken for an unused number.
TEST_F(AddedProgramTest, FailingLookupEndsTheListWithItsError) {
  AddThree();
  QelSimFail("QelSysProgramGetInfoFromNumber",
             ZELTO_ERROR(EthernetCommunicationLost, EnetReceiveError2), 1);
  EXPECT_EQ(ZeltoProgramGetAddedPrograms(handle, programs_, 3), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(EthernetCommunicationLost, EnetReceiveError2));
  EXPECT_TRUE(Untouched(programs_[0]));
  EXPECT_EQ(ztest::Journal().size(), 1u);

  uint32_t count = 99;
  QelSimFail("QelSysProgramGetInfoFromNumber",
             ZELTO_ERROR(EthernetCommunicationLost, EnetReceiveError2), 1);
  EXPECT_EQ(ZeltoProgramGetAddedProgramCount(handle, &count), 0);
  // A failed count leaves the caller's variable as it was, unlike an empty controller, where it
  // becomes 0.
  EXPECT_EQ(count, 99u);
}

// Files added without a number get 0 and then 1, which is why associating number 1 with task 3
// concerns second.pgm and sets bit 3 of its task mask.
TEST_F(AddedProgramTest, AddedFilesAreNumberedAssociatedRunAndRemoved) {
  const std::string first = WriteProgram("first.pgm", "$global[4] = 4\n");
  const std::string second = WriteProgram("second.pgm", "$global[5] = 5\n");
  ASSERT_EQ(ZeltoProgramAdd(handle, first.c_str()), 1);
  ASSERT_EQ(ZeltoProgramAdd(handle, second.c_str()), 1);
  ASSERT_EQ(ZeltoProgramAssociate(handle, 3, 1), 1);
  ASSERT_EQ(ZeltoProgramGetAddedPrograms(handle, programs_, 2), 1);
  EXPECT_STREQ(programs_[0].Name, "first.pgm");
  EXPECT_EQ(programs_[0].AssociatedTasks, 0u);
  EXPECT_STREQ(programs_[1].Name, "second.pgm");
  EXPECT_EQ(programs_[1].AssociatedTasks, 1u << 3);

  ASSERT_EQ(ZeltoProgramStart(handle, 3), 1);
  EXPECT_EQ(StateOf(3), TaskState_ProgramComplete);
  // Global 5 is written only by second.pgm, so the value 5 proves which program the task ran.
  double value = 0;
  ASSERT_EQ(ZeltoVariableGetGlobalDouble(handle, 5, &value), 1);
  EXPECT_EQ(value, 5.0);

  ASSERT_EQ(ZeltoProgramRemove(handle, 1), 1);
  // Removing a program also releases the task associated with it, which goes from complete back to
  // idle.
  EXPECT_EQ(StateOf(3), TaskState_Idle);
  uint32_t count = 0;
  ASSERT_EQ(ZeltoProgramGetAddedProgramCount(handle, &count), 1);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(ZeltoProgramRemove(handle, 1), 0);
  EXPECT_EQ(ZeltoGetLastError(), kNoProgram);
}

// The start value 9 shows that the zero count was written after the failed add.
TEST_F(AddedProgramTest, FileThatDoesNotCompileIsNotAdded) {
  const std::string path = WriteProgram("bad.pgm", "nonsense here\n");
  EXPECT_EQ(ZeltoProgramAdd(handle, path.c_str()), 0);
  EXPECT_EQ(ZeltoGetLastError(), kFailedToCompile);
  uint32_t count = 9;
  ASSERT_EQ(ZeltoProgramGetAddedProgramCount(handle, &count), 1);
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace stest

// The argument selects the record: 0 for AddedProgramInfo and 1 for BuildResultEntry. The
// definition must keep the same numbering.
extern "C" unsigned long ServicesRecordSizeInC(int which);

namespace stest {
namespace {

// The header checks the layout at compile time in C and C++ alike; the sizes
// a C caller sees agree with the library's.
TEST(ServicesRecordLayoutTest, CCallersSeeTheSameRecords) {
  EXPECT_EQ(ServicesRecordSizeInC(0), sizeof(AddedProgramInfo));
  EXPECT_EQ(ServicesRecordSizeInC(1), sizeof(BuildResultEntry));
}

}  // namespace
}  // namespace stest
