// Variables by index and by name reach the same memory of the controller.
#include <functional>
#include <ostream>

#include "tests/services/services_fixture.hpp"

namespace stest {
namespace {

// The task that RunProgram uses. Tests that need a task without a program take another number,
// such as 3.
constexpr TaskIndex kTask = 2;

// Declares a number, an array of three numbers and a string, sets them, then
// waits for $global[0] and leaves $speed + $table[2] in $global[9].
constexpr const char* kProgram =
    "DVAR $speed\n"
    "DVAR $table[3]\n"
    "SVAR $label\n"
    "$speed = 2.5\n"
    "$table[0] = 10\n"
    "$table[1] = 11\n"
    "$table[2] = 12\n"
    "$label = \"ready\"\n"
    "WAIT $global[0]\n"
    "$global[9] = $speed + $table[2]\n";

// Adds a running program with variables of its own, and reads by name that check their own
// success. Tests that use only global or task variables don't start the program.
class VariableTest : public ServicesTest {
 protected:
  // The program gets as far as its WAIT, so its variables exist and are set when this returns. The
  // journal is cleared so that tests see only the calls their own accesses cause. A failed ASSERT
  // here leaves this helper, not the test that called it.
  void RunProgram() {
    path_ = WriteProgram("vars.pgm", kProgram);
    ASSERT_EQ(ZeltoProgramRun(handle, kTask, path_.c_str()), 1);
    QelSimJournalClear();
  }
  // A failed read is reported with the name and the test goes on; the caller then gets -1, which
  // none of the comparisons expects.
  double ByName(TaskIndex task, const std::string& name) {
    double value = -1;
    EXPECT_EQ(ZeltoVariableGetValueByName(handle, task, name.c_str(), &value), 1) << name;
    return value;
  }
  // The text is copied into the returned string, so the local buffer may end with the call. It has
  // room for 63 characters and the terminator.
  std::string StringByName(TaskIndex task, const std::string& name) {
    char text[64] = "";
    EXPECT_EQ(ZeltoVariableGetValueStringByName(handle, task, name.c_str(), text, sizeof text), 1)
        << name;
    return text;
  }
  std::string path_;
};

TEST_F(VariableTest, GlobalSetByIndexIsReadByNameAndTheOtherWayRound) {
  ASSERT_EQ(ZeltoVariableSetGlobalDouble(handle, 3, 1.5), 1);
  // The same element is read with and without the dollar sign; both spellings have to reach it.
  EXPECT_EQ(ByName(0, "$global[3]"), 1.5);
  EXPECT_EQ(ByName(0, "global[3]"), 1.5);
  ASSERT_EQ(ZeltoVariableSetValueByName(handle, 0, "$global[4]", 2.5), 1);
  double value = 0;
  ASSERT_EQ(ZeltoVariableGetGlobalDouble(handle, 4, &value), 1);
  EXPECT_EQ(value, 2.5);

  // Three values from index 10 fill elements 10 to 12, so $global[11] holds the second, 2.0.
  // Reading it through task 5 shows that globals don't depend on the task given.
  const double written[3] = {1, 2, 3};
  ASSERT_EQ(ZeltoVariableSetGlobalDoubles(handle, 10, written, 3), 1);
  double read[3] = {};
  ASSERT_EQ(ZeltoVariableGetGlobalDoubles(handle, 10, read, 3), 1);
  EXPECT_EQ(std::vector<double>(read, read + 3), std::vector<double>(written, written + 3));
  EXPECT_EQ(ByName(5, "$global[11]"), 2.0);
}

TEST_F(VariableTest, StringsByIndexAndByName) {
  ASSERT_EQ(ZeltoVariableSetGlobalString(handle, 2, "abc"), 1);
  EXPECT_EQ(StringByName(0, "$strglobal[2]"), "abc");
  ASSERT_EQ(ZeltoVariableSetValueStringByName(handle, 0, "strglobal[3]", "xyz"), 1);
  char text[8] = "";
  ASSERT_EQ(ZeltoVariableGetGlobalString(handle, 3, text, sizeof text), 1);
  EXPECT_STREQ(text, "xyz");

  // Task strings are separate for each task: after the write to task 5, the same index on task 4
  // is still empty.
  ASSERT_EQ(ZeltoVariableSetTaskString(handle, 5, 1, "five"), 1);
  EXPECT_EQ(StringByName(5, "$strtask[1]"), "five");
  EXPECT_EQ(StringByName(4, "$strtask[1]"), "");
  ASSERT_EQ(ZeltoVariableSetValueStringByName(handle, 4, "$strtask[0]", "four"), 1);
  ASSERT_EQ(ZeltoVariableGetTaskString(handle, 4, 0, text, sizeof text), 1);
  EXPECT_STREQ(text, "four");
}

TEST_F(VariableTest, TaskVariablesBelongToTheirTask) {
  ASSERT_EQ(ZeltoVariableSetTaskDouble(handle, 5, 1, 4.5), 1);
  EXPECT_EQ(ByName(5, "$task[1]"), 4.5);
  EXPECT_EQ(ByName(4, "$task[1]"), 0.0);
  const double written[2] = {7, 8};
  // Starting at index 1, the two values land in $task[1] and $task[2] of task 4. The write of 9.5
  // below goes to $task[2] of task 5, so the two tasks hold different values at the same index.
  ASSERT_EQ(ZeltoVariableSetTaskDoubles(handle, 4, 1, written, 2), 1);
  double read[2] = {};
  ASSERT_EQ(ZeltoVariableGetTaskDoubles(handle, 4, 1, read, 2), 1);
  EXPECT_EQ(read[1], 8.0);
  ASSERT_EQ(ZeltoVariableSetValueByName(handle, 5, "task[2]", 9.5), 1);
  double value = 0;
  ASSERT_EQ(ZeltoVariableGetTaskDouble(handle, 5, 2, &value), 1);
  EXPECT_EQ(value, 9.5);
}

TEST_F(VariableTest, TaskIsCutToItsLowEightBits) {
  ASSERT_EQ(ZeltoVariableSetTaskDouble(handle, 1, 0, 8.0), 1);
  // 257 is 0x101, which cuts to task 1, and 258 is 0x102, which cuts to task 2. The access by
  // index uses the plain task number to prove which task was reached.
  EXPECT_EQ(ByName(257, "$task[0]"), 8.0);
  ASSERT_EQ(ZeltoVariableSetValueByName(handle, 258, "$task[0]", 6.0), 1);
  double value = 0;
  ASSERT_EQ(ZeltoVariableGetTaskDouble(handle, 2, 0, &value), 1);
  EXPECT_EQ(value, 6.0);
}

TEST_F(VariableTest, CommandLineAssignsTheSameMemory) {
  ASSERT_EQ(ZeltoCommandExecute(handle, 0, "$global[6] = 3 * 2", nullptr), 1);
  double value = 0;
  ASSERT_EQ(ZeltoVariableGetGlobalDouble(handle, 6, &value), 1);
  EXPECT_EQ(value, 6.0);
  ASSERT_EQ(ZeltoVariableSetTaskDouble(handle, 3, 0, 1.25), 1);
  // What the line assigns to $return comes back through the last argument: 6 from the global plus
  // 1.25 from task 3 gives 7.25. The line has to run on task 3, since $task[0] is that task's own.
  ASSERT_EQ(ZeltoCommandExecute(handle, 3, "$return = $global[6] + $task[0]", &value), 1);
  EXPECT_EQ(value, 7.25);
}

TEST_F(VariableTest, NameRecognisedOnlyWithADollarIsParsedTwice) {
  // The name is tried as given first, and again with a dollar sign in front once that is not
  // recognised. A name that already has the sign needs one parse.
  EXPECT_EQ(ByName(0, "global[3]"), 0.0);
  EXPECT_EQ(Texts("QelCompilerParseVariableInfo"),
            (std::vector<std::string>{"global[3]", "$global[3]"}));
  QelSimJournalClear();
  EXPECT_EQ(ByName(0, "$global[3]"), 0.0);
  EXPECT_EQ(Texts("QelCompilerParseVariableInfo"), std::vector<std::string>{"$global[3]"});
}

TEST_F(VariableTest, ProgramVariableIsResolvedThroughItsProgram) {
  RunProgram();
  // The order matters: the name is parsed, the task's status is requested, the program file is
  // compiled, the variable is looked up in the result, and the value is read through the pointer
  // found.
  EXPECT_EQ(ByName(kTask, "$table[2]"), 12.0);
  EXPECT_EQ(
      ztest::Journal(),
      (std::vector<std::string>{
          "QelSysGetStoredCompilerHandle(h1, ptr)",
          "QelCompilerParseVariableInfo(compiler, ptr, ptr)",
          "QelProgramGetStatusEx(h1, ptr, 2, ptr, ptr, ptr, ptr, ptr, ptr, ptr, null, 0, ptr, "
          "261, null, 0, 0)",
          "QelCompilerCompileFile(compiler, ptr, 96)",
          "QelCompilerGetProgVarByName(compiler, ptr, ptr, ptr)",
          "qelPtrDblGetValue(h1, ptr, ptr)",
      }));
  // The file compiled is the one the task is running, and the lookup gets the bare name $table.
  // The index 2 is therefore not part of the lookup and has to be applied separately.
  EXPECT_EQ(Texts("QelCompilerCompileFile"), std::vector<std::string>{path_});
  EXPECT_EQ(Texts("QelCompilerGetProgVarByName"), std::vector<std::string>{"$table"});
  EXPECT_EQ(ByName(kTask, "$speed"), 2.5);
  EXPECT_EQ(ByName(kTask, "table[0]"), 10.0);
}

TEST_F(VariableTest, IndexPastAProgramVariableFailsBeforeAnyRead) {
  RunProgram();
  double value = -1;
  // $table[3] declares elements 0 to 2, so index 3 is one past the end. $speed is a single number,
  // so index 1 is past its end as well. Both are refused on the host's side, before the
  // controller's memory is touched.
  EXPECT_EQ(ZeltoVariableGetValueByName(handle, kTask, "$table[3]", &value), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(ZeltoVariableSetValueByName(handle, kTask, "$speed[1]", 1.0), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_TRUE(Calls("qelPtrDblGetValue").empty());
  EXPECT_TRUE(Calls("qelPtrDblSetValue").empty());
}

TEST_F(VariableTest, ProgramSeesWhatTheHostWritesByName) {
  RunProgram();
  // The write has to come before $global[0] is set, because that releases the WAIT and the program
  // computes its sum. The sum is then 7 + 12 = 19; with the program's own 2.5 it would be 14.5.
  ASSERT_EQ(ZeltoVariableSetValueByName(handle, kTask, "speed", 7.0), 1);
  EXPECT_EQ(Texts("QelCompilerGetProgVarByName"), std::vector<std::string>{"$speed"});
  ASSERT_EQ(ZeltoVariableSetGlobalDouble(handle, 0, 1.0), 1);
  EXPECT_EQ(StateOf(kTask), TaskState_ProgramComplete);
  EXPECT_EQ(ByName(0, "$global[9]"), 19.0);
}

TEST_F(VariableTest, ProgramStringIsPassedOnUnresolved) {
  RunProgram();
  // Unlike a number, a string needs neither the program's status nor a compile; the last two
  // checks hold that difference.
  EXPECT_EQ(StringByName(kTask, "$label"), "ready");
  ASSERT_EQ(ZeltoVariableSetValueStringByName(handle, kTask, "label", "done"), 1);
  EXPECT_EQ(StringByName(kTask, "$label"), "done");
  EXPECT_TRUE(Calls("QelProgramGetStatusEx").empty());
  EXPECT_TRUE(Calls("QelCompilerCompileFile").empty());
}

TEST_F(VariableTest, ControllerFailuresOfTheNamePathArePassedOn) {
  double value = 0;
  // This has to stay on a task other than kTask, or the later cases would have to account for it;
  // the program starts only after it.
  EXPECT_EQ(ZeltoVariableGetValueByName(handle, 3, "$speed", &value), 0);  // no program on 3
  EXPECT_EQ(ZeltoGetLastError(), kNoProgram);
  RunProgram();
  // The names fail at different stages: $nothing is not declared in the program, $global[x] has no
  // valid index, and $label exists but is a string, not a number.
  EXPECT_EQ(ZeltoVariableGetValueByName(handle, kTask, "$nothing", &value), 0);
  EXPECT_EQ(ZeltoGetLastError(), kBadPointer);
  EXPECT_EQ(ZeltoVariableGetValueByName(handle, kTask, "$global[x]", &value), 0);
  EXPECT_EQ(ZeltoGetLastError(), kSyntaxError);
  EXPECT_EQ(ZeltoVariableGetValueByName(handle, kTask, "$label", &value), 0);
  EXPECT_EQ(ZeltoGetLastError(), kBadPointerType);
  // The injected failures come back unchanged, location included. The compile comes later on the
  // path than the compiler handle, so the second case is reached only once the first failure is
  // used up.
  QelSimFail("QelSysGetStoredCompilerHandle", ZELTO_ERROR(NotConnected, HQelCtrl), 1);
  EXPECT_EQ(ZeltoVariableGetValueByName(handle, kTask, "$speed", &value), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(NotConnected, HQelCtrl));
  QelSimFail("QelCompilerCompileFile", ZELTO_ERROR(CompilerError, FileNotFound), 1);
  EXPECT_EQ(ZeltoVariableGetValueByName(handle, kTask, "$speed", &value), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(CompilerError, FileNotFound));
}

// "$global[000...07]" of the given length names global 7.
std::string LongName(size_t length, bool dollar) {
  // The zeros fill what the head and the closing "7]" leave: for 187 with a dollar, 187 - 8 - 2 =
  // 177. The length must be at least the head plus two, since the unsigned subtraction would wrap
  // below that.
  const std::string head = dollar ? "$global[" : "global[";
  return head + std::string(length - head.size() - 2, '0') + "7]";
}

TEST_F(VariableTest, NameFitsOneHundredEightySevenCharacters) {
  ASSERT_EQ(ZeltoVariableSetGlobalDouble(handle, 7, 3.5), 1);
  QelSimJournalClear();
  // The limit counts the dollar sign even when it is added: 186 characters without it become 187
  // and still fit.
  EXPECT_EQ(ByName(0, LongName(187, true)), 3.5);
  EXPECT_EQ(ByName(0, LongName(186, false)), 3.5);

  // 188 characters are too many as given, and 187 without the dollar would become 188. The name is
  // still parsed once as given, but the lengthened one is not sent and no value is read.
  for (const std::string& name : {LongName(188, true), LongName(187, false)}) {
    QelSimJournalClear();
    double value = -1;
    EXPECT_EQ(ZeltoVariableGetValueByName(handle, 0, name.c_str(), &value), 0) << name.size();
    EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
    EXPECT_EQ(Texts("QelCompilerParseVariableInfo"), std::vector<std::string>{name});
    EXPECT_TRUE(Calls("qelPtrDblGetValue").empty());
  }
}

TEST_F(VariableTest, NullArgumentsCallNothing) {
  // The journal is checked once at the end, so one call that got through anywhere in this test
  // would fail it.
  double value = 0;
  char text[8];
  EXPECT_EQ(ZeltoVariableGetValueByName(handle, 0, nullptr, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(ZeltoVariableGetValueByName(handle, 0, "$global[0]", nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(ZeltoVariableGetValueByName(handle, 0, nullptr, &value), 0);
  EXPECT_EQ(ZeltoVariableSetValueByName(handle, 0, nullptr, 1.0), 0);
  EXPECT_EQ(ZeltoVariableGetValueStringByName(handle, 0, nullptr, text, sizeof text), 0);
  EXPECT_EQ(ZeltoVariableSetValueStringByName(handle, 0, nullptr, "x"), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_TRUE(ztest::Journal().empty());
}

// The direct calls pass every argument on in order and report what comes back.
struct DirectCase {
  // Also the suffix of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::function<int32_t(ZeltoHandle)> call;
  // The whole journal after the call, with pointers shown as ptr or null.
  std::string entry;
  // Zero means the call must return 1; any other value means it must return 0 and leave this
  // error.
  ErrorValue error;
};
// GoogleTest finds this by overload and prints the case's name instead of the bytes of the
// structure.
void PrintTo(const DirectCase& c, std::ostream* out) { *out << c.name; }

// Shared by the cases as plain buffers, so the lambdas need no captures. Their contents carry over
// between cases and are not compared.
double g_values[4];
char g_text[4];

// Bounds are left to the controller, so calls past the end still appear in the journal. The last
// global is 255: four values from 253 would reach 256 and fail. A null string for SetGlobalString
// is passed on in the same way.
const DirectCase kDirectCases[] = {
    {"GetGlobalDouble",
     [](ZeltoHandle h) { return ZeltoVariableGetGlobalDouble(h, 255, g_values); },
     "QelVarGlobalGetDouble(h1, 255, ptr)", 0},
    {"GetGlobalDoublePastTheEnd",
     [](ZeltoHandle h) { return ZeltoVariableGetGlobalDouble(h, 256, g_values); },
     "QelVarGlobalGetDouble(h1, 256, ptr)", kBadGlobalIndex},
    {"GetGlobalDoubles",
     [](ZeltoHandle h) { return ZeltoVariableGetGlobalDoubles(h, 253, g_values, 4); },
     "QelVarGlobalGetDoubleArray(h1, 253, ptr, 4)", kBadGlobalIndex},
    {"GetGlobalStringTooSmall",
     [](ZeltoHandle h) {
       // "four" needs five bytes with its terminator, one more than the buffer has. The journal is
       // cleared so that the setup write doesn't count as a second entry.
       ZeltoVariableSetGlobalString(h, 1, "four");
       QelSimJournalClear();
       return ZeltoVariableGetGlobalString(h, 1, g_text, 4);
     },
     "QelVarGlobalGetString(h1, 1, ptr, 4)", kStringOverflow},
    {"SetGlobalDouble", [](ZeltoHandle h) { return ZeltoVariableSetGlobalDouble(h, 9, -0.5); },
     "QelVarGlobalSetDouble(h1, 9, -0.5)", 0},
    {"SetGlobalDoubles",
     [](ZeltoHandle h) { return ZeltoVariableSetGlobalDoubles(h, 8, g_values, 2); },
     "QelVarGlobalSetDoubleArray(h1, 8, ptr, 2)", 0},
    {"SetGlobalStringNull",
     [](ZeltoHandle h) { return ZeltoVariableSetGlobalString(h, 7, nullptr); },
     "QelVarGlobalSetString(h1, 7, null)", ZELTO_ERROR(InvalidArgument, NoLocation)},
    {"GetTaskDoubleOfATaskTheControllerLacks",
     [](ZeltoHandle h) { return ZeltoVariableGetTaskDouble(h, 8, 1, g_values); },
     "QelVarTaskGetDouble(h1, 8, 1, ptr)", ZELTO_ERROR_CODE(TaskMismatch)},
    {"GetTaskDoubles",
     [](ZeltoHandle h) { return ZeltoVariableGetTaskDoubles(h, 6, 2, g_values, 3); },
     "QelVarTaskGetDoubleArray(h1, 6, 2, ptr, 3)", 0},
    {"GetTaskString", [](ZeltoHandle h) { return ZeltoVariableGetTaskString(h, 6, 3, g_text, 4); },
     "QelVarTaskGetString(h1, 6, 3, ptr, 4)", 0},
    {"SetTaskDouble", [](ZeltoHandle h) { return ZeltoVariableSetTaskDouble(h, 6, 4, 1e300); },
     "QelVarTaskSetDouble(h1, 6, 4, 1e+300)", 0},
    {"SetTaskDoublesPastTheEnd",
     [](ZeltoHandle h) { return ZeltoVariableSetTaskDoubles(h, 6, 255, g_values, 2); },
     "QelVarTaskSetDoubleArray(h1, 6, 255, ptr, 2)", kBadPointerIndex},
    {"SetTaskString", [](ZeltoHandle h) { return ZeltoVariableSetTaskString(h, 6, 5, "t"); },
     "QelVarTaskSetString(h1, 6, 5, ptr)", 0},
};

class VariableDirectTest : public ServicesTest, public ::testing::WithParamInterface<DirectCase> {};

TEST_P(VariableDirectTest, ForwardsItsArgumentsInOrder) {
  const DirectCase& c = GetParam();
  EXPECT_EQ(c.call(handle), c.error == 0 ? 1 : 0);
  EXPECT_EQ(ZeltoGetLastError(), c.error);
  // Comparing the whole journal also rules out extra calls beside the forwarded one.
  EXPECT_EQ(ztest::Journal(), std::vector<std::string>{c.entry});
}

INSTANTIATE_TEST_SUITE_P(Direct, VariableDirectTest, ::testing::ValuesIn(kDirectCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stest
