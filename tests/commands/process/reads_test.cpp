// The reads: how the value a command hands back reaches the caller, null result
// pointers, and commands that hand back nothing.
#include <cmath>
#include <limits>

#include "tests/support/command_cases.hpp"

namespace ztest {
namespace {

// Checks how a value handed back by the controller is converted and stored, and what happens when
// there is no value, no place to store it or an error. The reads are grouped by result type in
// three tables of function pointers, so one test body can run the same cases through each read of
// a group. A test first presets the simulator's next command result or failure, then calls the
// read and inspects its return code, the last error and the result variable. The presets have to
// come before each call they are meant for.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kFloatMax = std::numeric_limits<float>::max();

using IntegerRead = int32_t (*)(ZeltoHandle, int32_t*);
using SingleRead = int32_t (*)(ZeltoHandle, float*);
using DoubleRead = int32_t (*)(ZeltoHandle, double*);

// The lambdas capture nothing, so they convert to plain function pointers. They fix the task to 3
// and the other arguments to valid values, which leaves the handle and the result pointer to the
// tests.
const struct {
  const char* name;
  IntegerRead read;
} kIntegerReads[] = {
    {"IODigitalInput",
     [](ZeltoHandle h, int32_t* r) { return ZeltoIODigitalInput(h, 3, 1, 0, r); }},
    {"IODigitalInputBit",
     [](ZeltoHandle h, int32_t* r) { return ZeltoIODigitalInputBit(h, 3, 1, 0, r); }},
    {"ModbusRegisterInt16Read",
     [](ZeltoHandle h, int32_t* r) {
       return ZeltoModbusRegisterInt16Read(h, 3, 0, RegisterType_MasterInputWords, 1, r);
     }},
    {"ModbusRegisterInt16ReadDrive",
     [](ZeltoHandle h, int32_t* r) {
       return ZeltoModbusRegisterInt16ReadDrive(h, 3, 0, RegisterType_MasterInputWords, 1, r);
     }},
    {"ModbusRegisterInt32Read",
     [](ZeltoHandle h, int32_t* r) {
       return ZeltoModbusRegisterInt32Read(h, 3, 0, RegisterType_MasterInputWords, 1, r);
     }},
    {"ModbusRegisterInt32ReadDrive",
     [](ZeltoHandle h, int32_t* r) {
       return ZeltoModbusRegisterInt32ReadDrive(h, 3, 0, RegisterType_MasterInputWords, 1, r);
     }},
    {"ModbusBitRead",
     [](ZeltoHandle h, int32_t* r) {
       return ZeltoModbusBitRead(h, 3, 0, RegisterType_MasterInputBits, 1, r);
     }},
    {"ModbusBitReadDrive",
     [](ZeltoHandle h, int32_t* r) {
       return ZeltoModbusBitReadDrive(h, 3, 0, RegisterType_MasterInputBits, 1, r);
     }},
};

// Kept apart from the integer reads because the pointer type differs and because the value is
// rounded here, not truncated.
const struct {
  const char* name;
  SingleRead read;
} kSingleReads[] = {
    {"ModbusRegisterFloatRead",
     [](ZeltoHandle h, float* r) {
       return ZeltoModbusRegisterFloatRead(h, 3, 0, RegisterType_MasterInputWords, 1, r);
     }},
    {"ModbusRegisterFloatReadDrive",
     [](ZeltoHandle h, float* r) {
       return ZeltoModbusRegisterFloatReadDrive(h, 3, 0, RegisterType_MasterInputWords, 1, r);
     }},
};

// These reads need no conversion, and unlike the other two groups they accept a null result.
const struct {
  const char* name;
  DoubleRead read;
} kDoubleReads[] = {
    {"IOAnalogInput", [](ZeltoHandle h, double* r) { return ZeltoIOAnalogInput(h, 3, 1, 0, r); }},
    {"ModbusRegisterDoubleRead",
     [](ZeltoHandle h, double* r) {
       return ZeltoModbusRegisterDoubleRead(h, 3, 0, RegisterType_MasterInputWords, 1, r);
     }},
    {"ModbusRegisterDoubleReadDrive",
     [](ZeltoHandle h, double* r) {
       return ZeltoModbusRegisterDoubleReadDrive(h, 3, 0, RegisterType_MasterInputWords, 1, r);
     }},
};

class ReadTest : public SimTest {
 protected:
  // The next command hands back value.
  static void Returns(double value) { QelSimPresetCommandResult(1, value); }
};

TEST_F(ReadTest, IntegerReadsTruncateAndKeepTheLow32Bits) {
  // The fraction is dropped toward zero first, then the low 32 bits are kept as a signed number.
  // For example, 4294967303.5 becomes 4294967303, which is 2^32 + 7, and 7 is stored. 1e300 is a
  // multiple of a large power of two, so its low bits are zero; NaN and the infinities are defined
  // to give 0.
  const struct {
    double returned;
    int32_t stored;
  } cases[] = {
      {65535.0, 65535},
      {65535.9, 65535},
      {-1.5, -1},
      {2.9, 2},
      {1.0, 1},
      {0.0, 0},
      {4294967295.0, -1},  // all 32 bits set
      {2147483648.0, INT32_MIN},
      {-2147483648.0, INT32_MIN},
      {4294967296.0 + 7.5, 7},
      // Beyond the 64-bit range: the low 32 bits of the whole number itself.
      {9223372036854775808.0, 0},                   // 2^63
      {9223372036854775808.0 + 4096.0, 4096},       // 2^63 + 2^12
      {-(18446744073709551616.0 + 8192.0), -8192},  // -(2^64 + 2^13)
      {1e300, 0},
      {kNaN, 0},
      {kInf, 0},
      {-kInf, 0},
  };
  for (const auto& read : kIntegerReads) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << read.name << " returning " << c.returned);
      Returns(c.returned);
      // 12345 is none of the expected results, so a read that succeeds without storing anything
      // fails the comparison.
      int32_t value = 12345;
      ASSERT_EQ(read.read(handle, &value), 1);
      EXPECT_EQ(value, c.stored);
      EXPECT_EQ(ZeltoGetLastError(), 0u);
    }
  }
}

TEST_F(ReadTest, SingleReadsRoundToTheNearestSingle) {
  // 16777217 is 2^24 + 1, midway between the singles 16777216 and 16777218. At the top of the
  // range the largest single is 0x1.fffffep127, and values below 0x1.ffffffp127 still round back
  // to it; from that midpoint on the result is infinity.
  const struct {
    double returned;
    float stored;
  } cases[] = {
      {1.5, 1.5f},
      {0.1, 0.1f},
      {-65535.9, -65535.9f},
      {16777217.0, 16777216.0f},  // halfway: to the even neighbour
      {static_cast<double>(kFloatMax), kFloatMax},
      {0x1.fffffefp127, kFloatMax},  // past the largest single, short of halfway to 2^128
      {-0x1.fffffefp127, -kFloatMax},
      {0x1.ffffffp127, std::numeric_limits<float>::infinity()},  // halfway rounds up
      {1e300, std::numeric_limits<float>::infinity()},
      {-1e300, -std::numeric_limits<float>::infinity()},
      {1e-300, 0.0f},
  };
  for (const auto& read : kSingleReads) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << read.name << " returning " << c.returned);
      Returns(c.returned);
      float value = 12345.0f;
      ASSERT_EQ(read.read(handle, &value), 1);
      EXPECT_EQ(value, c.stored);
    }
    // NaN needs its own check, because it compares unequal even to itself and a table row could
    // never pass. The variable starts at 0 so that a NaN can only come from the read.
    Returns(kNaN);
    float value = 0.0f;
    ASSERT_EQ(read.read(handle, &value), 1);
    EXPECT_TRUE(std::isnan(value)) << read.name;
  }
}

TEST_F(ReadTest, DoubleReadsHandTheValueOnUnchanged) {
  for (const auto& read : kDoubleReads) {
    for (double returned : {0.1, -1.5, 4294967295.0, 1e300}) {
      SCOPED_TRACE(::testing::Message() << read.name << " returning " << returned);
      Returns(returned);
      double value = 0.0;
      ASSERT_EQ(read.read(handle, &value), 1);
      // Exact equality is right here, since the double is passed on without any arithmetic.
      EXPECT_EQ(value, returned);
    }
    // Without a result the read still runs and asks for no value.
    QelSimJournalClear();
    EXPECT_EQ(read.read(handle, nullptr), 1) << read.name;
    const Lines journal = Journal();
    // back() on an empty list is undefined, so the test has to stop here if nothing was recorded.
    ASSERT_FALSE(journal.empty());
    // Only the last entry is compared, because the axis name lookups of some reads come before it.
    // The null in it is the place for a value that wasn't asked for.
    EXPECT_EQ(journal.back(), "QelTaskProgramSendCommand(h1, 3, ptr, null, ptr)") << read.name;
  }
}

TEST_F(ReadTest, ConvertingReadsRefuseANullResultBeforeAnything) {
  // The generic parameter lets one lambda serve both pointer types; nullptr converts to either.
  auto refused = [this](const char* name, auto read) {
    SCOPED_TRACE(name);
    QelSimJournalClear();
    EXPECT_EQ(read(handle, nullptr), 0);
    EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
    // The null check has to come before the name lookup, otherwise the compiler calls would show
    // up in the journal.
    EXPECT_EQ(Journal(), Lines{}) << "not even an axis name is asked for";
  };
  // The double reads are left out because a null result is valid for them.
  for (const auto& read : kIntegerReads) refused(read.name, read.read);
  for (const auto& read : kSingleReads) refused(read.name, read.read);
}

TEST_F(ReadTest, ACommandWithoutAValueFailsAndLeavesTheResultAlone) {
  auto noValue = [this](const char* name, auto read, auto untouched) {
    SCOPED_TRACE(name);
    // The 0 says that no value is present, yet 99 is set beside it. A read that ignores the flag
    // would store 99 and be caught by the last comparison.
    QelSimPresetCommandResult(0, 99.0);
    auto value = untouched;
    EXPECT_EQ(read(handle, &value), 0);
    EXPECT_EQ(ZeltoGetLastError(), kReturnValueExpected);
    EXPECT_EQ(value, untouched);
  };
  // The start value also decides the variable's type, and its address must fit the read's pointer,
  // hence the different -7 literals.
  for (const auto& read : kIntegerReads) noValue(read.name, read.read, int32_t{-7});
  for (const auto& read : kSingleReads) noValue(read.name, read.read, -7.0f);
  for (const auto& read : kDoubleReads) noValue(read.name, read.read, -7.0);
}

TEST_F(ReadTest, ARejectedReadReportsTheControllersErrorAndLeavesTheResultAlone) {
  for (const auto& read : kIntegerReads) {
    SCOPED_TRACE(read.name);
    // The failure is armed anew for each read, right before the call. The caller must see the
    // controller's own code, not kReturnValueExpected, which is kept for a command that succeeds
    // without a value.
    QelSimFail("QelTaskProgramSendCommand", ZELTO_ERROR_CODE(TaskMismatch), 1);
    int32_t value = -7;
    EXPECT_EQ(read.read(handle, &value), 0);
    EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(TaskMismatch));
    EXPECT_EQ(value, -7);
  }
  for (const auto& read : kSingleReads) {
    SCOPED_TRACE(read.name);
    QelSimFail("QelTaskProgramSendCommand", ZELTO_ERROR_CODE(TaskMismatch), 1);
    float value = -7.0f;
    EXPECT_EQ(read.read(handle, &value), 0);
    EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR_CODE(TaskMismatch));
    EXPECT_EQ(value, -7.0f);
  }
}

}  // namespace
}  // namespace ztest
