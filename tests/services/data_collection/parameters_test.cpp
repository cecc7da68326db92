// Live parameters through the simulated controller, and parameter files
// through the utilities library: identifiers, argument order, texts, the
// retrieval into a file, saving and reopening, and malformed files.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/services/data_collection/file_support.hpp"
#include "tests/support/sim_fixture.hpp"

namespace {

using ztest::Journal;
using Strings = std::vector<std::string>;

// The top byte of an identifier is the type (0 axis, 1 task, 2 controller) and the low 24 bits are
// the number within it: 0x01000002 is number 2 of type 1.
constexpr int32_t kCountsPerUnit = 0x00000000;   // axis, numeric
constexpr int32_t kDefaultSpeed = 0x00000001;    // axis, numeric
constexpr int32_t kTaskSpeed = 0x01000000;       // task, numeric
constexpr int32_t kTaskName = 0x01000002;        // task, text
constexpr int32_t kSignalCapacity = 0x02000001;  // controller, numeric
constexpr int32_t kControllerName = 0x02000002;  // controller, text
// The top byte 0x81 read as signed is -127, and the low 24 bits give 5. The cast is needed because
// the unsigned literal is beyond the range of int32_t.
constexpr int32_t kNegativeType = static_cast<int32_t>(0x81000005u);

// The journal prints a text argument only as "ptr", so its content is fetched separately. Index 0
// is the first text recorded, which is why a test clears the journal before the call it wants to
// look at.
std::string FirstText() {
  char text[512] = {};
  QelSimJournalText(0, text, sizeof text);
  return text;
}

class ParameterTest : public ztest::SimTest {};

// Each read is checked by the call that reaches the controller, where the order is type, index,
// number: identifier 0x00000001 with index 3 becomes 0, 3, 1. The index is passed on unchanged,
// and even an unknown type or number is left for the controller to refuse.
TEST_F(ParameterTest, IdentifierSplitsIntoTypeAndNumber) {
  struct Case {
    int32_t identifier;
    uint32_t index;
    std::string call;
    ErrorValue error;
    double value;
  };
  // The expected value of a failing case is -1, the value the variable holds before the call, so
  // these rows also require a failed read to leave its output alone. 0x02FFFFFF has all 24 number
  // bits set and must arrive as 16777215, with none of them spilling into the type.
  const Case cases[] = {
      {kSignalCapacity, 0, "QelParmGetValue(h1, 2, 0, 1, ptr)", 0, 16},
      {kDefaultSpeed, 3, "QelParmGetValue(h1, 0, 3, 1, ptr)", 0, 10},
      {kTaskSpeed, 7, "QelParmGetValue(h1, 1, 7, 0, ptr)", 0, 10},
      {0x02FFFFFF, 0, "QelParmGetValue(h1, 2, 0, 16777215, ptr)",
       ZELTO_ERROR_CODE(ParameterNotFound), -1},
      // Bit 31 set: the arithmetic shift gives a negative type.
      {kNegativeType, 0, "QelParmGetValue(h1, -127, 0, 5, ptr)",
       ZELTO_ERROR_CODE(ParameterNotFound), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Cleared for every case, because the journal is compared as a whole and must hold this one
    // call.
    QelSimJournalClear();
    double value = -1;
    EXPECT_EQ(ZeltoParameterGetValue(handle, c.identifier, c.index, &value), c.error == 0 ? 1 : 0);
    EXPECT_EQ(ZeltoGetLastError(), c.error);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(Journal(), Strings{c.call});
  }
  // The writes split the same way.
  QelSimJournalClear();
  // The results are not looked at here; only the arguments that reach the controller matter. The
  // text "x" goes out with size 2, its terminator included, while the read passes on the buffer's
  // full 8 bytes.
  ZeltoParameterSetValue(handle, kNegativeType, 4, 1.5);
  ZeltoParameterSetValueString(handle, kNegativeType, 4, "x");
  char text[8];
  ZeltoParameterGetValueString(handle, kNegativeType, 4, sizeof text, text);
  EXPECT_EQ(Journal(), (Strings{"QelParmSetValue(h1, -127, 4, 5, 1.5)",
                                "QelParmSetValueString(h1, -127, 4, 5, ptr, 2)",
                                "QelParmGetValueString(h1, -127, 4, 5, ptr, 8)"}));
}

TEST_F(ParameterTest, NumericValuesRoundTripAndTheControllersErrorsPassThrough) {
  ASSERT_EQ(ZeltoParameterSetValue(handle, kDefaultSpeed, 2, 25.5), 1);
  double value = 0;
  ASSERT_EQ(ZeltoParameterGetValue(handle, kDefaultSpeed, 2, &value), 1);
  EXPECT_EQ(value, 25.5);
  // Axis 1 still has its default of 10, so the write reached axis 2 alone.
  ASSERT_EQ(ZeltoParameterGetValue(handle, kDefaultSpeed, 1, &value), 1);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(ZeltoParameterSetValue(handle, kSignalCapacity, 0, 65), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(ParameterValueOutOfRange));
  // Valid axis indexes run from 0 to 15, so 16 is the first one refused. This comes back as an
  // invalid argument, unlike an unknown type or number, which gives ParameterNotFound.
  EXPECT_EQ(ZeltoParameterGetValue(handle, kDefaultSpeed, 16, &value), 0);  // 16 axes
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(InvalidArgument, NoLocation));
  // A text parameter read through the numeric call is a type error; nothing is converted.
  EXPECT_EQ(ZeltoParameterGetValue(handle, kControllerName, 0, &value), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(ParameterTypeInvalid));
}

TEST_F(ParameterTest, TextValuesTakeTheSizeFirstAndCountTheTerminator) {
  char text[64] = {};
  ASSERT_EQ(ZeltoParameterGetValueString(handle, kControllerName, 0, sizeof text, text), 1);
  EXPECT_STREQ(text, "Controller");
  EXPECT_EQ(Journal(), Strings{"QelParmGetValueString(h1, 2, 0, 2, ptr, 64)"});
  // "Controller" has 10 characters and needs 11 bytes with its terminator, so a buffer of 10 is
  // one short. The call fails rather than handing back a shortened text.
  EXPECT_EQ(ZeltoParameterGetValueString(handle, kControllerName, 0, 10, text), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(InvalidArgument, NoLocation));

  QelSimJournalClear();
  ASSERT_EQ(ZeltoParameterSetValueString(handle, kTaskName, 3, "Cell 4"), 1);
  // The size passed on is 7: six characters and the terminator.
  EXPECT_EQ(Journal(), Strings{"QelParmSetValueString(h1, 1, 3, 2, ptr, 7)"});
  EXPECT_EQ(FirstText(), "Cell 4");
  ASSERT_EQ(ZeltoParameterGetValueString(handle, kTaskName, 3, sizeof text, text), 1);
  EXPECT_STREQ(text, "Cell 4");

  QelSimJournalClear();
  // An empty text is a value like any other and is sent as its terminator alone, with size 1.
  ASSERT_EQ(ZeltoParameterSetValueString(handle, kTaskName, 3, ""), 1);
  EXPECT_EQ(Journal(), Strings{"QelParmSetValueString(h1, 1, 3, 2, ptr, 1)"});
  ASSERT_EQ(ZeltoParameterGetValueString(handle, kTaskName, 3, sizeof text, text), 1);
  EXPECT_STREQ(text, "");

  QelSimJournalClear();
  // A null text is refused before the controller is called, as the empty journal shows, and so it
  // is not the same as an empty text.
  EXPECT_EQ(ZeltoParameterSetValueString(handle, kTaskName, 3, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), ztest::kInvalidArgument);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(ParameterTest, RetrievalCopiesTheLiveValuesIntoAFile) {
  // The axis count is set before the retrieval because it decides the file's axis mask: four axes
  // give bits 0 to 3, which is 0xF.
  QelSimSetAxisCount(4);
  ASSERT_EQ(ZeltoParameterSetValue(handle, kDefaultSpeed, 1, 42), 1);
  ASSERT_EQ(ZeltoParameterSetValueString(handle, kControllerName, 0, "Line 3"), 1);
  ParameterFileHandle file = nullptr;
  ASSERT_EQ(ZeltoParameterFileGetDefaults(&file), 1);
  QelSimJournalClear();
  ASSERT_EQ(ZeltoParameterRetrieveFromController(handle, file), 1);
  EXPECT_EQ(Journal(), Strings{"QelParmFileRetrieveFromController(h1, ptr, -1)"});
  double value = 0;
  ASSERT_EQ(ZeltoParameterFileGetValue(file, kDefaultSpeed, 1, &value), 1);
  EXPECT_EQ(value, 42);
  char text[32] = {};
  // The file calls take the buffer before its size, the other way round from the live
  // ZeltoParameterGetValueString.
  ASSERT_EQ(ZeltoParameterFileGetValueString(file, kControllerName, 0, text, sizeof text), 1);
  EXPECT_STREQ(text, "Line 3");
  AxisMask mask = 0;
  ASSERT_EQ(ZeltoParameterFileGetAxisMask(file, &mask), 1);
  EXPECT_EQ(mask, 0xFu);
  EXPECT_EQ(ZeltoParameterFileClose(file), 1);

  // A null file is refused with the error the controller's side uses, without a location, and not
  // with kInvalidArgument as a null text is.
  EXPECT_EQ(ZeltoParameterRetrieveFromController(handle, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(InvalidArgument, NoLocation));
}

// A text parameter holds at most what a ZELTO_PARAMETER_TEXT_SIZE buffer takes:
// the longest comes back whole, live and through a file retrieved from the
// controller, saved and reopened; a longer one is refused when it is written,
// with the limit in its message, and the parameter keeps its value.
TEST_F(ParameterTest, TheLongestTextParameterComesBackAndALongerOneIsRefused) {
  ztest::ScratchFolder folder;
  // One character less than the buffer size, which leaves the last byte for the terminator.
  const std::string longest(ZELTO_PARAMETER_TEXT_SIZE - 1, 'a');
  ASSERT_EQ(ZeltoParameterSetValueString(handle, kControllerName, 0, longest.c_str()), 1);
  std::vector<char> text(ZELTO_PARAMETER_TEXT_SIZE);
  const uint32_t size = ZELTO_PARAMETER_TEXT_SIZE;
  ASSERT_EQ(ZeltoParameterGetValueString(handle, kControllerName, 0, size, text.data()), 1);
  EXPECT_EQ(std::string(text.data()), longest);
  ParameterFileHandle file = nullptr;
  ASSERT_EQ(ZeltoParameterFileGetDefaults(&file), 1);
  ASSERT_EQ(ZeltoParameterRetrieveFromController(handle, file), 1);
  const std::string path = folder.File("long.prm");
  ASSERT_EQ(ZeltoParameterFileSave(file, path.c_str()), 1);
  // Closing and opening again makes the text come from the saved file and not from what the first
  // handle held in memory.
  ASSERT_EQ(ZeltoParameterFileClose(file), 1);
  ASSERT_EQ(ZeltoParameterFileOpen(path.c_str(), &file), 1);
  ASSERT_EQ(ZeltoParameterFileGetValueString(file, kControllerName, 0, text.data(), size), 1);
  EXPECT_EQ(std::string(text.data()), longest);
  ASSERT_EQ(ZeltoParameterFileClose(file), 1);

  // The message has to name the limit in characters, so the terminator is not part of the number.
  const std::string limit = std::to_string(ZELTO_PARAMETER_TEXT_SIZE - 1) + " characters";
  // The first length is a single character too long. The others go past what 16 bits can count
  // (65535) and up to 10485760 characters, so a length cut down to a narrower type would show up
  // as a text wrongly accepted.
  for (const size_t length : {size_t{ZELTO_PARAMETER_TEXT_SIZE}, size_t{70000}, size_t{10} << 20}) {
    SCOPED_TRACE(length);
    const std::string longer(length, 'b');
    EXPECT_EQ(ZeltoParameterSetValueString(handle, kTaskName, 1, longer.c_str()), 0);
    EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(StringOverflow));
    char message[512] = {};
    ZeltoGetLastErrorString(message, sizeof message);
    EXPECT_NE(std::string(message).find("at most " + limit), std::string::npos) << message;
    // The name of task 1 is read back after each refusal: it must still be the default "Task",
    // with no part of the long text stored.
    ASSERT_EQ(ZeltoParameterGetValueString(handle, kTaskName, 1, size, text.data()), 1);
    EXPECT_STREQ(text.data(), "Task");
  }
}

// The fixture owns one open file and one scratch folder. A test that closes the file itself must
// set it to null before doing anything that can fail, or TearDown would close the same handle
// again. The folder is a member, so it is deleted only after TearDown has closed the file.
class ParameterFileTest : public ztest::SimTest {
 protected:
  void TearDown() override {
    if (file != nullptr) ZeltoParameterFileClose(file);
    SimTest::TearDown();
  }

  // A file holding every default, saved at path.
  std::string SavedDefaults(const std::string& name) {
    const std::string path = folder.File(name);
    ParameterFileHandle defaults = nullptr;
    // EXPECT and not ASSERT: the fatal macros return without a value, which a function returning a
    // string can't do.
    EXPECT_EQ(ZeltoParameterFileGetDefaults(&defaults), 1);
    EXPECT_EQ(ZeltoParameterFileSave(defaults, path.c_str()), 1);
    EXPECT_EQ(ZeltoParameterFileClose(defaults), 1);
    return path;
  }

  ztest::ScratchFolder folder;
  ParameterFileHandle file = nullptr;
};

TEST_F(ParameterFileTest, WrittenValuesSurviveSaveAndReopen) {
  const std::string path = folder.File("machine.prm");
  ASSERT_EQ(ZeltoParameterFileGetDefaults(&file), 1);
  double value = 0;
  ASSERT_EQ(ZeltoParameterFileGetValue(file, kSignalCapacity, 0, &value), 1);
  EXPECT_EQ(value, 16);
  // 2048.125 is exact in binary, but 1e-7 is not and may be written with an exponent. Both are
  // later compared for equality, so the saved text must carry enough digits to give back the same
  // double.
  ASSERT_EQ(ZeltoParameterFileSetValue(file, kCountsPerUnit, 5, 2048.125), 1);
  ASSERT_EQ(ZeltoParameterFileSetValue(file, kTaskSpeed, 7, 1e-7), 1);
  // Quotes and an equals sign also have a meaning in the file's own syntax, so the text comes back
  // whole only if saving and loading treat them as content.
  ASSERT_EQ(ZeltoParameterFileSetValueString(file, kTaskName, 3, "Cutter \"A\" = left"), 1);
  ASSERT_EQ(ZeltoParameterFileSetValueString(file, kControllerName, 0, ""), 1);
  // 0x21 selects axes 0 and 5, a mask with a gap that differs from the default.
  ASSERT_EQ(ZeltoParameterFileSetAxisMask(file, 0x21), 1);
  ASSERT_EQ(ZeltoParameterFileSetData(file, "Operator=Ann Lee"), 1);
  ASSERT_EQ(ZeltoParameterFileSetData(file, "Shift=2"), 1);
  ASSERT_EQ(ZeltoParameterFileSetData(file, "Shift="), 1);  // removes the key
  ASSERT_EQ(ZeltoParameterFileSave(file, path.c_str()), 1);
  ASSERT_EQ(ZeltoParameterFileClose(file), 1);
  // Should the next open fail, TearDown finds null and doesn't close the old handle a second time.
  file = nullptr;

  ASSERT_EQ(ZeltoParameterFileOpen(path.c_str(), &file), 1);
  ASSERT_EQ(ZeltoParameterFileGetValue(file, kCountsPerUnit, 5, &value), 1);
  EXPECT_EQ(value, 2048.125);
  ASSERT_EQ(ZeltoParameterFileGetValue(file, kTaskSpeed, 7, &value), 1);
  EXPECT_EQ(value, 1e-7);
  char text[64] = {};
  ASSERT_EQ(ZeltoParameterFileGetValueString(file, kTaskName, 3, text, sizeof text), 1);
  EXPECT_STREQ(text, "Cutter \"A\" = left");
  ASSERT_EQ(ZeltoParameterFileGetValueString(file, kControllerName, 0, text, sizeof text), 1);
  EXPECT_STREQ(text, "");
  AxisMask mask = 0;
  ASSERT_EQ(ZeltoParameterFileGetAxisMask(file, &mask), 1);
  EXPECT_EQ(mask, 0x21u);
  ASSERT_EQ(ZeltoParameterFileGetData(file, "Operator", text, sizeof text), 1);
  EXPECT_STREQ(text, "Ann Lee");
  // The removed key is absent from the saved file, which is reported as an error and not as an
  // empty text.
  EXPECT_EQ(ZeltoParameterFileGetData(file, "Shift", text, sizeof text), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(ParameterNotFound));

  // Without a name the file goes back where it came from.
  ASSERT_EQ(ZeltoParameterFileSetValue(file, kCountsPerUnit, 0, 7), 1);
  // The null name makes the save use the path the file was opened from; reopening that same path
  // must then show the 7.
  ASSERT_EQ(ZeltoParameterFileSave(file, nullptr), 1);
  ASSERT_EQ(ZeltoParameterFileClose(file), 1);
  file = nullptr;
  ASSERT_EQ(ZeltoParameterFileOpen(path.c_str(), &file), 1);
  ASSERT_EQ(ZeltoParameterFileGetValue(file, kCountsPerUnit, 0, &value), 1);
  EXPECT_EQ(value, 7);
}

TEST_F(ParameterFileTest, FileCallsPassEveryArgumentAsItIs) {
  ASSERT_EQ(ZeltoParameterFileGetDefaults(&file), 1);
  QelSimJournalClear();
  char text[64];
  double value = 0;
  ZeltoParameterFileGetValueString(file, kTaskName, 3, text, sizeof text);
  EXPECT_EQ(ZeltoParameterFileGetValue(file, kNegativeType, 0, &value), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(ParameterNotFound));
  // Unlike the live calls, the file calls hand over the identifier whole, not split: 16777218 is
  // 0x01000002, and -2130706427 is 0x81000005 read as a signed number.
  EXPECT_EQ(Journal(), (Strings{"QelParameterFileGetValueString(ptr, 16777218, 3, ptr, 64)",
                                "QelParameterFileGetValue(ptr, -2130706427, 0, ptr)"}));
  // A file made from defaults has nowhere to go without a name.
  EXPECT_EQ(ZeltoParameterFileSave(file, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(InvalidArgument, NoLocation));
}

TEST_F(ParameterFileTest, MalformedFilesAreRefusedWithTheirLocation) {
  // Every bad file below is this valid one with a single change, so the error can be put down to
  // that change.
  const std::string valid = ztest::ReadFile(SavedDefaults("valid.prm"));
  // The text of valid with the part from `from` up to `to` (exclusive) cut out.
  auto without = [&](const std::string& from, const std::string& to) {
    const size_t begin = valid.find(from);
    // The search starts one past the beginning of the cut, so the end marker can't match at the
    // cut's own start. If no end marker follows, everything up to the end of the text is cut.
    const size_t end = valid.find(to, begin + 1);
    EXPECT_NE(begin, std::string::npos) << from;
    return valid.substr(0, begin) + (end == std::string::npos ? "" : valid.substr(end));
  };
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = valid;
    // Only the first occurrence is changed, so a line repeated in several sections is broken in
    // one of them.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string content;
    ErrorValue error;
  };
  // The locations of InvalidParameterFileFormat.
#define FORMAT_ERROR(Location) ZELTO_ERROR(InvalidParameterFileFormat, ParameterFile##Location)
  // A missing section, an unsupported version and an empty value each have a location of their
  // own, while lines that can't be parsed, unknown names and bad or repeated section numbers share
  // ErrorLoadingFile. In the mask case, nine F digits make 36 bits, more than a 32-bit mask can
  // take.
  const Case cases[] = {
      {"", FORMAT_ERROR(MissingParametersSection)},
      {"# only a comment\n", FORMAT_ERROR(MissingParametersSection)},
      {without("[Parameters]", "[CompatibleVersion]"), FORMAT_ERROR(MissingParametersSection)},
      {without("[CompatibleVersion]", "[Configuration]"),
       FORMAT_ERROR(MissingCompatibleVersionSection)},
      {replaced("Version=1", "Version=2"), FORMAT_ERROR(UnsupportedVersion)},
      {without("[Configuration]", "[Controller]"), FORMAT_ERROR(MissingConfigurationSection)},
      {without("[Controller]", "[Tasks]"), FORMAT_ERROR(MissingControllerSection)},
      {without("[Tasks]", "[Task 0]"), FORMAT_ERROR(MissingTasksSection)},
      {without("[Task 3]", "[Task 4]"), FORMAT_ERROR(MissingTaskSection)},
      {without("[Axes]", "[Axis 0]"), FORMAT_ERROR(MissingAxesSection)},
      {without("[Axis 2]", "[Axis 3]"), FORMAT_ERROR(MissingAxisSection)},
      {without("[Data]", "\n\n"), FORMAT_ERROR(MissingDataSection)},
      {replaced("DefaultSpeed=10", "DefaultSpeed="), FORMAT_ERROR(EmptyValue)},
      {replaced("DefaultSpeed=10", "DefaultSpeed=ten"), FORMAT_ERROR(ErrorLoadingFile)},
      {replaced("DefaultSpeed=10", "DefaultSpeed=10 mm/s"), FORMAT_ERROR(ErrorLoadingFile)},
      {replaced("DefaultSpeed=10", "NoSuchParameter=10"), FORMAT_ERROR(ErrorLoadingFile)},
      {replaced("UnitsName=\"mm\"", "UnitsName=mm"), FORMAT_ERROR(ErrorLoadingFile)},
      {replaced("UnitsName=\"mm\"", "UnitsName=\""), FORMAT_ERROR(ErrorLoadingFile)},
      {replaced("[Axis 2]", "[Axis 99]"), FORMAT_ERROR(ErrorLoadingFile)},
      {replaced("[Axis 2]", "[Axis 1]"), FORMAT_ERROR(ErrorLoadingFile)},  // twice
      {replaced("[Axis 2]", "[Axis two"), FORMAT_ERROR(ErrorLoadingFile)},
      {replaced("DefaultSpeed=10", "a line without a value"), FORMAT_ERROR(ErrorLoadingFile)},
      {replaced("AxisMask=0x0000FFFF", "AxisMask=0xFFFFFFFFF"), FORMAT_ERROR(ErrorLoadingFile)},
      {valid + "Key=unquoted\n", FORMAT_ERROR(ErrorLoadingFile)},
  };
#undef FORMAT_ERROR
  const std::string path = folder.File("bad.prm");
  for (const Case& c : cases) {
    // The start of the content is enough to trace a failure without printing the whole file.
    SCOPED_TRACE(c.content.substr(0, 200));
    ztest::WriteFile(path, c.content);
    // The folder's address stands in as a recognisable non-null handle; a refused open must leave
    // it as it was.
    ParameterFileHandle opened = reinterpret_cast<ParameterFileHandle>(&folder);
    EXPECT_EQ(ZeltoParameterFileOpen(path.c_str(), &opened), 0);
    EXPECT_EQ(ZeltoGetLastError(), c.error);
    EXPECT_EQ(opened, reinterpret_cast<ParameterFileHandle>(&folder));
  }

  // Cut anywhere, a file is refused cleanly or read whole; never anything worse.
  for (size_t length = 0; length < valid.size(); length += 13) {
    ztest::WriteFile(path, valid.substr(0, length));
    ParameterFileHandle opened = nullptr;
    // Some cuts may still leave a file that loads, so success is allowed here, but the handle must
    // then be closed.
    if (ZeltoParameterFileOpen(path.c_str(), &opened) == 1) {
      ZeltoParameterFileClose(opened);
    } else {
      // Where the cut falls decides which location is reported, so only the low 32 bits of the
      // error are compared, and these must be the same for every refusal.
      EXPECT_EQ(static_cast<uint32_t>(ZeltoGetLastError()), 114u) << length;
    }
  }

  ParameterFileHandle opened = nullptr;
  EXPECT_EQ(ZeltoParameterFileOpen(folder.File("missing.prm").c_str(), &opened), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(ParameterFileNotFound));
  // An empty name gives the folder's own path. It exists but can't be read as a file, so the
  // answer is denied access and not ParameterFileNotFound.
  EXPECT_EQ(ZeltoParameterFileOpen(folder.File("").c_str(), &opened), 0);  // the folder itself
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(FileAccessDenied, ParameterFileAccessDenied));
  EXPECT_EQ(opened, nullptr);
}

TEST_F(ParameterFileTest, AFailedSaveLeavesTheOldFileWhole) {
  // The helper leaves exactly one file in the folder, which the entry count after the failed save
  // relies on.
  const std::string path = SavedDefaults("machine.prm");
  const std::string before = ztest::ReadFile(path);
  ASSERT_EQ(ZeltoParameterFileOpen(path.c_str(), &file), 1);
  ASSERT_EQ(ZeltoParameterFileSetValue(file, kCountsPerUnit, 0, 5), 1);
  QelSimUtilitiesFailWrite(100);  // the disk fills up after 100 bytes
  EXPECT_EQ(ZeltoParameterFileSave(file, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(FileAccessDenied, ParameterFileAccessDenied));
  // The old content must be there byte for byte although 100 bytes of the new one could be
  // written, so the save may not write over the file in place.
  EXPECT_EQ(ztest::ReadFile(path), before);
  EXPECT_EQ(folder.Entries(), 1u);  // no temporary file left behind
  // The same handle saves without trouble afterwards: the simulated failure applied to one save,
  // and the changed value was not lost with it. The content now differs because the 5 has reached
  // the file.
  ASSERT_EQ(ZeltoParameterFileSave(file, nullptr), 1);
  EXPECT_NE(ztest::ReadFile(path), before);
}

}  // namespace
