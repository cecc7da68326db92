// Frame pieces of the runtime-service gateways: struct outputs made from the
// library's records (one record, or a list counted first and then filled),
// the data collection configuration handle, and 8-byte reply values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "matlab/gateway.hpp"

namespace zmex {

// A data collection configuration from ZeltoDataCollectionConfigCreate_internal.
using DataCollection = Handle<DataCollectionConfig, HandleKind::DataCollectionConfig>;

// The 8 bytes of a double as they are, for the library's 8-byte value parameters.
inline uint64_t DoubleBits(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// ---- Records as struct arrays --------------------------------------------------

// How a field of a record becomes a struct field: text read within the field up
// to its NUL (never past the field), or a 32-bit integer of the given
// signedness made a double.
enum class FieldType { Text, UInt32, Int32 };

struct RecordField {
  const char* name;
  FieldType type;
  size_t offset;
  size_t size;
};

// The longest text field a record may have.
constexpr size_t kMaxTextField = 1024;

template <size_t Size>
constexpr size_t TextFieldSize() {
  static_assert(Size > 0 && Size <= kMaxTextField, "text field too long for the frame");
  return Size;
}
template <size_t Size>
constexpr size_t IntFieldSize() {
  static_assert(Size == 4, "integer fields are 32-bit");
  return Size;
}

// One field of Record, named as its member. clang-format cannot read the
// stringised name at the start of a continued line, so the macros keep this layout.
// clang-format off
#define ZMEX_TEXT_FIELD(Record, member)                                               \
  ::zmex::RecordField{#member, ::zmex::FieldType::Text, offsetof(Record, member),     \
                      ::zmex::TextFieldSize<sizeof(static_cast<Record*>(nullptr)->member)>()}
#define ZMEX_INT_FIELD(Record, member, type)                                          \
  ::zmex::RecordField{#member, ::zmex::FieldType::type, offsetof(Record, member),     \
                      ::zmex::IntFieldSize<sizeof(static_cast<Record*>(nullptr)->member)>()}
// clang-format on

// A 1-by-count struct array with the fields' names (also when count is 0).
mxArray* MakeRecordStructs(uint32_t count, const RecordField* fields, size_t fieldCount);
// Sets every field of struct element from record.
void SetRecordFields(mxArray* structs, uint32_t element, const void* record,
                     const RecordField* fields, size_t fieldCount);
// count zero-filled records of size bytes each, released by the host at the
// end of the call if not before.
void* MakeRecords(uint32_t count, size_t size);

// A 1-by-1 struct with the fields, made before the library call.
template <size_t N>
mxArray* RecordOutput(const RecordField (&fields)[N]) {
  return MakeRecordStructs(1, fields, N);
}

// The list gateways' call: count the records, make a 1-by-count struct array,
// fill count records and convert them. A failure of either call raises its
// own error; the records are released on every path.
template <class H, class Record, size_t N>
mxArray* RecordList(H handle, int32_t (*count)(H, uint32_t*), int32_t (*fill)(H, Record*, uint32_t),
                    const RecordField (&fields)[N]) {
  uint32_t n = 0;
  RaiseLibraryError(count(handle, &n));
  mxArray* list = MakeRecordStructs(n, fields, N);
  if (n == 0) return list;
  auto* records = static_cast<Record*>(MakeRecords(n, sizeof(Record)));
  const int32_t filled = fill(handle, records, n);
  if (filled == 0) {
    mxFree(records);  // the last error is the library's, untouched by the host
    RaiseLibraryError(filled);
  }
  for (uint32_t i = 0; i < n; ++i) SetRecordFields(list, i, &records[i], fields, N);
  mxFree(records);
  return list;
}

}  // namespace zmex
