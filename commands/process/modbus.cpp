// Modbus registers and bits of the controller (a unit number first) and of an
// axis's drive (an axis first). Writes are commands; reads assign the Modbus
// function's value to "$return" and convert it to the caller's type.
#include "core/compose.hpp"

using namespace zelto;

extern "C" {

// ---- 16-bit integer registers: 32 bits travel both ways, never narrowed.

ZELTO_API int32_t ZeltoModbusRegisterInt16Write(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                                RegisterType type, int32_t registerNumber,
                                                int32_t value) {
  // The arguments go out in parameter order, parted by commas, with the register type turned into
  // a keyword between the unit and the register number. Unit 1, register 40 and value 7 start the
  // line with "MODBUSREGINT16 1, " and end it with ", 40, 7".
  return Command(handle, task, "MODBUSREGINT16 ", Integer{int1}, ", ", ModbusRegisterKeyword(type),
                 ", ", Integer{registerNumber}, ", ", Integer{value});
}

// The controller and drive forms share one keyword. Only the first argument tells them apart, an
// axis name here and a unit number above, so Axis must not be replaced by Integer.
ZELTO_API int32_t ZeltoModbusRegisterInt16WriteDrive(ZeltoHandle handle, TaskIndex task,
                                                     AxisIndex axis, RegisterType type,
                                                     int32_t registerNumber, int32_t value) {
  return Command(handle, task, "MODBUSREGINT16 ", Axis{axis}, ", ", ModbusRegisterKeyword(type),
                 ", ", Integer{registerNumber}, ", ", Integer{value});
}

// Reading uses the function form of the write's keyword: parentheses enclose the arguments, and
// the value stays out of the list because it comes back through "$return". For unit 1 and register
// 40 the text runs from "$return = MODBUSREGINT16(1, " to ", 40)".
ZELTO_API int32_t ZeltoModbusRegisterInt16Read(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                               RegisterType type, int32_t registerNumber,
                                               int32_t* result) {
  return QueryInteger(handle, task, result, "$return", " = MODBUSREGINT16(", Integer{int1}, ", ",
                      ModbusRegisterKeyword(type), ", ", Integer{registerNumber}, ")");
}

// The axis name takes the unit's place inside the parentheses; the way back through QueryInteger
// is the same as for the unit form.
ZELTO_API int32_t ZeltoModbusRegisterInt16ReadDrive(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, RegisterType type,
                                                    int32_t registerNumber, int32_t* result) {
  return QueryInteger(handle, task, result, "$return", " = MODBUSREGINT16(", Axis{axis}, ", ",
                      ModbusRegisterKeyword(type), ", ", Integer{registerNumber}, ")");
}

// ---- 32-bit integer registers.

ZELTO_API int32_t ZeltoModbusRegisterInt32Write(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                                RegisterType type, int32_t registerNumber,
                                                int32_t value) {
  // The width is chosen by the keyword alone, since the 16-bit and 32-bit writes have the same
  // parameters. Calling the wrong one compiles without complaint and addresses the register with
  // the other width.
  return Command(handle, task, "MODBUSREGINT32 ", Integer{int1}, ", ", ModbusRegisterKeyword(type),
                 ", ", Integer{registerNumber}, ", ", Integer{value});
}

// Differs from the unit form only in the leading axis name, so both must keep the same order of
// type, register number and value.
ZELTO_API int32_t ZeltoModbusRegisterInt32WriteDrive(ZeltoHandle handle, TaskIndex task,
                                                     AxisIndex axis, RegisterType type,
                                                     int32_t registerNumber, int32_t value) {
  return Command(handle, task, "MODBUSREGINT32 ", Axis{axis}, ", ", ModbusRegisterKeyword(type),
                 ", ", Integer{registerNumber}, ", ", Integer{value});
}

// The closing parenthesis is a piece of its own at the end; any argument added later has to go
// before it.
ZELTO_API int32_t ZeltoModbusRegisterInt32Read(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                               RegisterType type, int32_t registerNumber,
                                               int32_t* result) {
  return QueryInteger(handle, task, result, "$return", " = MODBUSREGINT32(", Integer{int1}, ", ",
                      ModbusRegisterKeyword(type), ", ", Integer{registerNumber}, ")");
}

// Reads what ZeltoModbusRegisterInt32WriteDrive writes when axis, type and register number are the
// same.
ZELTO_API int32_t ZeltoModbusRegisterInt32ReadDrive(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, RegisterType type,
                                                    int32_t registerNumber, int32_t* result) {
  return QueryInteger(handle, task, result, "$return", " = MODBUSREGINT32(", Axis{axis}, ", ",
                      ModbusRegisterKeyword(type), ", ", Integer{registerNumber}, ")");
}

// ---- Single-precision registers: written with six decimals, read back as the
// nearest single.

ZELTO_API int32_t ZeltoModbusRegisterFloatWrite(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                                RegisterType type, int32_t registerNumber,
                                                float value) {
  // Single writes the fixed six decimals, so 2.5 goes out as 2.500000 and 0.1234567 loses its last
  // digit. Number would give a different text, so the two are not interchangeable here.
  return Command(handle, task, "MODBUSREGSINGLE ", Integer{int1}, ", ", ModbusRegisterKeyword(type),
                 ", ", Integer{registerNumber}, ", ", Single{value});
}

// The value is formatted exactly as in the unit form, so a drive and a unit receive the same
// digits for the same float.
ZELTO_API int32_t ZeltoModbusRegisterFloatWriteDrive(ZeltoHandle handle, TaskIndex task,
                                                     AxisIndex axis, RegisterType type,
                                                     int32_t registerNumber, float value) {
  return Command(handle, task, "MODBUSREGSINGLE ", Axis{axis}, ", ", ModbusRegisterKeyword(type),
                 ", ", Integer{registerNumber}, ", ", Single{value});
}

// QuerySingle is used because the caller's pointer is a float*; handing it to Query, which is
// given a double* elsewhere, would not fit the type. A value with more decimals than the write can
// send may still be read.
ZELTO_API int32_t ZeltoModbusRegisterFloatRead(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                               RegisterType type, int32_t registerNumber,
                                               float* result) {
  return QuerySingle(handle, task, result, "$return", " = MODBUSREGSINGLE(", Integer{int1}, ", ",
                     ModbusRegisterKeyword(type), ", ", Integer{registerNumber}, ")");
}

// Drive form of the read: the axis name opens the argument list, and the conversion to single is
// again left to QuerySingle.
ZELTO_API int32_t ZeltoModbusRegisterFloatReadDrive(ZeltoHandle handle, TaskIndex task,
                                                    AxisIndex axis, RegisterType type,
                                                    int32_t registerNumber, float* result) {
  return QuerySingle(handle, task, result, "$return", " = MODBUSREGSINGLE(", Axis{axis}, ", ",
                     ModbusRegisterKeyword(type), ", ", Integer{registerNumber}, ")");
}

// ---- Double-precision registers: the reads hand the caller's pointer on, so a
// null result runs the read and asks for no value.

ZELTO_API int32_t ZeltoModbusRegisterDoubleWrite(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                                 RegisterType type, int32_t registerNumber,
                                                 double value) {
  // The value is a double and goes through Number, without the fixed six decimals of the
  // single-precision writes: 2.5 ends the line with ", 2.5".
  return Command(handle, task, "MODBUSREGDOUBLE ", Integer{int1}, ", ", ModbusRegisterKeyword(type),
                 ", ", Integer{registerNumber}, ", ", Number{value});
}

// The axis name leads the line; type, register number and value follow as in the unit form.
ZELTO_API int32_t ZeltoModbusRegisterDoubleWriteDrive(ZeltoHandle handle, TaskIndex task,
                                                      AxisIndex axis, RegisterType type,
                                                      int32_t registerNumber, double value) {
  return Command(handle, task, "MODBUSREGDOUBLE ", Axis{axis}, ", ", ModbusRegisterKeyword(type),
                 ", ", Integer{registerNumber}, ", ", Number{value});
}

// Query serves directly, with no narrowing step, because the caller's result is already a double.
// The keyword must match that of the write, or the register would be read as another type.
ZELTO_API int32_t ZeltoModbusRegisterDoubleRead(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                                RegisterType type, int32_t registerNumber,
                                                double* result) {
  return Query(handle, task, result, "$return", " = MODBUSREGDOUBLE(", Integer{int1}, ", ",
               ModbusRegisterKeyword(type), ", ", Integer{registerNumber}, ")");
}

// The null result described above holds for the drive form too, as the pointer is handed on in the
// same way.
ZELTO_API int32_t ZeltoModbusRegisterDoubleReadDrive(ZeltoHandle handle, TaskIndex task,
                                                     AxisIndex axis, RegisterType type,
                                                     int32_t registerNumber, double* result) {
  return Query(handle, task, result, "$return", " = MODBUSREGDOUBLE(", Axis{axis}, ", ",
               ModbusRegisterKeyword(type), ", ", Integer{registerNumber}, ")");
}

// ---- Bits.

ZELTO_API int32_t ZeltoModbusBitWrite(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                      RegisterType type, int32_t registerNumber, int32_t value) {
  // Bits use the same argument order as registers, and registerNumber carries the bit's number.
  // The value is sent as the integer given, so 1 ends the line with ", 1"; this function does not
  // limit it to 0 or 1.
  return Command(handle, task, "MODBUSBIT ", Integer{int1}, ", ", ModbusRegisterKeyword(type), ", ",
                 Integer{registerNumber}, ", ", Integer{value});
}

// Sends the axis name first, where the unit form sends int1; the rest of the line is the same.
ZELTO_API int32_t ZeltoModbusBitWriteDrive(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                           RegisterType type, int32_t registerNumber,
                                           int32_t value) {
  return Command(handle, task, "MODBUSBIT ", Axis{axis}, ", ", ModbusRegisterKeyword(type), ", ",
                 Integer{registerNumber}, ", ", Integer{value});
}

// The bit comes back as an int32_t through QueryInteger, the same route as the integer registers,
// so there is no separate boolean type for callers to handle.
ZELTO_API int32_t ZeltoModbusBitRead(ZeltoHandle handle, TaskIndex task, int32_t int1,
                                     RegisterType type, int32_t registerNumber, int32_t* result) {
  return QueryInteger(handle, task, result, "$return", " = MODBUSBIT(", Integer{int1}, ", ",
                      ModbusRegisterKeyword(type), ", ", Integer{registerNumber}, ")");
}

// The last of the axis and unit pairs: a change to the MODBUSBIT argument order has to reach both
// reads and both writes, since each spells out the whole line itself.
ZELTO_API int32_t ZeltoModbusBitReadDrive(ZeltoHandle handle, TaskIndex task, AxisIndex axis,
                                          RegisterType type, int32_t registerNumber,
                                          int32_t* result) {
  return QueryInteger(handle, task, result, "$return", " = MODBUSBIT(", Axis{axis}, ", ",
                      ModbusRegisterKeyword(type), ", ", Integer{registerNumber}, ")");
}

}  // extern "C"
