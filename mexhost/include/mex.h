/* The MEX interface of our stand-in MATLAB host (libmex, with the array
 * interface of libmx in matrix.h): the entry point a module defines and the
 * functions it calls to raise errors and print, declared by us. */
#ifndef ZELTO_MEX_MEX_H
#define ZELTO_MEX_MEX_H

#include "matrix.h"

#if defined(MX_BUILDING_LIBMEX)
#define MEX_API MX_EXPORT
#else
#define MEX_API MX_IMPORT
#endif

#if defined(__GNUC__)
#define MEX_NORETURN __attribute__((noreturn))
#if defined(_WIN32)
/* libmex formats with the C99 printf of the mingw runtime. */
#define MEX_PRINTF(format_index, first) \
  __attribute__((__format__(__gnu_printf__, format_index, first)))
#else
#define MEX_PRINTF(format_index, first) __attribute__((__format__(__printf__, format_index, first)))
#endif
#else
#define MEX_NORETURN __declspec(noreturn)
#define MEX_PRINTF(format_index, first)
#endif

/* The entry point of a module, exported from it: MEX_FUNCTION_EXPORT makes
 * the definition visible from the module file. */
#if defined(_WIN32)
#define MEX_FUNCTION_EXPORT __declspec(dllexport)
#else
#define MEX_FUNCTION_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Called once per call from MATLAB code with nlhs outputs wanted (plhs has at
 * least one slot, all NULL) and nrhs inputs, which the module must not change. */
MEX_FUNCTION_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

/* Raises an error with identifier (NULL: none) and the message made from the
 * printf-style format; ends the call, releasing everything it made, and does
 * not return. Outside a call it prints the message and aborts. */
MEX_API MEX_NORETURN void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...)
    MEX_PRINTF(2, 3);
/* Raises an error with message as it stands and no identifier; does not return. */
MEX_API MEX_NORETURN void mexErrMsgTxt(const char* message);
/* Prints "Warning: " and the formatted message on the error stream; the call goes on. */
MEX_API void mexWarnMsgIdAndTxt(const char* identifier, const char* format, ...) MEX_PRINTF(2, 3);
/* printf to the standard output; the number of characters written. */
MEX_API int mexPrintf(const char* format, ...) MEX_PRINTF(1, 2);
/* Name of the running module as MexHostCall was given it; "" outside a call. */
MEX_API const char* mexFunctionName(void);

#ifdef __cplusplus
}
#endif

#endif /* ZELTO_MEX_MEX_H */
