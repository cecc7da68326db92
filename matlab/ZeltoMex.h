/* ZeltoMex64 / ZeltoMex: the handles that the gateway modules of one set have
 * handed out and not yet released. Every module of the set links this library,
 * so they share one registry for as long as the host keeps them loaded; a
 * gateway refuses a handle that is not in it before the library sees it. */
#ifndef ZELTO_MEX_H
#define ZELTO_MEX_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(ZELTO_MEX_BUILDING)
#define ZELTO_MEX_API __declspec(dllexport)
#else
#define ZELTO_MEX_API __declspec(dllimport)
#endif
#else
#define ZELTO_MEX_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What a registered handle stands for; a value is live only for its own kind. */
typedef enum ZeltoMexHandleKind {
  ZeltoMexHandle_Connection = 1,
  ZeltoMexHandle_DataCollectionConfig = 2,
  ZeltoMexHandle_ParameterFile = 3
} ZeltoMexHandleKind;

/* Records value as a live handle of kind; 1, or 0 for value 0, an unknown kind or no memory. */
ZELTO_MEX_API int32_t ZeltoMexAddHandle(uint64_t value, int32_t kind);
/* 1 when value is a live handle of kind, else 0. */
ZELTO_MEX_API int32_t ZeltoMexIsLiveHandle(uint64_t value, int32_t kind);
/* Forgets value as a handle of kind; 1 when it was live, else 0. */
ZELTO_MEX_API int32_t ZeltoMexRemoveHandle(uint64_t value, int32_t kind);

#ifdef __cplusplus
}
#endif

#endif /* ZELTO_MEX_H */
