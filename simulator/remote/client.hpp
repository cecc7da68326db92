// The client's side of the link to a controller process: what the generated
// functions of the system and compiler libraries use when ZELTO_SIM_CONTROLLER
// names one (remote_front_*.cpp, made by generate.py).
//
// Each thread of the client has a connection of its own to the controller
// process, so that a blocking call (a motion wait, a callback wait) holds only
// its thread, and the controller keeps per thread what it keeps per thread
// (an error's detail, the callback a wait returned). One more connection, the
// session's, lives as long as the process: when it closes, the controller
// process ends the waits of the client's connections and closes them.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "QelSim.h"
#include "simulator/include/sim_errors.hpp"
#include "simulator/remote/wire.hpp"

namespace qelsim::remote {

// Whether the calls go to a controller process (ZELTO_SIM_CONTROLLER is set
// and not empty); read once.
bool Active() noexcept;

// Sends one request on the calling thread's connection and reads the reply
// into reply; 0, or the link's error (see simulator/README.md, One controller,
// several programs).
QelErrorValue Exchange(Message& request, std::vector<char>& reply);

// Writes the sentence of one of the link's own errors (see below) and returns
// true; false for any other error, or no room.
bool LinkErrorText(QelErrorValue error, char* buffer, uint32_t size);

// Whether a handle came from an earlier link, whose controller process has
// gone; registers one the controller handed out.
bool FromLostLink(uint64_t handle);
void Remember(uint64_t handle);

inline constexpr QelErrorValue kLostHandle =
    ZELTO_ERROR(CommunicationServiceError, ServiceDriverDisconnected);
inline constexpr QelErrorValue kBadReply =
    ZELTO_ERROR(NetworkSocketError, NetworkSocket_InvalidFormat);

// One call: the arguments in the order of the declaration, then Send, then
// the outputs in the same order, then the result.
class Call {
 public:
  Call(uint32_t number, uint32_t parameters);

  template <class T>
  void Value(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      packer_.pack_double(static_cast<double>(value));
    } else if constexpr (std::is_signed_v<T>) {
      packer_.pack_int64(static_cast<int64_t>(value));
    } else {
      packer_.pack_uint64(static_cast<uint64_t>(value));
    }
  }
  template <class T>
  bool Handle(T* handle) {
    const auto value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
    if (FromLostLink(value)) return Fail(kLostHandle);
    packer_.pack_uint64(value);
    return true;
  }
  void Text(const char* text) { PackText(packer_, text); }
  // A file the controller reads: relative to the client's working folder.
  void Path(const char* path);
  void Nothing() { packer_.pack_nil(); }
  void Present(const void* pointer) {
    if (pointer != nullptr) {
      packer_.pack_true();
    } else {
      packer_.pack_false();
    }
  }
  template <class T>
  void InOne(const T* value) {
    Bytes(value, value == nullptr ? 0 : sizeof(T));
  }
  template <class T>
  void InOut(const T* value) {
    InOne(value);
  }
  template <class T, class N>
  bool InArray(const T* values, N count) {
    if (values == nullptr) {
      packer_.pack_nil();
      return true;
    }
    if (static_cast<uint64_t>(count) > kArrayLimit) return Fail(kBadArgument);
    Bytes(values, sizeof(T) * static_cast<std::size_t>(count));
    return true;
  }
  template <class T, class N>
  bool OutArray(const T* values, N count) {
    if (values != nullptr && static_cast<uint64_t>(count) > kArrayLimit) return Fail(kBadArgument);
    Present(values);
    return true;
  }
  template <class T, class N>
  bool InRecords(const T* values, N count) {
    if (values == nullptr) {
      packer_.pack_nil();
      return true;
    }
    if (static_cast<uint64_t>(count) > kArrayLimit) return Fail(kBadArgument);
    packer_.pack_array(static_cast<uint32_t>(count));
    for (N i = 0; i < count; ++i) PackRecord(packer_, values[i]);
    return true;
  }

  // Sends the call and reads its reply; false when the link failed.
  bool Send();

  template <class T>
  void BackOne(T* value) {
    const msgpack::object& item = Next();
    if (value != nullptr && item.type == msgpack::type::BIN && item.via.bin.size == sizeof(T)) {
      std::memcpy(static_cast<void*>(value), item.via.bin.ptr, sizeof(T));
    }
  }
  template <class T>
  void BackHandle(T* handle) {
    const msgpack::object& item = Next();
    if (handle == nullptr || item.type != msgpack::type::POSITIVE_INTEGER) return;
    Remember(item.via.u64);
    *handle = reinterpret_cast<T>(static_cast<uintptr_t>(item.via.u64));
  }
  template <class T, class N>
  void BackArray(T* values, N capacity) {
    const msgpack::object& item = Next();
    if (values == nullptr || item.type != msgpack::type::BIN) return;
    uint64_t count = item.via.bin.size / sizeof(T);
    if (count > static_cast<uint64_t>(capacity)) count = static_cast<uint64_t>(capacity);
    if (count == 0) return;
    std::memcpy(static_cast<void*>(values), item.via.bin.ptr,
                static_cast<std::size_t>(count) * sizeof(T));
  }
  template <class N>
  void BackText(char* buffer, N size) {
    BackArray(buffer, size);
  }
  // The values a controller's parameters crossed with, imported into the
  // client's own parameter file.
  void BackParameterFile(QelParameterFileHandle file);

  template <class R>
  R Failed() const {
    if constexpr (std::is_same_v<R, QelErrorValue>) {
      return error_;
    } else {
      return R{};
    }
  }
  template <class R>
  R Result() {
    if (error_ != 0) return Failed<R>();
    if constexpr (std::is_same_v<R, QelErrorValue>) {
      if (override_ != 0 && result_ == 0) return override_;
    }
    try {
      return Number<R>(items_[0]);
    } catch (...) {
      return Failed<R>();
    }
  }

 private:
  bool Fail(QelErrorValue error) {
    error_ = error;
    return false;
  }
  void Bytes(const void* bytes, std::size_t size);
  const msgpack::object& Next();

  Message& request_;
  msgpack::packer<msgpack::sbuffer> packer_;
  std::vector<char>& reply_;
  msgpack::zone& zone_;
  const msgpack::object* items_ = nullptr;
  uint32_t count_ = 0;
  uint32_t next_ = 1;
  QelErrorValue error_ = 0;
  QelErrorValue result_ = 0;
  QelErrorValue override_ = 0;
  msgpack::object nil_;
};

}  // namespace qelsim::remote
