// The layout of the 32-byte variable pointer (QelVariablePointer): the
// compiler fills it from variable text, the host library completes it (the
// task, a program variable's slot) and the system library reads or writes the
// memory it names. The host library and the simulated controller's compiler
// and system library all take the layout from here. Header only: the host
// library includes it without linking any of the simulated controller.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QelPlatform.h"

namespace variable_pointer {

// Byte offsets.
inline constexpr size_t kKind = 0;       // a Kind
inline constexpr size_t kResolved = 1;   // kResolvedMark once the host has resolved the slot
inline constexpr size_t kTask = 2;       // the task the host reads or writes in
inline constexpr size_t kResolved2 = 4;  // kResolvedMark2 once the host has resolved the slot
inline constexpr size_t kIndex = 6;      // 4 bytes, little-endian: the element index
inline constexpr size_t kIndexed = 10;   // 1 when the text had an index
inline constexpr size_t kNameHash = 12;  // 8 bytes, little-endian: a program variable's name hash

inline constexpr uint8_t kResolvedMark = 18;
inline constexpr uint8_t kResolvedMark2 = 40;

// The kind byte: what the variable text names.
enum Kind : uint8_t {
  kUnrecognised = 0,  // the text does not start with "$"
  kGlobalNumber = 1,  // $global[i]
  kGlobalString = 2,  // $strglobal[i]
  kTaskNumber = 3,    // $task[i]
  kTaskString = 4,    // $strtask[i]
  kProgramVariable = 10,
};

// The multi-byte fields are little-endian whatever the machine's byte order.
inline uint64_t LoadLittleEndian(const uint8_t* bytes, size_t size) {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}
inline void StoreLittleEndian(uint8_t* bytes, uint64_t value, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline Kind KindOf(const QelVariablePointer& pointer) {
  return static_cast<Kind>(pointer.Bytes[kKind]);
}

inline uint32_t TaskOf(const QelVariablePointer& pointer) { return pointer.Bytes[kTask]; }
inline void SetTask(QelVariablePointer& pointer, uint32_t task) {
  pointer.Bytes[kTask] = static_cast<uint8_t>(task);
}

inline uint32_t ElementIndex(const QelVariablePointer& pointer) {
  return static_cast<uint32_t>(LoadLittleEndian(pointer.Bytes + kIndex, 4));
}
inline void SetElementIndex(QelVariablePointer& pointer, uint32_t index) {
  StoreLittleEndian(pointer.Bytes + kIndex, index, 4);
}

inline uint64_t NameHashOf(const QelVariablePointer& pointer) {
  return LoadLittleEndian(pointer.Bytes + kNameHash, 8);
}
inline void SetNameHash(QelVariablePointer& pointer, uint64_t hash) {
  StoreLittleEndian(pointer.Bytes + kNameHash, hash, 8);
}

// Whether the element index is a program variable's slot rather than an index
// into the variable.
inline bool IsResolved(const QelVariablePointer& pointer) {
  return pointer.Bytes[kResolved] == kResolvedMark && pointer.Bytes[kResolved2] == kResolvedMark2;
}
inline void MarkResolved(QelVariablePointer& pointer) {
  pointer.Bytes[kResolved2] = kResolvedMark2;
  pointer.Bytes[kResolved] = kResolvedMark;
}

}  // namespace variable_pointer
