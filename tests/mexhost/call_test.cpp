// MEX calls through the stand-in host: a module file loaded as MATLAB loads
// it, what a call keeps and what it releases, and the errors it raises.
#include <gtest/gtest.h>

#include <string>

#include "MexHost.h"
#include "tests/support/mex_module.hpp"

namespace {

class MexHostCallTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    entry_ = LoadMexFunction(std::string("mexhost_probe") + MexModuleSuffix(), &load_error_);
  }
  void SetUp() override { ASSERT_NE(entry_, nullptr) << load_error_; }

  // Runs the probe with its action and a text as inputs and three output slots.
  int32_t Call(const char* action, const char* text = "") {
    const mxArray* inputs[] = {mxCreateString(action), mxCreateString(text)};
    const int32_t result = MexHostCall(entry_, "mexhost_probe", 3, outputs_, 2, inputs, &error_);
    for (const mxArray* input : inputs) mxDestroyArray(const_cast<mxArray*>(input));
    return result;
  }
  void DestroyOutputs() {
    for (mxArray*& output : outputs_) {
      mxDestroyArray(output);
      output = nullptr;
    }
  }

  static MexFunctionPointer entry_;
  static std::string load_error_;
  mxArray* outputs_[3] = {};
  MexHostError error_{};
};

MexFunctionPointer MexHostCallTest::entry_ = nullptr;
std::string MexHostCallTest::load_error_;

std::string Text(const mxArray* array) {
  char* text = mxArrayToString(array);
  const std::string result = text != nullptr ? text : "<not a char array>";
  mxFree(text);
  return result;
}

TEST_F(MexHostCallTest, KeepsTheOutputsAndReleasesEverythingElse) {
  const int64_t before = MexHostLiveAllocations();
  ASSERT_EQ(Call("outputs"), 1) << error_.message;
  EXPECT_EQ(error_.raised, 0);
  // The int32 matrix, the struct with its two values and the name: the
  // temporaries, blocks and inputs of the call are gone.
  EXPECT_EQ(MexHostLiveAllocations(), before + 5);

  ASSERT_EQ(mxGetClassID(outputs_[0]), mxINT32_CLASS);
  ASSERT_EQ(mxGetM(outputs_[0]), 2u);
  ASSERT_EQ(mxGetN(outputs_[0]), 3u);
  const int32_t* values = static_cast<const int32_t*>(mxGetData(outputs_[0]));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(values[i], i + 1);
  EXPECT_EQ(Text(mxGetField(outputs_[1], 0, "Name")), "probe");
  const double* value = mxGetPr(mxGetField(outputs_[1], 0, "Value"));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(*value, 2.5);
  EXPECT_EQ(Text(outputs_[2]), "mexhost_probe");

  DestroyOutputs();
  EXPECT_EQ(MexHostLiveAllocations(), before);
}

TEST_F(MexHostCallTest, AnErrorReleasesEverythingAndReportsWhatWasRaised) {
  struct Case {
    const char* action;
    const char* identifier;
    const char* message;
  };
  // The percent signs are the argument's (formatted once) or the whole text's
  // (not formatted at all).
  const Case cases[] = {
      {"fail", "MexHostProbe:failed", "rate 50% of %d (7)"},
      {"fail-plain", "", "rate 50% of %d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const int64_t before = MexHostLiveAllocations();
    ASSERT_EQ(Call(c.action, "rate 50% of %d"), 0);
    EXPECT_EQ(error_.raised, 1);
    EXPECT_STREQ(error_.identifier, c.identifier);
    EXPECT_STREQ(error_.message, c.message);
    for (const mxArray* output : outputs_) EXPECT_EQ(output, nullptr);
    EXPECT_EQ(MexHostLiveAllocations(), before);

    // The host takes the next call as if nothing had happened.
    ASSERT_EQ(Call("outputs"), 1) << error_.message;
    EXPECT_EQ(error_.raised, 0);
    DestroyOutputs();
    EXPECT_EQ(MexHostLiveAllocations(), before);
  }
}

TEST_F(MexHostCallTest, AModuleThatIsNotThereIsReported) {
  std::string error;
  EXPECT_EQ(LoadMexFunction(std::string("no_such_module") + MexModuleSuffix(), &error), nullptr);
  EXPECT_NE(error.find("no_such_module"), std::string::npos) << error;
}

}  // namespace
