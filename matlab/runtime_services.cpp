// Struct outputs made from the library's records (see runtime_services.hpp).
#include "matlab/runtime_services.hpp"

#include <cstdint>
#include <cstring>
#include <limits>

namespace zmex {

namespace {

constexpr size_t kMaxFields = 8;

double FieldValue(const unsigned char* bytes, FieldType type) {
  uint32_t bits = 0;
  std::memcpy(&bits, bytes, sizeof bits);
  // Signedness as the record means it: a line 4294967295 stays that, a kind -1 stays -1.
  return type == FieldType::Int32 ? static_cast<double>(static_cast<int32_t>(bits))
                                  : static_cast<double>(bits);
}

mxArray* FieldArray(const unsigned char* bytes, const RecordField& field) {
  mxArray* value = nullptr;
  if (field.type == FieldType::Text) {
    // Only the field's own bytes are read; a text that fills it ends at its end.
    char text[kMaxTextField + 1] = {};
    const size_t length = strnlen(reinterpret_cast<const char*>(bytes), field.size);
    std::memcpy(text, bytes, length);
    value = mxCreateString(text);
  } else {
    value = mxCreateDoubleScalar(FieldValue(bytes, field.type));
  }
  if (value == nullptr) RaiseOutOfMemory("making a struct field");
  return value;
}

}  // namespace

mxArray* MakeRecordStructs(uint32_t count, const RecordField* fields, size_t fieldCount) {
  const char* names[kMaxFields] = {};
  for (size_t i = 0; i < fieldCount && i < kMaxFields; ++i) names[i] = fields[i].name;
  // The host's dimensions are 32-bit signed.
  if (count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
    RaiseOutOfMemory("making the struct array");
  }
  mxArray* structs = mxCreateStructMatrix(
      1, static_cast<int>(count),
      static_cast<int>(fieldCount < kMaxFields ? fieldCount : kMaxFields), names);
  if (structs == nullptr) RaiseOutOfMemory("making the struct array");
  return structs;
}

void SetRecordFields(mxArray* structs, uint32_t element, const void* record,
                     const RecordField* fields, size_t fieldCount) {
  const auto* bytes = static_cast<const unsigned char*>(record);
  for (size_t i = 0; i < fieldCount; ++i) {
    mxSetField(structs, static_cast<int>(element), fields[i].name,
               FieldArray(bytes + fields[i].offset, fields[i]));
  }
}

void* MakeRecords(uint32_t count, size_t size) {
  if (count > std::numeric_limits<size_t>::max() / size) RaiseOutOfMemory("for the records");
  void* records = mxCalloc(count, size);
  if (records == nullptr) RaiseOutOfMemory("for the records");
  return records;
}

}  // namespace zmex
