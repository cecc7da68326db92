// What the client and the controller process both know of the link: how a
// message is framed and the MessagePack forms the generated calls use.
//
// A message is a 4-byte little-endian length and that many bytes of one
// MessagePack array. A request is [function number, arguments...]; its reply
// [result, outputs...] in the order the generated code writes them. The
// first message on every connection is the greeting (Hello below).
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <type_traits>

#define MSGPACK_NO_BOOST 1
#include <msgpack.hpp>

namespace qelsim::remote {

// A message longer than this closes the connection: the longest a call
// sends is an array of 2^20 values (a collection's samples coming back).
inline constexpr uint32_t kMessageLimit = 16u << 20;

// The most elements an array argument may hold.
inline constexpr uint64_t kArrayLimit = 1u << 20;

// The first word of the greeting, and its reply.
inline constexpr const char* kGreeting = "zelto-simd 1";

// The number of the one request that is no function: a utilities call of the
// client, recorded in the controller's journal ([number, function, arguments,
// text], answered [the fault a test set for it, or 0]). The utilities stay in
// the client's process; their journal and faults are the controller's.
inline constexpr uint32_t kUtilitiesCall = 0xFFFF0000u;

// A message the controller process cannot read: the connection ends.
struct Malformed {};

// Reads one message of size bytes. MessagePack's reader makes room for an
// array, a text or binary as long as their header says before it has seen
// their bytes, so a few bytes could ask for gigabytes: no element can take
// less than a byte, so none may be longer than the message, and no array
// holds more than an array argument may; the link has no maps or extensions
// and nests at most three deep.
inline msgpack::unpack_limit Limits(std::size_t size) {
  const auto most = static_cast<std::size_t>(size < kMessageLimit ? size : kMessageLimit);
  const auto elements = static_cast<std::size_t>(most < kArrayLimit ? most : kArrayLimit);
  return msgpack::unpack_limit(elements, 0, most, most, 0, 8);
}
inline msgpack::object_handle Read(const char* bytes, std::size_t size) {
  return msgpack::unpack(bytes, size, nullptr, nullptr, Limits(size));
}
inline msgpack::object Read(msgpack::zone& zone, const char* bytes, std::size_t size) {
  return msgpack::unpack(zone, bytes, size, nullptr, nullptr, Limits(size));
}

inline const msgpack::object* ArrayOf(const msgpack::object& object, uint32_t count) {
  if (object.type != msgpack::type::ARRAY || object.via.array.size != count) throw Malformed{};
  return object.via.array.ptr;
}

// A number of type T from its MessagePack form. MessagePack writes a whole
// double as an integer, so a floating-point number may come in either form;
// an integer must be one, in its type's range.
template <class T>
T Number(const msgpack::object& item) {
  if constexpr (std::is_floating_point_v<T>) {
    if (item.type == msgpack::type::POSITIVE_INTEGER) return static_cast<T>(item.via.u64);
    if (item.type == msgpack::type::NEGATIVE_INTEGER) return static_cast<T>(item.via.i64);
    if (item.type != msgpack::type::FLOAT64 && item.type != msgpack::type::FLOAT32) {
      throw Malformed{};
    }
    return static_cast<T>(item.via.f64);
  } else {
    return item.as<T>();
  }
}

template <class Packer>
void PackText(Packer& packer, const char* text) {
  if (text == nullptr) {
    packer.pack_nil();
    return;
  }
  const std::size_t length = std::strlen(text);
  packer.pack_str(static_cast<uint32_t>(length));
  packer.pack_str_body(text, static_cast<uint32_t>(length));
}

// Texts that records point into while a call runs.
class TextStore {
 public:
  const char* Keep(const msgpack::object& object) {
    if (object.type == msgpack::type::NIL) return nullptr;
    if (object.type != msgpack::type::STR) throw Malformed{};
    return texts_.emplace_back(object.via.str.ptr, object.via.str.size).c_str();
  }

 private:
  std::deque<std::string> texts_;
};

inline void PutLength(char* bytes, uint32_t length) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
}
inline uint32_t GetLength(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// A buffer that starts with room for the length, so that a message leaves in
// one write.
class Message {
 public:
  Message() { Clear(); }
  void Clear() {
    buffer_.clear();
    buffer_.write("\0\0\0\0", 4);
  }
  msgpack::sbuffer& Buffer() { return buffer_; }
  // Fills in the length; the bytes to send.
  const char* Finish() {
    PutLength(buffer_.data(), static_cast<uint32_t>(buffer_.size() - 4));
    return buffer_.data();
  }
  std::size_t Size() const { return buffer_.size(); }

 private:
  msgpack::sbuffer buffer_{512};
};

}  // namespace qelsim::remote
