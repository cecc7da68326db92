/* A numeric matrix of a class given as a plain int (raw_class.c). */
#ifndef ZELTO_TESTS_MEXHOST_RAW_CLASS_H
#define ZELTO_TESTS_MEXHOST_RAW_CLASS_H

#include "matrix.h"

#ifdef __cplusplus
extern "C" {
#endif

mxArray* CreateNumericMatrixOfClassNumber(int rows, int columns, int class_number);

#ifdef __cplusplus
}
#endif

#endif
