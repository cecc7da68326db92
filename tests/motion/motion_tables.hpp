// Table-driven tests of the motion exports: each case calls one export and
// names the exact line the simulated controller must receive, or the error the
// call must leave and whether anything was sent.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "support/sim_fixture.hpp"

namespace mtest {

// The task every call sends to; not 0, so that a task dropped on the way shows.
inline constexpr TaskIndex kTask = 3;
// Axes 0 and 1, named X and Y by the simulated controller.
inline constexpr AxisMask kXY = 0x3;
// The first axis index the controller (16 axes by default) does not have.
inline constexpr AxisIndex kMissingAxis = 16;
// The compiler's value for an axis it does not know.
inline constexpr ErrorValue kBadAxis = ztest::Err(10, 0);

using Call = std::function<int32_t(ZeltoHandle)>;
// A table entry's call of one export on the connection h.
#define MOTION_CALL(...) [](ZeltoHandle h) -> int32_t { return __VA_ARGS__; }

struct SentCase {
  const char* name;
  Call call;
  std::string text;                            // the exact line the controller receives
  std::function<void(ZeltoHandle)> arrange{};  // controller set-up before the call, if any
};

struct FailCase {
  const char* name;
  Call call;
  ErrorValue error;                 // the last error after the call returned 0
  std::optional<std::string> sent;  // the line that reached the controller, if any
  std::function<void(ZeltoHandle)> arrange{};
};

// Gives axis i a name of lengths[i] characters and the controller exactly as
// many axes as there are lengths.
void NameAxes(std::initializer_list<size_t> lengths);
// The controller refuses the next command line with error.
void RejectNextCommand(ErrorValue error);
// Disables one of the axes the fixture enabled.
void DisableAxis(ZeltoHandle handle, const char* name);

// A fresh controller whose 16 axes are all enabled, so that homing and moves
// are accepted, and a stale last error that a successful call must clear.
class MotionTest : public ztest::SimTest {
 protected:
  void SetUp() override;
};

class MotionSendsText : public MotionTest, public ::testing::WithParamInterface<SentCase> {};
class MotionFails : public MotionTest, public ::testing::WithParamInterface<FailCase> {};

// Failures name the case instead of dumping its bytes.
inline void PrintTo(const SentCase& c, std::ostream* os) { *os << c.name; }
inline void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

inline std::string CaseName(const ::testing::TestParamInfo<SentCase>& info) {
  return info.param.name;
}
inline std::string FailName(const ::testing::TestParamInfo<FailCase>& info) {
  return info.param.name;
}

}  // namespace mtest
