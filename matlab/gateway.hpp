// The frame every gateway module stands on: a gateway names its inputs and
// outputs, the frame checks every input before any library call and reads it
// into the form the library takes, makes the output arrays, and turns a
// library failure into a MATLAB error identified by ErrorTags.
//
// Sources use the plain names of the MEX interface only, so they build
// unchanged against Octave's mex.h and against the MATLAB declarations of
// our own. A raised error leaves the gateway by a C++ exception (Octave) or a
// longjmp (MATLAB's hosts), so nothing a gateway holds may need a destructor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ErrorTags.h"
#include "ZeltoC.h"
#include "matlab/ZeltoMex.h"
#include "mex.h"

// Marks a gateway's mexFunction, the only symbol its module exports.
#if defined(_WIN32)
#define ZELTO_GATEWAY_ENTRY extern "C" __declspec(dllexport)
#else
#define ZELTO_GATEWAY_ENTRY extern "C" __attribute__((visibility("default")))
#endif

namespace zmex {

// ---- Raising errors ----------------------------------------------------------

// Raises a MATLAB error with identifier and message (taken as it is: a percent
// sign stays one). Neither host comes back.
[[noreturn]] void RaiseError(const char* identifier, const char* message);
// Raises a MATLAB error without identifier.
[[noreturn]] void RaiseWithoutIdentifier(const char* message);
// Raises error with its ErrorTags identifier and message.
[[noreturn]] void RaiseErrorValue(ErrorValue error, const char* message);
// Raises the library's out-of-memory error: the host had no memory for what.
[[noreturn]] void RaiseOutOfMemory(const char* what);
// Returns when result is nonzero; otherwise raises the calling thread's last
// error: identifier from ErrorTags, message the library's text (or a fallback
// when there is none).
void RaiseLibraryError(int32_t result);

// ---- Input kinds ---------------------------------------------------------------
// Each names its input for the messages of a refused input. The frame's
// readers take an input only in the form its kind expects; see gateway.cpp.

enum class HandleKind : int32_t {
  Connection = ZeltoMexHandle_Connection,
  DataCollectionConfig = ZeltoMexHandle_DataCollectionConfig,
  ParameterFile = ZeltoMexHandle_ParameterFile,
};

// A 1-by-1 uint64 handle that a gateway of this set handed out and that is
// still live; passed as the library's handle type H.
template <class H, HandleKind K>
struct Handle {
  const char* name;
  using Value = H;
};
using Connection = Handle<ZeltoHandle, HandleKind::Connection>;
using ParameterFile = Handle<ParameterFileHandle, HandleKind::ParameterFile>;

// The MATLAB class of the C type T.
template <class T>
inline constexpr mxClassID kClassOf = std::is_same_v<T, double>     ? mxDOUBLE_CLASS
                                      : std::is_same_v<T, float>    ? mxSINGLE_CLASS
                                      : std::is_same_v<T, int32_t>  ? mxINT32_CLASS
                                      : std::is_same_v<T, uint32_t> ? mxUINT32_CLASS
                                      : std::is_same_v<T, uint16_t> ? mxUINT16_CLASS
                                      : std::is_same_v<T, uint64_t> ? mxUINT64_CLASS
                                                                    : mxUNKNOWN_CLASS;

// A 32-bit integer: a 1-by-1 int32 or uint32 (its bits as they are), or a
// 1-by-1 real double holding a whole number within T's range.
template <class T>
struct Int {
  const char* name;
  using Value = T;
};

// A 16-bit unsigned integer: a 1-by-1 uint16, or a 1-by-1 real double holding
// 0 to 65535.
struct Short {
  const char* name;
  using Value = uint16_t;
};

// A 1-by-1 real double.
struct Double {
  const char* name;
  using Value = double;
};

// A 1-by-1 real single.
struct Single {
  const char* name;
  using Value = float;
};

// A real double array with at least one element per axis of the mask that
// input number maskInput (counted from 0) holds; the address of its elements.
struct PerAxisDoubles {
  const char* name;
  int maskInput;
  using Value = const double*;
};

// A real array of class T with at least as many elements as the count that
// input number countInput (counted from 0, an Int<uint32_t> named countName)
// holds, since the library reads that many; the address of its elements.
template <class T>
struct Elements {
  const char* name;
  int countInput;
  const char* countName;
  using Value = const T*;
};

// A char array of one row, or an empty one; a NUL-terminated copy that the
// host frees when the call ends.
struct Text {
  const char* name;
  using Value = const char*;
};

// A 1-by-1 struct with numeric fields Code and Location, each read as
// Int<uint32_t>; the error value they make.
struct ErrorStruct {
  const char* name;
  using Value = ErrorValue;
};

// ---- One gateway call --------------------------------------------------------

class Call {
 public:
  // Checks the number of outputs requested against maxOutputs.
  Call(const char* gateway, int maxOutputs, int nlhs, mxArray* plhs[], int nrhs,
       const mxArray* prhs[]);

  // Checks the number of inputs, then each input in order, and returns their
  // values in order. Nothing is read before every input has been checked.
  template <class... Kinds>
  std::tuple<typename Kinds::Value...> Inputs(const Kinds&... kinds) const {
    const char* names[] = {kinds.name..., nullptr};
    CheckInputCount(static_cast<int>(sizeof...(Kinds)), names);
    return Read(std::index_sequence_for<Kinds...>{}, kinds...);
  }

  // Refuses input number position (counted from 0) with the gateways'
  // invalid-argument error, for a value its kind takes but the gateway cannot:
  // "input <position + 1> (<name>) <why>."
  [[noreturn]] void RefuseValue(int position, const char* name, const char* why) const;

  // Number of outputs the caller asked for.
  int OutputsRequested() const { return nlhs_; }
  // Places array in output slot (first output 0).
  void Place(int slot, mxArray* array) const { plhs_[slot] = array; }

  // Readers of one input (position counted from 0); each refuses what its kind
  // does not take. A kind of one value refuses any array that is not 1-by-1.
  uint64_t HandleValue(int position, const char* name, HandleKind kind) const;
  uint32_t IntBits(int position, const char* name, double low, double high) const;
  uint16_t ShortValue(int position, const char* name) const;
  double DoubleValue(int position, const char* name) const;
  float SingleValue(int position, const char* name) const;
  const double* DoubleArray(int position, const char* name, size_t count,
                            const char* countReason) const;
  const void* NumericArray(int position, const char* name, mxClassID classId, size_t count,
                           const char* countReason) const;
  const void* CountedArray(int position, const char* name, mxClassID classId, int countInput,
                           const char* countName) const;
  const double* PerAxisArray(int position, const char* name, int maskInput) const;
  const char* TextValue(int position, const char* name) const;
  ErrorValue ErrorStructValue(int position, const char* name) const;

 private:
  void CheckInputCount(int expected, const char* const names[]) const;

  template <size_t... I, class... Kinds>
  std::tuple<typename Kinds::Value...> Read(std::index_sequence<I...>,
                                            const Kinds&... kinds) const {
    // A braced list is evaluated from left to right: inputs are checked in order.
    return std::tuple<typename Kinds::Value...>{Take(static_cast<int>(I), kinds)...};
  }

  template <class H, HandleKind K>
  H Take(int position, const Handle<H, K>& kind) const {
    const uint64_t value = HandleValue(position, kind.name, K);
    // A 32-bit build hands out handles with a zero high half and reads the low half.
    return reinterpret_cast<H>(static_cast<uintptr_t>(value));
  }
  template <class T>
  T Take(int position, const Int<T>& kind) const {
    using Underlying = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                   std::type_identity<T>>::type;
    static_assert(sizeof(Underlying) == 4, "Int reads 32-bit integers");
    using Limits = std::numeric_limits<Underlying>;
    const uint32_t bits = IntBits(position, kind.name, static_cast<double>(Limits::min()),
                                  static_cast<double>(Limits::max()));
    return static_cast<T>(static_cast<Underlying>(bits));
  }
  uint16_t Take(int position, const Short& kind) const { return ShortValue(position, kind.name); }
  double Take(int position, const Double& kind) const { return DoubleValue(position, kind.name); }
  float Take(int position, const Single& kind) const { return SingleValue(position, kind.name); }
  const double* Take(int position, const PerAxisDoubles& kind) const {
    return PerAxisArray(position, kind.name, kind.maskInput);
  }
  template <class T>
  const T* Take(int position, const Elements<T>& kind) const {
    static_assert(kClassOf<T> != mxUNKNOWN_CLASS, "no MATLAB class for this element type");
    return static_cast<const T*>(
        CountedArray(position, kind.name, kClassOf<T>, kind.countInput, kind.countName));
  }
  const char* Take(int position, const Text& kind) const { return TextValue(position, kind.name); }
  ErrorValue Take(int position, const ErrorStruct& kind) const {
    return ErrorStructValue(position, kind.name);
  }

  [[noreturn]] void Refuse(int position, const char* name, const char* expected,
                           const char* got) const;
  [[noreturn]] void RefuseText(const char* format, ...) const;

  const char* gateway_;
  int nlhs_;
  mxArray** plhs_;
  int nrhs_;
  const mxArray** prhs_;
};

// ---- A toolbox method's fast path ---------------------------------------------

// The inputs of ZeltoToolboxCall_internal: the zelto.Controller object, the
// method's name and the method's inputs (counted from 0 after the name). Each
// reader takes its input in one form only and answers false for any other, so
// that the gateway declines and the method's M code checks the input itself.
class ToolboxCall {
 public:
  // Refuses a call without an object that has the properties below (a host
  // without objects refuses every call) or without a method's name. Reads the
  // object's Handle (open when it is a live connection), Task (a double the
  // class has checked) and AxisList (its axis names, each followed by a space).
  ToolboxCall(const Call& call, int nrhs, const mxArray* prhs[]);

  // Whether the object gave a live connection, its task and its axes.
  bool Open() const { return open_; }
  // Whether the method's name is name.
  bool Named(const char* name) const;
  // Whether the method was given exactly count inputs.
  bool Inputs(int count) const { return nrhs_ == count + 2; }
  // One axis: a char row that is one of the object's names, or a 1-by-1 double
  // holding an axis index of the object.
  bool Axis(int position, AxisIndex* index) const;
  // Axes: a char row of the object's names separated by spaces or commas, or a
  // 1-by-1 double holding an axis index of the object; their mask.
  bool Axes(int position, AxisMask* mask) const;
  // A 1-by-1 real double that is finite.
  bool Finite(int position, double* value) const;

  ZeltoHandle Handle() const { return handle_; }
  TaskIndex Task() const { return task_; }
  // Raises a library failure (see RaiseLibraryError); true otherwise.
  bool Done(int32_t result) const;

 private:
  const mxArray* Input(int position) const { return prhs_[position + 2]; }
  // The index of the name of length bytes among the object's axes, or -1.
  int32_t Find(const char* name, size_t length) const;

  int nrhs_;
  const mxArray** prhs_;
  bool open_ = false;
  ZeltoHandle handle_ = nullptr;
  TaskIndex task_ = 0;
  char method_[32] = {};
  // The object's axis names, each followed by a space; count_ of them.
  char axes_[32 * ZELTO_AXIS_NAME_SIZE + 1];
  int32_t count_ = 0;
};

// ---- Outputs -----------------------------------------------------------------

// A 1-by-1 numeric array made before the library call; data is its element,
// or null when the host could not make it (the library then refuses the null
// output pointer with its own error).
template <class T>
struct ScalarOutput {
  mxArray* array;
  T* data;
};
mxArray* NumericScalar(mxClassID classId, void** data);
template <class T>
ScalarOutput<T> MakeScalarOutput() {
  constexpr mxClassID kClass = kClassOf<T>;
  static_assert(kClass != mxUNKNOWN_CLASS, "no MATLAB class for this output type");
  void* data = nullptr;
  mxArray* array = NumericScalar(kClass, &data);
  return ScalarOutput<T>{array, static_cast<T*>(data)};
}

// A 1-by-1 logical array, true exactly when value is nonzero.
mxArray* LogicalFlag(int32_t value);
// A 1-by-1 double array.
mxArray* DoubleScalar(double value);
// A 1-by-1 struct array with the given fields, all empty.
mxArray* MakeStruct(int fieldCount, const char** fields);
template <size_t N>
mxArray* StructOutput(const char* const (&fields)[N]) {
  const char* names[N];
  for (size_t i = 0; i < N; ++i) names[i] = fields[i];
  return MakeStruct(static_cast<int>(N), names);
}
// Sets field of the struct's first element to a double scalar.
void SetDoubleField(mxArray* structArray, const char* field, double value);

// An n-by-1 double array made before the library call; data is its elements,
// or null when the host could not make it (the library then refuses the null
// pointer). More rows than the host's 32-bit dimensions take are refused with
// the library's out-of-memory error before any library call.
struct ColumnOutput {
  mxArray* array;
  double* data;
};
ColumnOutput MakeColumnOutput(uint64_t rows);

// A zero-filled text buffer for the library to write into; size is the size
// the library is told. One more zero byte than that follows, so the text read
// back always ends within the buffer.
struct TextOutput {
  char* data;
  uint32_t size;
};
// A buffer of the caller's size.
TextOutput MakeTextOutput(uint32_t size);
// A buffer of 512 bytes; the library is told the caller's size, but never more
// than 512, so it cannot write past the buffer.
TextOutput MakeFixedTextOutput(uint32_t requested);
// The text the library wrote, up to its NUL, as a MATLAB string.
mxArray* TextResult(const TextOutput& text);

// Records a handle that a gateway hands out; when the registry cannot take it,
// releases it with release and raises an out-of-memory error.
void RegisterHandle(uint64_t value, HandleKind kind, void (*release)(uint64_t value));

// The 64-bit value a handle travels as (zero-extended in a 32-bit build).
template <class H>
uint64_t HandleBits(H handle) {
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
}

// Hands out a handle the library made: records it (see RegisterHandle), writes
// it into out and places out in slot.
void PlaceNewHandle(const Call& call, int slot, ScalarOutput<uint64_t> out, uint64_t value,
                    HandleKind kind, void (*release)(uint64_t value));

// Forgets a handle the library has released, so that a later use is refused
// by the frame instead of reaching the library.
void ForgetHandle(uint64_t value, HandleKind kind);

}  // namespace zmex
