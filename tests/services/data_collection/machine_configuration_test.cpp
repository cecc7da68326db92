// The machine configuration through the utilities library: every setting and
// list saved and read back from the file the environment names, the program
// automation settings in the utilities' own order, file names at their bound,
// handle checks, close, and malformed files.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/services/data_collection/file_support.hpp"
#include "tests/support/sim_fixture.hpp"

namespace {

using ztest::Journal;
using Strings = std::vector<std::string>;

// Environment variable that names the file. It is process-wide, so the fixture sets it for each
// test and removes it afterwards.
constexpr const char* kLocation = "QEL_MACHINE_CONFIGURATION";

// Copies the name with its terminator and checks no length: FileName has 260 bytes, so a name may
// have at most 259 characters. The rest of the entry stays zero.
CalibrationFileEntry Calibration(const std::string& name, uint32_t setting) {
  CalibrationFileEntry entry{};
  std::memcpy(entry.FileName, name.c_str(), name.size() + 1);
  entry.Setting = setting;
  return entry;
}

// Has the same limit of 259 characters for the name. The first number is the task and the second
// the mode, the reverse of the order in which the utilities take them.
ProgramAutomationEntry Program(const std::string& name, uint32_t a, uint32_t b) {
  ProgramAutomationEntry entry{};
  std::memcpy(entry.FileName, name.c_str(), name.size() + 1);
  entry.SettingA = a;
  entry.SettingB = b;
  return entry;
}

// Each test has its own folder, and the environment variable points at a file in it that does not
// exist until a test saves or writes one. Changes are made through the open handle in
// configuration, saved, and then checked through a handle opened anew, so what is compared has
// passed through the file.
class MachineConfigurationTest : public ztest::SimTest {
 protected:
  // The variable has to be set before the first open, because opening takes no path of its own.
  void SetUp() override {
    SimTest::SetUp();
    path = folder.File("machine.ini");
    ztest::SetEnvironment(kLocation, path.c_str());
  }
  // The handle is closed and the variable removed before the base fixture ends. The folder goes
  // later, when the fixture object is destroyed, so no configuration is still open by then.
  void TearDown() override {
    if (configuration != nullptr) ZeltoConfigurationClose(configuration);
    ztest::SetEnvironment(kLocation, nullptr);
    SimTest::TearDown();
  }

  // Closes without saving, so what was changed since the last save is lost. The handle is set to
  // null before the open, which leaves TearDown nothing stale to close if the open fails.
  void Reopen() {
    if (configuration != nullptr) {
      ASSERT_EQ(ZeltoConfigurationClose(configuration), 1);
    }
    configuration = nullptr;
    ASSERT_EQ(ZeltoConfigurationOpen(&configuration), 1);
  }

  // Takes one of the three getters that share this signature; the calibration file getter needs an
  // index as well and is called directly. The buffer of 300 bytes has room for the longest name of
  // 259 characters and its terminator.
  std::string Text(int32_t (*get)(MachineConfigurationHandle, char*, uint32_t)) {
    char text[300] = {};
    EXPECT_EQ(get(configuration, text, sizeof text), 1);
    return text;
  }

  // Removes the folder and its files when the fixture object is destroyed.
  ztest::ScratchFolder folder;
  std::string path;
  // Null while nothing is open. A test that closes the handle itself must reset it, or TearDown
  // would close it again.
  MachineConfigurationHandle configuration = nullptr;
};

TEST_F(MachineConfigurationTest, EverySettingSurvivesSaveAndReopen) {
  Reopen();  // no file yet: an empty configuration
  // Starts at a value other than the expected 0, so the getter must really write it.
  uint32_t count = 99;
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalGetCount(configuration, &count), 1);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(Text(ZeltoConfigurationParameterFileGet), "");

  // The paths contain backslashes, slashes and a space, all of which must come back from the file
  // unchanged.
  ASSERT_EQ(ZeltoConfigurationParameterFileSet(configuration, "C:\\Machine\\main.prm"), 1);
  ASSERT_EQ(ZeltoConfigurationDistanceLoggingFileSet(configuration, "/var/log/distance.log"), 1);
  ASSERT_EQ(ZeltoConfigurationCompilerOutputDirectorySet(configuration, "out dir"), 1);
  // Two separate places are filled, so a value stored under the wrong index would be noticed.
  ASSERT_EQ(ZeltoConfigurationCalibrationFileSet(configuration, 1, "plane.cal"), 1);
  ASSERT_EQ(ZeltoConfigurationCalibrationFileSet(configuration, 3, "galvo.cal"), 1);
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalAdd(configuration, Calibration("first.gcal", 7)), 1);
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalAdd(configuration, Calibration("second.gcal", 8)), 1);
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalAdd(configuration, Calibration("third.gcal", 9)), 1);
  // The list goes from first, second, third to first, new, third. Removing entry 0 then moves the
  // others down, which leaves new at 0 and third at 1.
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalSet(configuration, 1, Calibration("new.gcal", 80)), 1);
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalRemove(configuration, 0), 1);
  ASSERT_EQ(ZeltoConfigurationProgramAutomationAdd(configuration, Program("a.pgm", 1, 3)), 1);
  ASSERT_EQ(ZeltoConfigurationProgramAutomationAdd(configuration, Program("b.pgm", 2, 0)), 1);
  // The same for the programs: a, b becomes c, b, and removing entry 1 leaves c alone.
  ASSERT_EQ(ZeltoConfigurationProgramAutomationSet(configuration, 0, Program("c.pgm", 4, 1)), 1);
  ASSERT_EQ(ZeltoConfigurationProgramAutomationRemove(configuration, 1), 1);
  // The save must come before Reopen, which closes this handle and reads the file again.
  ASSERT_EQ(ZeltoConfigurationSave(configuration), 1);
  Reopen();

  EXPECT_EQ(Text(ZeltoConfigurationParameterFileGet), "C:\\Machine\\main.prm");
  EXPECT_EQ(Text(ZeltoConfigurationDistanceLoggingFileGet), "/var/log/distance.log");
  EXPECT_EQ(Text(ZeltoConfigurationCompilerOutputDirectoryGet), "out dir");
  char text[64] = {};
  ASSERT_EQ(ZeltoConfigurationCalibrationFileGet(configuration, 1, text, sizeof text), 1);
  EXPECT_STREQ(text, "plane.cal");
  ASSERT_EQ(ZeltoConfigurationCalibrationFileGet(configuration, 3, text, sizeof text), 1);
  EXPECT_STREQ(text, "galvo.cal");
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalGetCount(configuration, &count), 1);
  // Two calibration entries are left of the three added. They are read by their new positions,
  // with the setting checked beside the name to show that the two stayed together.
  EXPECT_EQ(count, 2u);
  CalibrationFileEntry calibration{};
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalGet(configuration, 0, &calibration), 1);
  EXPECT_STREQ(calibration.FileName, "new.gcal");
  EXPECT_EQ(calibration.Setting, 80u);
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalGet(configuration, 1, &calibration), 1);
  EXPECT_STREQ(calibration.FileName, "third.gcal");
  EXPECT_EQ(calibration.Setting, 9u);
  ASSERT_EQ(ZeltoConfigurationProgramAutomationGetCount(configuration, &count), 1);
  EXPECT_EQ(count, 1u);
  ProgramAutomationEntry program{};
  ASSERT_EQ(ZeltoConfigurationProgramAutomationGet(configuration, 0, &program), 1);
  EXPECT_STREQ(program.FileName, "c.pgm");
  EXPECT_EQ(program.SettingA, 4u);
  EXPECT_EQ(program.SettingB, 1u);
}

// The utilities keep an entry as (SettingB, SettingA, name): their mode, then their task.
TEST_F(MachineConfigurationTest, ProgramAutomationSettingsSurviveTheirReorder) {
  Reopen();
  QelSimJournalClear();
  // Task 6 and mode 5 are different numbers, so a swap on the way in or out cannot go unnoticed.
  ASSERT_EQ(ZeltoConfigurationProgramAutomationAdd(
                configuration, Program("main.pgm", 6, ProgramAutomationMode_DownloadAndAssociate)),
            1);
  // The mode comes first in the call to the utilities and the task second, although the entry
  // holds them the other way round.
  EXPECT_EQ(Journal(), Strings{"UtilMachineConfProgAutoAddProgram(ptr, 5, 6)"});
  ASSERT_EQ(ZeltoConfigurationSave(configuration), 1);
  // The written line is checked as well, because two swaps, one when saving and one when reading,
  // would cancel out in the values read back.
  EXPECT_NE(ztest::ReadFile(path).find("Program=\"main.pgm\" Mode=5 Task=6\n"), std::string::npos);
  Reopen();
  ProgramAutomationEntry program{};
  // Filled with a pattern so that a field the getter leaves unwritten does not pass for a zero or
  // for an old value.
  std::memset(&program, 0x5A, sizeof program);
  ASSERT_EQ(ZeltoConfigurationProgramAutomationGet(configuration, 0, &program), 1);
  EXPECT_STREQ(program.FileName, "main.pgm");
  EXPECT_EQ(program.SettingA, 6u);
  EXPECT_EQ(program.SettingB, 5u);
  // The utilities check their mode: a value that is none is theirs to refuse.
  EXPECT_EQ(ZeltoConfigurationProgramAutomationSet(configuration, 0, Program("main.pgm", 6, 4)), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(InvalidArgument, ValueOutOfRange));
}

TEST_F(MachineConfigurationTest, EntryNamesEndWithinTheirBytes) {
  Reopen();
  // With its terminator this name fills the 260 bytes exactly, so it is the longest that must be
  // accepted.
  const std::string longest(259, 'n');
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalAdd(configuration, Calibration(longest, 1)), 1);
  ASSERT_EQ(ZeltoConfigurationProgramAutomationAdd(configuration, Program(longest, 2, 3)), 1);
  ASSERT_EQ(ZeltoConfigurationSave(configuration), 1);
  Reopen();
  CalibrationFileEntry calibration{};
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalGet(configuration, 0, &calibration), 1);
  // Compared in full, so a name cut by one character on the way through the file would fail.
  EXPECT_EQ(std::string(calibration.FileName), longest);
  ProgramAutomationEntry program{};
  ASSERT_EQ(ZeltoConfigurationProgramAutomationGet(configuration, 0, &program), 1);
  EXPECT_EQ(std::string(program.FileName), longest);

  // 260 bytes without a terminator, followed by nonzero settings and reserved bytes.
  CalibrationFileEntry unterminated{};
  // The fill covers the whole entry, not just the name. A search for the terminator that ran past
  // the name would find no zero in the settings either.
  std::memset(&unterminated, 'x', sizeof unterminated);
  ProgramAutomationEntry unterminatedProgram{};
  std::memset(&unterminatedProgram, 'x', sizeof unterminatedProgram);
  // These calls capture the fixture and the entries, so they are held in std::function and not as
  // plain function pointers.
  const std::vector<std::pair<const char*, std::function<int32_t()>>> calls = {
      {"GCalSet",
       [&] { return ZeltoConfigurationCalibrationGCalSet(configuration, 0, unterminated); }},
      {"GCalAdd",
       [&] { return ZeltoConfigurationCalibrationGCalAdd(configuration, unterminated); }},
      {"ProgramSet",
       [&] {
         return ZeltoConfigurationProgramAutomationSet(configuration, 0, unterminatedProgram);
       }},
      {"ProgramAdd",
       [&] { return ZeltoConfigurationProgramAutomationAdd(configuration, unterminatedProgram); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    QelSimJournalClear();
    EXPECT_EQ(call(), 0);
    EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
    // The name is checked before the utilities are called, so no unterminated text reaches them.
    // Entry 0 exists in both lists, so the two Set calls are not refused for their index.
    EXPECT_TRUE(Journal().empty());
  }
}

TEST_F(MachineConfigurationTest, ANullHandleReachesNothing) {
  char text[16];
  uint32_t count = 0;
  CalibrationFileEntry calibration{};
  ProgramAutomationEntry program{};
  const MachineConfigurationHandle none = nullptr;
  // Opening has no handle to check and is given a null output pointer instead. The other calls get
  // valid arguments beside the null handle, so the handle is what they are refused for.
  const std::vector<std::function<int32_t()>> calls = {
      [&] { return ZeltoConfigurationOpen(nullptr); },
      [&] { return ZeltoConfigurationSave(none); },
      [&] { return ZeltoConfigurationClose(none); },
      [&] { return ZeltoConfigurationParameterFileSet(none, "a"); },
      [&] { return ZeltoConfigurationParameterFileGet(none, text, sizeof text); },
      [&] { return ZeltoConfigurationDistanceLoggingFileSet(none, "a"); },
      [&] { return ZeltoConfigurationDistanceLoggingFileGet(none, text, sizeof text); },
      [&] { return ZeltoConfigurationCompilerOutputDirectorySet(none, "a"); },
      [&] { return ZeltoConfigurationCompilerOutputDirectoryGet(none, text, sizeof text); },
      [&] { return ZeltoConfigurationCalibrationFileSet(none, 0, "a"); },
      [&] { return ZeltoConfigurationCalibrationFileGet(none, 0, text, sizeof text); },
      [&] { return ZeltoConfigurationCalibrationGCalGetCount(none, &count); },
      [&] { return ZeltoConfigurationCalibrationGCalGet(none, 0, &calibration); },
      [&] { return ZeltoConfigurationCalibrationGCalSet(none, 0, calibration); },
      [&] { return ZeltoConfigurationCalibrationGCalAdd(none, calibration); },
      [&] { return ZeltoConfigurationCalibrationGCalRemove(none, 0); },
      [&] { return ZeltoConfigurationProgramAutomationGetCount(none, &count); },
      [&] { return ZeltoConfigurationProgramAutomationGet(none, 0, &program); },
      [&] { return ZeltoConfigurationProgramAutomationSet(none, 0, program); },
      [&] { return ZeltoConfigurationProgramAutomationAdd(none, program); },
      [&] { return ZeltoConfigurationProgramAutomationRemove(none, 0); },
  };
  // The reset puts the last error back to 0, so the code found after the call was set by that call
  // and not left over from the round before.
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    ZeltoReset(handle);  // last error 0
    QelSimJournalClear();
    EXPECT_EQ(calls[i](), 0);
    EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
    EXPECT_TRUE(Journal().empty());
  }
  // The two entry reads need somewhere to put the entry.
  Reopen();
  // Here the handle is good and the output pointer is the missing part.
  EXPECT_EQ(ZeltoConfigurationCalibrationGCalGet(configuration, 0, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
  EXPECT_EQ(ZeltoConfigurationProgramAutomationGet(configuration, 0, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
}

TEST_F(MachineConfigurationTest, CloseLeavesTheLastErrorAlone) {
  Reopen();
  // The list is empty, so removing entry 4 fails and leaves an error for the closes below to
  // preserve.
  EXPECT_EQ(ZeltoConfigurationCalibrationGCalRemove(configuration, 4), 0);
  const ErrorValue earlier = ZeltoGetLastError();
  EXPECT_EQ(earlier, ZELTO_ERROR(InvalidArgument, ArgumentOutOfRange));
  // The fault strikes one close; the second close reaches the utilities normally.
  QelSimFail("UtilMachineConfClose",
             ZELTO_ERROR(MachineConfiguration, InvalidMachineConfigurationPointer), 1);
  // Closing reports success even though the utilities refused, and their code does not become the
  // last error. A caller cannot learn of the refusal from this function.
  EXPECT_EQ(ZeltoConfigurationClose(configuration), 1);
  EXPECT_EQ(ZeltoGetLastError(), earlier);
  QelSimJournalClear();
  EXPECT_EQ(ZeltoConfigurationClose(configuration), 1);  // the refused close left it open
  // The second close goes through to the utilities, so the library does not treat the handle as
  // closed after the refused attempt.
  EXPECT_EQ(Journal(), Strings{"UtilMachineConfClose(ptr)"});
  EXPECT_EQ(ZeltoGetLastError(), earlier);
  // The handle is now really closed, so TearDown must not see it.
  configuration = nullptr;
}

TEST_F(MachineConfigurationTest, TheUtilitiesReportTheirOwnRefusals) {
  Reopen();
  ASSERT_EQ(ZeltoConfigurationCalibrationGCalAdd(configuration, Calibration("a.gcal", 1)), 1);
  // The name alone makes a duplicate: the setting differs, 2 instead of 1, and the entry is still
  // refused.
  EXPECT_EQ(ZeltoConfigurationCalibrationGCalAdd(configuration, Calibration("a.gcal", 2)), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(MachineConfiguration, DuplicateEntry));
  // Index 3 is accepted in the test of the saved settings, so 4 is the first value past the end.
  EXPECT_EQ(ZeltoConfigurationCalibrationFileSet(configuration, 4, "x.cal"), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(InvalidArgument, ArgumentOutOfRange));
  ASSERT_EQ(ZeltoConfigurationParameterFileSet(configuration, "0123456789"), 1);
  // Ten characters need eleven bytes with the terminator, so this buffer is one byte short.
  char text[10];
  // The caller's buffer and size go through as they are; too small is the utilities' refusal.
  QelSimJournalClear();
  EXPECT_EQ(ZeltoConfigurationParameterFileGet(configuration, text, sizeof text), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(InvalidArgument, NoLocation));
  EXPECT_EQ(Journal(), Strings{"UtilMachineConfParamFileGet(ptr, ptr, 10)"});
}

TEST_F(MachineConfigurationTest, MalformedFilesAreRefused) {
  // A complete file with an entry in each list. The last case adds a line to it, so there the
  // extra words are the only thing wrong.
  const std::string good =
      "[MachineConfiguration]\nVersion=1\nParameterFile=\"a.prm\"\n"
      "[GCalibrationFiles]\nFile=\"a.gcal\" Setting=1\n"
      "[ProgramAutomation]\nProgram=\"a.pgm\" Mode=3 Task=0\n";
  // The cases go from the header to the entries: missing or wrong section and version, bad
  // quoting, an unknown key, a name of 260 characters where 259 fit, a repeated section, then
  // entries with bad, missing, duplicate or misordered fields. A rule added to the file format
  // needs its own line here.
  const std::string cases[] = {
      "",
      "[Other]\n",
      "Version=1\n",
      "[MachineConfiguration]\n",  // no version
      "[MachineConfiguration]\nVersion=2\n",
      "[MachineConfiguration]\nVersion=1\nParameterFile=a.prm\n",
      "[MachineConfiguration]\nVersion=1\nParameterFile=\"a.prm\n",
      "[MachineConfiguration]\nVersion=1\nColour=\"red\"\n",
      "[MachineConfiguration]\nVersion=1\nParameterFile=\"" + std::string(260, 'n') + "\"\n",
      "[MachineConfiguration]\nVersion=1\n[MachineConfiguration]\n",
      "[MachineConfiguration]\nVersion=1\n[GCalibrationFiles]\nFile=\"a\" Setting=x\n",
      "[MachineConfiguration]\nVersion=1\n[GCalibrationFiles]\nFile=\"a\"\n",
      "[MachineConfiguration]\nVersion=1\n[GCalibrationFiles]\nFile=\"a\" Setting=1\n"
      "File=\"a\" Setting=2\n",
      "[MachineConfiguration]\nVersion=1\n[ProgramAutomation]\nProgram=\"a\" Mode=4 Task=0\n",
      "[MachineConfiguration]\nVersion=1\n[ProgramAutomation]\nProgram=\"a\" Mode=3 Task=8\n",
      "[MachineConfiguration]\nVersion=1\n[ProgramAutomation]\nProgram=\"a\" Task=0 Mode=3\n",
      "[MachineConfiguration]\nVersion=1\n[ProgramAutomation]\nProgram=\"\" Mode=3 Task=0\n",
      good + "trailing words\n",
  };
  ztest::WriteFile(path, good);
  // Reading the good file first shows that the format used in the cases is right, so they are not
  // all refused for some common reason. This handle stays open until TearDown.
  ASSERT_EQ(ZeltoConfigurationOpen(&configuration), 1);  // the good one reads
  for (const std::string& content : cases) {
    SCOPED_TRACE(content);
    ztest::WriteFile(path, content);
    // The folder's address serves as a recognisable value that is not null and is never used as a
    // configuration. A failed open must leave it as it was.
    MachineConfigurationHandle opened = reinterpret_cast<MachineConfigurationHandle>(&folder);
    EXPECT_EQ(ZeltoConfigurationOpen(&opened), 0);
    EXPECT_EQ(ZeltoGetLastError(),
              ZELTO_ERROR(MachineConfiguration, InvalidMachineConfigurationFile));
    EXPECT_EQ(opened, reinterpret_cast<MachineConfigurationHandle>(&folder));
  }
  // A folder where the file should be cannot be opened.
  ztest::SetEnvironment(kLocation, folder.File("").c_str());
  MachineConfigurationHandle opened = nullptr;
  // A file that cannot be opened has its own error, different from the one for a file with bad
  // content.
  EXPECT_EQ(ZeltoConfigurationOpen(&opened), 0);
  EXPECT_EQ(ZeltoGetLastError(),
            ZELTO_ERROR(MachineConfiguration, ErrorOpeningMachineConfigurationFile));
}

TEST_F(MachineConfigurationTest, AFailedSaveLeavesTheOldFileWhole) {
  Reopen();
  ASSERT_EQ(ZeltoConfigurationParameterFileSet(configuration, "first.prm"), 1);
  ASSERT_EQ(ZeltoConfigurationSave(configuration), 1);
  // The file as the first save left it, naming first.prm; the failed save must not change a byte
  // of it.
  const std::string before = ztest::ReadFile(path);
  ASSERT_EQ(ZeltoConfigurationParameterFileSet(configuration, "second.prm"), 1);
  // Makes the utilities fail while they are writing, when part of the new content could already be
  // on disk.
  QelSimUtilitiesFailWrite(30);
  EXPECT_EQ(ZeltoConfigurationSave(configuration), 0);
  EXPECT_EQ(ZeltoGetLastError(),
            ZELTO_ERROR(MachineConfiguration, ErrorSavingMachineConfigurationFile));
  EXPECT_EQ(ztest::ReadFile(path), before);
  // The one entry is the old file, so the failed save left no temporary file behind.
  EXPECT_EQ(folder.Entries(), 1u);
}

}  // namespace
