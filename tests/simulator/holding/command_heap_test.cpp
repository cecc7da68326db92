// The simulated controller's command path takes no heap memory once it has
// run a command of the same kind: a host's command loop then costs the same
// whether or not another thread exists (the allocator leaves its fast path for
// one thread as soon as a second one starts).
#include <string>

#include "QelSimMachine.h"
#include "tests/simulator/holding/counting_new.hpp"
#include "tests/support/sim_fixture.hpp"

namespace {

struct CommandCase {
  const char* name;
  const char* line;
  bool result;  // the line returns a value
};
// Lines that succeed; a refused line writes its message, which may take memory.
const CommandCase kCommandCases[] = {
    {"Enable", "ENABLE X Y", false},
    {"MoveInc", "MOVEINC X 1 10", false},
    {"Linear", "LINEAR X 0 Y 1 F 10", false},
    {"Assignment", "$global[1] = 2 * 3", false},
    {"Return", "$return = $global[1] + 1", true},
    {"Acknowledge", "ACKNOWLEDGEALL", false},
    {"PsoWindow", "PSOWINDOW X 1 RANGE -0.5, 12.25", false},
    {"PsoArm", "PSOCONTROL X ARM", false},
    {"AcquisitionArray", "DATAACQ X 1 ARRAY 0, 1000", false},
    {"ArrayRead", "ARRAY X READ $global[0] 0 100 FAST", false},
    {"AnalogTrack", "ANALOG TRACK X, 0, 1 SCALE 2 OFFSET 0 LIMIT -5, 5", false},
    {"UserTaskWarning", "USERTASKWARNING 2, -7", false},
};

class CommandHeapTest : public ztest::SimTest, public ::testing::WithParamInterface<CommandCase> {
 protected:
  // Allocations made by running the line once more after it ran once.
  long SecondRun(const char* line, bool result) {
    double value = 0;
    EXPECT_EQ(ZeltoCommandExecute(handle, 1, line, result ? &value : nullptr), 1);
    QelSimAdvanceTime(1000);  // a move is over
    const long before = zheap::t_allocations;
    EXPECT_EQ(ZeltoCommandExecute(handle, 1, line, result ? &value : nullptr), 1);
    return zheap::t_allocations - before;
  }
};

TEST_P(CommandHeapTest, ASecondCommandOfItsKindTakesNoHeap) {
  ASSERT_EQ(ZeltoCommandExecute(handle, 1, "ENABLE X Y", nullptr), 1);
  EXPECT_EQ(SecondRun(GetParam().line, GetParam().result), 0) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandHeapTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandHeapTest, LooksTakeNoHeap) {
  double value = 0;
  double globals[4];
  const auto looks = [&] {
    EXPECT_EQ(ZeltoStatusGetItem(handle, 0, QelSimItem_PositionFeedback, 0, &value), 1);
    EXPECT_EQ(ZeltoVariableGetGlobalDoubles(handle, 0, globals, 4), 1);
    TaskState state;
    EXPECT_EQ(ZeltoProgramGetTaskState(handle, 1, &state), 1);
  };
  looks();
  const long before = zheap::t_allocations;
  looks();
  EXPECT_EQ(zheap::t_allocations - before, 0);
}

}  // namespace
