// Table-driven tests of the command exports: each case calls one export and
// names the exact line the simulated controller must receive, or the error the
// call must leave and the line, if any, that reached the controller.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "simulator/include/sim_errors.hpp"
#include "tests/support/sim_fixture.hpp"

namespace ztest {

using Lines = std::vector<std::string>;

// The task every call sends to; not 0, so that a task dropped on the way shows.
inline constexpr TaskIndex kTask = 3;
// Axes 0, 1 and 2, named X, Y and Z by the simulated controller.
inline constexpr AxisIndex kX = 0;
inline constexpr AxisIndex kY = 1;
inline constexpr AxisIndex kZ = 2;
// Axes 0 and 1 as a mask.
inline constexpr AxisMask kXY = 0x3;
// The first axis index the controller (16 axes by default) does not have.
inline constexpr AxisIndex kMissingAxis = 16;
// The compiler's value for an axis it does not know.
using qelsim::kBadAxis;
// A read whose command handed back no value.
inline constexpr ErrorValue kReturnValueExpected =
    ZELTO_ERROR(InvalidLibraryArgument, ReturnValueExpected);

using Call = std::function<int32_t(ZeltoHandle)>;
using Arrange = std::function<void(ZeltoHandle)>;
// A table entry's call of one export on the connection h.
#define CASE_CALL(...) [](ZeltoHandle h) -> int32_t { return __VA_ARGS__; }

// How the line travels: as a command asking for no value, or as a read.
enum class Sent { kCommand, kRead };

struct SentCase {
  const char* name;
  Call call;
  std::string text;  // the exact line the controller receives
  Sent sent = Sent::kCommand;
  Arrange arrange{};  // controller set-up before the call, if any
};

struct FailCase {
  const char* name;
  Call call;
  ErrorValue error;                   // the last error after the call returned 0
  std::optional<std::string> sent{};  // the line that reached the controller, if any
  Arrange arrange{};
};

// Gives axis i a name of lengths[i] characters and the controller exactly as
// many axes as there are lengths.
void NameAxes(std::initializer_list<size_t> lengths);
// The controller refuses the next command line with error.
void RejectNextCommand(ErrorValue error);
// Disables one of the axes the fixture enabled.
void DisableAxis(ZeltoHandle handle, const char* name);

// A fresh controller whose 16 axes are all enabled, so that homing and moves
// are accepted.
class CommandCaseTest : public SimTest {
 protected:
  void SetUp() override;
};

class SendsText : public CommandCaseTest, public ::testing::WithParamInterface<SentCase> {};
class Fails : public CommandCaseTest, public ::testing::WithParamInterface<FailCase> {};

// Failures name the case instead of dumping its bytes.
inline void PrintTo(const SentCase& c, std::ostream* os) { *os << c.name; }
inline void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

inline std::string CaseName(const ::testing::TestParamInfo<SentCase>& info) {
  return info.param.name;
}
inline std::string FailName(const ::testing::TestParamInfo<FailCase>& info) {
  return info.param.name;
}

}  // namespace ztest
