/* A numeric matrix of a class given as a plain int, made in C, where a value
 * outside mxClassID can be passed (in C++ it cannot be formed). */
#include "tests/mexhost/raw_class.h"

mxArray* CreateNumericMatrixOfClassNumber(int rows, int columns, int class_number) {
  return mxCreateNumericMatrix(rows, columns, (mxClassID)class_number, mxREAL);
}
