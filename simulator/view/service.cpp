// ZELTO_SIM_VIEW read once; the server lives until the process ends.
#include "simulator/view/service.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace qelsim::view {

void StartFromEnvironment(const Server::Snapshot& snapshot) {
  static std::once_flag once;
  std::call_once(once, [&snapshot] {
    const char* text = std::getenv("ZELTO_SIM_VIEW");
    if (text == nullptr || text[0] == '\0') return;
    Address address;
    std::string error;
    if (!ParseAddress(text, address, error)) {
      std::fprintf(stderr, "zelto: ZELTO_SIM_VIEW=%s: %s; the live view is not started.\n", text,
                   error.c_str());
      return;
    }
    // Made on the first call, after the controller it reads: ended first when
    // the process ends, while the controller is still there.
    static Server server;
    if (!server.Start(address, snapshot, error)) {
      std::fprintf(stderr, "zelto: the live view is not started: %s.\n", error.c_str());
      return;
    }
    std::fprintf(stderr, "zelto: live view of the simulated controller at http://%s/\n",
                 address.Url().c_str());
  });
}

}  // namespace qelsim::view
