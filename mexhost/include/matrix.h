/* The array interface of our stand-in MATLAB host (libmx): MATLAB's types,
 * class numbering and array functions, declared by us for the gateways.
 * Single-threaded like MATLAB's: use it from one thread at a time. */
#ifndef ZELTO_MEX_MATRIX_H
#define ZELTO_MEX_MATRIX_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if defined(_WIN32)
#define MX_EXPORT __declspec(dllexport)
#define MX_IMPORT __declspec(dllimport)
#else
#define MX_EXPORT __attribute__((visibility("default")))
#define MX_IMPORT
#endif
#if defined(MX_BUILDING_LIBMX)
#define MX_API MX_EXPORT
#else
#define MX_API MX_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* An array: opaque, made and released only through these functions. */
typedef struct mxArray_tag mxArray;
/* Sizes and indexes; functions that take them as int are the "_700" ones. */
typedef size_t mwSize;
typedef size_t mwIndex;
/* One element of a char array: a UTF-16 code unit. */
typedef uint16_t mxChar;
/* One element of a logical array. */
typedef bool mxLogical;

typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

/* MATLAB's class numbering (Octave's mex.h numbers them the same). */
typedef enum {
  mxUNKNOWN_CLASS = 0,
  mxCELL_CLASS = 1,
  mxSTRUCT_CLASS = 2,
  mxLOGICAL_CLASS = 3,
  mxCHAR_CLASS = 4,
  mxVOID_CLASS = 5,
  mxDOUBLE_CLASS = 6,
  mxSINGLE_CLASS = 7,
  mxINT8_CLASS = 8,
  mxUINT8_CLASS = 9,
  mxINT16_CLASS = 10,
  mxUINT16_CLASS = 11,
  mxINT32_CLASS = 12,
  mxUINT32_CLASS = 13,
  mxINT64_CLASS = 14,
  mxUINT64_CLASS = 15,
  mxFUNCTION_CLASS = 16
} mxClassID;

/* The 32-bit-dimension interface: the plain names of the functions that take
 * or give a dimension or index are the exports with the suffix "_700", whose
 * sizes are int. */
#define mxGetNumberOfDimensions mxGetNumberOfDimensions_700
#define mxGetString mxGetString_700
#define mxCreateNumericMatrix mxCreateNumericMatrix_700
#define mxCreateDoubleMatrix mxCreateDoubleMatrix_700
#define mxCreateCharMatrixFromStrings mxCreateCharMatrixFromStrings_700
#define mxCreateStructMatrix mxCreateStructMatrix_700
#define mxSetField mxSetField_700
#define mxGetField mxGetField_700

/* Every function takes a NULL array and answers 0, false or NULL for it
 * (mxIsEmpty: true). Arrays are 2-D, real, stored column-major; numeric,
 * logical and char arrays are zero-filled when made; an empty array has no
 * data (mxGetData gives NULL). A function that makes an array or a block
 * gives NULL when it cannot. Inside a MEX call what it makes belongs to the
 * call (see MexHost.h). */

/* Address of the first element; NULL for a struct or an empty array. */
MX_API void* mxGetData(const mxArray* array);
/* Address of the first element of a double array; NULL for any other class. */
MX_API double* mxGetPr(const mxArray* array);
/* Address of the first element of a logical array; NULL for any other class. */
MX_API mxLogical* mxGetLogicals(const mxArray* array);
/* Number of elements (characters of a char array, elements of a struct array). */
MX_API size_t mxGetNumberOfElements(const mxArray* array);
/* Number of rows. */
MX_API size_t mxGetM(const mxArray* array);
/* Number of columns. */
MX_API size_t mxGetN(const mxArray* array);
/* Number of dimensions: 2 for every array. */
MX_API int mxGetNumberOfDimensions_700(const mxArray* array);
/* Class of the array; mxUNKNOWN_CLASS for NULL. */
MX_API mxClassID mxGetClassID(const mxArray* array);
/* Always false: this host makes real arrays only. */
MX_API bool mxIsComplex(const mxArray* array);
/* Always false: this host makes full arrays only. */
MX_API bool mxIsSparse(const mxArray* array);
/* True for double, single and the integer classes. */
MX_API bool mxIsNumeric(const mxArray* array);
/* True for a char array. */
MX_API bool mxIsChar(const mxArray* array);
/* True for a struct array. */
MX_API bool mxIsStruct(const mxArray* array);
/* True for a logical array. */
MX_API bool mxIsLogical(const mxArray* array);
/* True for a double array. */
MX_API bool mxIsDouble(const mxArray* array);
/* True when the array has no element (and for NULL). */
MX_API bool mxIsEmpty(const mxArray* array);

/* Copies a char array into buffer as 8-bit text (one byte per unit, units
 * above 255 as '?') with a closing NUL, cutting it to size - 1 characters;
 * 0 when it fit, 1 when it was cut, the array is no char array or buffer is
 * NULL or size is not positive (then "" is written when there is room). */
MX_API int mxGetString_700(const mxArray* array, char* buffer, int size);
/* The char array as NUL-terminated 8-bit text in a block from mxMalloc,
 * column by column; NULL for any other class. */
MX_API char* mxArrayToString(const mxArray* array);

/* count * size zero-filled bytes (at least one byte is taken); NULL on overflow. */
MX_API void* mxCalloc(size_t count, size_t size);
/* size bytes, zero-filled in this host. */
MX_API void* mxMalloc(size_t size);
/* Releases a block of mxCalloc, mxMalloc or mxArrayToString; NULL and unknown
 * addresses are ignored. */
MX_API void mxFree(void* block);

/* A rows-by-columns array of a numeric, logical or char class; NULL for
 * another class, negative sizes or mxCOMPLEX. */
MX_API mxArray* mxCreateNumericMatrix_700(int rows, int columns, mxClassID class_id,
                                          mxComplexity complexity);
/* A rows-by-columns double array; NULL for negative sizes or mxCOMPLEX. */
MX_API mxArray* mxCreateDoubleMatrix_700(int rows, int columns, mxComplexity complexity);
/* A 1-by-1 double array holding value. */
MX_API mxArray* mxCreateDoubleScalar(double value);
/* A 1-by-1 logical array holding value. */
MX_API mxArray* mxCreateLogicalScalar(mxLogical value);
/* A 1-by-n char array of the n bytes of text (0-by-0 for ""); NULL for NULL text. */
MX_API mxArray* mxCreateString(const char* text);
/* A char array with one row per text, blank-padded to the longest; NULL when
 * count is negative or texts (or one of them) is NULL with count above 0. */
MX_API mxArray* mxCreateCharMatrixFromStrings_700(int count, const char** texts);
/* A rows-by-columns struct array with the named fields, every field empty
 * (NULL); NULL for negative sizes, a NULL, empty or repeated name. */
MX_API mxArray* mxCreateStructMatrix_700(int rows, int columns, int field_count,
                                         const char** field_names);
/* Places value (NULL: none) in the field of element index, where the array
 * then owns it (it leaves any struct it was in before); the value held before
 * is not destroyed. Does nothing for an unknown field, an index out of range
 * or a value that contains the struct. */
MX_API void mxSetField_700(mxArray* array, int index, const char* field, mxArray* value);
/* The value in the field of element index (still owned by the struct); NULL
 * when there is none, the field is unknown or the index out of range. */
MX_API mxArray* mxGetField_700(const mxArray* array, int index, const char* field);
/* The value of an object's property, a copy that belongs to the caller; NULL
 * for every array of this host, which makes no objects. */
MX_API mxArray* mxGetProperty(const mxArray* array, size_t index, const char* property);
/* Number of the named field, or -1 when there is none. */
MX_API int mxGetFieldNumber(const mxArray* array, const char* field);
/* Number of fields; 0 for anything but a struct. */
MX_API int mxGetNumberOfFields(const mxArray* array);
/* Name of field number (from 0); NULL when out of range. */
MX_API const char* mxGetFieldNameByNumber(const mxArray* array, int number);

/* Destroys the array and everything it contains, and takes it out of any
 * struct that held it; NULL and unknown arrays are ignored. */
MX_API void mxDestroyArray(mxArray* array);
/* A deep copy of the array. */
MX_API mxArray* mxDuplicateArray(const mxArray* array);

#ifdef __cplusplus
}
#endif

#endif /* ZELTO_MEX_MATRIX_H */
