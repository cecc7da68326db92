// Test support for callbacks: the test raises callbacks as a controller
// program would and collects the replies, with every wait bounded in time.
#pragma once

#include <string>
#include <vector>

#include "QelSim.h"
#include "ZeltoC.h"

namespace ctest {

// Long enough for a loaded machine, short enough that a fault fails the test
// instead of hanging it.
inline constexpr int32_t kWaitMs = 5000;

// A callback argument: a number or a string.
struct Arg {
  Arg(double value) : number(value) {}     // NOLINT: implicit on purpose
  Arg(const char* value) : text(value) {}  // NOLINT
  double number = 0.0;
  const char* text = nullptr;
};

inline bool Raise(uint32_t task, uint32_t number, const std::vector<Arg>& args) {
  std::vector<QelSimCallbackArg> raw;
  for (const Arg& arg : args) raw.push_back(QelSimCallbackArg{arg.number, arg.text});
  return QelSimCallbackRaise(task, number, static_cast<uint32_t>(raw.size()), raw.data()) == 1;
}

inline double TaskStatusWord(ZeltoHandle handle, uint32_t task) {
  double value = -1;
  ZeltoStatusGetItem(handle, static_cast<uint16_t>(task), 108, 0, &value);
  return value;
}

}  // namespace ctest
