// What the parameter-file and machine-configuration parts of the utilities
// library share: the journal hooks, and reading and writing whole text files.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "QelSim.h"
#include "simulator/include/sim_call_text.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelutil {

using qelsim::Error;

inline constexpr QelErrorValue kBadArgument = qelsim::kBadArgument;  // InvalidArgument
inline constexpr QelErrorValue kInvalidTask = ZELTO_ERROR(InvalidArgument, InvalidTask);
inline constexpr QelErrorValue kValueOutOfRange = ZELTO_ERROR(InvalidArgument, ValueOutOfRange);
inline constexpr QelErrorValue kIndexOutOfRange = ZELTO_ERROR(InvalidArgument, ArgumentOutOfRange);

// The lock every call of the utilities holds while it works.
std::mutex& Lock();

// Records a call through the installed hooks; the fault to report, or 0.
QelErrorValue Enter(const char* function, const qelsim::calltext::Text& arguments,
                    std::string_view text = {});

// Takes the utilities' lock for the rest of the call, records the call and
// returns at once the fault a test injected for it.
#define UTIL_ENTER(name, text, ...) \
  std::lock_guard lock(Lock());     \
  if (QelErrorValue fault = Enter(name, qelsim::calltext::List(__VA_ARGS__), text)) return fault

// Shortest text of a number that reads back the same; and the reverse, which
// takes the whole text or fails. Neither depends on the process locale.
std::string NumberText(double value);
bool ParseNumber(std::string_view text, double& value);
bool ParseUnsigned(std::string_view text, uint32_t& value);  // decimal, or hex after 0x

// Copies text with its terminator into a caller's buffer; false when it does not fit.
bool CopyOut(std::string_view text, char* buffer, uint32_t size);
// Whether text may be kept on one line of a file.
bool FitsOnALine(std::string_view text);

enum class ReadResult { kRead, kMissing, kUnreadable };
ReadResult ReadTextFile(const std::string& path, std::string& content);
// Writes content to a temporary file beside path and renames it over path, so
// that a failed write leaves the old file as it was. false on any failure.
bool WriteTextFile(const std::string& path, std::string_view content);

// The lines of a text, without their line ends.
std::vector<std::string_view> Lines(std::string_view content);

// "name" with its quotes: the text between the first and the last quote.
bool Unquote(std::string_view text, std::string_view& inner);

}  // namespace qelutil
