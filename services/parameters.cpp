// Parameters: live values of the controller through the system library, and
// parameter files through the utilities library. The live calls split an
// identifier into its type (bits 24-31, signed) and number (bits 0-23); the
// file calls pass it whole.
#include <cstring>

#include "QelPlatform.h"
#include "core/convert.hpp"
#include "core/last_error.hpp"

namespace zelto {
namespace {

struct ParameterId {
  int32_t type;
  uint32_t number;
};

// The type is taken with an arithmetic shift: bit 31 set gives a negative type.
constexpr ParameterId Split(int32_t identifier) noexcept {
  return {identifier >> 24, static_cast<uint32_t>(identifier) & 0xFFFFFFu};
}

QelParameterFileHandle ToQel(ParameterFileHandle file) noexcept {
  return reinterpret_cast<QelParameterFileHandle>(file);
}

// Hands an opened file to the caller once the utilities have made it; a null
// out pointer goes to the utilities as null.
template <class Call>
int32_t OpenFile(ParameterFileHandle* file, Call call) noexcept {
  QelParameterFileHandle opened = nullptr;
  const ErrorValue outcome = call(file != nullptr ? &opened : nullptr);
  if (ErrorCode(outcome) == 0 && file != nullptr) {
    *file = reinterpret_cast<ParameterFileHandle>(opened);
  }
  return StoreLastError(outcome);
}

}  // namespace
}  // namespace zelto

using namespace zelto;

extern "C" {

ZELTO_API int32_t ZeltoParameterGetValue(ZeltoHandle handle, int32_t identifier, uint32_t index,
                                         double* value) {
  const ParameterId id = Split(identifier);
  return StoreLastError(QelParmGetValue(ToQel(handle), id.type, index, id.number, value));
}

ZELTO_API int32_t ZeltoParameterGetValueString(ZeltoHandle handle, int32_t identifier,
                                               uint32_t index, uint32_t size, char* buffer) {
  const ParameterId id = Split(identifier);
  // The system library takes the buffer before its size.
  return StoreLastError(
      QelParmGetValueString(ToQel(handle), id.type, index, id.number, buffer, size));
}

ZELTO_API int32_t ZeltoParameterSetValue(ZeltoHandle handle, int32_t identifier, uint32_t index,
                                         double value) {
  const ParameterId id = Split(identifier);
  return StoreLastError(QelParmSetValue(ToQel(handle), id.type, index, id.number, value));
}

ZELTO_API int32_t ZeltoParameterSetValueString(ZeltoHandle handle, int32_t identifier,
                                               uint32_t index, const char* text) {
  // The length is measured here, so a null text cannot be passed on.
  if (text == nullptr) return Fail(kInvalidArgument);
  const ParameterId id = Split(identifier);
  const uint32_t length = static_cast<uint32_t>(std::strlen(text) + 1);
  return StoreLastError(
      QelParmSetValueString(ToQel(handle), id.type, index, id.number, text, length));
}

ZELTO_API int32_t ZeltoParameterRetrieveFromController(ZeltoHandle handle,
                                                       ParameterFileHandle destination) {
  // -1: every parameter type.
  return StoreLastError(QelParmFileRetrieveFromController(ToQel(handle), ToQel(destination), -1));
}

ZELTO_API int32_t ZeltoParameterFileGetDefaults(ParameterFileHandle* file) {
  return OpenFile(file,
                  [](QelParameterFileHandle* out) { return QelParameterFileGetDefaults(out); });
}

ZELTO_API int32_t ZeltoParameterFileOpen(const char* fileName, ParameterFileHandle* file) {
  return OpenFile(file, [fileName](QelParameterFileHandle* out) {
    return QelParameterFileOpen(fileName, out);
  });
}

ZELTO_API int32_t ZeltoParameterFileClose(ParameterFileHandle file) {
  return StoreLastError(QelParameterFileClose(ToQel(file)));
}

ZELTO_API int32_t ZeltoParameterFileSave(ParameterFileHandle file, const char* fileName) {
  return StoreLastError(QelParameterFileSave(ToQel(file), fileName));
}

ZELTO_API int32_t ZeltoParameterFileGetValue(ParameterFileHandle file, int32_t identifier,
                                             uint32_t index, double* value) {
  return StoreLastError(QelParameterFileGetValue(ToQel(file), identifier, index, value));
}

ZELTO_API int32_t ZeltoParameterFileGetValueString(ParameterFileHandle file, int32_t identifier,
                                                   uint32_t index, char* buffer, uint32_t size) {
  return StoreLastError(
      QelParameterFileGetValueString(ToQel(file), identifier, index, buffer, size));
}

ZELTO_API int32_t ZeltoParameterFileSetValue(ParameterFileHandle file, int32_t identifier,
                                             uint32_t index, double value) {
  return StoreLastError(QelParameterFileSetValue(ToQel(file), identifier, index, value));
}

ZELTO_API int32_t ZeltoParameterFileSetValueString(ParameterFileHandle file, int32_t identifier,
                                                   uint32_t index, const char* text) {
  return StoreLastError(QelParameterFileSetValueString(ToQel(file), identifier, index, text));
}

ZELTO_API int32_t ZeltoParameterFileGetData(ParameterFileHandle file, const char* key, char* buffer,
                                            uint32_t size) {
  return StoreLastError(QelParameterFileGetData(ToQel(file), key, buffer, size));
}

ZELTO_API int32_t ZeltoParameterFileSetData(ParameterFileHandle file, const char* text) {
  return StoreLastError(QelParameterFileSetData(ToQel(file), text));
}

ZELTO_API int32_t ZeltoParameterFileGetAxisMask(ParameterFileHandle file, AxisMask* mask) {
  return StoreLastError(QelParameterFileGetAxisMask(ToQel(file), mask));
}

ZELTO_API int32_t ZeltoParameterFileSetAxisMask(ParameterFileHandle file, AxisMask mask) {
  return StoreLastError(QelParameterFileSetAxisMask(ToQel(file), mask));
}

}  // extern "C"
