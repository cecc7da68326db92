// Build results: the messages of the connection's last build, counted and
// copied into fixed records.
#include <cstring>

#include "tests/services/services_fixture.hpp"

namespace stest {
namespace {

// Fills the records before a call. Zero would not do, since the library pads messages with zeros.
constexpr unsigned char kUntouched = 0xCD;

// Four messages: information (line 1), an error (3), a warning (4), an error (5).
constexpr const char* kProgram =
    "#INFO built for the test\n"
    "$global[1] = 1\n"
    "bogus line\n"
    "#WARNING check the speed\n"
    "DVAR $a, $a\n";

struct Expected {
  uint32_t line;
  int32_t kind;
  const char* message;
};
const Expected kMessages[] = {
    {1, BuildResultKind_Information, "built for the test"},
    {3, BuildResultKind_Error, "The word \"bogus\" is not a command of the controller."},
    {4, BuildResultKind_Warning, "check the speed"},
    {5, BuildResultKind_Error, "$a is declared twice."},
};

class BuildResultTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    std::memset(results_, kUntouched, sizeof results_);
  }
  // Runs a program that fails to compile and leaves its messages with the connection. It sets
  // path_, which ExpectMessage compares with, and clears the journal so that later checks see only
  // the calls that read the results.
  void BuildWithMessages() {
    path_ = WriteProgram("messages.pgm", kProgram);
    ASSERT_EQ(ZeltoProgramRun(handle, 1, path_.c_str()), 0);
    ASSERT_EQ(ZeltoGetLastError(), kFailedToCompile);
    QelSimJournalClear();
  }
  static bool Untouched(const BuildResultEntry& entry) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&entry);
    for (size_t i = 0; i < sizeof entry; ++i) {
      if (bytes[i] != kUntouched) return false;
    }
    return true;
  }
  // Needs path_ to be the file of the last build. Beyond the text, it requires the rest of the
  // message field to be zero, not just one terminator, so no old bytes reach the caller. The loop
  // uses ASSERT to stop at the first wrong byte instead of reporting hundreds.
  void ExpectMessage(const BuildResultEntry& entry, const Expected& expected) {
    EXPECT_EQ(entry.FilePath, path_);
    EXPECT_EQ(entry.LineNumber, expected.line);
    EXPECT_EQ(entry.Kind, expected.kind);
    EXPECT_STREQ(entry.Message, expected.message);
    const size_t length = std::strlen(entry.Message);
    for (size_t i = length; i < sizeof entry.Message; ++i) ASSERT_EQ(entry.Message[i], 0) << i;
  }

  std::string path_;
  // Two more than the four messages of kProgram, so that writes after the last message can be
  // seen.
  BuildResultEntry results_[6];
};

// Counting takes two calls, one for the compiler handle and one for the number, and copies no
// message. The failed build must also leave task 1 idle.
TEST_F(BuildResultTest, ProgramThatDoesNotCompileLeavesItsMessages) {
  BuildWithMessages();
  uint32_t count = 0;
  ASSERT_EQ(ZeltoGetLastBuildResultCount(handle, &count), 1);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(ztest::Journal(), (std::vector<std::string>{
                                  "QelSysGetStoredCompilerHandle(h1, ptr)",
                                  "QelCompilerErrsGetNumOf(compiler, 0, ptr)",
                              }));
  EXPECT_EQ(StateOf(1), TaskState_Idle);
}

// Asking for 6 when there are 4 succeeds here, whereas the list of added programs reports an error
// when asked for too many. Callers learn the real number from the count function.
TEST_F(BuildResultTest, CountAboveTheMessagesWritesOnlyThem) {
  BuildWithMessages();
  ASSERT_EQ(ZeltoGetLastBuildResults(handle, results_, 6), 1);
  EXPECT_EQ(ZeltoGetLastError(), 0u);
  for (int i = 0; i < 4; ++i) ExpectMessage(results_[i], kMessages[i]);
  EXPECT_TRUE(Untouched(results_[4]));
  EXPECT_TRUE(Untouched(results_[5]));
  EXPECT_EQ(Calls("QelCompilerErrGetText")[3], "QelCompilerErrGetText(compiler, 3, buffer, 511)");
  char name[16];
  ASSERT_EQ(ZeltoEnumBuildResultKindGetValueName(results_[2].Kind, name, sizeof name), 1);
  EXPECT_STREQ(name, "Warning");
}

// Two data calls for a count of 2 show that the remaining messages are not even fetched.
TEST_F(BuildResultTest, CountBelowTheMessagesCopiesTheFirst) {
  BuildWithMessages();
  ASSERT_EQ(ZeltoGetLastBuildResults(handle, results_, 2), 1);
  ExpectMessage(results_[0], kMessages[0]);
  ExpectMessage(results_[1], kMessages[1]);
  EXPECT_TRUE(Untouched(results_[2]));
  EXPECT_EQ(Calls("QelCompilerErrGetData").size(), 2u);
}

// No messages is a success and not an error: the count is overwritten with 0, and the copy returns
// 1 without reading or writing a record.
TEST_F(BuildResultTest, CleanBuildLeavesNoMessages) {
  const std::string path = WriteProgram("clean.pgm", "$global[1] = 1\n");
  ASSERT_EQ(ZeltoProgramRun(handle, 1, path.c_str()), 1);
  uint32_t count = 7;
  ASSERT_EQ(ZeltoGetLastBuildResultCount(handle, &count), 1);
  EXPECT_EQ(count, 0u);
  ASSERT_EQ(ZeltoGetLastBuildResults(handle, results_, 6), 1);
  EXPECT_TRUE(Untouched(results_[0]));
  EXPECT_TRUE(Calls("QelCompilerErrGetData").empty());
}

// The build succeeds and the program runs to its end, but the warning is kept and can be read
// afterwards.
TEST_F(BuildResultTest, WarningDoesNotStopTheProgram) {
  path_ = WriteProgram("warns.pgm", "#WARNING check the speed\n$global[1] = 1\n");
  ASSERT_EQ(ZeltoProgramRun(handle, 1, path_.c_str()), 1);
  EXPECT_EQ(StateOf(1), TaskState_ProgramComplete);
  ASSERT_EQ(ZeltoGetLastBuildResults(handle, results_, 1), 1);
  ExpectMessage(results_[0], {1, BuildResultKind_Warning, "check the speed"});
}

// A path of 260 characters is returned whole. One of 261 is refused with kInvalidArgument and not
// cut, because a shortened path would name another file.
TEST_F(BuildResultTest, FilePathFitsTwoHundredSixtyCharacters) {
  // A file that cannot be opened is reported under the path it was given.
  const size_t prefix = folder_.string().size() + 1;
  for (size_t length : {260u, 261u}) {
    SCOPED_TRACE(length);
    path_ = (folder_ / std::string(length - prefix, 'q')).string();
    ASSERT_EQ(path_.size(), length);
    ASSERT_EQ(ZeltoProgramBufferedRun(handle, 1, path_.c_str()), 0);
    ASSERT_EQ(ZeltoGetLastError(), kFileNotFound);
    std::memset(results_, kUntouched, sizeof results_);
    if (length == 260) {
      ASSERT_EQ(ZeltoGetLastBuildResults(handle, results_, 1), 1);
      ExpectMessage(results_[0], {0, BuildResultKind_Error, "The program file cannot be opened."});
    } else {
      EXPECT_EQ(ZeltoGetLastBuildResults(handle, results_, 1), 0);
      EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
      EXPECT_TRUE(Untouched(results_[0]));
    }
  }
}

TEST_F(BuildResultTest, NullArgumentsCallNothing) {
  uint32_t count = 0;
  EXPECT_EQ(ZeltoGetLastBuildResultCount(nullptr, &count), 0);
  EXPECT_EQ(ZeltoGetLastBuildResultCount(handle, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastBuildResults(nullptr, results_, 1), 0);
  EXPECT_EQ(ZeltoGetLastBuildResults(handle, nullptr, 1), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_TRUE(ztest::Journal().empty());
}

// The build comes first because without messages the failing text call would never be reached. One
// data call and an untouched first record show that a record is written only after its text has
// been read, and that the first failure ends the copying.
TEST_F(BuildResultTest, CompilerFailuresArePassedOn) {
  BuildWithMessages();
  QelSimFail("QelCompilerErrGetText", ZELTO_ERROR(EthernetCommunicationLost, EnetReceiveError2), 1);
  EXPECT_EQ(ZeltoGetLastBuildResults(handle, results_, 4), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(EthernetCommunicationLost, EnetReceiveError2));
  EXPECT_TRUE(Untouched(results_[0]));
  EXPECT_EQ(Calls("QelCompilerErrGetData").size(), 1u);

  QelSimFail("QelCompilerErrsGetNumOf", ZELTO_ERROR(NotConnected, HQelCtrl), 1);
  uint32_t count = 5;
  EXPECT_EQ(ZeltoGetLastBuildResultCount(handle, &count), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(NotConnected, HQelCtrl));
  // The count keeps its old value when the number cannot be read.
  EXPECT_EQ(count, 5u);
}

}  // namespace
}  // namespace stest
