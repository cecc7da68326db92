// The gateway frame's readers, output makers and error raising (see gateway.hpp).
#include "matlab/gateway.hpp"

#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zmex {
namespace {

// The library's invalid-argument error: what a refused input raises.
constexpr ErrorValue kInvalidArgument = ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument);
// The library's out-of-memory error: what a gateway raises when the host has no memory left.
constexpr ErrorValue kOutOfMemory = ZELTO_ERROR_CODE(OutOfMemory);

// Sizes the error buffers in RaiseLibraryError and is the cap in MakeFixedTextOutput, so changing
// it changes how much library text both can carry.
constexpr size_t kTextSize = 512;
constexpr const char kNoErrorText[] = "Could not retrieve error text for the resulting error.";

// Returns string literals, so a caller may keep the pointer. A class without a case of its own
// still gives printable text.
const char* ClassName(mxClassID id) {
  switch (id) {
    case mxCELL_CLASS:
      return "cell";
    case mxSTRUCT_CLASS:
      return "struct";
    case mxLOGICAL_CLASS:
      return "logical";
    case mxCHAR_CLASS:
      return "char";
    case mxDOUBLE_CLASS:
      return "double";
    case mxSINGLE_CLASS:
      return "single";
    case mxINT8_CLASS:
      return "int8";
    case mxUINT8_CLASS:
      return "uint8";
    case mxINT16_CLASS:
      return "int16";
    case mxUINT16_CLASS:
      return "uint16";
    case mxINT32_CLASS:
      return "int32";
    case mxUINT32_CLASS:
      return "uint32";
    case mxINT64_CLASS:
      return "int64";
    case mxUINT64_CLASS:
      return "uint64";
    case mxFUNCTION_CLASS:
      return "function handle";
    default:
      return "unknown class";
  }
}

// Writes a number the same way on every build (the C runtimes differ on
// non-finite values and exponents).
void NumberText(double value, char* text, size_t size) {
  if (std::isnan(value)) {
    std::snprintf(text, size, "NaN");
  } else if (std::isinf(value)) {
    std::snprintf(text, size, value < 0 ? "-Inf" : "Inf");
  } else {
    // 17 significant digits tell any two doubles apart, so a refused 2.0000000000000004 is shown
    // as such and not as a puzzling "got 2".
    std::snprintf(text, size, "%.17g", value);
  }
}

// The texts carry no article because HandleValue puts "a uint64" or "a live" in front of them. The
// return after the switch serves a value that is none of the enumerators.
const char* HandleKindText(HandleKind kind) {
  switch (kind) {
    case HandleKind::Connection:
      return "connection handle from ZeltoConnect_internal";
    case HandleKind::DataCollectionConfig:
      return "data collection configuration from ZeltoDataCollectionConfigCreate_internal";
    case HandleKind::ParameterFile:
      return "parameter file handle from ZeltoParameterFileOpen_internal or "
             "ZeltoParameterFileGetDefaults_internal";
  }
  return "handle";
}

// Whether input is of class id. Octave's mxGetClassID compares the name of
// the value's class with each class's in turn, which took half of a gateway's
// own time; its mxIs<Class> functions ask the value's type directly. The
// stand-in host keeps the class itself, so there the ID is read.
bool IsOfClass(const mxArray* input, mxClassID id) {
#if defined(HAVE_OCTAVE)
  switch (id) {
    case mxDOUBLE_CLASS:
      return mxIsDouble(input);
    case mxSINGLE_CLASS:
      return mxIsSingle(input);
    case mxINT32_CLASS:
      return mxIsInt32(input);
    case mxUINT32_CLASS:
      return mxIsUint32(input);
    case mxUINT16_CLASS:
      return mxIsUint16(input);
    case mxUINT64_CLASS:
      return mxIsUint64(input);
    default:
      return mxGetClassID(input) == id;
  }
#else
  return mxGetClassID(input) == id;
#endif
}

// What is wrong with a numeric input of the expected classes, or null when
// nothing is: "got ..." text into got. The class's name is looked up only
// for the message of a refused input.
bool NumericProblem(const mxArray* input, const mxClassID* classes, size_t classCount, char* got,
                    size_t size) {
  bool classOk = false;
  for (size_t i = 0; i < classCount && !classOk; ++i) classOk = IsOfClass(input, classes[i]);
  if (!classOk) {
    std::snprintf(got, size, "got %s", ClassName(mxGetClassID(input)));
  } else if (mxIsSparse(input)) {
    // A sparse array keeps only its nonzero elements: there may be none to read.
    std::snprintf(got, size, "got a sparse %s", ClassName(mxGetClassID(input)));
  } else if (mxIsComplex(input)) {
    std::snprintf(got, size, "got a complex %s", ClassName(mxGetClassID(input)));
  } else if (mxGetNumberOfElements(input) == 0) {
    std::snprintf(got, size, "got an empty %s", ClassName(mxGetClassID(input)));
  } else {
    return false;
  }
  return true;
}

// The text a scalar input refused for its size expects.
constexpr char kOneNumber[] = "one number";

// Whether a non-empty input holds more than one element, with "got <size>"
// text into got: a vector or matrix where one value belongs would otherwise be
// read as its first element.
bool SizeProblem(const mxArray* input, char* got, size_t size) {
  // Run NumericProblem or an emptiness test first: a count of 0 is not 1 either, so an empty input
  // would be reported here as a size problem.
  if (mxGetNumberOfElements(input) == 1) return false;
#if defined(HAVE_OCTAVE)
  // Octave's arrays may have more than two dimensions (mxGetN multiplies the
  // trailing ones together): the size is written from every dimension.
  const mwSize dimensions = mxGetNumberOfDimensions(input);
  const mwSize* extent = mxGetDimensions(input);
  size_t used = 0;
  // snprintf returns the length it wanted, not what fitted, so used can pass size. The loop
  // condition then stops before size - used could wrap around. A 2-by-3-by-4 array builds "got 2",
  // "-by-3", "-by-4".
  for (mwSize i = 0; i < dimensions && used < size; ++i) {
    const int written = std::snprintf(got + used, size - used, "%s%zu", i == 0 ? "got " : "-by-",
                                      static_cast<size_t>(extent[i]));
    if (written < 0) break;
    used += static_cast<size_t>(written);
  }
#else
  std::snprintf(got, size, "got %zu-by-%zu", mxGetM(input), mxGetN(input));
#endif
  return true;
}

// Reads an integer input: the 32 bits of a 1-by-1 int32 or uint32, or of a
// 1-by-1 double holding a whole number from low to high. Returns false with
// got filled when the input is none of these, and sizeProblem set when what is
// wrong is only that it is not 1-by-1.
bool ReadIntBits(const mxArray* input, double low, double high, uint32_t* bits, char* got,
                 size_t size, bool* sizeProblem) {
  static constexpr mxClassID kClasses[] = {mxINT32_CLASS, mxUINT32_CLASS, mxDOUBLE_CLASS};
  *sizeProblem = false;
  if (NumericProblem(input, kClasses, 3, got, size)) return false;
  if (SizeProblem(input, got, size)) {
    *sizeProblem = true;
    return false;
  }
  if (!mxIsDouble(input)) {
    std::memcpy(bits, mxGetData(input), sizeof *bits);
    return true;
  }
  const double value = *static_cast<const double*>(mxGetData(input));
  if (!(value >= low && value <= high) || value != std::trunc(value)) {
    char number[64];
    NumberText(value, number, sizeof number);
    std::snprintf(got, size, "got %s", number);
    return false;
  }
  *bits =
      value < 0 ? static_cast<uint32_t>(static_cast<int32_t>(value)) : static_cast<uint32_t>(value);
  return true;
}

// %.0f prints the limits without exponent or fraction, for example "from -2147483648 to
// 2147483647" for a signed kind.
void IntExpectation(double low, double high, char* text, size_t size) {
  std::snprintf(text, size,
                "an int32 or uint32, or a double holding a whole number from %.0f to %.0f", low,
                high);
}

}  // namespace

// ---- Raising errors ----------------------------------------------------------

void RaiseError(const char* identifier, const char* message) {
  mexErrMsgIdAndTxt(identifier, "%s", message);
  std::abort();  // not reached: the host does not return from an error
}

void RaiseWithoutIdentifier(const char* message) {
  mexErrMsgTxt(message);
  std::abort();  // not reached
}

// The low 32 bits of an error value are its code and the high 32 bits its location, the same
// layout that ErrorStructValue assembles.
void RaiseErrorValue(ErrorValue error, const char* message) {
  char identifier[ERRORTAGS_IDENTIFIER_SIZE] = {};
  GetErrorIdentifier(static_cast<uint32_t>(error), static_cast<uint32_t>(error >> 32), identifier);
  RaiseError(identifier, message);
}

// The argument completes the sentence: "making an output" gives "Out of memory making an output."
void RaiseOutOfMemory(const char* what) {
  char message[256];
  std::snprintf(message, sizeof message, "Out of memory %s.", what);
  RaiseErrorValue(kOutOfMemory, message);
}

// Call it right after the library call whose result it gets, on the same thread, since it asks for
// the last error and not for the error of a given call. The error value is read before the text is
// fetched, so fetching cannot affect the identifier.
void RaiseLibraryError(int32_t result) {
  if (result != 0) return;
  char identifier[kTextSize] = {};
  char message[kTextSize] = {};
  const ErrorValue error = ZeltoGetLastError();
  GetErrorIdentifier(static_cast<uint32_t>(error), static_cast<uint32_t>(error >> 32), identifier);
  // A failed fetch and an empty text are treated alike, so the user does not get an error with a
  // blank message.
  if (ZeltoGetLastErrorString(message, kTextSize) == 0 || message[0] == '\0') {
    std::snprintf(message, sizeof message, "%s", kNoErrorText);
  }
  RaiseError(identifier, message);
}

// ---- One gateway call --------------------------------------------------------

Call::Call(const char* gateway, int maxOutputs, int nlhs, mxArray* plhs[], int nrhs,
           const mxArray* prhs[])
    : gateway_(gateway), nlhs_(nlhs), plhs_(plhs), nrhs_(nrhs), prhs_(prhs) {
  // The members are already set here, which RefuseText needs for the gateway name. Zero requested
  // outputs pass even when the gateway has some, as in a statement without an assignment.
  // RefuseText does not return, so the last call is reached only when maxOutputs is above 0.
  if (nlhs <= maxOutputs) return;
  if (maxOutputs == 0) RefuseText("returns no outputs; %d requested.", nlhs);
  RefuseText("returns at most %d output%s; %d requested.", maxOutputs, maxOutputs == 1 ? "" : "s",
             nlhs);
}

void Call::CheckInputCount(int expected, const char* const names[]) const {
  // The count must match exactly, as there are no optional inputs. The readers index prhs_ without
  // a bounds check and rely on this test having run.
  if (nrhs_ == expected) return;
  if (expected == 0) RefuseText("takes no inputs; got %d.", nrhs_);
  char list[512] = {};
  size_t used = 0;
  // Joins the names with commas, so a gateway with inputs a and b called with one reports "takes 2
  // inputs (a, b); got 1." A list too long for the buffer is cut off, and the loop ends because
  // used has then reached the buffer size.
  for (int i = 0; i < expected && used < sizeof list; ++i) {
    const int written =
        std::snprintf(list + used, sizeof list - used, "%s%s", i == 0 ? "" : ", ", names[i]);
    if (written < 0) break;
    used += static_cast<size_t>(written);
  }
  RefuseText("takes %d input%s (%s); got %d.", expected, expected == 1 ? "" : "s", list, nrhs_);
}

// The text is formatted first and the prefix added in a second step, because only some hosts need
// the prefix. Every refusal of an input or output count or of an input value ends here and so
// carries the same identifier.
void Call::RefuseText(const char* format, ...) const {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  char message[1200];
#if defined(HAVE_OCTAVE)
  // Octave puts the module's name before every message itself.
  std::snprintf(message, sizeof message, "%s", text);
#else
  std::snprintf(message, sizeof message, "%s: %s", gateway_, text);
#endif
  RaiseErrorValue(kInvalidArgument, message);
}

void Call::RefuseValue(int position, const char* name, const char* why) const {
  RefuseText("input %d (%s) %s.", position + 1, name, why);
}

// Positions count from 0 in the code and from 1 in messages, so position 0 is reported as input 1.
void Call::Refuse(int position, const char* name, const char* expected, const char* got) const {
  RefuseText("input %d (%s) must be %s; %s.", position + 1, name, expected, got);
}

uint64_t Call::HandleValue(int position, const char* name, HandleKind kind) const {
  static constexpr mxClassID kClasses[] = {mxUINT64_CLASS};
  const mxArray* input = prhs_[position];
  char got[128];
  char expected[160];
  if (NumericProblem(input, kClasses, 1, got, sizeof got)) {
    std::snprintf(expected, sizeof expected, "a uint64 %s", HandleKindText(kind));
    Refuse(position, name, expected, got);
  }
  if (SizeProblem(input, got, sizeof got)) Refuse(position, name, "one handle", got);
  // All 64 bits, straight from the array: a double would round values above 2^53.
  uint64_t value = 0;
  std::memcpy(&value, mxGetData(input), sizeof value);
  if (!ZeltoMexIsLiveHandle(value, static_cast<int32_t>(kind))) {
    std::snprintf(expected, sizeof expected, "a live %s", HandleKindText(kind));
    std::snprintf(got, sizeof got,
                  "got %" PRIu64
                  ", which is none (released, mistyped, or made before the gateways were "
                  "unloaded: connect again)",
                  value);
    Refuse(position, name, expected, got);
  }
  return value;
}

// low and high bind only double inputs. Take passes the limits of its type and casts the returned
// bits back to it, so signed and unsigned kinds share this reader.
uint32_t Call::IntBits(int position, const char* name, double low, double high) const {
  uint32_t bits = 0;
  char got[128];
  bool sizeProblem = false;
  if (!ReadIntBits(prhs_[position], low, high, &bits, got, sizeof got, &sizeProblem)) {
    // A size problem gets its own expectation: the class was right, so repeating the accepted
    // classes would mislead the user.
    if (sizeProblem) Refuse(position, name, kOneNumber, got);
    char expected[160];
    IntExpectation(low, high, expected, sizeof expected);
    Refuse(position, name, expected, got);
  }
  return bits;
}

uint16_t Call::ShortValue(int position, const char* name) const {
  static constexpr mxClassID kClasses[] = {mxUINT16_CLASS, mxDOUBLE_CLASS};
  static constexpr char kExpected[] =
      "a uint16, or a double holding a whole number from 0 to 65535";
  const mxArray* input = prhs_[position];
  char got[128];
  if (NumericProblem(input, kClasses, 2, got, sizeof got)) Refuse(position, name, kExpected, got);
  if (SizeProblem(input, got, sizeof got)) Refuse(position, name, kOneNumber, got);
  if (!mxIsDouble(input)) return *static_cast<const uint16_t*>(mxGetData(input));
  const double value = *static_cast<const double*>(mxGetData(input));
  if (!(value >= 0 && value <= 65535) || value != std::trunc(value)) {
    char number[64];
    NumberText(value, number, sizeof number);
    std::snprintf(got, sizeof got, "got %s", number);
    Refuse(position, name, kExpected, got);
  }
  return static_cast<uint16_t>(value);
}

// Checks form only, not value: NaN and infinities pass through to the library.
double Call::DoubleValue(int position, const char* name) const {
  static constexpr mxClassID kClasses[] = {mxDOUBLE_CLASS};
  const mxArray* input = prhs_[position];
  char got[128];
  if (NumericProblem(input, kClasses, 1, got, sizeof got)) {
    Refuse(position, name, "a real, non-empty double", got);
  }
  if (SizeProblem(input, got, sizeof got)) Refuse(position, name, kOneNumber, got);
  return *static_cast<const double*>(mxGetData(input));
}

// A double is refused rather than rounded, so a caller must convert a plain MATLAB number with
// single() first.
float Call::SingleValue(int position, const char* name) const {
  static constexpr mxClassID kClasses[] = {mxSINGLE_CLASS};
  const mxArray* input = prhs_[position];
  char got[128];
  if (NumericProblem(input, kClasses, 1, got, sizeof got)) {
    Refuse(position, name, "a real, non-empty single", got);
  }
  if (SizeProblem(input, got, sizeof got)) Refuse(position, name, kOneNumber, got);
  return *static_cast<const float*>(mxGetData(input));
}

const double* Call::DoubleArray(int position, const char* name, size_t count,
                                const char* countReason) const {
  // The cast is valid because NumericArray has already refused every class but double.
  return static_cast<const double*>(
      NumericArray(position, name, mxDOUBLE_CLASS, count, countReason));
}

// Counts elements and ignores shape, so a row, a column and a matrix all pass, as do arrays longer
// than needed. The returned address is the input's own storage and not a copy: treat it as
// read-only and do not keep it after the call.
const void* Call::NumericArray(int position, const char* name, mxClassID classId, size_t count,
                               const char* countReason) const {
  const mxArray* input = prhs_[position];
  char expected[256];
  std::snprintf(expected, sizeof expected, "a real %s array with %s, at least %zu",
                ClassName(classId), countReason, count);
  char got[128];
  // This refuses an empty array even when count is 0, so a zero count still needs an array of at
  // least one element.
  if (NumericProblem(input, &classId, 1, got, sizeof got)) Refuse(position, name, expected, got);
  const size_t elements = mxGetNumberOfElements(input);
  if (elements < count) {
    std::snprintf(got, sizeof got, "got %zu element%s", elements, elements == 1 ? "" : "s");
    Refuse(position, name, expected, got);
  }
  return mxGetData(input);
}

// An int32 count of -1 is read as 4294967295, so an array with fewer elements is refused instead
// of the count passing as small or negative.
const void* Call::CountedArray(int position, const char* name, mxClassID classId, int countInput,
                               const char* countName) const {
  // The count may come after the array: it is checked here under its own name.
  const uint32_t count = IntBits(countInput, countName, 0, 4294967295.0);
  char reason[96];
  std::snprintf(reason, sizeof reason, "as many elements as input %d (%s)", countInput + 1,
                countName);
  return NumericArray(position, name, classId, count, reason);
}

const double* Call::PerAxisArray(int position, const char* name, int maskInput) const {
  // The mask input comes earlier and has been checked already.
  const uint32_t mask = IntBits(maskInput, "", 0, 4294967295.0);
  size_t axes = 0;
  // Each step clears the lowest set bit, so the loop runs once per axis: mask 13 goes to 12, 8 and
  // 0, giving 3 axes. Mask 0 gives 0 axes, yet an empty array is still refused by NumericArray.
  for (uint32_t rest = mask; rest != 0; rest &= rest - 1) ++axes;
  char reason[96];
  std::snprintf(reason, sizeof reason, "one element per axis of input %d", maskInput + 1);
  return DoubleArray(position, name, axes, reason);
}

const char* Call::TextValue(int position, const char* name) const {
  static constexpr char kExpected[] = "a char array of one row, or an empty one";
  const mxArray* input = prhs_[position];
  char got[128];
  if (!mxIsChar(input)) {
    std::snprintf(got, sizeof got, "got %s", ClassName(mxGetClassID(input)));
    Refuse(position, name, kExpected, got);
  }
  const size_t length = mxGetNumberOfElements(input);
  const size_t dimensions = static_cast<size_t>(mxGetNumberOfDimensions(input));
  // Tested before the rows, because a 1-by-2-by-3 char array has one row and would otherwise pass
  // as a single line of text.
  if (length != 0 && dimensions > 2) {
    std::snprintf(got, sizeof got, "got a %zu-dimensional char array", dimensions);
    Refuse(position, name, kExpected, got);
  }
  const size_t rows = mxGetM(input);
  // The row rule applies only to non-empty text, so a 0-by-0 char array is accepted as an empty
  // string.
  if (length != 0 && rows != 1) {
    std::snprintf(got, sizeof got, "got a char array of %zu rows", rows);
    Refuse(position, name, kExpected, got);
  }
  // n + 1 zero-filled bytes, so an empty text reaches the library as "".
  auto* text = static_cast<char*>(mxCalloc(length + 1, 1));
  if (text == nullptr) RaiseOutOfMemory("reading a text input");
  mxGetString(input, text, length + 1);
  return text;
}

ErrorValue Call::ErrorStructValue(int position, const char* name) const {
  static constexpr char kExpected[] = "a struct with numeric fields Code and Location";
  const mxArray* input = prhs_[position];
  char got[160];
  if (!mxIsStruct(input)) {
    std::snprintf(got, sizeof got, "got %s", ClassName(mxGetClassID(input)));
    Refuse(position, name, kExpected, got);
  }
  // Comes before SizeProblem, which would describe an empty struct array by its dimensions instead
  // of saying that it is empty.
  if (mxGetNumberOfElements(input) == 0) Refuse(position, name, kExpected, "got an empty struct");
  if (SizeProblem(input, got, sizeof got)) Refuse(position, name, "one struct", got);
  static constexpr const char* kFields[] = {"Code", "Location"};
  uint32_t parts[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const mxArray* field = mxGetField(input, 0, kFields[i]);
    // mxGetField gives null when it finds no such field, and ReadIntBits would pass that null on
    // to the host.
    if (field == nullptr) {
      std::snprintf(got, sizeof got, "got a struct without field %s", kFields[i]);
      Refuse(position, name, kExpected, got);
    }
    char fieldGot[128];
    bool sizeProblem = false;
    // Uses ReadIntBits directly because IntBits reads only whole inputs and could not name the
    // field in its message. Each field follows the rules of a 32-bit unsigned input.
    if (!ReadIntBits(field, 0, 4294967295.0, &parts[i], fieldGot, sizeof fieldGot, &sizeProblem)) {
      char expected[200];
      if (sizeProblem) {
        std::snprintf(expected, sizeof expected, "%s", kOneNumber);
      } else {
        IntExpectation(0, 4294967295.0, expected, sizeof expected);
      }
      RefuseText("input %d (%s) field %s must be %s; %s.", position + 1, name, kFields[i], expected,
                 fieldGot);
    }
  }
  // The location is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // Code 5 with Location 2 gives 2 * 4294967296 + 5 = 8589934597.
  return (static_cast<ErrorValue>(parts[1]) << 32) | parts[0];
}

// ---- A toolbox method's fast path ---------------------------------------------

namespace {

// A 1-by-1 real, full array of class id (tested as IsOfClass does).
bool IsScalarOf(const mxArray* input, mxClassID id) {
  return input != nullptr && IsOfClass(input, id) && !mxIsSparse(input) && !mxIsComplex(input) &&
         mxGetNumberOfElements(input) == 1;
}

// A char row of at least one character and fewer than size, copied into text.
bool CharRow(const mxArray* input, char* text, size_t size, size_t* length) {
  if (input == nullptr || !mxIsChar(input) || mxGetM(input) != 1 ||
      mxGetNumberOfDimensions(input) != 2) {
    return false;
  }
  *length = mxGetNumberOfElements(input);
  return *length != 0 && *length < size &&
         mxGetString(input, text, static_cast<int>(*length + 1)) == 0;
}

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n'; }

}  // namespace

ToolboxCall::ToolboxCall(const Call& call, int nrhs, const mxArray* prhs[])
    : nrhs_(nrhs), prhs_(prhs) {
  if (nrhs < 2) call.RefuseValue(nrhs, nrhs == 0 ? "controller" : "method", "is missing");
    // A host without objects, or a value of another class, has no such
    // properties (Octave's mxGetProperty raises its own error for an object
    // without them, so there the class is asked first).
#if defined(HAVE_OCTAVE)
  const mxArray* axes =
      mxIsClass(prhs[0], "zelto.Controller") ? mxGetProperty(prhs[0], 0, "AxisList") : nullptr;
#else
  const mxArray* axes = mxGetProperty(prhs[0], 0, "AxisList");
#endif
  if (axes == nullptr) call.RefuseValue(0, "controller", "must be a zelto.Controller object");
  size_t length = 0;
  if (!CharRow(prhs[1], method_, sizeof method_, &length)) {
    call.RefuseValue(1, "method", "must be the name of a method, a char row");
  }
  const mxArray* handle = mxGetProperty(prhs[0], 0, "Handle");
  const mxArray* task = mxGetProperty(prhs[0], 0, "Task");
  if (!IsScalarOf(handle, mxUINT64_CLASS) || !IsScalarOf(task, mxDOUBLE_CLASS) ||
      !CharRow(axes, axes_, sizeof axes_, &length)) {
    return;
  }
  uint64_t value = 0;
  std::memcpy(&value, mxGetData(handle), sizeof value);
  if (!ZeltoMexIsLiveHandle(value, ZeltoMexHandle_Connection)) return;
  // The class keeps Task a whole number from 0 to the last task; held to that
  // here too, since the cast of any other double would be undefined.
  const double taskValue = *static_cast<const double*>(mxGetData(task));
  if (!(taskValue >= 0 && taskValue < ZELTO_TASK_COUNT) || taskValue != std::trunc(taskValue)) {
    return;
  }
  handle_ = reinterpret_cast<ZeltoHandle>(static_cast<uintptr_t>(value));
  task_ = static_cast<TaskIndex>(taskValue);
  for (size_t i = 0; i < length; ++i) count_ += axes_[i] == ' ' ? 1 : 0;
  open_ = count_ > 0 && count_ <= 32;
}

bool ToolboxCall::Named(const char* name) const { return std::strcmp(method_, name) == 0; }

int32_t ToolboxCall::Find(const char* name, size_t length) const {
  int32_t index = 0;
  for (const char* at = axes_; *at != '\0'; ++index) {
    const char* end = std::strchr(at, ' ');
    if (end == nullptr) return -1;  // a list not as the class writes it
    if (static_cast<size_t>(end - at) == length && std::memcmp(at, name, length) == 0) return index;
    at = end + 1;
  }
  return -1;
}

bool ToolboxCall::Axis(int position, AxisIndex* index) const {
  const mxArray* input = Input(position);
  if (IsScalarOf(input, mxDOUBLE_CLASS)) {
    const double value = *static_cast<const double*>(mxGetData(input));
    if (!(value >= 0 && value < count_) || value != std::trunc(value)) return false;
    *index = static_cast<AxisIndex>(value);
    return true;
  }
  char name[ZELTO_AXIS_NAME_SIZE];
  size_t length = 0;
  if (!CharRow(input, name, sizeof name, &length)) return false;
  const int32_t found = Find(name, length);
  if (found < 0) return false;
  *index = static_cast<AxisIndex>(found);
  return true;
}

bool ToolboxCall::Axes(int position, AxisMask* mask) const {
  const mxArray* input = Input(position);
  AxisIndex one = 0;
  if (IsScalarOf(input, mxDOUBLE_CLASS)) {
    if (!Axis(position, &one)) return false;
    *mask = AxisMask{1} << one;
    return true;
  }
  char names[512];
  size_t length = 0;
  if (!CharRow(input, names, sizeof names, &length)) return false;
  AxisMask found = 0;
  for (size_t at = 0; at < length;) {
    if (IsSeparator(names[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < length && !IsSeparator(names[end])) ++end;
    const int32_t index = Find(names + at, end - at);
    if (index < 0) return false;
    found |= AxisMask{1} << index;
    at = end;
  }
  if (found == 0) return false;
  *mask = found;
  return true;
}

bool ToolboxCall::Finite(int position, double* value) const {
  const mxArray* input = Input(position);
  if (!IsScalarOf(input, mxDOUBLE_CLASS)) return false;
  *value = *static_cast<const double*>(mxGetData(input));
  return std::isfinite(*value);
}

bool ToolboxCall::Done(int32_t result) const {
  RaiseLibraryError(result);
  return true;
}

// ---- Outputs -----------------------------------------------------------------

namespace {

// Turns a failed allocation into an error, so outputs made through it are not null. NumericScalar
// and MakeColumnOutput do not use it and pass the null on.
mxArray* Made(mxArray* array) {
  if (array == nullptr) RaiseOutOfMemory("making an output");
  return array;
}

}  // namespace

mxArray* NumericScalar(mxClassID classId, void** data) {
  mxArray* array = mxCreateNumericMatrix(1, 1, classId, mxREAL);
  *data = array != nullptr ? mxGetData(array) : nullptr;
  // Array and data are either both set or both null, so PlaceNewHandle can test data alone.
  return array;
}

mxArray* LogicalFlag(int32_t value) { return Made(mxCreateLogicalScalar(value != 0)); }

mxArray* DoubleScalar(double value) { return Made(mxCreateDoubleScalar(value)); }

mxArray* MakeStruct(int fieldCount, const char** fields) {
  return Made(mxCreateStructMatrix(1, 1, fieldCount, fields));
}

void SetDoubleField(mxArray* structArray, const char* field, double value) {
  // The struct takes over the new array itself, so it must not be destroyed or placed in another
  // output afterwards.
  mxSetField(structArray, 0, field, DoubleScalar(value));
}

ColumnOutput MakeColumnOutput(uint64_t rows) {
  // The host's array dimensions are 32-bit ints: a larger column cannot be made,
  // and a wrapped count would make one smaller than what the library writes.
  if (rows > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    char what[96];
    std::snprintf(what, sizeof what, "for a column of %" PRIu64 " rows", rows);
    RaiseOutOfMemory(what);
  }
  mxArray* array = mxCreateNumericMatrix(static_cast<int>(rows), 1, mxDOUBLE_CLASS, mxREAL);
  double* data = array != nullptr ? static_cast<double*>(mxGetData(array)) : nullptr;
  return ColumnOutput{array, data};
}

TextOutput MakeTextOutput(uint32_t size) {
  // size + 1 is computed in 64 bits: a size of 4294967295 must not wrap to 0.
  const uint64_t bytes = static_cast<uint64_t>(size) + 1;
  void* data = nullptr;
  // Where size_t has 32 bits, 4294967296 bytes cannot be expressed: data stays null and the next
  // line raises. The buffer comes from the host's allocator, so it is released even when a raised
  // error skips the rest of the gateway.
  if (bytes <= std::numeric_limits<size_t>::max()) data = mxCalloc(static_cast<size_t>(bytes), 1);
  if (data == nullptr) RaiseOutOfMemory("making a text buffer");
  return TextOutput{static_cast<char*>(data), size};
}

TextOutput MakeFixedTextOutput(uint32_t requested) {
  TextOutput text = MakeTextOutput(static_cast<uint32_t>(kTextSize));
  // Only the size told to the library varies: 100 stays 100 and 4000 becomes 512, while the
  // allocation is 513 bytes in both cases.
  text.size = requested < kTextSize ? requested : static_cast<uint32_t>(kTextSize);
  return text;
}

mxArray* TextResult(const TextOutput& text) { return Made(mxCreateString(text.data)); }

void PlaceNewHandle(const Call& call, int slot, ScalarOutput<uint64_t> out, uint64_t value,
                    HandleKind kind, void (*release)(uint64_t value)) {
  if (out.data == nullptr) {
    // Not reached: the library refuses a null output pointer.
    release(value);
    RaiseOutOfMemory("making an output");
  }
  // Registering comes before the value is written and placed, so the caller cannot receive a
  // handle that HandleValue would refuse. On failure this call releases the handle and does not
  // return.
  RegisterHandle(value, kind, release);
  std::memcpy(out.data, &value, sizeof value);
  call.Place(slot, out.array);
}

void ForgetHandle(uint64_t value, HandleKind kind) {
  // The result is dropped: 0 means the handle was not live, which is the state wanted here.
  ZeltoMexRemoveHandle(value, static_cast<int32_t>(kind));
}

void RegisterHandle(uint64_t value, HandleKind kind, void (*release)(uint64_t value)) {
  if (ZeltoMexAddHandle(value, static_cast<int32_t>(kind))) return;
  // The release must precede the raise, which does not return; otherwise the library would keep an
  // object whose handle no one holds.
  release(value);
  RaiseOutOfMemory("recording a new handle; it was released again");
}

}  // namespace zmex
