// What the system library's parameter and data collection files share with
// each other and with the connection functions.
#pragma once

#include <cstdint>
#include <string>

#include "QelPlatform.h"

namespace qelsim {

// Defined with the connections (sys_api.cpp): whether a handle is an open
// connection, and how it shows in the journal ("h1", "null", "unknown").
bool IsOpenConnection(QelHandle handle);
std::string DescribeConnection(QelHandle handle);

// Back to the start state; called by QelSimReset.
void ResetParameters();
void ResetDataCollection();

// Reads a live numeric parameter; false when there is no such parameter.
bool ReadParameter(int32_t type, uint32_t index, uint32_t number, double& value);

// Journal argument texts.
inline std::string ArgText(const void* pointer) { return pointer == nullptr ? "null" : "ptr"; }
inline std::string ArgText(int32_t value) { return std::to_string(value); }
inline std::string ArgText(uint32_t value) { return std::to_string(value); }
inline std::string ArgText(uint16_t value) { return std::to_string(value); }
std::string ArgText(double value);  // shortest text that reads back the same

template <class... Args>
std::string ArgumentList(QelHandle handle, const Args&... args) {
  std::string text = DescribeConnection(handle);
  ((text += ", " + ArgText(args)), ...);
  return text;
}

}  // namespace qelsim
