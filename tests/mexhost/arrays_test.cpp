// The arrays of the stand-in host's libmx, made and read outside any call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MexHost.h"
#include "tests/mexhost/raw_class.h"

namespace {

// Every test must give back all it made; allocation failures end with the test.
class MxArrayTest : public testing::Test {
 protected:
  // Taken before the test body runs, so TearDown compares against a baseline and blocks that were
  // already live beforehand do not count as leaks.
  void SetUp() override { before_ = MexHostLiveAllocations(); }
  // Failure injection and the size limit are settings of the host, not of the fixture, so both are
  // cleared here or they would carry into the next test. The count must return exactly to the
  // baseline: a leak leaves it higher.
  void TearDown() override {
    MexHostFailAllocations(0, 0);
    MexHostSetMaxArrayBytes(0);
    EXPECT_EQ(MexHostLiveAllocations(), before_);
  }
  int64_t before_ = 0;
};

// Copies the C string into a std::string before freeing it, since the block from mxArrayToString
// belongs to the caller. A null result becomes a marker text that a test can compare, and mxFree
// then receives null, which it accepts.
std::string Text(const mxArray* array) {
  char* text = mxArrayToString(array);
  const std::string result = text != nullptr ? text : "<not a char array>";
  mxFree(text);
  return result;
}

// Runs one 3-by-2 array of each listed class through creation, type queries, zero fill and
// duplication. The table gives the bytes per element and whether mxIsNumeric should hold; logical
// and char arrays have data but do not count as numeric.
TEST_F(MxArrayTest, EveryClassIsZeroFilledAndCopiedWhole) {
  struct Case {
    mxClassID id;
    size_t element_size;
    bool numeric;
  };
  const Case cases[] = {
      {mxDOUBLE_CLASS, 8, true}, {mxSINGLE_CLASS, 4, true},   {mxINT8_CLASS, 1, true},
      {mxUINT8_CLASS, 1, true},  {mxINT16_CLASS, 2, true},    {mxUINT16_CLASS, 2, true},
      {mxINT32_CLASS, 4, true},  {mxUINT32_CLASS, 4, true},   {mxINT64_CLASS, 8, true},
      {mxUINT64_CLASS, 8, true}, {mxLOGICAL_CLASS, 1, false}, {mxCHAR_CLASS, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    mxArray* array = mxCreateNumericMatrix(3, 2, c.id, mxREAL);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(mxGetClassID(array), c.id);
    EXPECT_EQ(mxGetM(array), 3u);
    EXPECT_EQ(mxGetN(array), 2u);
    EXPECT_EQ(mxGetNumberOfElements(array), 6u);
    EXPECT_EQ(mxGetNumberOfDimensions(array), 2);
    EXPECT_EQ(mxIsNumeric(array), c.numeric);
    EXPECT_EQ(mxIsDouble(array), c.id == mxDOUBLE_CLASS);
    EXPECT_EQ(mxIsLogical(array), c.id == mxLOGICAL_CLASS);
    EXPECT_EQ(mxIsChar(array), c.id == mxCHAR_CLASS);
    EXPECT_FALSE(mxIsStruct(array));
    EXPECT_FALSE(mxIsComplex(array));
    EXPECT_FALSE(mxIsEmpty(array));
    // The typed accessors answer just for their own class and give null otherwise, while mxGetData
    // below works for every class in the table.
    EXPECT_EQ(mxGetPr(array) != nullptr, c.id == mxDOUBLE_CLASS);
    EXPECT_EQ(mxGetLogicals(array) != nullptr, c.id == mxLOGICAL_CLASS);

    unsigned char* bytes = static_cast<unsigned char*>(mxGetData(array));
    ASSERT_NE(bytes, nullptr);
    // Six elements times the element size: 48 bytes for a double array, 6 for a logical one.
    const size_t size = 6 * c.element_size;
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + size), std::vector<unsigned char>(size, 0));
    // Writes 1, 2, 3 and so on, at most 48, so no byte is zero or repeated. A copy that stopped
    // short or measured elements wrongly would then differ in the memcmp below.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i + 1);
    mxArray* copy = mxDuplicateArray(array);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(mxGetClassID(copy), c.id);
    // The copy needs storage of its own; with a shared block, the byte comparison would pass
    // without proving anything.
    EXPECT_NE(mxGetData(copy), mxGetData(array));
    EXPECT_EQ(std::memcmp(mxGetData(copy), bytes, size), 0);
    mxDestroyArray(copy);
    mxDestroyArray(array);
  }
}

// -1.25 is exact in binary floating point, so comparing with == is sound here.
TEST_F(MxArrayTest, ScalarsHoldTheirValue) {
  mxArray* number = mxCreateDoubleScalar(-1.25);
  mxArray* flag = mxCreateLogicalScalar(true);
  ASSERT_NE(mxGetPr(number), nullptr);
  EXPECT_EQ(*mxGetPr(number), -1.25);
  ASSERT_NE(mxGetLogicals(flag), nullptr);
  EXPECT_TRUE(*mxGetLogicals(flag));
  mxDestroyArray(number);
  mxDestroyArray(flag);
}

TEST_F(MxArrayTest, EmptyArraysHaveNoElementsAndNoData) {
  struct Case {
    int rows;
    int columns;
  };
  // An empty array keeps the shape it was asked for: 0-by-3 still reports three columns, although
  // it has no elements and its data pointer is null.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 3}}) {
    SCOPED_TRACE(std::to_string(c.rows) + "-by-" + std::to_string(c.columns));
    mxArray* array = mxCreateDoubleMatrix(c.rows, c.columns, mxREAL);
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(mxIsEmpty(array));
    EXPECT_EQ(mxGetNumberOfElements(array), 0u);
    EXPECT_EQ(mxGetM(array), static_cast<size_t>(c.rows));
    EXPECT_EQ(mxGetN(array), static_cast<size_t>(c.columns));
    EXPECT_EQ(mxGetData(array), nullptr);
    mxDestroyArray(array);
  }
  // An empty string gives a 0-by-0 char array, not 1-by-0, unlike non-empty text, which is one
  // row.
  mxArray* text = mxCreateString("");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(mxIsChar(text));
  EXPECT_EQ(mxGetM(text), 0u);
  EXPECT_EQ(mxGetN(text), 0u);
  // Starts with other text so that the check below proves mxGetString wrote a terminator even with
  // no characters to copy.
  char buffer[4] = "xyz";
  EXPECT_EQ(mxGetString(text, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(Text(text), "");
  mxDestroyArray(text);
}

// Each refusal must be a null return, and the fixture's count also shows that a refused creation
// leaves nothing allocated behind.
TEST_F(MxArrayTest, RefusesWhatItCannotMake) {
  const char* repeated[] = {"Code", "Code"};
  const char* unnamed[] = {"Code", nullptr};
  const char* blank[] = {""};
  // The cases are complex data, classes that the numeric creator does not make, negative
  // dimensions, field names that are repeated, null, empty or absent, and null text. The struct
  // with -1 rows asks for zero fields, so its null name list is not what is being tested.
  const mxArray* refused[] = {
      mxCreateNumericMatrix(1, 1, mxDOUBLE_CLASS, mxCOMPLEX),
      mxCreateDoubleMatrix(1, 1, mxCOMPLEX),
      mxCreateNumericMatrix(1, 1, mxSTRUCT_CLASS, mxREAL),
      mxCreateNumericMatrix(1, 1, mxCELL_CLASS, mxREAL),
      mxCreateNumericMatrix(1, 1, mxFUNCTION_CLASS, mxREAL),
      CreateNumericMatrixOfClassNumber(1, 1, 99),
      mxCreateNumericMatrix(-1, 1, mxDOUBLE_CLASS, mxREAL),
      mxCreateDoubleMatrix(1, -1, mxREAL),
      mxCreateStructMatrix(1, 1, 2, repeated),
      mxCreateStructMatrix(1, 1, 2, unnamed),
      mxCreateStructMatrix(1, 1, 1, blank),
      mxCreateStructMatrix(1, 1, 1, nullptr),
      mxCreateStructMatrix(-1, 1, 0, nullptr),
      mxCreateString(nullptr),
      mxCreateCharMatrixFromStrings(2, unnamed),
      mxCreateCharMatrixFromStrings(-1, nullptr),
  };
  for (size_t i = 0; i < sizeof refused / sizeof refused[0]; ++i) {
    EXPECT_EQ(refused[i], nullptr) << "case " << i;
  }
}

// The byte 0xE9 must become the unit 0x00E9: neither decoded as part of a multibyte character nor
// sign-extended to 0xFFE9.
TEST_F(MxArrayTest, CharArraysHoldOneUnitPerByte) {
  mxArray* text = mxCreateString("A\xE9z");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(mxGetM(text), 1u);
  ASSERT_EQ(mxGetN(text), 3u);
  mxChar* units = static_cast<mxChar*>(mxGetData(text));
  EXPECT_EQ(units[0], 0x41);
  EXPECT_EQ(units[1], 0xE9);
  EXPECT_EQ(units[2], 0x7A);
  EXPECT_EQ(Text(text), "A\xE9z");
  // A unit no byte stands for.
  units[1] = 0x263A;
  // The unit is replaced by a question mark, not cut to its low byte; 0x263A cut to 0x3A would
  // read as "A:z".
  EXPECT_EQ(Text(text), "A?z");
  mxDestroyArray(text);
}

// The longest row sets the width, so "ab" is padded to "ab ". Read column by column, the pairs are
// a c, b d and blank e, which gives "acbd e".
TEST_F(MxArrayTest, CharMatrixIsColumnMajorAndBlankPadded) {
  const char* rows[] = {"ab", "cde"};
  mxArray* text = mxCreateCharMatrixFromStrings(2, rows);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(mxGetM(text), 2u);
  EXPECT_EQ(mxGetN(text), 3u);
  EXPECT_EQ(Text(text), "acbd e");
  mxDestroyArray(text);
}

// The size passed to mxGetString includes the terminator. "probe" needs 6: size 6 returns 0 with
// the whole text, size 5 returns 1 with "prob", and size 1 has room for the terminator alone.
TEST_F(MxArrayTest, GetStringCutsToTheBuffer) {
  struct Case {
    int size;
    const char* text;
    int result;
  };
  const Case cases[] = {
      {10, "probe", 0},
      {6, "probe", 0},
      {5, "prob", 1},
      {1, "", 1},
  };
  mxArray* text = mxCreateString("probe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[10];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(mxGetString(text, buffer, c.size), c.result);
    EXPECT_STREQ(buffer, c.text);
  }
  // Nothing to write into, or nothing to write.
  char buffer[4] = "xyz";
  // With size 0 even the terminator must not be written, so the old contents stay. The non-char
  // array below also returns 1, but there the buffer is set to an empty string.
  EXPECT_EQ(mxGetString(text, buffer, 0), 1);
  EXPECT_STREQ(buffer, "xyz");
  mxArray* number = mxCreateDoubleScalar(1);
  EXPECT_EQ(mxGetString(number, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(Text(number), "<not a char array>");
  mxDestroyArray(number);
  mxDestroyArray(text);
}

// A 1-by-2 struct with two fields has four slots, addressed by zero-based element and by name.
// Unset slots, bad indexes and unknown names all read as null, so null alone does not tell a
// caller which of these it met.
TEST_F(MxArrayTest, StructFieldsAreFoundByNameAndElement) {
  const char* names[] = {"Code", "Location"};
  mxArray* error = mxCreateStructMatrix(1, 2, 2, names);
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(mxIsStruct(error));
  EXPECT_EQ(mxGetNumberOfElements(error), 2u);
  EXPECT_EQ(mxGetData(error), nullptr);
  ASSERT_EQ(mxGetNumberOfFields(error), 2);
  EXPECT_STREQ(mxGetFieldNameByNumber(error, 0), "Code");
  EXPECT_STREQ(mxGetFieldNameByNumber(error, 1), "Location");
  EXPECT_EQ(mxGetFieldNameByNumber(error, 2), nullptr);
  EXPECT_EQ(mxGetFieldNumber(error, "Location"), 1);
  EXPECT_EQ(mxGetFieldNumber(error, "location"), -1);
  EXPECT_EQ(mxGetField(error, 1, "Location"), nullptr);

  mxArray* location = mxCreateDoubleScalar(5);
  // The struct takes the array itself, not a copy, as the pointer comparison shows. From here on
  // the struct owns it, so the test does not destroy location separately.
  mxSetField(error, 1, "Location", location);
  EXPECT_EQ(mxGetField(error, 1, "Location"), location);
  EXPECT_EQ(mxGetField(error, 0, "Location"), nullptr);
  EXPECT_EQ(mxGetField(error, 1, "Code"), nullptr);
  EXPECT_EQ(mxGetField(error, 2, "Location"), nullptr);
  EXPECT_EQ(mxGetField(error, -1, "Location"), nullptr);
  EXPECT_EQ(mxGetField(error, 1, "Nope"), nullptr);

  // A deep copy: its values are its own.
  mxArray* copy = mxDuplicateArray(error);
  mxArray* copied = mxGetField(copy, 1, "Location");
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, location);
  EXPECT_EQ(*mxGetPr(copied), 5.0);
  mxDestroyArray(copy);
  // Destroying the copy must leave the original's value in place, which would fail if the two
  // shared it.
  EXPECT_EQ(mxGetField(error, 1, "Location"), location);

  // Destroying the struct destroys its values (the fixture counts them).
  mxDestroyArray(error);
}

TEST_F(MxArrayTest, AValueBelongsToOneStructAtATime) {
  const char* names[] = {"Value"};
  mxArray* first = mxCreateStructMatrix(1, 1, 1, names);
  mxArray* second = mxCreateStructMatrix(1, 1, 1, names);
  mxArray* value = mxCreateDoubleScalar(1);
  mxSetField(first, 0, "Value", value);
  // Storing a value that another struct already holds moves it: the slot in first becomes null.
  // Were it left in both, destroying the two structs would release it twice.
  mxSetField(second, 0, "Value", value);
  EXPECT_EQ(mxGetField(first, 0, "Value"), nullptr);
  EXPECT_EQ(mxGetField(second, 0, "Value"), value);
  // A struct cannot hold itself, or a struct that holds it.
  mxSetField(first, 0, "Value", second);
  // At this point first holds second, so this call would close a loop and the next would make
  // first its own value. Both are ignored, and the slots keep what they had.
  mxSetField(second, 0, "Value", first);
  mxSetField(first, 0, "Value", first);
  EXPECT_EQ(mxGetField(first, 0, "Value"), second);
  EXPECT_EQ(mxGetField(second, 0, "Value"), value);
  // Destroyed on its own, a value leaves its struct.
  mxDestroyArray(value);
  // The slot is cleared, so the later destruction of second does not reach an array that is
  // already gone.
  EXPECT_EQ(mxGetField(second, 0, "Value"), nullptr);
  mxDestroyArray(first);   // and second with it
  mxDestroyArray(second);  // already gone: ignored
}

// Queries on a null array give null, zero, false or -1 instead of crashing, except that mxIsEmpty
// is true. The calls without a return value pass simply by coming back.
TEST_F(MxArrayTest, NullArraysReadAsNothing) {
  char buffer[4] = "xyz";
  EXPECT_EQ(mxGetData(nullptr), nullptr);
  EXPECT_EQ(mxGetPr(nullptr), nullptr);
  EXPECT_EQ(mxGetLogicals(nullptr), nullptr);
  EXPECT_EQ(mxGetNumberOfElements(nullptr), 0u);
  EXPECT_EQ(mxGetM(nullptr), 0u);
  EXPECT_EQ(mxGetN(nullptr), 0u);
  EXPECT_EQ(mxGetNumberOfDimensions(nullptr), 0);
  EXPECT_EQ(mxGetClassID(nullptr), mxUNKNOWN_CLASS);
  EXPECT_FALSE(mxIsNumeric(nullptr) || mxIsChar(nullptr) || mxIsStruct(nullptr) ||
               mxIsLogical(nullptr) || mxIsDouble(nullptr) || mxIsComplex(nullptr));
  EXPECT_TRUE(mxIsEmpty(nullptr));
  EXPECT_EQ(mxGetString(nullptr, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(mxGetString(nullptr, nullptr, 4), 1);
  EXPECT_EQ(mxArrayToString(nullptr), nullptr);
  EXPECT_EQ(mxGetField(nullptr, 0, "Code"), nullptr);
  EXPECT_EQ(mxGetFieldNumber(nullptr, "Code"), -1);
  EXPECT_EQ(mxGetNumberOfFields(nullptr), 0);
  EXPECT_EQ(mxGetFieldNameByNumber(nullptr, 0), nullptr);
  EXPECT_EQ(mxDuplicateArray(nullptr), nullptr);
  mxSetField(nullptr, 0, "Code", nullptr);
  mxDestroyArray(nullptr);
  mxFree(nullptr);
  int not_a_block = 0;
  // The address of a local variable did not come from the host's allocator, and mxFree has to
  // ignore it.
  mxFree(&not_a_block);
}

TEST_F(MxArrayTest, ChosenAllocationsFail) {
  // The first argument is how many allocations still succeed, the second how many fail after them.
  // With (1, 3) the scalar is made, the next three requests return null and the fifth works again,
  // so each of these calls uses up one allocation.
  MexHostFailAllocations(1, 3);
  mxArray* first = mxCreateDoubleScalar(1);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(mxCalloc(4, 4), nullptr);
  EXPECT_EQ(mxCreateString("x"), nullptr);
  EXPECT_EQ(mxDuplicateArray(first), nullptr);
  void* block = mxCalloc(4, 4);
  EXPECT_NE(block, nullptr);
  mxFree(block);

  // (0, 0) ends failures that are still to come.
  MexHostFailAllocations(0, 5);
  MexHostFailAllocations(0, 0);
  mxArray* second = mxCreateNumericMatrix(1, 1, mxUINT64_CLASS, mxREAL);
  EXPECT_NE(second, nullptr);
  mxDestroyArray(second);
  mxDestroyArray(first);
}

// The limit is inclusive and counts bytes, not elements: 128 doubles make 1024 and pass, 129 make
// 1032 and are refused. It applies to each block separately, since largest and block are both 1024
// bytes and live at the same time.
TEST_F(MxArrayTest, NothingLargerThanTheMaximumArraySizeIsMade) {
  MexHostSetMaxArrayBytes(1024);
  mxArray* largest = mxCreateDoubleMatrix(128, 1, mxREAL);  // 1024 bytes
  EXPECT_NE(largest, nullptr);
  EXPECT_EQ(mxCreateDoubleMatrix(129, 1, mxREAL), nullptr);
  EXPECT_EQ(mxCreateNumericMatrix(1025, 1, mxUINT8_CLASS, mxREAL), nullptr);
  void* block = mxCalloc(256, 4);
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(mxCalloc(1025, 1), nullptr);
  EXPECT_EQ(mxMalloc(1025), nullptr);
  mxFree(block);
  mxDestroyArray(largest);

  // 0 lifts the limit.
  MexHostSetMaxArrayBytes(0);
  block = mxMalloc(1 << 20);
  EXPECT_NE(block, nullptr);
  mxFree(block);
}

}  // namespace
