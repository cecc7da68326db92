// Round trips through the simulated controller: what the write commands store
// is what the reads return; inputs start at 0 and come from the test controls.
#include "tests/support/command_cases.hpp"

namespace ztest {
namespace {

// Values are written through the library or, for inputs, through QelSimSetValue, and read back
// through the matching read call or Evaluate, which lets the controller compute an expression. The
// tests count on points never written being 0, so each can check both what changed and what did
// not. Writes and reads use ASSERT, since the later checks depend on them; comparisons use EXPECT,
// so that one wrong value does not hide the others.
class RoundTripTest : public SimTest {
 protected:
  // The value of an expression, as the controller evaluates it.
  double Evaluate(const std::string& expression) {
    // A start value that no test expects: a call that reports success without storing a result
    // cannot pass for 0.
    double value = -12345.0;
    // EXPECT is used because a fatal assertion needs a function that returns void. After a failure
    // the function still returns, and the caller's comparison fails too.
    EXPECT_EQ(ZeltoCommandExecute(handle, kTask, ("$return = " + expression).c_str(), &value), 1)
        << expression << ": " << ZeltoGetLastError();
    return value;
  }
};

// Each write uses a different element, and the axes vary, so a mixed-up index or array shows as a
// wrong value or as a value in a point that should be 0.
TEST_F(RoundTripTest, OutputsReadBackWhatWasWritten) {
  ASSERT_EQ(ZeltoIOAnalogOutput(handle, kTask, 0, kX, 2.5), 1);
  // This size is sent in the exponent form, and the comparison below is exact, so the controller
  // must arrive at the same double.
  ASSERT_EQ(ZeltoIOAnalogOutput(handle, kTask, 1, kY, 1e25), 1);
  // A negative word keeps its sign: it reads back as -255, not as an unsigned bit pattern.
  ASSERT_EQ(ZeltoIODigitalOutput(handle, kTask, 2, kY, -255), 1);
  ASSERT_EQ(ZeltoIODigitalOutputBit(handle, kTask, 3, kZ, 1), 1);
  EXPECT_EQ(Evaluate("$AO[0].X"), 2.5);
  EXPECT_EQ(Evaluate("$AO[1].Y"), 1e25);
  EXPECT_EQ(Evaluate("$WO[2].Y"), -255.0);
  EXPECT_EQ(Evaluate("$DO[3].Z"), 1.0);
  // Each point is its own: other elements, other axes and other arrays stay 0.
  EXPECT_EQ(Evaluate("$AO[1].X"), 0.0);
  EXPECT_EQ(Evaluate("$AO[0].Y"), 0.0);
  EXPECT_EQ(Evaluate("$WO[3].Z"), 0.0);
  EXPECT_EQ(Evaluate("$AI[0].X"), 0.0) << "an output is not its input";
  // A later write replaces the value.
  ASSERT_EQ(ZeltoIOAnalogOutput(handle, kTask, 0, kX, -0.125), 1);
  EXPECT_EQ(Evaluate("$AO[0].X"), -0.125);
}

TEST_F(RoundTripTest, InputsStartAtZeroAndComeFromTheTestControls) {
  // The results start at -1, so the zeros below must have been stored by the calls.
  double analog = -1.0;
  int32_t word = -1;
  int32_t bit = -1;
  ASSERT_EQ(ZeltoIOAnalogInput(handle, kTask, 2, kY, &analog), 1);
  ASSERT_EQ(ZeltoIODigitalInput(handle, kTask, 1, kX, &word), 1);
  ASSERT_EQ(ZeltoIODigitalInputBit(handle, kTask, 5, kZ, &bit), 1);
  EXPECT_EQ(analog, 0.0);
  EXPECT_EQ(word, 0);
  EXPECT_EQ(bit, 0);

  ASSERT_EQ(QelSimSetValue("$AI[2].Y", 1.25), 1);
  // 4294967295 is 2^32 - 1, all 32 bits set. The read returns the word as a signed 32-bit integer,
  // which makes it -1.
  ASSERT_EQ(QelSimSetValue("$WI[1].X", 4294967295.0), 1);
  ASSERT_EQ(QelSimSetValue("$DI[5].Z", 1.0), 1);
  ASSERT_EQ(ZeltoIOAnalogInput(handle, kTask, 2, kY, &analog), 1);
  ASSERT_EQ(ZeltoIODigitalInput(handle, kTask, 1, kX, &word), 1);
  ASSERT_EQ(ZeltoIODigitalInputBit(handle, kTask, 5, kZ, &bit), 1);
  EXPECT_EQ(analog, 1.25);
  EXPECT_EQ(word, -1);
  EXPECT_EQ(bit, 1);
}

// The line is refused when it is run, with an error of its own, and the point keeps its value. No
// result is asked for, so the result pointer is null.
TEST_F(RoundTripTest, CommandsCannotWriteInputs) {
  for (const char* line : {"$AI[0].X = 1", "$WI[0].X = 1", "$DI[0].X = 1"}) {
    EXPECT_EQ(ZeltoCommandExecute(handle, kTask, line, nullptr), 0) << line;
    EXPECT_EQ(ZeltoGetLastError(), ZELTO_ERROR(InvalidArgument, NoLocation)) << line;
  }
  EXPECT_EQ(Evaluate("$AI[0].X"), 0.0);
}

// Unit and drive writes use the same register number, and for the numeric types different values,
// so a store shared by the two would fail the reads. All writes come before the first read, so a
// later write that disturbed an earlier one would also show.
TEST_F(RoundTripTest, ModbusRegistersReadBackWhatWasWritten) {
  constexpr RegisterType kWords = RegisterType_MasterOutputWords;
  constexpr RegisterType kBits = RegisterType_SlaveOutputBits;
  ASSERT_EQ(ZeltoModbusRegisterInt16Write(handle, kTask, 1, kWords, 5, 1234), 1);
  ASSERT_EQ(ZeltoModbusRegisterInt16WriteDrive(handle, kTask, kY, kWords, 5, -4321), 1);
  // Both 32-bit values lie outside the 16-bit range, so a value cut to one register would not read
  // back.
  ASSERT_EQ(ZeltoModbusRegisterInt32Write(handle, kTask, 0, kWords, 2, -70000), 1);
  ASSERT_EQ(ZeltoModbusRegisterInt32WriteDrive(handle, kTask, kX, kWords, 2, 2000000000), 1);
  ASSERT_EQ(ZeltoModbusRegisterFloatWrite(handle, kTask, 0, kWords, 6, 1.5f), 1);
  ASSERT_EQ(ZeltoModbusRegisterFloatWriteDrive(handle, kTask, kZ, kWords, 6, -0.25f), 1);
  // 0.1 has no exact binary form, so the exact comparison holds only if the number is passed on
  // with enough digits to restore the same double.
  ASSERT_EQ(ZeltoModbusRegisterDoubleWrite(handle, kTask, 0, kWords, 8, 0.1), 1);
  ASSERT_EQ(ZeltoModbusRegisterDoubleWriteDrive(handle, kTask, kX, kWords, 8, 1e20), 1);
  ASSERT_EQ(ZeltoModbusBitWrite(handle, kTask, 0, kBits, 7, 1), 1);
  ASSERT_EQ(ZeltoModbusBitWriteDrive(handle, kTask, kY, kBits, 7, 1), 1);

  int32_t integer = 0;
  float single = 0;
  double real = 0;
  ASSERT_EQ(ZeltoModbusRegisterInt16Read(handle, kTask, 1, kWords, 5, &integer), 1);
  EXPECT_EQ(integer, 1234);
  // Unit 1 and the drive of axis 1 (Y) are different devices.
  ASSERT_EQ(ZeltoModbusRegisterInt16ReadDrive(handle, kTask, kY, kWords, 5, &integer), 1);
  EXPECT_EQ(integer, -4321);
  ASSERT_EQ(ZeltoModbusRegisterInt32Read(handle, kTask, 0, kWords, 2, &integer), 1);
  EXPECT_EQ(integer, -70000);
  ASSERT_EQ(ZeltoModbusRegisterInt32ReadDrive(handle, kTask, kX, kWords, 2, &integer), 1);
  EXPECT_EQ(integer, 2000000000);
  ASSERT_EQ(ZeltoModbusRegisterFloatRead(handle, kTask, 0, kWords, 6, &single), 1);
  EXPECT_EQ(single, 1.5f);
  ASSERT_EQ(ZeltoModbusRegisterFloatReadDrive(handle, kTask, kZ, kWords, 6, &single), 1);
  EXPECT_EQ(single, -0.25f);
  ASSERT_EQ(ZeltoModbusRegisterDoubleRead(handle, kTask, 0, kWords, 8, &real), 1);
  EXPECT_EQ(real, 0.1);
  ASSERT_EQ(ZeltoModbusRegisterDoubleReadDrive(handle, kTask, kX, kWords, 8, &real), 1);
  EXPECT_EQ(real, 1e20);
  ASSERT_EQ(ZeltoModbusBitRead(handle, kTask, 0, kBits, 7, &integer), 1);
  EXPECT_EQ(integer, 1);
  ASSERT_EQ(ZeltoModbusBitReadDrive(handle, kTask, kY, kBits, 7, &integer), 1);
  EXPECT_EQ(integer, 1);
  // Another register, type or unit has not been written.
  ASSERT_EQ(ZeltoModbusRegisterInt16Read(handle, kTask, 1, kWords, 4, &integer), 1);
  EXPECT_EQ(integer, 0);
  ASSERT_EQ(
      ZeltoModbusRegisterInt16Read(handle, kTask, 1, RegisterType_SlaveOutputWords, 5, &integer),
      1);
  EXPECT_EQ(integer, 0);
  ASSERT_EQ(ZeltoModbusRegisterInt16Read(handle, kTask, 2, kWords, 5, &integer), 1);
  EXPECT_EQ(integer, 0);

  // Input registers come from the test controls.
  ASSERT_EQ(QelSimSetValue("MODBUSREGINT32(Z, MASTERINPUTWORDS, 3)", 77.0), 1);
  ASSERT_EQ(ZeltoModbusRegisterInt32ReadDrive(handle, kTask, kZ, RegisterType_MasterInputWords, 3,
                                              &integer),
            1);
  EXPECT_EQ(integer, 77);
}

// One output, one input and one Modbus bit are set, so each kind of value must be cleared.
TEST_F(RoundTripTest, ResetForgetsEveryValue) {
  ASSERT_EQ(ZeltoIOAnalogOutput(handle, kTask, 0, kX, 2.5), 1);
  ASSERT_EQ(QelSimSetValue("$AI[0].X", 3.0), 1);
  ASSERT_EQ(ZeltoModbusBitWrite(handle, kTask, 0, RegisterType_MasterOutputBits, 0, 1), 1);
  QelSimReset();
  // The values were 2.5, 3 and 1, all positive, so none can cancel another: whatever remained
  // would make the sum nonzero. The same handle is still used after the reset.
  EXPECT_EQ(Evaluate("$AO[0].X + $AI[0].X + MODBUSBIT(0, MASTEROUTPUTBITS, 0)"), 0.0);
}

// The references fail for different reasons, among them an unknown array, axis or register type, a
// missing axis or register number, a negative index, and text after a valid point. The last one
// shows that an expression is not accepted, only a single point. A null reference also returns 0.
TEST_F(RoundTripTest, SetValueNamesOnlyPointsTheControllerHas) {
  for (const char* reference :
       {"$AX[0].X", "$AI[0].Q", "$AI[0]", "$AI[-1].X", "$AI[0].X + 1", "MODBUSREGINT16(0, NOPE, 1)",
        "MODBUSBIT(0, MASTERINPUTBITS)", ""}) {
    EXPECT_EQ(QelSimSetValue(reference, 1.0), 0) << reference;
  }
  EXPECT_EQ(QelSimSetValue(nullptr, 1.0), 0);
}

TEST_F(RoundTripTest, MalformedPointsAndRegistersAreRefused) {
  // The expected error depends on the kind of mistake. An unknown axis name gives kBadAxis, in a
  // point as well as in a Modbus command; a negative index is well formed but gives
  // InvalidArgument; a missing sign, value, argument or bracket, or an unknown array or register
  // type, gives CompilerError.
  const struct {
    const char* line;
    ErrorValue error;
  } cases[] = {
      {"$AO[0].Q = 1", kBadAxis},
      {"$AO[-1].X = 1", ZELTO_ERROR(InvalidArgument, NoLocation)},
      {"$AO[0].X 1", ZELTO_ERROR(CompilerError, NoLocation)},
      {"$AO[0].X = ", ZELTO_ERROR(CompilerError, NoLocation)},
      {"$ZZ[0].X = 1", ZELTO_ERROR(CompilerError, NoLocation)},
      {"MODBUSREGINT16 0, OUTPUTWORDS, 5, 1", ZELTO_ERROR(CompilerError, NoLocation)},
      {"MODBUSREGINT16 0, MASTEROUTPUTWORDS, 5", ZELTO_ERROR(CompilerError, NoLocation)},
      {"MODBUSBIT Q, MASTEROUTPUTBITS, 5, 1", kBadAxis},
      {"$return = MODBUSREGDOUBLE(0, MASTERINPUTWORDS, 1", ZELTO_ERROR(CompilerError, NoLocation)},
  };
  // The line is added to each message, since all cases share one test; a failing case does not
  // stop the rest.
  for (const auto& c : cases) {
    EXPECT_EQ(ZeltoCommandExecute(handle, kTask, c.line, nullptr), 0) << c.line;
    // The error is read right after the failing call, before the next line is run.
    EXPECT_EQ(ZeltoGetLastError(), c.error) << c.line;
  }
}

}  // namespace
}  // namespace ztest
