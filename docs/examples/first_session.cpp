// The first session: connect, enable X, move it, wait, read where it is, and
// see an error: Y is not enabled, so its move is refused.
#include <chrono>
#include <cstdio>
#include <zelto.hpp>

int main() {
  zelto::Controller c = zelto::connect();  // disconnects when it ends
  c.enable({"X"});
  c.moveAbs("X", 10, 20);  // to 10 units at 20 units/s
  c.waitForMotionDone({"X"}, std::chrono::seconds(5));
  std::printf("X is at %g\n", c.position("X"));
  try {
    c.moveAbs("Y", 10, 20);  // Y is not enabled
  } catch (const zelto::Error& e) {
    std::printf("error %.*s: %s\n", static_cast<int>(e.name().size()), e.name().data(), e.what());
  }
}
