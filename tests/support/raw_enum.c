/* Calls with enumeration values outside their enumerations, made in C. */
#include "tests/support/raw_enum.h"

/* Each function takes the enumeration argument as a plain int32_t, casts it to the library's
   enumeration type and returns the export's result unchanged. Nothing checks the range on the way,
   so judging a number that matches no enumerator is left to the export. */
int32_t RawMotionSetupRampTypeAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                   int32_t type) {
  return ZeltoMotionSetupRampTypeAxis(handle, task, axes, (RampType)type);
}

/* Type and mode both arrive as int32_t, so the compiler cannot notice a caller that mixes up this
   function and the one for the ramp type. */
int32_t RawMotionSetupRampModeAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes,
                                   int32_t mode) {
  return ZeltoMotionSetupRampModeAxis(handle, task, axes, (RampMode)mode);
}

int32_t RawMotionSetupRampTypeCoordinated(ZeltoHandle handle, TaskIndex task, int32_t type) {
  return ZeltoMotionSetupRampTypeCoordinated(handle, task, (RampType)type);
}

int32_t RawMotionSetupRampModeCoordinated(ZeltoHandle handle, TaskIndex task, int32_t mode) {
  return ZeltoMotionSetupRampModeCoordinated(handle, task, (RampMode)mode);
}

/* Only the type is cast; the zone is a plain number on both sides. */
int32_t RawMotionSafeZoneType(ZeltoHandle handle, TaskIndex task, int32_t zone, int32_t type) {
  return ZeltoMotionSafeZoneType(handle, task, zone, (SafeZoneType)type);
}

/* Takes one axis index, not a mask: axis 1 is passed as 1, while its mask would be 0x2. */
int32_t RawPsoControl(ZeltoHandle handle, TaskIndex task, AxisIndex axis, int32_t mode) {
  return ZeltoPSOControl(handle, task, axis, (PsoMode)mode);
}

int32_t RawModbusInt16Write(ZeltoHandle handle, TaskIndex task, int32_t unit, int32_t type,
                            int32_t registerNumber, int32_t value) {
  return ZeltoModbusRegisterInt16Write(handle, task, unit, (RegisterType)type, registerNumber,
                                       value);
}

/* The drive variants select their target by axis index, where the others take a unit number. */
int32_t RawModbusFloatWriteDrive(ZeltoHandle handle, TaskIndex task, AxisIndex axis, int32_t type,
                                 int32_t registerNumber, float value) {
  return ZeltoModbusRegisterFloatWriteDrive(handle, task, axis, (RegisterType)type, registerNumber,
                                            value);
}

/* The result pointer is handed on untouched, so whether a failed read writes to it is up to the
   export. */
int32_t RawModbusInt32Read(ZeltoHandle handle, TaskIndex task, int32_t unit, int32_t type,
                           int32_t registerNumber, int32_t* result) {
  return ZeltoModbusRegisterInt32Read(handle, task, unit, (RegisterType)type, registerNumber,
                                      result);
}

int32_t RawModbusDoubleReadDrive(ZeltoHandle handle, TaskIndex task, AxisIndex axis, int32_t type,
                                 int32_t registerNumber, double* result) {
  return ZeltoModbusRegisterDoubleReadDrive(handle, task, axis, (RegisterType)type, registerNumber,
                                            result);
}

/* The value is passed on in full, not reduced to 0 or 1 here. */
int32_t RawModbusBitWrite(ZeltoHandle handle, TaskIndex task, int32_t unit, int32_t type,
                          int32_t registerNumber, int32_t value) {
  return ZeltoModbusBitWrite(handle, task, unit, (RegisterType)type, registerNumber, value);
}
