// The simulated controller's command-language compiler. Each connection of the
// system library owns one instance; the instance reports every call to the
// controller that created it and asks it for the names of its axes.
#include <cstdio>
#include <mutex>
#include <set>

#include "QelSim.h"
#include "sim_errors.hpp"

struct QelCompiler {
  QelSimCompilerHooks hooks;
};

namespace {

std::mutex g_mutex;
std::set<QelCompilerHandle>& LiveInstances() {
  static std::set<QelCompilerHandle> instances;
  return instances;
}

// Copies the hooks of a live instance; false for a handle that is not one.
bool HooksOf(QelCompilerHandle compiler, QelSimCompilerHooks& hooks) {
  std::lock_guard lock(g_mutex);
  if (LiveInstances().count(compiler) == 0) return false;
  hooks = compiler->hooks;
  return true;
}

}  // namespace

extern "C" {

QEL_CMPLR_API QelCompilerHandle QelSimCompilerCreate(const QelSimCompilerHooks* hooks) {
  if (hooks == nullptr || hooks->enter == nullptr || hooks->axisName == nullptr) return nullptr;
  auto* compiler = new (std::nothrow) QelCompiler{*hooks};
  if (compiler == nullptr) return nullptr;
  std::lock_guard lock(g_mutex);
  LiveInstances().insert(compiler);
  return compiler;
}

QEL_CMPLR_API void QelSimCompilerDestroy(QelCompilerHandle compiler) {
  std::lock_guard lock(g_mutex);
  if (LiveInstances().erase(compiler) != 0) delete compiler;
}

QEL_CMPLR_API QelErrorValue QelCompilerGetAxisNameFromAxisIndex(QelCompilerHandle compiler,
                                                                uint32_t axis, char* name,
                                                                uint32_t size) {
  QelSimCompilerHooks hooks;
  if (!HooksOf(compiler, hooks)) return qelsim::kBadHandle;
  char arguments[96];
  std::snprintf(arguments, sizeof arguments, "compiler, %u, %s, %u", axis,
                name != nullptr ? "buffer" : "null", size);
  if (QelErrorValue fault = hooks.enter("QelCompilerGetAxisNameFromAxisIndex", arguments, "")) {
    return fault;
  }
  if (name == nullptr || size == 0) return qelsim::kBadArgument;
  return hooks.axisName(axis, name, size);
}

}  // extern "C"
