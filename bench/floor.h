/* The floor library's exports: a thread-local read, a platform call whose
 * outcome is stored in a thread-local variable (the shape of
 * ZeltoGetLastError and of ZeltoDataCollectionStop), and a field read through
 * the caller's pointer to a record, unchecked (the shape of
 * ZeltoDataCollectionConfigGetSignalCount without its handle check). */
#ifndef ZELTO_BENCH_FLOOR_H
#define ZELTO_BENCH_FLOOR_H

#include <stdint.h>

#include "QelPlatform.h"

#if defined(ZELTO_BUILDING_FLOOR)
#define FLOOR_API QEL_EXPORT
#else
#define FLOOR_API QEL_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

FLOOR_API QelErrorValue FloorGetLastError(void);
FLOOR_API int32_t FloorDataCollectionStop(QelHandle handle);

typedef struct FloorConfig {
  uint32_t SampleCount;
  uint16_t SignalCount;
} FloorConfig;
FLOOR_API int32_t FloorConfigGetSignalCount(const FloorConfig* config, uint16_t* count);

#ifdef __cplusplus
}
#endif

#endif
