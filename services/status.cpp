// Status items: any number of items read in one request.
#include <cstdint>
#include <cstdlib>

#include "QelPlatform.h"
#include "core/convert.hpp"
#include "core/last_error.hpp"

using namespace zelto;

extern "C" {

ZELTO_API int32_t ZeltoStatusGetItems(ZeltoHandle handle, uint32_t count, const uint16_t* indexes,
                                      const uint32_t* items, const uint32_t* arguments,
                                      double* values) {
  if (count == 0) return Fail(kInvalidArgument);
  if (handle == nullptr || indexes == nullptr || items == nullptr || arguments == nullptr ||
      values == nullptr) {
    return Fail(kInvalidArgument);
  }
  // The system library takes 16-bit item numbers. A count whose array size
  // does not fit a size_t (the 32-bit build) cannot be allocated either.
  if (uint64_t{count} > SIZE_MAX / sizeof(uint16_t)) return Fail(kOutOfMemory);
  auto* items16 = static_cast<uint16_t*>(std::malloc(count * sizeof(uint16_t)));
  if (items16 == nullptr) return Fail(kOutOfMemory);
  for (uint32_t i = 0; i < count; ++i) items16[i] = static_cast<uint16_t>(items[i]);
  const int32_t result =
      StoreLastError(QelStatusGetItems(ToQel(handle), count, indexes, items16, arguments, values));
  std::free(items16);
  return result;
}

ZELTO_API int32_t ZeltoStatusGetItem(ZeltoHandle handle, uint16_t index, uint32_t item,
                                     uint32_t argument, double* value) {
  const uint16_t indexes[1] = {index};
  const uint32_t items[1] = {item};
  const uint32_t arguments[1] = {argument};
  return ZeltoStatusGetItems(handle, 1, indexes, items, arguments, value);
}

}  // extern "C"
