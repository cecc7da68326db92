// Eight threads through the C++ layer at once, each with its own last error:
// a library failure on some, a refusal of the layer on the others.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include <zelto.hpp>

#include "QelSim.h"

namespace {

using namespace zelto;

TEST(CppThreads, EachThreadKeepsItsOwnError) {
  QelSimSetSpeed(0);
  QelSimReset();
  QelSimSetInitialized(1);
  Controller c = connect();
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (uint32_t t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round) {
        std::error_code ec;
        ErrorValue expected = 0;
        std::string words;
        if (t % 2 == 0) {
          // The library's error: an axis the controller does not have.
          capi::ZeltoMotionMoveAbs(c.handle(), 1, 40 + t, 1.0, 1.0, ec);
          expected = ZeltoGetLastError();
        } else {
          const double one[] = {1.0};
          capi::ZeltoMotionLinear(c.handle(), 1, (1u << t) | 1u, one, ec);
          expected = ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument);
          words = "positions";
        }
        std::this_thread::yield();
        const LastError last = lastError();
        if (!ec || last.value != expected || expected == 0 ||
            last.message.find(words) == std::string::npos) {
          ++wrong;
        }
        try {
          capi::ZeltoMotionEnable(nullptr, 1, 1u << t);
          ++wrong;
        } catch (const Error& error) {
          if (error.value() != ZELTO_ERROR(NotConnected, HQelCtrl)) ++wrong;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
