/*
 * Enables X, as a disabled axis's move is refused, moves it, prints its position.
 */
#include <cstdio>
#include <zelto.hpp>

int main() {
  zelto::Controller c = zelto::connect();
  c.enable({"X"});
  c.moveAbs("X", 10, 20);
  c.waitForMotionDone({"X"}, std::chrono::seconds(5));
  std::printf("X is at %g\n", c.position("X"));
}
