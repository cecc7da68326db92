// Connection and library lifecycle: connect (initialising the controller when
// needed), disconnect, reset, the initialised flag and the library version.
#include "QelPlatform.h"
#include "core/convert.hpp"
#include "core/last_error.hpp"
#include "core/version.hpp"

using namespace zelto;

extern "C" {

ZELTO_API int32_t ZeltoConnect(ZeltoHandle* handle) {
  if (handle == nullptr) return Fail(kInvalidArgument);
  QelHandle local = nullptr;
  const ErrorValue connected = QelSysConnect(&local, 0);
  if (!StoreLastError(connected)) {
    // Without a slot to report through, an opened connection would be lost to
    // the caller: close it again.
    if (ErrorCode(connected) == 0 && local != nullptr) QelSysDisconnect(local);
    return 0;
  }
  QelServerInitState state{};
  QelSysServerIsInitialized(local, &state);
  if (state.Initialized == 0 &&
      !StoreLastError(QelSysInitialize(local, 0, 1, nullptr, nullptr, 0))) {
    if (local != nullptr) QelSysDisconnect(local);
    *handle = nullptr;
    return 0;
  }
  *handle = FromQel(local);
  return 1;
}

ZELTO_API int32_t ZeltoDisconnect(ZeltoHandle handle) {
  return StoreLastError(QelSysDisconnect(ToQel(handle)));
}

ZELTO_API int32_t ZeltoReset(ZeltoHandle handle) {
  uint32_t scratch1 = 0;
  uint32_t scratch2 = 0;
  return StoreLastError(QelSysInitialize(ToQel(handle), 0, 1, &scratch1, &scratch2, 0));
}

ZELTO_API int32_t ZeltoIsInitialized(int32_t* initialized) {
  if (initialized == nullptr) return Fail(kInvalidArgument);
  uint32_t notInitialized = 0;
  if (!StoreLastError(QelSysIsSystemInitialized(&notInitialized))) return 0;
  *initialized = notInitialized == 0 ? 1 : 0;
  return 1;
}

ZELTO_API int32_t ZeltoInformationGetLibraryVersion(LibraryVersion* version) {
  if (version == nullptr) return Fail(kInvalidArgument);
  *version = LibraryVersion{};
  version->Major = kVersionMajor;
  version->Minor = kVersionMinor;
  version->Patch = kVersionPatch;
  version->Build = kVersionBuild;
  return 1;
}

}  // extern "C"
