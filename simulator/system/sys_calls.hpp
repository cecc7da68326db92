// What the program, task and variable functions of the system library take
// from its connections, and how their arguments show in the journal.
#pragma once

#include <cstdint>
#include <string>

#include "QelPlatform.h"
#include "simulator/system/journal.hpp"
#include "simulator/include/sim_call_text.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {

// Defined with the connections (sys_api.cpp): whether a handle is an open
// connection, and the compiler instance it owns (null when it is not open).
bool IsOpenConnection(QelHandle handle);
QelCompilerHandle ConnectionCompiler(QelHandle handle);

}  // namespace qelsim

// Records a call (with its text argument, or {} for none) in the journal and
// returns at once the fault a test injected for it.
#define QEL_JOURNAL_ENTER(name, text, ...)                                                        \
  if (QelErrorValue fault =                                                                       \
          ::qelsim::Journal::Instance().Enter(name, ::qelsim::calltext::List(__VA_ARGS__), text)) \
  return fault

// The same for a call on a connection, which also fails at once with a handle
// that is not an open connection.
#define QEL_CONNECTION_CALL(name, text, handle, ...)                \
  QEL_JOURNAL_ENTER(name, text, handle __VA_OPT__(, ) __VA_ARGS__); \
  if (!::qelsim::IsOpenConnection(handle)) return ::qelsim::kBadHandle
