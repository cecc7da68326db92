// Shared cases for the process and I/O command tests: a table row names an
// export call and the exact line the controller must receive, or the error it
// must fail with.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/sim_fixture.hpp"

namespace ptest {

using Lines = std::vector<std::string>;
using ztest::Err;
using ztest::kInvalidArgument;

inline constexpr ErrorValue kReturnValueExpected = Err(92, 14);
inline constexpr ErrorValue kBadAxis = Err(10, 0);  // the compiler's InvalidAxisIndex

inline constexpr TaskIndex kTask = 3;
inline constexpr AxisIndex kX = 0;
inline constexpr AxisIndex kY = 1;
inline constexpr AxisIndex kZ = 2;
inline constexpr AxisIndex kMissingAxis = 20;  // the controller has 16 axes

using Call = std::function<int32_t(ZeltoHandle)>;

// How the line travels: as a command asking for no value, or as a read.
enum class Sent { kCommand, kRead };

struct SentCase {
  const char* name;
  Call call;
  const char* text;
  Sent sent = Sent::kCommand;
  std::function<void()> arrange = nullptr;
};

struct FailCase {
  const char* name;
  Call call;
  ErrorValue error;
  // The line the controller received and refused; null when nothing may be sent.
  const char* sent = nullptr;
  std::function<void()> arrange = nullptr;
};

class SendsText : public ztest::SimTest, public ::testing::WithParamInterface<SentCase> {};
class Fails : public ztest::SimTest, public ::testing::WithParamInterface<FailCase> {};

inline void PrintTo(const SentCase& c, std::ostream* out) { *out << c.name; }
inline void PrintTo(const FailCase& c, std::ostream* out) { *out << c.name; }

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace ptest
