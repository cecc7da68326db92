// zelto::capi, generated from the model of the headers: a table of exports of
// every family (outputs, arrays, texts, enumerations, records, failures with
// their code and identifier), the no-throw forms, and the export list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>
#include <zelto.hpp>

#include "tests/support/sim_fixture.hpp"

namespace {

using namespace zelto;

// Checks the C++ wrappers in zelto::capi against the simulated controller. Compile-time assertions
// pin the signatures, and the tests then call through the fixture's handle and compare results
// with the plain C functions, the simulator's journal or the error raised. A failure can arrive as
// a thrown Error or in a trailing std::error_code, and in both cases the details are read back
// with lastError(), so that read must come before another wrapper call on the same thread. The
// data collection configuration is created on demand, shared through one field and freed before
// the base teardown.
class CapiTest : public ztest::SimTest {
 protected:
  void TearDown() override {
    // Freed before the base class tears down, because the configuration was made from the
    // fixture's handle. Tests that never called config() leave the pointer null and free nothing.
    if (config_ != nullptr) ZeltoDataCollectionConfigFree(config_);
    SimTest::TearDown();
  }
  DataCollectionConfig config() {
    // Created on first use and reused afterwards. This is the throwing form, so a failed creation
    // surfaces as an Error in the calling test.
    if (config_ == nullptr) config_ = capi::ZeltoDataCollectionConfigCreate(handle);
    return config_;
  }

 private:
  // Null until config() is first called; the fixture owns it and releases it in TearDown.
  DataCollectionConfig config_ = nullptr;
};

// The no-throw forms are noexcept, the others are not.
static_assert(noexcept(capi::ZeltoMotionMoveAbs(nullptr, 1, 0, 1.0, 1.0,
                                                std::declval<std::error_code&>())));
// Without the trailing error_code the same call has to throw to report a failure, so it must not
// be noexcept. The operand is never evaluated, which is why a null handle does no harm here.
static_assert(!noexcept(capi::ZeltoMotionMoveAbs(nullptr, 1, 0, 1.0, 1.0)));
// The promise also holds for forms that return a vector: an exception escaping one of them would
// end the process through std::terminate.
static_assert(noexcept(capi::ZeltoVariableGetGlobalDoubles(nullptr, 0, 1,
                                                           std::declval<std::error_code&>())));
static_assert(noexcept(capi::ZeltoGetLastBuildResults(nullptr, 1,
                                                      std::declval<std::error_code&>())));
// Outputs come back as values of the header's types: one as itself, several
// as a struct, a nullable one as an optional, arrays as vectors.
static_assert(std::is_same_v<decltype(capi::ZeltoProgramGetTaskState(nullptr, 1)), TaskState>);
// decltype of a member access yields the member's declared type, so this pins the struct's field
// itself and not a reference to it.
static_assert(std::is_same_v<decltype(capi::ZeltoCallbackWait(nullptr, 0).task), int32_t>);
static_assert(std::is_same_v<decltype(capi::ZeltoCallbackWait(nullptr, 0).number), uint32_t>);
static_assert(
    std::is_same_v<decltype(capi::ZeltoCommandExecute(nullptr, 1, "")), std::optional<double>>);
static_assert(std::is_same_v<decltype(capi::ZeltoGetLastBuildResults(nullptr, 1)),
                             std::vector<BuildResultEntry>>);
static_assert(
    std::is_same_v<decltype(capi::ZeltoDataCollectionGetStatus(nullptr)), DataCollectionStatus>);
static_assert(std::is_same_v<decltype(capi::ZeltoGetLastError()), ErrorValue>);

// The included file expands into the initializer list, one string after another. The comparison is
// ordered, so a missing, an extra or a moved export name fails the test.
TEST(CapiExports, EveryExportOfTheModelIsACall) {
  const std::vector<std::string> model = {
#include "model_exports.inc"
  };
  // Copied into strings so that both sides have the same type and are compared by text.
  const std::vector<std::string> generated(capi::kExports.begin(), capi::kExports.end());
  EXPECT_EQ(generated, model);
}

TEST_F(CapiTest, OutputsComeBackAsValues) {
  EXPECT_EQ(capi::ZeltoIsInitialized(), 1);
  LibraryVersion c{};
  // An assertion rather than an expectation: if the C call failed, the zeroed struct would serve
  // as the expected version below.
  ASSERT_EQ(ZeltoInformationGetLibraryVersion(&c), 1);
  const LibraryVersion version = capi::ZeltoInformationGetLibraryVersion();
  // Comparing tuples of the four fields avoids needing an operator== on the C struct.
  EXPECT_EQ(std::make_tuple(version.Major, version.Minor, version.Patch, version.Build),
            std::make_tuple(c.Major, c.Minor, c.Patch, c.Build));
  EXPECT_EQ(capi::ZeltoProgramGetTaskState(handle, 1), TaskState_Idle);
  EXPECT_EQ(capi::ZeltoDataCollectionGetStatus(handle).SamplePointsCollected, 0u);
  EXPECT_EQ(capi::ZeltoEnumTaskStateGetValueName(TaskState_Idle), "Idle");
  EXPECT_EQ(capi::GetErrorIdentifier(92, 5).value(),
            "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument");
  // The last argument says whether the output is wanted; with false the same code and location
  // give an empty optional.
  EXPECT_EQ(capi::GetErrorIdentifier(92, 5, false), std::nullopt);
}

TEST_F(CapiTest, ArraysAndTextsTravelBothWays) {
  const std::vector<double> values = {1.5, -2.0, 3.25};
  capi::ZeltoVariableSetGlobalDoubles(handle, 10, values, 3);
  EXPECT_EQ(capi::ZeltoVariableGetGlobalDoubles(handle, 10, 3), values);
  capi::ZeltoVariableSetGlobalString(handle, 2, std::string("text of a global"));
  EXPECT_EQ(capi::ZeltoVariableGetGlobalString(handle, 2), "text of a global");
  const double positions[] = {5.0, 6.0};
  capi::ZeltoMotionEnable(handle, 1, 0x3);
  // Mask 0x3 has bits 0 and 1 set, so two positions are needed: 5 goes to X and 6 to Y. Only the
  // last command is compared, since the enable was recorded before it.
  capi::ZeltoMotionLinear(handle, 1, 0x3, positions);
  EXPECT_EQ(ztest::Commands().back(), "LINEAR X 5 Y 6 ");
}

TEST_F(CapiTest, NullableOutputsAreAskedFor) {
  EXPECT_EQ(capi::ZeltoCommandExecute(handle, 1, "$return = 2 * 21"), 42.0);
  // Passing false says that no value is expected, so a line that assigns only a global succeeds
  // and returns an empty optional. The same line without it must throw, as checked next.
  EXPECT_EQ(capi::ZeltoCommandExecute(handle, 1, "$global[1] = 7", false), std::nullopt);
  try {
    capi::ZeltoCommandExecute(handle, 1, "$global[1] = 7");
    FAIL() << "a line without a value was asked for one";
  } catch (const Error& error) {
    EXPECT_EQ(error.value(), ZELTO_ERROR(InvalidLibraryArgument, ReturnValueExpected));
  }
}

// Failures: each call's error as zelto::Error with its value, names,
// identifier and the library's message text.
struct FailureCase {
  // Shown through SCOPED_TRACE, so a failed check names its case.
  const char* what;
  // Takes the handle as an argument so that a case can ignore it, as the null handle and zero
  // samples cases do.
  std::function<void(ZeltoHandle)> call;
  // Code in the low 32 bits, location in the high 32 bits.
  ErrorValue expected;
  const char* name;
  const char* locationName;
};

TEST_F(CapiTest, FailuresThrowTheirError) {
  const double two[] = {1.0, 2.0};
  // The two array cases disagree in opposite directions: mask 0x7 names three axes but gets two
  // positions, while a count of 1 comes with two values. Both must be refused with the same error.
  const std::vector<FailureCase> cases = {
      {"null handle", [](ZeltoHandle) { capi::ZeltoMotionEnable(nullptr, 1, 1); },
       ZELTO_ERROR(NotConnected, HQelCtrl), "NotConnected", "HQelCtrl"},
      {"array shorter than the mask",
       [&](ZeltoHandle h) { capi::ZeltoMotionLinear(h, 1, 0x7, two); },
       ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument), "InvalidLibraryArgument",
       "InvalidLibArgument"},
      {"array longer than its count",
       [&](ZeltoHandle h) { capi::ZeltoVariableSetGlobalDoubles(h, 0, two, 1); },
       ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument), "InvalidLibraryArgument",
       "InvalidLibArgument"},
      {"zero samples",
       [this](ZeltoHandle) { capi::ZeltoDataCollectionConfigSetSamples(config(), 0); },
       ZELTO_ERROR(DataCollectionConfiguration, DataCollectionInvalidNumberOfSamples),
       "DataCollectionConfiguration", "DataCollectionInvalidNumberOfSamples"},
      {"a word the controller does not know",
       [](ZeltoHandle h) { capi::ZeltoCommandExecute(h, 1, "FROBNICATE X", false); },
       ZELTO_ERROR(CompilerError, NoLocation), "CompilerError", "NoLocation"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call(handle);
      // ADD_FAILURE does not return, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_EQ(error.value(), c.expected);
      // The cast keeps the low half and the shift below takes the high half. For the zero samples
      // case these are 170 and 2.
      EXPECT_EQ(error.code(), static_cast<uint32_t>(c.expected));
      EXPECT_EQ(error.location(), static_cast<uint32_t>(c.expected >> 32));
      EXPECT_EQ(error.name(), c.name);
      EXPECT_EQ(error.locationName(), c.locationName);
      EXPECT_EQ(error.identifier(), std::string("Morvanel:Zelto:") + c.name + ":" + c.locationName);
      EXPECT_NE(std::string(error.what()), "");
      // Read straight after the catch, before the next case can replace the thread's last error.
      const LastError last = lastError();
      EXPECT_EQ(last.value, c.expected);
      EXPECT_EQ(last.message, error.what());
    }
  }
}

TEST_F(CapiTest, ALibraryErrorCarriesTheLibrarysMessage) {
  try {
    capi::ZeltoMotionMoveAbs(handle, 1, 40, 1.0, 1.0);
    FAIL() << "axis 40 moved";
  } catch (const Error& error) {
    // Axis 40 gets past the wrapper, so the error comes from the library. The expected value and
    // text are therefore taken from the C functions instead of being written out here.
    EXPECT_EQ(error.value(), ZeltoGetLastError());
    char text[512];
    ZeltoGetLastErrorString(text, sizeof text);
    EXPECT_EQ(std::string(error.what()), text);
    EXPECT_EQ(error.identifier(), errorIdentifier(error.value()));
  }
}

TEST_F(CapiTest, RefusedInputsSendNothing) {
  const double one[] = {1.0};
  EXPECT_THROW(capi::ZeltoMotionLinear(handle, 1, 0x3, one), Error);
  EXPECT_THROW(capi::ZeltoVariableSetGlobalDoubles(handle, 0, one, 2), Error);
  // An empty journal shows that both refusals happened in the wrapper, before the library called
  // the controller.
  EXPECT_TRUE(ztest::Journal().empty());
  EXPECT_NE(lastError().message.find("ZeltoVariableSetGlobalDoubles: values"), std::string::npos)
      << lastError().message;
}

TEST_F(CapiTest, NoThrowFormsSetTheErrorCode) {
  // Starts out holding an error, so the check after the successful call proves that it was cleared
  // and not merely left alone.
  std::error_code ec = std::make_error_code(std::errc::io_error);
  capi::ZeltoMotionEnable(handle, 1, 0x1, ec);
  EXPECT_FALSE(ec) << "a success clears the error code";

  capi::ZeltoMotionMoveAbs(nullptr, 1, 0, 1.0, 1.0, ec);
  // The error_code holds just the code, here 9; the location is available only from lastError().
  EXPECT_EQ(ec.value(), static_cast<int>(ZeltoErrorCode_NotConnected));
  // Compared by address, because std::error_category equality is defined by identity.
  EXPECT_EQ(&ec.category(), &category());
  EXPECT_STREQ(ec.category().name(), "zelto");
  EXPECT_EQ(ec.message(), "NotConnected");
  const LastError last = lastError();
  EXPECT_EQ(last.value, ZELTO_ERROR(NotConnected, HQelCtrl));
  EXPECT_EQ(last.identifier, "Morvanel:Zelto:NotConnected:HQelCtrl");
  char text[512];
  ZeltoGetLastErrorString(text, sizeof text);
  EXPECT_EQ(last.message, text);

  // A count of zero is a valid request that yields an empty vector.
  const std::vector<double> none = capi::ZeltoVariableGetGlobalDoubles(handle, 0, 0, ec);
  EXPECT_TRUE(none.empty());
  const double one[] = {1.0};
  capi::ZeltoMotionLinear(handle, 1, 0x3, one, ec);
  EXPECT_EQ(ec.value(), static_cast<int>(ZeltoErrorCode_InvalidLibraryArgument));
  EXPECT_NE(lastError().message.find("positions"), std::string::npos);

  // A later call of the layer clears the refusal: the library's error is the thread's again.
  capi::ZeltoMotionEnable(nullptr, 1, 0x1, ec);
  EXPECT_EQ(lastError().message.find("positions"), std::string::npos);
}

TEST(ErrorNames, AsTheErrorListNamesThem) {
  EXPECT_EQ(errorName(37), "ProgramTimeout");
  EXPECT_EQ(errorLocationName(37, 1), "WaitMoveTimeout");
  EXPECT_EQ(errorLocationName(16, 11), "Reserved");
  EXPECT_EQ(errorName(2), "") << "a code the list does not name";
  EXPECT_EQ(errorLocationName(37, 999), "");
  EXPECT_EQ(category().message(37), "ProgramTimeout");
  // An unnamed code still gets a printable message here, while errorName() returns an empty string
  // for it.
  EXPECT_EQ(category().message(2), "Error 2");
  const Error error(ZELTO_ERROR(ProgramTimeout, WaitMoveTimeout), "late");
  EXPECT_EQ(error.identifier(), "Morvanel:Zelto:ProgramTimeout:WaitMoveTimeout");
  // Location 1 is dropped in the conversion: the error_code carries only 37.
  EXPECT_EQ(error.errorCode(), std::error_code(37, category()));
}

}  // namespace
