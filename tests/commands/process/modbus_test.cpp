// Modbus: the exact lines of every write and read, plain and for a drive.
#include "tests/support/command_cases.hpp"
#include "tests/support/raw_enum.h"

namespace ztest {
namespace {

// Checks the lines sent for Modbus register and bit access, in the form that takes a number and in
// the Drive form that takes an axis. Writes are statements that end in the value; reads use the
// same keyword as a function, with the arguments in parentheses and the result assigned to
// $return. One table feeds SendsText, the other feeds Fails with register types out of range and
// an axis that doesn't exist.
constexpr RegisterType kOutWords = RegisterType_MasterOutputWords;

const SentCase kModbusLines[] = {
    {"Int16Write",
     [](ZeltoHandle h) { return ZeltoModbusRegisterInt16Write(h, kTask, 0, kOutWords, 5, 1234); },
     "MODBUSREGINT16 0, MASTEROUTPUTWORDS, 5, 1234"},
    {"Int16WriteIsNotNarrowed",
     [](ZeltoHandle h) {
       // -70000 does not fit into 16 bits, where it would wrap to -4464. The line has to carry the
       // number as the caller gave it.
       return ZeltoModbusRegisterInt16Write(h, kTask, 2, RegisterType_SlaveOutputBits, 0, -70000);
     },
     "MODBUSREGINT16 2, SLAVEOUTPUTBITS, 0, -70000"},
    {"Int16WriteDrive",
     [](ZeltoHandle h) {
       // In the Drive form the axis name takes the place of the leading number; the rest of the
       // line is built the same way.
       return ZeltoModbusRegisterInt16WriteDrive(h, kTask, kX, RegisterType_MasterInputWords, 1, 7);
     },
     "MODBUSREGINT16 X, MASTERINPUTWORDS, 1, 7"},
    {"Int32Write",
     [](ZeltoHandle h) {
       return ZeltoModbusRegisterInt32Write(h, kTask, 1, RegisterType_SlaveInputWords, 2, -5);
     },
     "MODBUSREGINT32 1, SLAVEINPUTWORDS, 2, -5"},
    {"Int32WriteDrive",
     [](ZeltoHandle h) {
       // 100000 is beyond the 16-bit range, so this row would also show a 32-bit write that
       // narrows its value.
       return ZeltoModbusRegisterInt32WriteDrive(h, kTask, kY, kOutWords, 3, 100000);
     },
     "MODBUSREGINT32 Y, MASTEROUTPUTWORDS, 3, 100000"},
    {"FloatWrite",
     [](ZeltoHandle h) { return ZeltoModbusRegisterFloatWrite(h, kTask, 0, kOutWords, 4, 1e20f); },
     "MODBUSREGSINGLE 0, MASTEROUTPUTWORDS, 4, 100000002004087734272.000000"},
    {"FloatWriteDrive",
     [](ZeltoHandle h) {
       // Singles are written in fixed notation with six decimals, so 1.5f becomes 1.500000. In the
       // row above, 1e20f shows its exact binary value, 100000002004087734272, because 1e20 has no
       // exact single.
       return ZeltoModbusRegisterFloatWriteDrive(h, kTask, kX, RegisterType_SlaveOutputWords, 0,
                                                 1.5f);
     },
     "MODBUSREGSINGLE X, SLAVEOUTPUTWORDS, 0, 1.500000"},
    {"DoubleWrite",
     [](ZeltoHandle h) { return ZeltoModbusRegisterDoubleWrite(h, kTask, 0, kOutWords, 4, 1e20); },
     "MODBUSREGDOUBLE 0, MASTEROUTPUTWORDS, 4, (1*(10**(+20)))"},
    {"DoubleWriteDrive",
     [](ZeltoHandle h) {
       // Doubles use the shorter notation: -0.25 gets no padding, and the 1e20 of the row above
       // becomes a power of ten expression instead of a long row of digits.
       return ZeltoModbusRegisterDoubleWriteDrive(h, kTask, kZ, kOutWords, 8, -0.25);
     },
     "MODBUSREGDOUBLE Z, MASTEROUTPUTWORDS, 8, -0.25"},
    {"BitWrite",
     [](ZeltoHandle h) {
       // Bit access has its own keyword and takes the Bits register types; the value is written as
       // a plain 1 or 0.
       return ZeltoModbusBitWrite(h, kTask, 0, RegisterType_MasterOutputBits, 7, 1);
     },
     "MODBUSBIT 0, MASTEROUTPUTBITS, 7, 1"},
    {"BitWriteDrive",
     [](ZeltoHandle h) {
       return ZeltoModbusBitWriteDrive(h, kTask, kY, RegisterType_SlaveInputBits, 2, 0);
     },
     "MODBUSBIT Y, SLAVEINPUTBITS, 2, 0"},
    {"Int16Read",
     [](ZeltoHandle h) {
       // The integer and single reads refuse a null result before they send anything, so the row
       // needs a real variable even though its value isn't looked at here.
       int32_t v = 0;
       return ZeltoModbusRegisterInt16Read(h, kTask, 0, RegisterType_MasterInputWords, 3, &v);
     },
     "$return = MODBUSREGINT16(0, MASTERINPUTWORDS, 3)", Sent::kRead},
    {"Int16ReadDrive",
     [](ZeltoHandle h) {
       // kZ is resolved to the name Z inside the parentheses, just as it would be in a write.
       int32_t v = 0;
       return ZeltoModbusRegisterInt16ReadDrive(h, kTask, kZ, kOutWords, 3, &v);
     },
     "$return = MODBUSREGINT16(Z, MASTEROUTPUTWORDS, 3)", Sent::kRead},
    {"Int32Read",
     [](ZeltoHandle h) {
       int32_t v = 0;
       return ZeltoModbusRegisterInt32Read(h, kTask, 4, RegisterType_SlaveInputWords, 0, &v);
     },
     "$return = MODBUSREGINT32(4, SLAVEINPUTWORDS, 0)", Sent::kRead},
    {"Int32ReadDrive",
     [](ZeltoHandle h) {
       int32_t v = 0;
       return ZeltoModbusRegisterInt32ReadDrive(h, kTask, kX, RegisterType_MasterInputWords, 2, &v);
     },
     "$return = MODBUSREGINT32(X, MASTERINPUTWORDS, 2)", Sent::kRead},
    {"FloatRead",
     [](ZeltoHandle h) {
       // The result type picks the keyword: float reads ask for MODBUSREGSINGLE, double reads for
       // MODBUSREGDOUBLE.
       float v = 0;
       return ZeltoModbusRegisterFloatRead(h, kTask, 1, kOutWords, 6, &v);
     },
     "$return = MODBUSREGSINGLE(1, MASTEROUTPUTWORDS, 6)", Sent::kRead},
    {"FloatReadDrive",
     [](ZeltoHandle h) {
       float v = 0;
       return ZeltoModbusRegisterFloatReadDrive(h, kTask, kY, kOutWords, 6, &v);
     },
     "$return = MODBUSREGSINGLE(Y, MASTEROUTPUTWORDS, 6)", Sent::kRead},
    {"DoubleRead",
     [](ZeltoHandle h) {
       double v = 0;
       return ZeltoModbusRegisterDoubleRead(h, kTask, 0, RegisterType_SlaveOutputWords, 9, &v);
     },
     "$return = MODBUSREGDOUBLE(0, SLAVEOUTPUTWORDS, 9)", Sent::kRead},
    {"DoubleReadDrive",
     [](ZeltoHandle h) {
       double v = 0;
       return ZeltoModbusRegisterDoubleReadDrive(h, kTask, kX, kOutWords, 9, &v);
     },
     "$return = MODBUSREGDOUBLE(X, MASTEROUTPUTWORDS, 9)", Sent::kRead},
    {"BitRead",
     [](ZeltoHandle h) {
       // Bits are read into a 32-bit integer as well, so this call has the same result type as the
       // Int16 and Int32 reads.
       int32_t v = 0;
       return ZeltoModbusBitRead(h, kTask, 0, RegisterType_MasterInputBits, 7, &v);
     },
     "$return = MODBUSBIT(0, MASTERINPUTBITS, 7)", Sent::kRead},
    {"BitReadDrive",
     [](ZeltoHandle h) {
       int32_t v = 0;
       return ZeltoModbusBitReadDrive(h, kTask, kZ, RegisterType_SlaveOutputBits, 1, &v);
     },
     "$return = MODBUSBIT(Z, SLAVEOUTPUTBITS, 1)", Sent::kRead},
};
INSTANTIATE_TEST_SUITE_P(Modbus, SendsText, ::testing::ValuesIn(kModbusLines), CaseName);

// A register type outside RegisterType fails before anything is sent, in every form.
const FailCase kModbusFailures[] = {
    {"Int16WriteTypeEight", [](ZeltoHandle h) { return RawModbusInt16Write(h, kTask, 0, 8, 1, 2); },
     kInvalidArgument},
    {"Int16WriteTypeMinusOne",
     [](ZeltoHandle h) { return RawModbusInt16Write(h, kTask, 0, -1, 1, 2); }, kInvalidArgument},
    {"BitWriteTypeEight", [](ZeltoHandle h) { return RawModbusBitWrite(h, kTask, 0, 8, 1, 1); },
     kInvalidArgument},
    {"FloatWriteDriveTypeEight",
     [](ZeltoHandle h) { return RawModbusFloatWriteDrive(h, kTask, kX, 8, 1, 2.0f); },
     kInvalidArgument},
    {"FloatWriteDriveTypeMinusOne",
     [](ZeltoHandle h) { return RawModbusFloatWriteDrive(h, kTask, kX, -1, 1, 2.0f); },
     kInvalidArgument},
    {"Int32ReadTypeEight",
     [](ZeltoHandle h) {
       // The Raw calls accept the type as a plain integer. C++ does not convert an int to an enum
       // by itself, so the typed functions could not be given an 8 in this way.
       int32_t v = 0;
       return RawModbusInt32Read(h, kTask, 0, 8, 1, &v);
     },
     kInvalidArgument},
    {"Int32ReadTypeMinusOne",
     [](ZeltoHandle h) {
       // -1 covers the other end: a check against the upper bound alone would let it pass if the
       // type is compared as a signed number.
       int32_t v = 0;
       return RawModbusInt32Read(h, kTask, 0, -1, 1, &v);
     },
     kInvalidArgument},
    {"DoubleReadDriveTypeEight",
     [](ZeltoHandle h) {
       // The axis is valid, so kInvalidArgument can only stem from the type. The read fails
       // although it has a proper place for its result.
       double v = 0;
       return RawModbusDoubleReadDrive(h, kTask, kX, 8, 1, &v);
     },
     kInvalidArgument},
    {"DoubleReadDriveTypeMinusOne",
     [](ZeltoHandle h) {
       double v = 0;
       return RawModbusDoubleReadDrive(h, kTask, kX, -1, 1, &v);
     },
     kInvalidArgument},
    {"DriveTheControllerLacks",
     [](ZeltoHandle h) {
       // Here the register type is valid and the axis is not, so the error has to be kBadAxis and
       // not kInvalidArgument.
       return ZeltoModbusBitWriteDrive(h, kTask, kMissingAxis, RegisterType_MasterOutputBits, 0, 1);
     },
     kBadAxis},
};
INSTANTIATE_TEST_SUITE_P(Modbus, Fails, ::testing::ValuesIn(kModbusFailures), FailName);

}  // namespace
}  // namespace ztest
