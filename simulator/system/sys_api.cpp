// The system library's exported functions: connections, commands, motion and
// status, each recorded in the journal and open to injected faults.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "QelSim.h"
#include "simulator/system/callback_exchange.hpp"
#include "simulator/system/controller.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/journal.hpp"
#include "simulator/system/view_snapshot.hpp"
#include "simulator/include/sim_errors.hpp"
#include "simulator/system/services.hpp"

// Puts the simulated controller behind a plain C interface. A call on a connection is journalled
// first, which may answer it with an injected fault; then the handle and arguments are checked and
// the work goes to the one Controller. Open connections sit in a map guarded by
// g_connectionsMutex, and the first of them also in atomic slots that the handle check reads
// without the lock. The QelSim functions further down let a test steer clock, faults, journal and
// controller state, and do not journal themselves. Exported functions are function-try-blocks
// whose handlers come from the guard macro after them.
struct QelController {
  uint32_t id;
  QelCompilerHandle compiler;
};

namespace qelsim {
namespace {

// Guards the map, the connection counter and writes to the quick slots.
std::mutex g_connectionsMutex;
// Built on first use, so it does not depend on the order in which static objects are set up. Key
// and value are the same pointer: finding a handle here proves it open before anything is read
// through it.
std::map<QelHandle, QelController*>& Connections() {
  static std::map<QelHandle, QelController*> connections;
  return connections;
}
// Starts at 1 because OpenId answers 0 for a handle that is not open.
uint32_t g_nextConnectionId = 1;

// The first open connections again, with their numbers, read without the
// lock: every call looks its connection up twice (its journal text names it,
// and a closed one is refused), and once other threads exist (the
// controller's own, the live view's) each lock costs an atomic operation. A
// slot is written under the lock: the number before the handle, which a
// reader loads first. Connections beyond these are looked up in the map.
constexpr size_t kQuickConnections = 64;
// A null entry is a free slot. The number at the same index in g_quickIds means something only
// after the handle here has matched.
std::array<std::atomic<QelHandle>, kQuickConnections> g_quick{};
std::array<std::atomic<uint32_t>, kQuickConnections> g_quickIds{};

// Under the lock.
void RememberQuickly(QelController* connection) {
  // Takes the first free slot, so slots of closed connections are used again. With all 64 taken
  // nothing is stored, and OpenId finds the connection in the map.
  for (size_t i = 0; i < kQuickConnections; ++i) {
    if (g_quick[i].load(std::memory_order_relaxed) == nullptr) {
      // The release store of the handle publishes this number. In the opposite order a reader
      // could match the handle and still load the number of the slot's previous owner.
      g_quickIds[i].store(connection->id, std::memory_order_relaxed);
      g_quick[i].store(connection, std::memory_order_release);
      return;
    }
  }
}
void ForgetQuickly(QelHandle handle) {
  for (std::atomic<QelHandle>& slot : g_quick) {
    // Clearing the handle is enough: later lookups no longer match the slot, and RememberQuickly
    // writes a new number before the slot is used again.
    if (slot.load(std::memory_order_relaxed) == handle) slot.store(nullptr);
  }
}

// The number of an open connection, or 0.
uint32_t OpenId(QelHandle handle) {
  // Has to come before the scan, since a free slot holds null and would match a null handle.
  if (handle == nullptr) return 0;
  for (size_t i = 0; i < kQuickConnections; ++i) {
    if (g_quick[i].load(std::memory_order_acquire) == handle) {
      return g_quickIds[i].load(std::memory_order_relaxed);
    }
  }
  // Reached by connections without a slot and by handles that are not open. The handle is only
  // compared, and the number is read from the map's own entry.
  std::lock_guard lock(g_connectionsMutex);
  const auto found = Connections().find(handle);
  return found == Connections().end() ? 0 : found->second->id;
}

bool IsOpen(QelHandle handle) { return OpenId(handle) != 0; }

// Calls made inside the compiler library land in the same journal and can get the same injected
// faults. Null texts become empty ones, as a string cannot be made from null.
QelErrorValue CompilerEnter(const char* function, const char* arguments, const char* text) {
  return Journal::Instance().Enter(function, arguments != nullptr ? arguments : "",
                                   text != nullptr ? text : "");
}

QelErrorValue CompilerAxisName(uint32_t axis, char* name, uint32_t size) {
  return Controller::Instance().AxisName(axis, name, size);
}

void CompilerRaise(QelErrorValue error, const char* detail) {
  Raise(error, detail != nullptr ? detail : "");
}

// Filled by position, so the order must follow the members of QelSimCompilerHooks. It has static
// lifetime, which outlasts the connections whose compilers receive its address.
const QelSimCompilerHooks kCompilerHooks = {CompilerEnter, CompilerAxisName, CompilerRaise};

}  // namespace

bool IsOpenConnection(QelHandle handle) { return IsOpen(handle); }
// The lock covers the lookup only. The returned compiler lives until QelSysDisconnect destroys it,
// so a caller must not let the connection be closed while using it.
QelCompilerHandle ConnectionCompiler(QelHandle handle) {
  std::lock_guard lock(g_connectionsMutex);
  const auto found = Connections().find(handle);
  return found == Connections().end() ? nullptr : found->second->compiler;
}

// How a connection appears in the journal: "h<n>" for an open one.
void calltext::Append(Text& out, QelHandle handle) {
  // Numbers instead of addresses keep journal texts the same from run to run: the first connection
  // shows as "h1", and a closed one as "unknown".
  if (handle == nullptr) {
    out += "null";
    return;
  }
  const uint32_t id = OpenId(handle);
  if (id == 0) {
    out += "unknown";
    return;
  }
  out += 'h';
  AppendNumber(out, id);
}

}  // namespace qelsim

using namespace qelsim;

extern "C" {

QEL_API QelErrorValue QelSysConnect(QelHandle* handle, uint32_t options) try {
  QEL_JOURNAL_ENTER("QelSysConnect", {}, static_cast<const void*>(handle), options);
  if (handle == nullptr) return kBadArgument;
  QelCompilerHandle compiler = QelSimCompilerCreate(&kCompilerHooks);
  // The compiler is made before the connection is registered, so no lookup can find a connection
  // without one.
  if (compiler == nullptr) return kBadArgument;
  // The nothrow form returns null on failure, which lets the compiler made above be destroyed
  // here. The number stays 0 until the lock is held.
  auto* connection = new (std::nothrow) QelController{0, compiler};
  if (connection == nullptr) {
    QelSimCompilerDestroy(compiler);
    return kBadArgument;
  }
  {
    std::lock_guard lock(g_connectionsMutex);
    // Must be set before RememberQuickly, which copies the number into the slot.
    connection->id = g_nextConnectionId++;
    Connections()[connection] = connection;
    RememberQuickly(connection);
    *handle = connection;
  }
#ifdef QEL_SIM_VIEW
  // The first connection starts the live view when ZELTO_SIM_VIEW asks for it.
  StartViewFromEnvironment();
#endif
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelSysDisconnect(QelHandle handle) try {
  // Journalled while the connection is still registered, so that the entry shows its number and
  // not "unknown".
  QEL_JOURNAL_ENTER("QelSysDisconnect", {}, handle);
  QelController* connection = nullptr;
  {
    // Taking the entry out under the lock settles who closes the connection: of two threads
    // closing the same handle, one finds it and the other gets kBadHandle.
    std::lock_guard lock(g_connectionsMutex);
    const auto found = Connections().find(handle);
    if (found == Connections().end()) return kBadHandle;
    connection = found->second;
    // Slot and map entry go under one lock. A handle left in its slot would still count as open
    // after the delete below.
    ForgetQuickly(handle);
    Connections().erase(found);
  }
  // Done after the lock is released, when lookups no longer find the connection, so the
  // destruction does not hold up calls on other connections.
  QelSimCompilerDestroy(connection->compiler);
  delete connection;
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelSysServerIsInitialized(QelHandle handle, QelServerInitState* state) try {
  QEL_JOURNAL_ENTER("QelSysServerIsInitialized", {}, handle, static_cast<const void*>(state));
  // The handle is checked before the pointer, so a call with both wrong gets kBadHandle.
  if (!IsOpen(handle)) return kBadHandle;
  if (state == nullptr) return kBadArgument;
  *state = QelServerInitState{};
  state->Initialized = Controller::Instance().Initialized() ? 1 : 0;
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelSysInitialize(QelHandle handle, uint32_t mode, uint32_t wait,
                                       uint32_t* scratch1, uint32_t* scratch2, uint32_t flags) try {
  QEL_JOURNAL_ENTER("QelSysInitialize", {}, handle, mode, wait, static_cast<const void*>(scratch1),
                    static_cast<const void*>(scratch2), flags);
  if (!IsOpen(handle)) return kBadHandle;
  Controller& controller = Controller::Instance();
  // Initializing comes down to this flag; mode, wait and flags show in the journal and have no
  // further effect here.
  controller.SetInitialized(true);
  // The two optional words report what the controller came up with.
  if (scratch1 != nullptr) *scratch1 = kTaskCount;
  if (scratch2 != nullptr) *scratch2 = controller.AxisCount();
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelSysIsSystemInitialized(uint32_t* notInitialized) try {
  QEL_JOURNAL_ENTER("QelSysIsSystemInitialized", {}, static_cast<const void*>(notInitialized));
  // Needs no connection. The answer is the reverse of QelSysServerIsInitialized: 0 means the
  // controller is initialized, 1 that it is not.
  if (notInitialized == nullptr) return kBadArgument;
  *notInitialized = Controller::Instance().Initialized() ? 0 : 1;
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelSysGetStoredCompilerHandle(QelHandle handle,
                                                    QelCompilerHandle* compiler) try {
  QEL_JOURNAL_ENTER("QelSysGetStoredCompilerHandle", {}, handle,
                    static_cast<const void*>(compiler));
  if (compiler == nullptr) return kBadArgument;
  // Held until the handle has been copied out, so a disconnect on another thread cannot delete the
  // connection between finding and reading it.
  std::lock_guard lock(g_connectionsMutex);
  const auto found = Connections().find(handle);
  if (found == Connections().end()) return kBadHandle;
  *compiler = found->second->compiler;
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelSysGetAxisCount(QelHandle handle, uint32_t* count) try {
  QEL_CONNECTION_CALL("QelSysGetAxisCount", {}, handle, static_cast<const void*>(count));
  if (count == nullptr) return kBadArgument;
  *count = Controller::Instance().AxisCount();
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelTaskProgramSendCommand(QelHandle handle, uint32_t task,
                                                const char* command, double* result,
                                                uint32_t* hasResult) try {
  // The command itself goes in as the journal's text, empty for null, while the argument list
  // shows only its address.
  if (QelErrorValue fault = Journal::Instance().Enter(
          "QelTaskProgramSendCommand",
          calltext::List(handle, task, static_cast<const void*>(command),
                         static_cast<const void*>(result), static_cast<const void*>(hasResult)),
          command != nullptr ? command : "")) {
    return fault;
  }
  if (!IsOpen(handle)) return kBadHandle;
  // A null result is allowed: the caller still learns through hasResult whether there was a value.
  if (command == nullptr || hasResult == nullptr) return kBadArgument;
  const CommandOutcome outcome = Controller::Instance().Execute(task, command);
  // On an error neither output is written, so the caller's variables keep what they held.
  if (outcome.error != 0) return outcome.error;
  *hasResult = outcome.hasResult ? 1 : 0;
  if (outcome.hasResult && result != nullptr) *result = outcome.result;
  return 0;
}
QEL_SIM_GUARD

// The axes ramp down to a stop with their decelerations.
QEL_API QelErrorValue QelMoveMAbort(QelHandle handle, uint32_t axes) try {
  QEL_JOURNAL_ENTER("QelMoveMAbort", {}, handle, axes);
  if (!IsOpen(handle)) return kBadHandle;
  return Controller::Instance().AbortMotion(axes);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelMoveMWaitDone(QelHandle handle, uint32_t axes, uint32_t timeout,
                                       uint32_t waitOption) try {
  QEL_JOURNAL_ENTER("QelMoveMWaitDone", {}, handle, axes, timeout, waitOption);
  if (!IsOpen(handle)) return kBadHandle;
  // Options 0 and 1 are accepted and both wait the same way, as WaitMotion does not use the value.
  if (waitOption > 1) return kBadArgument;
  return Controller::Instance().WaitMotion(axes, timeout, waitOption);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelStatusGetItems(QelHandle handle, uint32_t count, const uint16_t* indices,
                                        const uint16_t* items, const uint32_t* arguments,
                                        double* values) try {
  const calltext::Text& described = calltext::List(
      handle, count, static_cast<const void*>(indices), static_cast<const void*>(items),
      static_cast<const void*>(arguments), static_cast<const void*>(values));
  // The journal's text shows the request as "index:item:argument" triples, in
  // a text of the calling thread kept from call to call.
  thread_local calltext::FixedText<16384> request;
  // The text lives on between calls, so the previous request has to be removed first.
  request.clear();
  if (indices != nullptr && items != nullptr && arguments != nullptr) {
    // Two items could read "0:12:0 1:12:0". The limit of 1024 shortens only the journal's text;
    // the loop that fetches values still goes through the full count. The arrays are read here
    // before the handle is checked, so count must fit them in any case.
    for (uint32_t i = 0; i < count && i < 1024; ++i) {
      if (i != 0) request += ' ';
      calltext::AppendNumber(request, indices[i]);
      request += ':';
      calltext::AppendNumber(request, items[i]);
      request += ':';
      calltext::AppendNumber(request, arguments[i]);
    }
  }
  if (QelErrorValue fault = Journal::Instance().Enter("QelStatusGetItems", described, request)) {
    return fault;
  }
  if (!IsOpen(handle)) return kBadHandle;
  if (count == 0 || indices == nullptr || items == nullptr || arguments == nullptr ||
      values == nullptr) {
    return kBadArgument;
  }
  // Every item as it is at one instant.
  Controller& controller = Controller::Instance();
  // Enter brings the controller up to the clock once, and holding its lock through the loop keeps
  // TimeLocked the same for every item.
  const auto lock = controller.Enter();
  for (uint32_t i = 0; i < count; ++i) {
    // A bad item ends the call at once; values of the items before it have already been written.
    if (!controller.StatusItemLocked(indices[i], items[i], arguments[i], controller.TimeLocked(),
                                     values[i])) {
      return kBadStatusItem;
    }
  }
  return 0;
}
QEL_SIM_GUARD

// ---- Test controls -------------------------------------------------------

QEL_API void QelSimReset(void) try {
  {
    // Handles are numbered afresh once every connection is closed.
    std::lock_guard lock(g_connectionsMutex);
    // Starting again while connections are open could give a new one the number of an old one, and
    // the journal could not tell them apart.
    if (Connections().empty()) g_nextConnectionId = 1;
  }
  // Connections are not closed by a reset; their handles and numbers stay valid.
  Controller::Instance().Reset();
  ResetParameters();
  Controller::Instance().Collection().Reset();
  Controller::Instance().Callbacks().Reset();
  Journal::Instance().Clear();
  Journal::Instance().ClearFaults();
}
QEL_SIM_GUARD_VOID

QEL_API uint32_t QelSimJournalCount(void) try { return Journal::Instance().Count(); }
QEL_SIM_GUARD_RETURN(0)

namespace {
// The text must fit with its terminator: 9 characters need a size of at least 10. Otherwise
// nothing is written and the answer is 0, never a shortened text.
int32_t CopyOut(const std::string& text, char* buffer, uint32_t size) {
  if (buffer == nullptr || text.size() >= size) return 0;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}
}  // namespace

QEL_API int32_t QelSimJournalEntry(uint32_t index, char* buffer, uint32_t size) try {
  JournalEntry entry;
  // A 0 can mean that there is no such entry or that the buffer is too small.
  if (!Journal::Instance().Entry(index, entry)) return 0;
  return CopyOut(entry.function + "(" + entry.arguments + ")", buffer, size);
}
QEL_SIM_GUARD_RETURN(0)

QEL_API int32_t QelSimJournalText(uint32_t index, char* buffer, uint32_t size) try {
  JournalEntry entry;
  if (!Journal::Instance().Entry(index, entry)) return 0;
  return CopyOut(entry.text, buffer, size);
}
QEL_SIM_GUARD_RETURN(0)

QEL_API int32_t QelSimJournalTextEquals(uint32_t index, const char* expected) try {
  if (expected == nullptr) return 0;
  // Compares inside the journal, so the caller needs no buffer large enough for the text.
  return Journal::Instance().TextEquals(index, expected) ? 1 : 0;
}
QEL_SIM_GUARD_RETURN(0)

QEL_API void QelSimJournalClear(void) try { Journal::Instance().Clear(); }
QEL_SIM_GUARD_VOID

QEL_API uint64_t QelSimJournalCommandCount(void) try { return Journal::Instance().CommandCount(); }
QEL_SIM_GUARD_RETURN(0)

QEL_API uint32_t QelSimJournalWindow(void) try { return Journal::Instance().Window(); }
QEL_SIM_GUARD_RETURN(0)

QEL_API void QelSimSetJournalWindow(uint32_t calls) try { Journal::Instance().Resize(calls); }
QEL_SIM_GUARD_VOID

QEL_API int32_t QelSimFail(const char* function, uint64_t error, uint32_t times) try {
  // The platform functions, as QelPlatform.h declares them.
  static constexpr std::string_view kPlatformFunctions[] = {
#include "simulator/system/platform_functions.inc"
  };
  // An unknown name is refused with 0, so a misspelt one shows up in the test and does not wait
  // for a call that never comes. Null is tested first because the search compares string views,
  // which cannot be made from null.
  if (function == nullptr || std::find(std::begin(kPlatformFunctions), std::end(kPlatformFunctions),
                                       function) == std::end(kPlatformFunctions)) {
    return 0;
  }
  Journal::Instance().Fail(function, error, times);
  return 1;
}
QEL_SIM_GUARD_RETURN(0)

QEL_API void QelSimFailEntry(uint32_t index, uint64_t error) try {
  Journal::Instance().FailEntry(index, error);
}
QEL_SIM_GUARD_VOID

QEL_API void QelSimClearFaults(void) try { Journal::Instance().ClearFaults(); }
QEL_SIM_GUARD_VOID

QEL_API void QelSimSetInitialized(int32_t initialized) try {
  Controller::Instance().SetInitialized(initialized != 0);
}
QEL_SIM_GUARD_VOID

QEL_API void QelSimPresetCommandResult(uint32_t hasResult, double value) try {
  Controller::Instance().PresetCommandResult(hasResult != 0, value);
}
QEL_SIM_GUARD_VOID

QEL_API void QelSimSetTaskError(uint32_t task, double code, double location) try {
  Controller::Instance().SetTaskError(task, code, location);
}
QEL_SIM_GUARD_VOID

QEL_API void QelSimSetAxisCount(uint32_t count) try { Controller::Instance().SetAxisCount(count); }
QEL_SIM_GUARD_VOID

QEL_API void QelSimSetAxisName(uint32_t axis, const char* name) try {
  Controller::Instance().SetAxisName(axis, name);
}
QEL_SIM_GUARD_VOID

QEL_API int32_t QelSimSetValue(const char* reference, double value) try {
  if (reference == nullptr) return 0;
  return Controller::Instance().SetValue(reference, value) ? 1 : 0;
}
QEL_SIM_GUARD_RETURN(0)

QEL_API uint32_t QelSimTaskCount(void) try { return kTaskCount; }
QEL_SIM_GUARD_RETURN(0)

QEL_API uint32_t QelSimOpenConnections(void) try {
  // Counted from the map, so connections beyond the quick slots are included.
  std::lock_guard lock(g_connectionsMutex);
  return static_cast<uint32_t>(Connections().size());
}
QEL_SIM_GUARD_RETURN(0)

// The controller's clock and how many program lines a call runs.
QEL_API double QelSimControllerTime(void) try { return Controller::Instance().Time(); }
QEL_SIM_GUARD_RETURN(0)

QEL_API void QelSimAdvanceTime(double milliseconds) try {
  // Runs on the calling thread: when it returns, motion, samples and programs have been moved
  // through the skipped time.
  Controller::Instance().AdvanceTime(milliseconds);
}
QEL_SIM_GUARD_VOID

QEL_API void QelSimSetSpeed(double factor) try { Controller::Instance().SetSpeed(factor); }
QEL_SIM_GUARD_VOID

}  // extern "C"
