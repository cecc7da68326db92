/* A MEX module for the stand-in host's tests, written in C against our mex.h.
 * Its first input names what it does:
 *   "outputs"     plhs[0] 2-by-3 int32 1..6, plhs[1] struct (Name "probe",
 *                 Value 2.5), plhs[2] mexFunctionName(); also makes and leaves
 *                 temporaries, and makes and releases others itself
 *   "fail"        places outputs and temporaries, then raises "MexHostProbe:failed"
 *                 with the message "<second input> (7)"
 *   "fail-plain"  places an output, then raises the second input with mexErrMsgTxt */
#include "mex.h"

#include <string.h>

static void MakeTemporaries(void) {
  const char* names[] = {"Code", "Location"};
  mxArray* kept_struct = mxCreateStructMatrix(1, 2, 2, names);
  mxSetField(kept_struct, 1, "Code", mxCreateDoubleScalar(3));
  mxCreateDoubleMatrix(4, 4, mxREAL);
  mxCalloc(64, 1);
  mxMalloc(16);
  mxDuplicateArray(kept_struct);
  /* Released at once: the host must forget them. */
  mxDestroyArray(mxCreateDoubleScalar(1));
  mxFree(mxCalloc(8, 8));
}

static void PlaceOutputs(mxArray* plhs[]) {
  const char* names[] = {"Name", "Value"};
  int32_t* values;
  int i;
  plhs[0] = mxCreateNumericMatrix(2, 3, mxINT32_CLASS, mxREAL);
  values = (int32_t*)mxGetData(plhs[0]);
  for (i = 0; i < 6; ++i) values[i] = i + 1;
  plhs[1] = mxCreateStructMatrix(1, 1, 2, names);
  mxSetField(plhs[1], 0, "Name", mxCreateString("probe"));
  mxSetField(plhs[1], 0, "Value", mxCreateDoubleScalar(2.5));
  plhs[2] = mxCreateString(mexFunctionName());
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  char action[16];
  char* text;
  (void)nlhs;
  if (nrhs < 1 || mxGetString(prhs[0], action, (int)sizeof action) != 0) {
    mexErrMsgIdAndTxt("MexHostProbe:usage", "the first input names an action");
  }
  MakeTemporaries();
  PlaceOutputs(plhs);
  if (strcmp(action, "outputs") == 0) return;
  text = nrhs > 1 ? mxArrayToString(prhs[1]) : NULL;
  if (strcmp(action, "fail") == 0)
    mexErrMsgIdAndTxt("MexHostProbe:failed", "%s (%d)", text ? text : "", 7);
  if (strcmp(action, "fail-plain") == 0) mexErrMsgTxt(text ? text : "");
  mexErrMsgIdAndTxt("MexHostProbe:usage", "unknown action %s", action);
}
