// Connects the utilities library to the system library's journal when the
// system library loads, so that utilities calls are recorded and can be made
// to fail like every other platform call. The utilities never link the system
// library; it hands them this hook instead.
#include "QelSim.h"
#include "simulator/system/journal.hpp"

namespace qelsim {
namespace {

QelErrorValue UtilitiesEnter(const char* function, const char* arguments, const char* text) {
  return Journal::Instance().Enter(function, arguments != nullptr ? arguments : "",
                                   text != nullptr ? text : "");
}

struct InstallUtilitiesHooks {
  InstallUtilitiesHooks() {
    const QelSimUtilitiesHooks hooks = {UtilitiesEnter};
    QelSimUtilitiesInstallHooks(&hooks);
  }
} g_installUtilitiesHooks;

}  // namespace
}  // namespace qelsim
