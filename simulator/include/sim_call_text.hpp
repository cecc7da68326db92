// How a platform call's arguments read in the simulated controller's journal:
// "h1, 3, ptr, 2.5". The system library, the compiler and the utilities all
// write their calls' arguments with these, so that an argument reads the same
// whichever library records the call.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "QelPlatform.h"

namespace qelsim::calltext {

// A connection: "h1", "h2", ... in the order they were opened, "null", or
// "unknown" for a handle that is no open connection. Defined by the system
// library, which keeps the connections; no other library passes one.
std::string Arg(QelHandle handle);
// Any other pointer (a compiler instance, a parameter file, an output) shows
// only whether it is null.
inline std::string Arg(const void* pointer) { return pointer == nullptr ? "null" : "ptr"; }
inline std::string Arg(int32_t value) { return std::to_string(value); }
inline std::string Arg(uint16_t value) { return std::to_string(value); }
inline std::string Arg(uint32_t value) { return std::to_string(value); }
inline std::string Arg(uint64_t value) { return std::to_string(value); }
// The shortest text that reads back as the same double.
inline std::string Arg(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// A buffer the call writes text into: "buffer", or "null".
struct TextBuffer {
  const char* pointer;
};
inline std::string Arg(TextBuffer buffer) { return buffer.pointer != nullptr ? "buffer" : "null"; }

// An error value as "code/location".
struct ErrorPair {
  QelErrorValue value;
};
inline std::string Arg(ErrorPair error) {
  return std::to_string(static_cast<uint32_t>(error.value)) + "/" +
         std::to_string(static_cast<uint32_t>(error.value >> 32));
}

// A word shown as it is, such as "compiler" for the compiler instance a
// compiler call works on.
struct Word {
  const char* text;
};
inline std::string Arg(Word word) { return word.text; }

// The arguments in order, separated by ", ".
template <class First, class... Rest>
std::string List(const First& first, const Rest&... rest) {
  std::string text = Arg(first);
  ((text += ", ", text += Arg(rest)), ...);
  return text;
}

}  // namespace qelsim::calltext
