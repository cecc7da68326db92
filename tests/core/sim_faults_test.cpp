// The simulated controller's injected faults: only the platform functions a
// test can name are made to fail, so a misspelled name cannot inject nothing
// unnoticed.
#include "tests/support/sim_fixture.hpp"

namespace {

constexpr ErrorValue kFault = ZELTO_ERROR_CODE(CommunicationLost);

class SimFaultTest : public ztest::SimTest {};

TEST_F(SimFaultTest, NamesThatAreNoPlatformFunctionAreRefusedAndInjectNothing) {
  const char* const refused[] = {
      "QelTaskProgramSendComand",    // misspelled
      "qeltaskprogramsendcommand",   // wrong case
      "QelTaskProgramSendCommand ",  // trailing blank
      "QelSimReset",                 // a test control, not a platform function
      "ZeltoCommandExecute",         // the library's own export
      "",
      nullptr,
  };
  for (const char* name : refused) {
    SCOPED_TRACE(name != nullptr ? name : "null");
    EXPECT_EQ(QelSimFail(name, kFault, 0), 0);
  }
  double value = 0;
  EXPECT_EQ(ZeltoCommandExecute(handle, 0, "$return = 1", &value), 1) << ZeltoGetLastError();
}

TEST_F(SimFaultTest, FunctionsOfEveryPlatformLibraryCanBeMadeToFail) {
  // The system library, its compiler and the utilities.
  for (const char* name : {"QelTaskProgramSendCommand", "getDataCollectionStatus",
                           "QelCompilerCompileFile", "UtilMachineConfClose"}) {
    EXPECT_EQ(QelSimFail(name, kFault, 1), 1) << name;
  }
  EXPECT_EQ(ZeltoCommandExecute(handle, 0, "$return = 1", nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), kFault);
  // Error 0 removes a fault, and is accepted only for a platform function too.
  EXPECT_EQ(QelSimFail("QelTaskProgramSendCommand", kFault, 0), 1);
  EXPECT_EQ(QelSimFail("QelTaskProgramSendCommand", 0, 0), 1);
  EXPECT_EQ(QelSimFail("QelTaskProgramSendComand", 0, 0), 0);
  EXPECT_EQ(ZeltoCommandExecute(handle, 0, "$return = 1", nullptr), 1);
}

}  // namespace
