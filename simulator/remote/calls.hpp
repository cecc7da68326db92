// The controller process's side of a call: reading a request's arguments
// into what the function takes, and packing what it wrote. The generated
// Dispatch (remote_dispatch.inc) reads every argument first, makes room for
// the outputs, calls the function and packs its result and outputs.
//
// Anything a request holds that its function's declaration does not allow
// (another type, a text where a number belongs, a number out of its type's
// range, an array shorter than its count) throws Malformed: the connection
// ends and nothing was called.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "QelSim.h"
#include "simulator/remote/wire.hpp"

namespace qelsim::remote {

// What a session (one client process) is told of the handles its calls open
// and close.
class SessionHandles {
 public:
  virtual ~SessionHandles() = default;
  virtual void Opened(QelHandle handle) = 0;
  virtual void Closed(QelHandle handle) = 0;
  // A connection took the callback raised on task; replied to it.
  virtual void Took(QelHandle handle, uint32_t task) = 0;
  virtual void Answered(QelHandle handle, uint32_t task) = 0;
};

// A handle crosses the link as its value mixed with a number this process
// draws once, so that a controller process started again (whose allocator
// may well hand out the same addresses) gives its clients values that
// differ from the ones the process before it gave: a client tells an old
// handle by its value. 0 stays 0.
uintptr_t HandleMask();
template <class T>
uint64_t HandleOut(T handle) {
  const auto value = reinterpret_cast<uintptr_t>(handle);
  return value == 0 ? 0 : static_cast<uint64_t>(value ^ HandleMask());
}
template <class T>
T HandleIn(uint64_t value) {
  return value == 0 ? T{} : reinterpret_cast<T>(static_cast<uintptr_t>(value) ^ HandleMask());
}

// The most signals a data collection configuration holds (the controller
// parameter DataCollectionItems goes up to 64), so the most values a sample has.
inline constexpr uint64_t kMostSignals = 64;
// The longest text an output buffer is given room for.
inline constexpr uint32_t kTextRoom = 1u << 20;

class TextArgument {
 public:
  const char* get() const { return present_ ? text_.c_str() : nullptr; }
  bool present_ = false;
  std::string text_;
};

template <class T>
class OneArgument {
 public:
  T* get() { return present_ ? &value_ : nullptr; }
  const T* get() const { return present_ ? &value_ : nullptr; }
  bool present_ = false;
  T value_{};
};

template <class T>
class ArrayArgument {
 public:
  // An array of no elements is still not a null pointer.
  const T* get() const {
    if (!present_) return nullptr;
    return values_.empty() ? &empty_ : values_.data();
  }
  // The function reads count elements: a request with fewer is refused.
  template <class N>
  void Check(N count) const {
    if (present_ && values_.size() < static_cast<uint64_t>(count)) throw Malformed{};
  }
  bool present_ = false;
  std::vector<T> values_;
  TextStore texts_;
  T empty_{};
};

// An output array or text buffer: room filled with a pattern no output has,
// so that what the function wrote can be told from what it left alone.
template <class T>
class OutArgument {
 public:
  T* get() {
    if (!present_) return nullptr;
    return room_.empty() ? &empty_ : room_.data();
  }
  template <class N>
  void Make(N count) {
    if (!present_) return;
    uint64_t size = static_cast<uint64_t>(count);
    if constexpr (std::is_same_v<T, char>) {
      if (size > kTextRoom) size = kTextRoom;
    } else if (size > kArrayLimit) {
      throw Malformed{};
    }
    room_.assign(static_cast<std::size_t>(size), Pattern());
  }
  template <class N>
  void MakeSamples(N count) {
    if (!present_) return;
    uint64_t size = static_cast<uint64_t>(count) * kMostSignals;
    if (size > kArrayLimit) size = kArrayLimit;
    room_.assign(static_cast<std::size_t>(size), Pattern());
  }
  // How much of the room the function wrote: a text up to and with its
  // terminator, an array up to its last element that no longer holds the
  // pattern.
  std::size_t Written() const {
    if constexpr (std::is_same_v<T, char>) {
      for (std::size_t i = 0; i < room_.size(); ++i) {
        if (room_[i] == 0) return i + 1;
      }
    }
    const T pattern = Pattern();
    for (std::size_t i = room_.size(); i > 0; --i) {
      if (std::memcmp(&room_[i - 1], &pattern, sizeof(T)) != 0) return i;
    }
    return 0;
  }
  // A text buffer's size as the function is given it.
  template <class N>
  N Room(N size) const {
    return present_ && static_cast<uint64_t>(size) > room_.size() ? static_cast<N>(room_.size())
                                                                  : size;
  }
  bool present_ = false;
  std::vector<T> room_;
  T empty_{};

 private:
  static T Pattern() {
    if constexpr (std::is_same_v<T, double>) {
      // A quiet NaN with a payload no arithmetic makes.
      constexpr uint64_t bits = 0x7FF85A454C544F21ull;
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    } else if constexpr (std::is_same_v<T, char>) {
      return static_cast<char>(0xA5);
    } else {
      return std::numeric_limits<T>::max();
    }
  }
};

// A parameter file of the client: the values the controller would have
// stored in it cross back, and the client imports them into its own.
class ParameterFileArgument {
 public:
  ParameterFileArgument();
  ~ParameterFileArgument();
  ParameterFileArgument(ParameterFileArgument&&) = default;
  ParameterFileArgument& operator=(ParameterFileArgument&&) = delete;
  QelParameterFileHandle get() const;
  bool present_ = false;
  bool captured_ = false;
  uint32_t mask_ = 0;
  std::vector<QelSimParameterValue> values_;
  std::deque<std::string> texts_;
};

class Arguments {
 public:
  Arguments(const msgpack::object* items, uint32_t count) : items_(items), count_(count) {}

  template <class T>
  T Value() {
    // MessagePack writes a whole double as an integer: a number of either
    // form is a floating-point argument; an integer one must be an integer
    // in its type's range.
    return Number<T>(Next());
  }
  template <class T>
  T Handle() {
    const msgpack::object& item = Next();
    if (item.type != msgpack::type::POSITIVE_INTEGER ||
        item.via.u64 > std::numeric_limits<uintptr_t>::max()) {
      throw Malformed{};
    }
    return HandleIn<T>(item.via.u64);
  }
  TextArgument Text() {
    const msgpack::object& item = Next();
    TextArgument text;
    if (item.type == msgpack::type::NIL) return text;
    if (item.type != msgpack::type::STR) throw Malformed{};
    text.present_ = true;
    text.text_.assign(item.via.str.ptr, item.via.str.size);
    return text;
  }
  void Skip() { Next(); }
  template <class T>
  OneArgument<T> One() {
    const msgpack::object& item = Next();
    OneArgument<T> one;
    if (item.type == msgpack::type::NIL) return one;
    if (item.type != msgpack::type::BIN || item.via.bin.size != sizeof(T)) throw Malformed{};
    one.present_ = true;
    std::memcpy(static_cast<void*>(&one.value_), item.via.bin.ptr, sizeof(T));
    return one;
  }
  template <class T>
  OneArgument<T> OutOne() {
    OneArgument<T> one;
    one.present_ = Present();
    return one;
  }
  template <class T>
  ArrayArgument<T> Array() {
    const msgpack::object& item = Next();
    ArrayArgument<T> array;
    if (item.type == msgpack::type::NIL) return array;
    if (item.type != msgpack::type::BIN || item.via.bin.size % sizeof(T) != 0) throw Malformed{};
    array.present_ = true;
    array.values_.resize(item.via.bin.size / sizeof(T));
    if (item.via.bin.size > 0) {
      std::memcpy(static_cast<void*>(array.values_.data()), item.via.bin.ptr, item.via.bin.size);
    }
    return array;
  }
  template <class T>
  ArrayArgument<T> Records() {
    const msgpack::object& item = Next();
    ArrayArgument<T> array;
    if (item.type == msgpack::type::NIL) return array;
    if (item.type != msgpack::type::ARRAY) throw Malformed{};
    array.present_ = true;
    array.values_.resize(item.via.array.size);
    for (uint32_t i = 0; i < item.via.array.size; ++i) {
      UnpackRecord(item.via.array.ptr[i], array.values_[i], array.texts_);
    }
    return array;
  }
  template <class T>
  OutArgument<T> Out() {
    OutArgument<T> out;
    out.present_ = Present();
    return out;
  }
  ParameterFileArgument ParameterFile();
  // Every argument has been read, and there was no other.
  void End() const {
    if (next_ != count_) throw Malformed{};
  }

 private:
  bool Present() {
    const msgpack::object& item = Next();
    if (item.type != msgpack::type::BOOLEAN) throw Malformed{};
    return item.via.boolean;
  }
  const msgpack::object& Next() {
    if (next_ >= count_) throw Malformed{};
    return items_[next_++];
  }
  const msgpack::object* items_;
  uint32_t count_;
  uint32_t next_ = 0;
};

class Results {
 public:
  Results(msgpack::packer<msgpack::sbuffer>& packer, SessionHandles& session)
      : packer_(packer), session_(session) {}
  void Begin(uint32_t items) { packer_.pack_array(items); }
  template <class R>
  void Value(R result) {
    if constexpr (std::is_same_v<R, QelErrorValue>) result_ = result;
    packer_.pack(result);
  }
  void Nothing() { packer_.pack_nil(); }
  template <class T>
  void One(const OneArgument<T>& one) {
    if (!one.present_) {
      packer_.pack_nil();
      return;
    }
    packer_.pack_bin(sizeof(T));
    packer_.pack_bin_body(reinterpret_cast<const char*>(&one.value_), sizeof(T));
  }
  template <class T>
  void Handle(const OneArgument<T>& one, bool connection) {
    if (!one.present_ || one.value_ == nullptr) {
      packer_.pack_nil();
      return;
    }
    if constexpr (std::is_same_v<T, QelHandle>) {
      if (connection && result_ == 0) session_.Opened(one.value_);
    }
    packer_.pack_uint64(HandleOut(one.value_));
  }
  template <class T>
  void Written(const OutArgument<T>& out) {
    if (!out.present_) {
      packer_.pack_nil();
      return;
    }
    const std::size_t bytes = out.Written() * sizeof(T);
    packer_.pack_bin(static_cast<uint32_t>(bytes));
    if (bytes > 0) {
      packer_.pack_bin_body(reinterpret_cast<const char*>(out.room_.data()),
                            static_cast<uint32_t>(bytes));
    }
  }
  void ParameterFile(const ParameterFileArgument& file);
  void Closed(QelHandle handle) {
    if (result_ == 0) session_.Closed(handle);
  }
  void Took(QelHandle handle, const OneArgument<int32_t>& task) {
    if (result_ == 0 && task.present_ && task.value_ >= 0) {
      session_.Took(handle, static_cast<uint32_t>(task.value_));
    }
  }
  void Answered(QelHandle handle, uint32_t task) {
    if (result_ == 0) session_.Answered(handle, task);
  }

 private:
  msgpack::packer<msgpack::sbuffer>& packer_;
  SessionHandles& session_;
  QelErrorValue result_ = 0;
};

// Runs one request (a function's number and its arguments); throws
// Malformed for one its function's declaration does not allow.
void Dispatch(const msgpack::object& request, Results& out);

}  // namespace qelsim::remote
