// libmex of our stand-in MATLAB host: runs one MEX call, raises its errors by
// jumping back into the host, prints for the module.
#include "MexHost.h"
#include "mexhost/mx_host.h"

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// An error leaves the module by a jump, as C++ exceptions cannot cross the
// runtimes each Windows module links statically. mingw's longjmp would unwind
// the module's frames through their own runtime's tables; the compiler's jump
// restores the host's registers and nothing else, which is what the C longjmp
// does on Linux.
#if defined(_WIN32) && defined(__GNUC__)
using JumpBuffer = void* [5];
#define MEX_HOST_SETJMP(buffer) __builtin_setjmp(buffer)
#define MEX_HOST_LONGJMP(buffer) __builtin_longjmp(buffer, 1)
#else
using JumpBuffer = std::jmp_buf;
#define MEX_HOST_SETJMP(buffer) setjmp(buffer)
#define MEX_HOST_LONGJMP(buffer) std::longjmp(buffer, 1)
#endif

// The running call. Kept outside MexHostCall's frame so nothing it needs after
// the jump lives in a register the jump restores.
struct Call {
  bool running = false;
  const char* name = "";
  mxArray** plhs = nullptr;
  int32_t slots = 0;
  MexHostError* report = nullptr;  // the caller's, may be NULL
  MexHostError error{};
  JumpBuffer jump{};
};

Call the_call;

void CopyText(char* target, size_t size, const char* text) {
  std::snprintf(target, size, "%s", text != nullptr ? text : "");
}

[[noreturn]] void Raise() {
  if (!the_call.running) {
    std::fprintf(stderr, "MEX error outside a call: %s\n", the_call.error.message);
    std::abort();
  }
  MEX_HOST_LONGJMP(the_call.jump);
}

int32_t Refuse(MexHostError* error, const char* message) {
  if (error != nullptr) {
    error->raised = 1;
    CopyText(error->identifier, sizeof error->identifier, "MexHost:badCall");
    CopyText(error->message, sizeof error->message, message);
  }
  return 0;
}

}  // namespace

extern "C" {

void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...) {
  MexHostError& error = the_call.error;
  error.raised = 1;
  CopyText(error.identifier, sizeof error.identifier, identifier);
  error.message[0] = '\0';
  if (format != nullptr) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(error.message, sizeof error.message, format, arguments);
    va_end(arguments);
  }
  Raise();
}

void mexErrMsgTxt(const char* message) {
  MexHostError& error = the_call.error;
  error.raised = 1;
  error.identifier[0] = '\0';
  CopyText(error.message, sizeof error.message, message);
  Raise();
}

void mexWarnMsgIdAndTxt(const char*, const char* format, ...) {
  std::fputs("Warning: ", stderr);
  if (format != nullptr) {
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
  }
  std::fputc('\n', stderr);
}

int mexPrintf(const char* format, ...) {
  if (format == nullptr) return 0;
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vprintf(format, arguments);
  va_end(arguments);
  return written;
}

const char* mexFunctionName(void) { return the_call.running ? the_call.name : ""; }

int32_t MexHostCall(MexFunctionPointer entry, const char* name, int32_t nlhs, mxArray* plhs[],
                    int32_t nrhs, const mxArray* prhs[], MexHostError* error) {
  if (error != nullptr) std::memset(error, 0, sizeof *error);
  if (entry == nullptr || plhs == nullptr || nlhs < 0 || nrhs < 0 ||
      (nrhs > 0 && prhs == nullptr)) {
    return Refuse(error, "MexHostCall: no entry point, no output slots or wrong counts");
  }
  if (the_call.running || MxHostBeginCall() == 0) {
    return Refuse(error, "MexHostCall: a call is already running");
  }
  the_call.running = true;
  the_call.name = name != nullptr ? name : "";
  the_call.plhs = plhs;
  the_call.slots = nlhs > 1 ? nlhs : 1;
  the_call.report = error;
  std::memset(&the_call.error, 0, sizeof the_call.error);
  for (int32_t i = 0; i < the_call.slots; ++i) plhs[i] = nullptr;

  if (MEX_HOST_SETJMP(the_call.jump) == 0) {
    entry(nlhs, plhs, nrhs, prhs);
    the_call.running = false;
    MxHostEndCall(plhs, the_call.slots);
    return 1;
  }
  // Back from mexErrMsgIdAndTxt or mexErrMsgTxt: nothing of the call survives.
  the_call.running = false;
  MxHostEndCall(nullptr, 0);
  for (int32_t i = 0; i < the_call.slots; ++i) the_call.plhs[i] = nullptr;
  if (the_call.report != nullptr) *the_call.report = the_call.error;
  return 0;
}

int64_t MexHostLiveAllocations(void) { return MxHostLiveAllocations(); }

void MexHostFailAllocations(int32_t after, int32_t count) { MxHostFailAllocations(after, count); }

void MexHostSetMaxArrayBytes(uint64_t bytes) { MxHostSetMaxArrayBytes(bytes); }

}  // extern "C"
