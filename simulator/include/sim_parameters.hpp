// The simulated controller's parameters: their types, numbers, names and
// defaults. The system library keeps the live values; the utilities library
// keeps the values of parameter files under the same names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "QelSimMachine.h"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {

// Parameter types: bits 24-31 of an identifier.
inline constexpr int32_t kAxisParameter = QelSimParameterType_Axis;
inline constexpr int32_t kTaskParameter = QelSimParameterType_Task;
inline constexpr int32_t kControllerParameter = QelSimParameterType_Controller;

inline constexpr uint32_t kParameterAxes = 32;
inline constexpr uint32_t kParameterTasks = 8;

struct ParameterDefinition {
  int32_t type;
  uint32_t number;
  std::string_view name;
  bool text;
  double defaultValue;           // numeric parameters
  std::string_view defaultText;  // text parameters
  double minimum;                // numeric parameters: the range the controller accepts
  double maximum;
};

// Data collection reads two of the controller parameters: the sample count a
// new configuration starts with, and how many signals one configuration holds.
inline constexpr uint32_t kDataCollectionPoints = QelSimControllerParameter_DataCollectionPoints;
inline constexpr uint32_t kDataCollectionItems = QelSimControllerParameter_DataCollectionItems;

inline constexpr ParameterDefinition kParameters[] = {
    {kAxisParameter,
     QelSimAxisParameter_CountsPerUnit,
     "CountsPerUnit",
     false,
     1000,
     {},
     1e-6,
     1e12},
    {kAxisParameter, QelSimAxisParameter_DefaultSpeed, "DefaultSpeed", false, 10, {}, 0, 1e9},
    {kAxisParameter, QelSimAxisParameter_UnitsName, "UnitsName", true, 0, "mm", 0, 0},
    {kAxisParameter,
     QelSimAxisParameter_ReverseMotionDirection,
     "ReverseMotionDirection",
     false,
     0,
     {},
     0,
     1},
    {kAxisParameter, QelSimAxisParameter_ServoModel, "ServoModel", false, 0, {}, 0, 1},
    {kAxisParameter, QelSimAxisParameter_ServoMass, "ServoMass", false, 1, {}, 1e-9, 1e9},
    {kAxisParameter, QelSimAxisParameter_ViscousFriction, "ViscousFriction", false, 0, {}, 0, 1e12},
    {kAxisParameter, QelSimAxisParameter_CoulombFriction, "CoulombFriction", false, 0, {}, 0, 1e12},
    {kAxisParameter,
     QelSimAxisParameter_InPositionWindow,
     "InPositionWindow",
     false,
     0.01,
     {},
     0,
     1e9},
    {kAxisParameter,
     QelSimAxisParameter_FollowingErrorLimit,
     "FollowingErrorLimit",
     false,
     10,
     {},
     0,
     1e12},
    {kTaskParameter,
     QelSimTaskParameter_DefaultCoordinatedSpeed,
     "DefaultCoordinatedSpeed",
     false,
     10,
     {},
     0,
     1e9},
    {kTaskParameter,
     QelSimTaskParameter_DefaultCoordinatedRampRate,
     "DefaultCoordinatedRampRate",
     false,
     1000,
     {},
     0,
     1e12},
    {kTaskParameter, QelSimTaskParameter_TaskName, "TaskName", true, 0, "Task", 0, 0},
    {kTaskParameter,
     QelSimTaskParameter_LinesPerTick,
     "LinesPerTick",
     false,
     QEL_SIM_LINES_PER_TICK,
     {},
     1,
     1e6},
    {kControllerParameter,
     kDataCollectionPoints,
     "DataCollectionPoints",
     false,
     1000,
     {},
     1,
     4294967295.0},
    {kControllerParameter, kDataCollectionItems, "DataCollectionItems", false, 16, {}, 1, 64},
    {kControllerParameter, QelSimControllerParameter_ControllerName, "ControllerName", true, 0,
     "Controller", 0, 0},
    {kControllerParameter,
     QelSimControllerParameter_GlobalDoubles,
     "GlobalDoubles",
     false,
     256,
     {},
     0,
     65536},
};

inline constexpr size_t kParameterCount = std::size(kParameters);

inline constexpr QelErrorValue kParameterNotFound = ZELTO_ERROR_CODE(ParameterNotFound);
inline constexpr QelErrorValue kParameterTypeInvalid = ZELTO_ERROR_CODE(ParameterTypeInvalid);
inline constexpr QelErrorValue kParameterOutOfRange = ZELTO_ERROR_CODE(ParameterValueOutOfRange);

// The position of a parameter in kParameters, or -1.
constexpr int Find(int32_t type, uint32_t number) {
  for (size_t i = 0; i < kParameterCount; ++i) {
    if (kParameters[i].type == type && kParameters[i].number == number) return static_cast<int>(i);
  }
  return -1;
}
inline int Find(std::string_view name) {
  for (size_t i = 0; i < kParameterCount; ++i) {
    if (kParameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// How many elements a type has (axes, tasks, the controller).
constexpr uint32_t ElementCount(int32_t type) {
  return type == kAxisParameter ? kParameterAxes : type == kTaskParameter ? kParameterTasks : 1;
}

}  // namespace qelsim
