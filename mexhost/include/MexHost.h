/* Test controls of our stand-in MATLAB host (exported from libmex): run one
 * MEX call as MATLAB does and watch what the host holds. Test programs use
 * them; gateway sources never do. The host serves one thread at a time. */
#ifndef ZELTO_MEX_HOST_H
#define ZELTO_MEX_HOST_H

#include "mex.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A module's mexFunction. */
typedef void (*MexFunctionPointer)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

/* The error a call raised: identifier ("" when none) and message, both cut to
 * fit and NUL-terminated. */
typedef struct MexHostError {
  int32_t raised;
  char identifier[512];
  char message[2048];
} MexHostError;

/* Runs entry as MATLAB runs a MEX call: plhs (at least max(nlhs, 1) slots) is
 * set to NULL first; what the call makes with mxCreate* and mxCalloc is
 * released when it ends, except the arrays it left in plhs, which become the
 * caller's. An error raised in the call releases those too and leaves every
 * slot NULL. Returns 1 when the call ended without an error, 0 when it raised
 * one or could not start (NULL entry or plhs, negative counts, NULL prhs with
 * nrhs > 0, a call already running: identifier "MexHost:badCall"); details
 * in *error, which may be NULL. name is what mexFunctionName reports (NULL:
 * ""). Calls do not nest. */
MEX_API int32_t MexHostCall(MexFunctionPointer entry, const char* name, int32_t nlhs,
                            mxArray* plhs[], int32_t nrhs, const mxArray* prhs[],
                            MexHostError* error);
/* Number of arrays and blocks the host holds: those made outside a call and
 * not yet released, plus any a call kept; a call that releases what it took
 * leaves it unchanged. */
MEX_API int64_t MexHostLiveAllocations(void);
/* Lets the next `after` allocating calls (mxCreate*, mxDuplicateArray,
 * mxCalloc, mxMalloc, mxArrayToString) succeed, makes the `count` after them
 * give NULL, then lets all succeed again; (0, 0) turns failures off and
 * negative numbers count as 0. */
MEX_API void MexHostFailAllocations(int32_t after, int32_t count);
/* The most bytes one array's data or one block may take, like a MATLAB whose
 * maximum array size is set: a larger request gives NULL. 0 (the start value)
 * sets no limit. */
MEX_API void MexHostSetMaxArrayBytes(uint64_t bytes);

#ifdef __cplusplus
}
#endif

#endif /* ZELTO_MEX_HOST_H */
