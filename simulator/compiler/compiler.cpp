// The simulated controller's command-language compiler. Each connection of the
// system library owns one instance; the instance reports every call to the
// controller that created it and asks it for the names of its axes. It keeps
// the variables and messages of its last build.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "QelSim.h"
#include "simulator/compiler/program_file.hpp"
#include "simulator/include/sim_call_text.hpp"
#include "simulator/include/sim_errors.hpp"

// Keeps compiler instances behind handles, compiles program files into them and answers questions
// about the result. A handle counts only while it is in the live set, which g_mutex guards
// together with the stored builds. A public compiler call first reports itself through the
// creator's enter hook, with the lock released, and then does its work. Compiling replaces the
// stored variables and messages, so the variable lookup and the message calls need a compile
// before them to have anything to find. Parsing a variable name and asking for an axis name don't
// use the build.
struct QelCompiler {
  QelSimCompilerHooks hooks;
  bool built = false;  // whether anything has been compiled yet
  std::vector<qelsim::ProgramVariable> variables;
  std::vector<qelsim::BuildMessage> messages;
};

namespace {

using namespace qelsim;

// How the journal shows the instance a call works on.
constexpr calltext::Word kInstance{"compiler"};

// Guards the set of live instances and every instance's build.
std::mutex g_mutex;
// The set is created on first use. The caller must hold g_mutex for as long as it uses the
// returned reference.
std::set<QelCompilerHandle>& LiveInstances() {
  static std::set<QelCompilerHandle> instances;
  return instances;
}

// Copies the hooks of a live instance; false for a handle that is not one.
bool HooksOf(QelCompilerHandle compiler, QelSimCompilerHooks& hooks) {
  // The hooks are copied out so that the caller can run them after the lock is released; g_mutex
  // is not recursive, and a hook that came back into this compiler would otherwise block on it.
  std::lock_guard lock(g_mutex);
  if (LiveInstances().count(compiler) == 0) return false;
  hooks = compiler->hooks;
  return true;
}

// Records a call of a live instance in the journal, with its text argument;
// a nonzero result is the error to return at once (no such instance, or an
// injected fault).
template <class... Args>
QelErrorValue Enter(QelCompilerHandle compiler, const char* function, const char* text,
                    const Args&... args) {
  QelSimCompilerHooks hooks;
  if (!HooksOf(compiler, hooks)) return kBadCompiler;
  return hooks.enter(function, calltext::List(kInstance, args...).c_str(), text);
}

// Compiles path and stores the outcome in the instance, a failed one included: the old variables
// and messages are gone either way. After a syntax error the variables that were declared properly
// can still be looked up.
QelErrorValue Build(QelCompilerHandle compiler, const char* path) {
  ProgramImage image = CompileProgramFile(path);
  void (*raise)(QelErrorValue, const char*) = nullptr;
  // Has to come before the messages are moved out of the image below, because the text is built
  // from them.
  const std::string detail = BuildErrorText(image);
  {
    std::lock_guard lock(g_mutex);
    // The file was compiled without the lock, so the instance may have been destroyed meanwhile;
    // it is looked up before it is touched.
    if (LiveInstances().count(compiler) == 0) return kBadCompiler;
    compiler->built = true;
    compiler->variables = std::move(image.variables);
    compiler->messages = std::move(image.messages);
    // Taken under the lock but called after it, when the instance itself is no longer needed.
    raise = compiler->hooks.raise;
  }
  // The controller's message of the failure names the first error and its line.
  if (image.error != 0 && raise != nullptr) raise(image.error, detail.c_str());
  return image.error;
}

// Runs f on a live instance's build under the lock.
template <class F>
QelErrorValue WithBuild(QelCompilerHandle compiler, F f) {
  // f runs with g_mutex held, so it must not call hooks or anything that locks again. The liveness
  // test is repeated here because the lock was free since Enter.
  std::lock_guard lock(g_mutex);
  if (LiveInstances().count(compiler) == 0) return kBadCompiler;
  return f(*compiler);
}

}  // namespace

extern "C" {

QEL_CMPLR_API QelCompilerHandle QelSimCompilerCreate(const QelSimCompilerHooks* hooks) try {
  // The raise hook may be null, and Build tests for that; the other two are called without a test,
  // so they are required here.
  if (hooks == nullptr || hooks->enter == nullptr || hooks->axisName == nullptr) return nullptr;
  auto* compiler = new (std::nothrow) QelCompiler{*hooks, false, {}, {}};
  if (compiler == nullptr) return nullptr;
  std::lock_guard lock(g_mutex);
  LiveInstances().insert(compiler);
  return compiler;
}
QEL_SIM_GUARD_RETURN(nullptr)

QEL_CMPLR_API void QelSimCompilerDestroy(QelCompilerHandle compiler) try {
  std::lock_guard lock(g_mutex);
  // Only a handle still in the set is deleted, so null or an unknown handle does nothing.
  if (LiveInstances().erase(compiler) != 0) delete compiler;
}
QEL_SIM_GUARD_VOID

QEL_CMPLR_API QelErrorValue QelSimCompilerBuild(QelCompilerHandle compiler, const char* path) try {
  // This entry bypasses Enter: the build is neither journaled nor open to an injected fault.
  if (path == nullptr) return kBadArgument;
  return Build(compiler, path);
}
QEL_SIM_GUARD

QEL_CMPLR_API QelErrorValue QelCompilerGetAxisNameFromAxisIndex(QelCompilerHandle compiler,
                                                                uint32_t axis, char* name,
                                                                uint32_t size) try {
  QelSimCompilerHooks hooks;
  if (!HooksOf(compiler, hooks)) return kBadHandle;
  const calltext::Text& arguments =
      calltext::List(kInstance, axis, calltext::TextBuffer{name}, size);
  // The call is journaled before its arguments are checked, so a refused call shows up too, and an
  // injected fault wins over kBadArgument.
  if (QelErrorValue fault =
          hooks.enter("QelCompilerGetAxisNameFromAxisIndex", arguments.c_str(), "")) {
    return fault;
  }
  if (name == nullptr || size == 0) return kBadArgument;
  return hooks.axisName(axis, name, size);
}
QEL_SIM_GUARD

QEL_CMPLR_API QelErrorValue QelCompilerParseVariableInfo(QelCompilerHandle compiler,
                                                         const char* text,
                                                         QelVariablePointer* pointer) try {
  if (QelErrorValue fault =
          Enter(compiler, "QelCompilerParseVariableInfo", text != nullptr ? text : "",
                static_cast<const void*>(text), static_cast<const void*>(pointer))) {
    return fault;
  }
  if (text == nullptr || pointer == nullptr) return kBadArgument;
  const std::string_view view(text);
  VariableReference reference;
  QelErrorValue error = 0;
  const size_t used = ScanVariable(view, reference, error);
  if (error != 0) return error;
  QelVariablePointer parsed{};
  // Text in which nothing is scanned still succeeds and yields an all-zero pointer. A partial scan
  // is an error: 5 characters used out of 6 gives kSyntaxError.
  if (used != 0) {
    if (used != view.size()) return kSyntaxError;
    parsed.Bytes[variable_pointer::kKind] = reference.kind;
    variable_pointer::SetElementIndex(parsed, reference.index);
    parsed.Bytes[variable_pointer::kIndexed] = reference.indexed ? 1 : 0;
    // Parsing doesn't consult the build, so the pointer carries a hash of the name and the element
    // index as written, not yet moved by the variable's first slot.
    if (reference.kind == kProgramVariable) {
      variable_pointer::SetNameHash(parsed, NameHash(reference.name));
    }
  }
  *pointer = parsed;
  return 0;
}
QEL_SIM_GUARD

QEL_CMPLR_API QelErrorValue QelCompilerCompileFile(QelCompilerHandle compiler, const char* path,
                                                   uint32_t options) try {
  if (QelErrorValue fault = Enter(compiler, "QelCompilerCompileFile", path != nullptr ? path : "",
                                  static_cast<const void*>(path), options)) {
    return fault;
  }
  if (path == nullptr) return kBadArgument;
  // The options reach only the journal; they don't change the build.
  return Build(compiler, path);
}
QEL_SIM_GUARD

QEL_CMPLR_API QelErrorValue QelCompilerGetProgVarByName(QelCompilerHandle compiler,
                                                        const char* name, uint32_t* base,
                                                        uint32_t* count) try {
  if (QelErrorValue fault =
          Enter(compiler, "QelCompilerGetProgVarByName", name != nullptr ? name : "",
                static_cast<const void*>(name), static_cast<const void*>(base),
                static_cast<const void*>(count))) {
    return fault;
  }
  if (name == nullptr || base == nullptr || count == nullptr) return kBadArgument;
  return WithBuild(compiler, [&](QelCompiler& instance) -> QelErrorValue {
    // A failed compile counts as built too, so an unknown name then gives kBadPointer instead of
    // kNothingCompiled.
    if (!instance.built) return kNothingCompiled;
    for (const ProgramVariable& variable : instance.variables) {
      // The name must match whole, without an index. After "DVAR $a, $b[3]" the name $b gives base
      // 1 and count 3, so a caller places element 2 at slot 1 + 2 = 3.
      if (variable.name == name) {
        *base = variable.base;
        *count = variable.count;
        return 0;
      }
    }
    return kBadPointer;
  });
}
QEL_SIM_GUARD

QEL_CMPLR_API QelErrorValue QelCompilerErrsGetNumOf(QelCompilerHandle compiler, uint32_t which,
                                                    uint32_t* count) try {
  if (QelErrorValue fault =
          Enter(compiler, "QelCompilerErrsGetNumOf", "", which, static_cast<const void*>(count))) {
    return fault;
  }
  if (which != 0 || count == nullptr) return kBadArgument;
  // Warnings and information messages are counted as well, so a nonzero count doesn't mean that
  // the build failed. Before the first build the count is 0.
  return WithBuild(compiler, [&](QelCompiler& instance) -> QelErrorValue {
    *count = static_cast<uint32_t>(instance.messages.size());
    return 0;
  });
}
QEL_SIM_GUARD

QEL_CMPLR_API QelErrorValue QelCompilerErrGetData(QelCompilerHandle compiler, uint32_t index,
                                                  QelCompilerMessageData* data) try {
  if (QelErrorValue fault =
          Enter(compiler, "QelCompilerErrGetData", "", index, static_cast<const void*>(data))) {
    return fault;
  }
  if (data == nullptr) return kBadArgument;
  return WithBuild(compiler, [&](QelCompiler& instance) -> QelErrorValue {
    if (index >= instance.messages.size()) return kBadArgument;
    const BuildMessage& message = instance.messages[index];
    QelCompilerMessageData record{};
    record.Error = message.error;
    record.Line = message.line;
    record.Index = index;
    // A long path is cut to leave one byte free; the record starts zeroed, so that byte terminates
    // it.
    const size_t length = std::min(message.file.size(), sizeof record.FilePath - 1);
    std::memcpy(record.FilePath, message.file.data(), length);
    *data = record;
    return 0;
  });
}
QEL_SIM_GUARD

QEL_CMPLR_API QelErrorValue QelCompilerErrGetText(QelCompilerHandle compiler, uint32_t index,
                                                  char* buffer, uint32_t size) try {
  if (QelErrorValue fault =
          Enter(compiler, "QelCompilerErrGetText", "", index, calltext::TextBuffer{buffer}, size)) {
    return fault;
  }
  // A size of 0 must stop here, since size - 1 below would wrap around to a huge length.
  if (buffer == nullptr || size == 0) return kBadArgument;
  return WithBuild(compiler, [&](QelCompiler& instance) -> QelErrorValue {
    if (index >= instance.messages.size()) return kBadArgument;
    const std::string& text = instance.messages[index].text;
    // Longer text is cut without an error: with size 8, a text of 20 characters gives 7 characters
    // and the terminator at index 7.
    const size_t length = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return 0;
  });
}
QEL_SIM_GUARD

}  // extern "C"

// Callers hand these structures over by address, so both sides must agree on the layout; a changed
// field stops the build here.
static_assert(sizeof(QelCompilerMessageData) == 288);
static_assert(offsetof(QelCompilerMessageData, Line) == 12);
static_assert(offsetof(QelCompilerMessageData, FilePath) == 24);
static_assert(sizeof(QelVariablePointer) == 32);
