// The C++ layer's errors: zelto::Error, the zelto error category and the
// thread's last error, over the C interface's last error and ErrorTags.
// Header-only; part of <zelto.hpp>.
#ifndef ZELTO_ERROR_HPP
#define ZELTO_ERROR_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>
#if defined(__has_include)
#if __has_include(<span>) && __cplusplus >= 202002L
#include <span>
#endif
#endif

#include "ErrorTags.h"
#include "ZeltoC.h"

namespace zelto {

#if defined(__cpp_lib_span) && __cpp_lib_span >= 202002L
template <class T>
using span = std::span<T>;
#else
// A view of contiguous elements, for C++17, where std::span is missing: what
// the layer uses of it (data, size, iteration, element access).
template <class T>
class span {
 public:
  using element_type = T;
  using value_type = std::remove_cv_t<T>;
  using size_type = std::size_t;
  constexpr span() noexcept = default;
  constexpr span(T* data, std::size_t size) noexcept : data_(data), size_(size) {}
  template <std::size_t N>
  constexpr span(T (&array)[N]) noexcept : data_(array), size_(N) {}
  template <class Container, class = std::enable_if_t<std::is_convertible_v<
                                 decltype(std::declval<Container&>().data()), T*> > >
  constexpr span(Container& container) noexcept
      : data_(container.data()), size_(container.size()) {}
  template <class Container,
            class = std::enable_if_t<
                std::is_convertible_v<decltype(std::declval<const Container&>().data()), T*> >,
            class = void>
  constexpr span(const Container& container) noexcept
      : data_(container.data()), size_(container.size()) {}
  constexpr T* data() const noexcept { return data_; }
  constexpr std::size_t size() const noexcept { return size_; }
  constexpr bool empty() const noexcept { return size_ == 0; }
  constexpr T& operator[](std::size_t i) const noexcept { return data_[i]; }
  constexpr T* begin() const noexcept { return data_; }
  constexpr T* end() const noexcept { return data_ + size_; }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
};
#endif

// The name of an error code and of a location of it, as ZeltoErrors.h names
// them; empty for a code or location the list does not name.
constexpr std::string_view errorName(uint32_t code) noexcept {
  switch (code) {
#define ZELTO_CPP_CODE_NAME(number, Error) \
  case number:                             \
    return #Error;
#define ZELTO_CPP_NO_LOCATION(code, location, Error, Location)
    ZELTO_ERROR_LIST(ZELTO_CPP_CODE_NAME, ZELTO_CPP_NO_LOCATION, ZELTO_CPP_NO_LOCATION)
#undef ZELTO_CPP_CODE_NAME
    default:
      return {};
  }
}

constexpr std::string_view errorLocationName(uint32_t code, uint32_t location) noexcept {
  switch ((static_cast<uint64_t>(code) << 32) | location) {
#define ZELTO_CPP_NO_CODE(number, Error)
#define ZELTO_CPP_LOCATION_NAME(code, location, Error, Location) \
  case (static_cast<uint64_t>(code) << 32) | location:           \
    return #Location;
    ZELTO_ERROR_LIST(ZELTO_CPP_NO_CODE, ZELTO_CPP_LOCATION_NAME, ZELTO_CPP_LOCATION_NAME)
#undef ZELTO_CPP_NO_CODE
#undef ZELTO_CPP_LOCATION_NAME
#undef ZELTO_CPP_NO_LOCATION
    default:
      return {};
  }
}

// The error category of the library's error codes: an error_code's value is
// the code (the low 32 bits of an error value), its message the code's name.
class ErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "zelto"; }
  std::string message(int code) const override {
    const std::string_view name = errorName(static_cast<uint32_t>(code));
    return name.empty() ? "Error " + std::to_string(static_cast<uint32_t>(code))
                        : std::string(name);
  }
};

inline const std::error_category& category() noexcept {
  static const ErrorCategory instance;
  return instance;
}

inline std::error_code makeErrorCode(ErrorValue value) noexcept {
  return std::error_code(static_cast<int>(static_cast<uint32_t>(value)), category());
}

// The identifier ErrorTags gives an error value ("Morvanel:Zelto:<Error>:<Location>").
inline std::string errorIdentifier(ErrorValue value) {
  char text[ERRORTAGS_IDENTIFIER_SIZE] = "";
  GetErrorIdentifier(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32), text);
  return text;
}

// An error the library reported, or an input the C++ layer refused before
// calling it (ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument), or
// ZELTO_ERROR_CODE(OutOfMemory) when memory for a result cannot be had).
class Error : public std::runtime_error {
 public:
  Error(ErrorValue value, const std::string& message)
      : std::runtime_error(message), value_(value), identifier_(errorIdentifier(value)) {}
  ErrorValue value() const noexcept { return value_; }
  uint32_t code() const noexcept { return static_cast<uint32_t>(value_); }
  uint32_t location() const noexcept { return static_cast<uint32_t>(value_ >> 32); }
  std::string_view name() const noexcept { return errorName(code()); }
  std::string_view locationName() const noexcept { return errorLocationName(code(), location()); }
  const std::string& identifier() const noexcept { return identifier_; }
  std::error_code errorCode() const noexcept { return makeErrorCode(value_); }

 private:
  ErrorValue value_;
  std::string identifier_;
};

// The thread's last error in full: what the last failing call of the library,
// or the last refusal of the C++ layer on this thread, left.
struct LastError {
  ErrorValue value = 0;
  std::string message;
  std::string identifier;
  uint32_t code() const noexcept { return static_cast<uint32_t>(value); }
  uint32_t location() const noexcept { return static_cast<uint32_t>(value >> 32); }
};

namespace detail {

// A refusal of the C++ layer, kept per thread until the thread's next call
// through the layer; its message is cut to the buffer, so that keeping it
// takes no memory.
struct Refusal {
  bool active = false;
  ErrorValue value = 0;
  char message[256] = "";
};

inline Refusal& refusal() noexcept {
  static thread_local Refusal instance;
  return instance;
}

// The bookkeeping of one call: clears the caller's error_code and the
// thread's refusal when it begins, and records how it failed.
class Call {
 public:
  explicit Call(std::error_code& ec) noexcept : ec_(ec) {
    ec_.clear();
    Refusal& r = refusal();
    if (r.active) r.active = false;
  }
  // The library returned 0: its last error is the thread's.
  void fail() noexcept { ec_ = makeErrorCode(ZeltoGetLastError()); }
  void refuse(ErrorValue value, const char* what, const char* why) noexcept {
    record(value, what, why);
    ec_ = makeErrorCode(value);
  }
  // Keeps an error the layer made as the thread's last error.
  static void record(ErrorValue value, const char* what, const char* why) noexcept {
    Refusal& r = refusal();
    r.active = true;
    r.value = value;
    std::size_t used = 0;
    for (const char* part : {what, ": ", why}) {
      for (; *part != '\0' && used + 1 < sizeof r.message; ++part) r.message[used++] = *part;
    }
    r.message[used] = '\0';
  }
  void refuseArgument(const char* what, const char* why) noexcept {
    refuse(ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument), what, why);
  }
  void outOfMemory(const char* what) noexcept {
    refuse(ZELTO_ERROR_CODE(OutOfMemory), what, "no memory for the result");
  }

 private:
  std::error_code& ec_;
};

inline uint32_t bitCount(uint32_t mask) noexcept {
  uint32_t count = 0;
  for (; mask != 0; mask &= mask - 1) ++count;
  return count;
}

// The size of the buffer a text result is read into when the caller gives its size.
constexpr uint32_t kTextCapacity = 65536;

inline std::string textOut(std::string& buffer) {
  buffer.resize(std::strlen(buffer.c_str()));
  return std::move(buffer);
}

}  // namespace detail

inline LastError lastError() {
  LastError error;
  const detail::Refusal& r = detail::refusal();
  if (r.active) {
    error.value = r.value;
    error.message = r.message;
  } else {
    error.value = ZeltoGetLastError();
    std::string text(detail::kTextCapacity, '\0');
    ZeltoGetLastErrorString(text.data(), static_cast<uint32_t>(text.size()));
    error.message = detail::textOut(text);
  }
  error.identifier = errorIdentifier(error.value);
  return error;
}

// Throws the thread's last error as a zelto::Error.
[[noreturn]] inline void throwLastError() {
  LastError error = lastError();
  throw Error(error.value, error.message);
}

namespace detail {

// Throws an error the layer made (a refused input, a wait that ran out),
// which becomes the thread's last error too.
[[noreturn]] inline void raise(ErrorValue value, const char* what, const std::string& why) {
  Call::record(value, what, why.c_str());
  throw Error(value, std::string(what) + ": " + why);
}

// A C call made by the layer itself: 0 throws the library's error.
inline void check(int32_t result) {
  Refusal& r = refusal();
  if (r.active) r.active = false;
  if (result == 0) throwLastError();
}

}  // namespace detail

}  // namespace zelto

#endif  // ZELTO_ERROR_HPP
