// How a platform call's arguments read in the simulated controller's journal:
// "h1, 3, ptr, 2.5". The system library, the compiler and the utilities all
// write their calls' arguments with these, so that an argument reads the same
// whichever library records the call.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "QelPlatform.h"

namespace qelsim::calltext {

// A text of at most Capacity - 1 characters in place, always terminated;
// what does not fit is cut. It has no destructor, so that a thread may still
// use one of its own while it ends (a thread-end hook that calls the library
// runs after the thread's objects with destructors are gone).
template <size_t Capacity>
class FixedText {
 public:
  void clear() { size_ = 0, data_[0] = '\0'; }
  FixedText& operator+=(std::string_view text) {
    const size_t taken = std::min(text.size(), Capacity - 1 - size_);
    std::memcpy(data_ + size_, text.data(), taken);
    size_ += taken;
    data_[size_] = '\0';
    return *this;
  }
  FixedText& operator+=(char c) { return *this += std::string_view(&c, 1); }
  const char* c_str() const { return data_; }
  operator std::string_view() const { return {data_, size_}; }

 private:
  char data_[Capacity] = {};
  size_t size_ = 0;
};
static_assert(std::is_trivially_destructible_v<FixedText<8>>);

// A call's arguments as the journal shows them; a list longer than this is cut.
using Text = FixedText<512>;

// Each Append writes one argument's text at the end of out.

// A connection: "h1", "h2", ... in the order they were opened, "null", or
// "unknown" for a handle that is no open connection. Defined by the system
// library, which keeps the connections; no other library passes one.
void Append(Text& out, QelHandle handle);
// Any other pointer (a compiler instance, a parameter file, an output) shows
// only whether it is null.
inline void Append(Text& out, const void* pointer) { out += pointer == nullptr ? "null" : "ptr"; }
// Integers in decimal; a double as the shortest text that reads back as it.
template <class Out, class Number>
void AppendNumber(Out& out, Number value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out += std::string_view(text, static_cast<size_t>(result.ptr - text));
}
inline void Append(Text& out, int32_t value) { AppendNumber(out, value); }
inline void Append(Text& out, uint16_t value) { AppendNumber(out, value); }
inline void Append(Text& out, uint32_t value) { AppendNumber(out, value); }
inline void Append(Text& out, uint64_t value) { AppendNumber(out, value); }
inline void Append(Text& out, double value) { AppendNumber(out, value); }

// A buffer the call writes text into: "buffer", or "null".
struct TextBuffer {
  const char* pointer;
};
inline void Append(Text& out, TextBuffer buffer) {
  out += buffer.pointer != nullptr ? "buffer" : "null";
}

// An error value as "code/location".
struct ErrorPair {
  QelErrorValue value;
};
inline void Append(Text& out, ErrorPair error) {
  AppendNumber(out, static_cast<uint32_t>(error.value));
  out += '/';
  AppendNumber(out, static_cast<uint32_t>(error.value >> 32));
}

// A word shown as it is, such as "compiler" for the compiler instance a
// compiler call works on.
struct Word {
  const char* text;
};
inline void Append(Text& out, Word word) { out += word.text; }

// The arguments in order, separated by ", ", in a text of the calling thread
// that the next List overwrites: a call's arguments are written for the
// journal without taking memory.
template <class First, class... Rest>
const Text& List(const First& first, const Rest&... rest) {
  thread_local Text text;
  text.clear();
  Append(text, first);
  ((text += ", ", Append(text, rest)), ...);
  return text;
}

}  // namespace qelsim::calltext
