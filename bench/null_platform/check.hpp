// Makes sure the controller's libraries in this process are the do-nothing
// ones: a run that picked up the simulated controller would time it instead.
#pragma once

#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zbench {

inline void RequireNullPlatform() {
  struct Found {
    int null = 0;
    int other = 0;
  } found;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* counts = static_cast<Found*>(data);
        const std::string path = info->dlpi_name != nullptr ? info->dlpi_name : "";
        for (const char* name : {"/libZeltoSys", "/libZeltoCmplr", "/libQelUtilities"}) {
          if (path.find(name) == std::string::npos) continue;
          if (path.rfind(ZELTO_NULL_PLATFORM_DIR "/", 0) == 0) {
            ++counts->null;
          } else {
            std::fprintf(stderr, "not the do-nothing platform: %s\n", path.c_str());
            ++counts->other;
          }
        }
        return 0;
      },
      &found);
  if (found.null != 3 || found.other != 0) {
    std::fprintf(stderr, "the do-nothing platform is not what this program runs against\n");
    std::exit(2);
  }
}

}  // namespace zbench
