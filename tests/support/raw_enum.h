/* Calls that hand the library enumeration values outside their enumerations,
 * as a C caller can. In C an enumeration converts to and from int freely; C++
 * gives such a conversion no defined value, so the tests make it here. */
#ifndef ZTEST_RAW_ENUM_H
#define ZTEST_RAW_ENUM_H

#include "ZeltoC.h"

#ifdef __cplusplus
extern "C" {
#endif

int32_t RawMotionSetupRampTypeAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes, int32_t type);
int32_t RawMotionSetupRampModeAxis(ZeltoHandle handle, TaskIndex task, AxisMask axes, int32_t mode);
int32_t RawMotionSetupRampTypeCoordinated(ZeltoHandle handle, TaskIndex task, int32_t type);
int32_t RawMotionSetupRampModeCoordinated(ZeltoHandle handle, TaskIndex task, int32_t mode);
int32_t RawMotionSafeZoneType(ZeltoHandle handle, TaskIndex task, int32_t zone, int32_t type);
int32_t RawPsoControl(ZeltoHandle handle, TaskIndex task, AxisIndex axis, int32_t mode);
int32_t RawModbusInt16Write(ZeltoHandle handle, TaskIndex task, int32_t unit, int32_t type,
                            int32_t registerNumber, int32_t value);
int32_t RawModbusFloatWriteDrive(ZeltoHandle handle, TaskIndex task, AxisIndex axis, int32_t type,
                                 int32_t registerNumber, float value);
int32_t RawModbusInt32Read(ZeltoHandle handle, TaskIndex task, int32_t unit, int32_t type,
                           int32_t registerNumber, int32_t* result);
int32_t RawModbusDoubleReadDrive(ZeltoHandle handle, TaskIndex task, AxisIndex axis, int32_t type,
                                 int32_t registerNumber, double* result);
int32_t RawModbusBitWrite(ZeltoHandle handle, TaskIndex task, int32_t unit, int32_t type,
                          int32_t registerNumber, int32_t value);

#ifdef __cplusplus
}
#endif

#endif /* ZTEST_RAW_ENUM_H */
