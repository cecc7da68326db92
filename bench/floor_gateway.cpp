// Octave module bench_floor_gateway: the floor of a gateway's input reading.
// It reads the five inputs of ZeltoMotionMoveAbs_internal (handle, task,
// axis, position, speed) with the checks a MEX author writes by hand (class,
// complexity, sparsity, one element, whole numbers in range), raising an
// error for any it refuses, and passes them to an empty function of another
// translation unit (floor_gateway_call.cpp), whose 0 it raises as an error
// too. Timing it against ZeltoMotionMoveAbs_internal measures what the
// gateway frame and the host library add over that work.
#include <cstdint>

#include "bench/floor_gateway_call.h"
#include "mex.h"

namespace {

bool IsScalar(const mxArray* input) {
  return !mxIsComplex(input) && !mxIsSparse(input) && mxGetNumberOfElements(input) == 1;
}

uint64_t ReadHandle(const mxArray* input) {
  if (!mxIsUint64(input) || !IsScalar(input)) {
    mexErrMsgIdAndTxt("Bench:Floor:handle", "input 1 (handle) must be one uint64 handle.");
  }
  return *static_cast<const uint64_t*>(mxGetData(input));
}

// A 1-by-1 int32 or uint32 (its bits as they are), or a 1-by-1 double holding
// a whole number from low to high.
uint32_t ReadInt(const mxArray* input, double low, double high, const char* message) {
  if (IsScalar(input)) {
    if (mxIsInt32(input) || mxIsUint32(input))
      return *static_cast<const uint32_t*>(mxGetData(input));
    if (mxIsDouble(input)) {
      const double value = *static_cast<const double*>(mxGetData(input));
      if (value >= low && value <= high &&
          value == static_cast<double>(static_cast<int64_t>(value))) {
        return static_cast<uint32_t>(static_cast<int64_t>(value));
      }
    }
  }
  mexErrMsgIdAndTxt("Bench:Floor:integer", "%s", message);
  return 0;
}

double ReadDouble(const mxArray* input, const char* message) {
  if (!mxIsDouble(input) || !IsScalar(input))
    mexErrMsgIdAndTxt("Bench:Floor:double", "%s", message);
  return *static_cast<const double*>(mxGetData(input));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void mexFunction(int nlhs, mxArray*[], int nrhs,
                                                                   const mxArray* prhs[]) {
  if (nlhs > 0) mexErrMsgIdAndTxt("Bench:Floor:outputs", "returns no outputs.");
  if (nrhs != 5) mexErrMsgIdAndTxt("Bench:Floor:inputs", "takes 5 inputs.");
  const uint64_t handle = ReadHandle(prhs[0]);
  const uint32_t task = ReadInt(prhs[1], 0, 4294967295.0, "input 2 (task) must be a whole number.");
  const uint32_t axis = ReadInt(prhs[2], 0, 4294967295.0, "input 3 (axis) must be a whole number.");
  const double position = ReadDouble(prhs[3], "input 4 (position) must be a real double.");
  const double speed = ReadDouble(prhs[4], "input 5 (speed) must be a real double.");
  if (FloorGatewayMoveAbs(handle, task, axis, position, speed) == 0) {
    mexErrMsgIdAndTxt("Bench:Floor:call", "the call failed.");
  }
}
