/* What libmx exports for libmex alone: the scope of a MEX call and the
 * allocation controls behind MexHost.h. Not for modules or tests. */
#ifndef ZELTO_MEX_MX_HOST_H
#define ZELTO_MEX_MX_HOST_H

#include "matrix.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Opens a call: arrays and blocks made from now on belong to it; 0 when one is open. */
MX_API int32_t MxHostBeginCall(void);
/* Closes the call: the count arrays in keep (NULL slots and arrays the host does not
 * know are skipped) and what they contain become the caller's; every other array and
 * block of the call is released. keep may be NULL when count is 0. */
MX_API void MxHostEndCall(mxArray* const* keep, int32_t count);
/* Arrays and blocks held. */
MX_API int64_t MxHostLiveAllocations(void);
/* See MexHostFailAllocations. */
MX_API void MxHostFailAllocations(int32_t after, int32_t count);
/* See MexHostSetMaxArrayBytes. */
MX_API void MxHostSetMaxArrayBytes(uint64_t bytes);

#ifdef __cplusplus
}
#endif

#endif /* ZELTO_MEX_MX_HOST_H */
