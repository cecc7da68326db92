// Fuzzes the gateway modules of this build's MATLAB set through the stand-in
// MATLAB host, against the simulated controller. An input picks a gateway,
// the outputs asked for, and each input array: the run's open connection,
// parameter file or data collection configuration, a forgotten handle, a
// number of any class and shape, a text, a logical or a struct; sometimes the
// host's allocations fail. Checked: a call either succeeds with only the
// outputs asked for or raises an error with an identifier; a call that
// succeeds had as many inputs as the gateway declares, and exactly one
// element in each input of one value; and once its inputs and outputs are
// released the host holds exactly what it held before.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "MexHost.h"
#include "matlab/ZeltoMex.h"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/fuzz/gateway_inputs.inc"
#include "tests/support/mex_module.hpp"

namespace {

struct Module {
  std::string name;
  MexFunctionPointer entry;
  std::string inputs;  // one letter per input: "1" one value, "n" an array or a text
};

std::vector<Module>& Modules() {
  static std::vector<Module> modules = [] {
    std::vector<Module> loaded;
    for (const auto& gateway : kGatewayInputs) {
      std::string error;
      const MexFunctionPointer entry =
          LoadMexFunction(gateway.gateway + std::string(MexModuleSuffix()), &error);
      if (entry == nullptr) zfuzz::Broken(__FILE__, __LINE__, error.c_str());
      loaded.push_back({gateway.gateway, entry, gateway.inputs});
    }
    return loaded;
  }();
  return modules;
}

MexFunctionPointer Entry(const char* name) {
  for (const Module& module : Modules()) {
    if (module.name == name) return module.entry;
  }
  zfuzz::Broken(__FILE__, __LINE__, name);
}

uint64_t UInt64Of(const mxArray* array) {
  uint64_t value = 0;
  std::memcpy(&value, mxGetData(array), sizeof value);
  return value;
}

mxArray* UInt64Scalar(uint64_t value) {
  mxArray* array = mxCreateNumericMatrix(1, 1, mxUINT64_CLASS, mxREAL);
  std::memcpy(mxGetData(array), &value, sizeof value);
  return array;
}

// Calls a gateway that makes a handle, and returns it.
uint64_t MakeHandle(const char* gateway, int32_t nrhs, const mxArray* prhs[]) {
  mxArray* plhs[1] = {nullptr};
  MexHostError error{};
  if (MexHostCall(Entry(gateway), gateway, 1, plhs, nrhs, prhs, &error) != 1) {
    zfuzz::Broken(__FILE__, __LINE__, error.message);
  }
  const uint64_t value = UInt64Of(plhs[0]);
  mxDestroyArray(plhs[0]);
  return value;
}

// The handles of the run, made again when a call has released one.
struct Handles {
  uint64_t connection = 0;
  uint64_t parameterFile = 0;
  uint64_t configuration = 0;
  uint64_t forgotten = 0;

  // Releases a handle a call has made, so that none piles up from run to run.
  void Release(uint64_t value) {
    static const struct {
      ZeltoMexHandleKind kind;
      const char* gateway;
    } kReleases[] = {
        {ZeltoMexHandle_Connection, "ZeltoDisconnect_internal"},
        {ZeltoMexHandle_ParameterFile, "ZeltoParameterFileClose_internal"},
        {ZeltoMexHandle_DataCollectionConfig, "ZeltoDataCollectionConfigFree_internal"}};
    if (value == connection || value == parameterFile || value == configuration) return;
    for (const auto& release : kReleases) {
      if (!ZeltoMexIsLiveHandle(value, release.kind)) continue;
      mxArray* handle = UInt64Scalar(value);
      const mxArray* inputs[] = {handle};
      mxArray* outputs[1] = {nullptr};
      MexHostError error{};
      if (MexHostCall(Entry(release.gateway), release.gateway, 0, outputs, 1, inputs, &error) !=
          1) {
        zfuzz::Broken(__FILE__, __LINE__, error.message);
      }
      mxDestroyArray(handle);
    }
  }

  void Renew() {
    if (!ZeltoMexIsLiveHandle(connection, ZeltoMexHandle_Connection)) {
      if (connection != 0) forgotten = connection;
      connection = MakeHandle("ZeltoConnect_internal", 0, nullptr);
    }
    if (!ZeltoMexIsLiveHandle(parameterFile, ZeltoMexHandle_ParameterFile)) {
      parameterFile = MakeHandle("ZeltoParameterFileGetDefaults_internal", 0, nullptr);
    }
    if (!ZeltoMexIsLiveHandle(configuration, ZeltoMexHandle_DataCollectionConfig)) {
      mxArray* handle = UInt64Scalar(connection);
      const mxArray* inputs[] = {handle};
      configuration = MakeHandle("ZeltoDataCollectionConfigCreate_internal", 1, inputs);
      mxDestroyArray(handle);
    }
  }
};

constexpr mxClassID kNumericClasses[] = {
    mxDOUBLE_CLASS, mxSINGLE_CLASS, mxINT8_CLASS,   mxUINT8_CLASS, mxINT16_CLASS,
    mxUINT16_CLASS, mxINT32_CLASS,  mxUINT32_CLASS, mxINT64_CLASS, mxUINT64_CLASS};

// Stores value in element i of a numeric array of any class.
void Store(mxArray* array, size_t i, double value) {
  char* data = static_cast<char*>(mxGetData(array));
  const mxClassID id = mxGetClassID(array);
  auto put = [&](auto converted) {
    std::memcpy(data + i * sizeof converted, &converted, sizeof converted);
  };
  // Whole values in range of the class; anything else is kept as 0.
  auto whole = [&](double low, double high) { return value >= low && value <= high ? value : 0.0; };
  switch (id) {
    case mxDOUBLE_CLASS:
      put(value);
      break;
    case mxSINGLE_CLASS:
      put(static_cast<float>(whole(-3.4e38, 3.4e38)));
      break;
    case mxINT8_CLASS:
      put(static_cast<int8_t>(whole(-128, 127)));
      break;
    case mxUINT8_CLASS:
      put(static_cast<uint8_t>(whole(0, 255)));
      break;
    case mxINT16_CLASS:
      put(static_cast<int16_t>(whole(-32768, 32767)));
      break;
    case mxUINT16_CLASS:
      put(static_cast<uint16_t>(whole(0, 65535)));
      break;
    case mxINT32_CLASS:
      put(static_cast<int32_t>(whole(-2147483648.0, 2147483647.0)));
      break;
    case mxUINT32_CLASS:
      put(static_cast<uint32_t>(whole(0, 4294967295.0)));
      break;
    case mxINT64_CLASS:
      put(static_cast<int64_t>(whole(-9.2e18, 9.2e18)));
      break;
    default:
      put(static_cast<uint64_t>(whole(0, 1.8e19)));
      break;
  }
}

double SomeNumber(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      return input.ConsumeIntegralInRange<int>(-2, 20);
    case 1:
      return input.ConsumeIntegral<int32_t>();
    case 2:
      return input.ConsumeIntegral<uint32_t>();
    default:
      return input.ConsumeFloatingPoint<double>();
  }
}

// A text without folder separators: a path must not leave the scratch folder.
std::string SomeText(FuzzedDataProvider& input) {
  std::string text = input.ConsumeRandomLengthString(300);
  std::replace(text.begin(), text.end(), '/', '_');
  std::replace(text.begin(), text.end(), '\\', '_');
  return text;
}

mxArray* MakeInput(FuzzedDataProvider& input, const Handles& handles) {
  switch (input.ConsumeIntegralInRange<int>(0, 11)) {
    case 0:
    case 1:
      return UInt64Scalar(handles.connection);
    case 2:
      return UInt64Scalar(handles.parameterFile);
    case 3:
      return UInt64Scalar(handles.configuration);
    case 4:
      return UInt64Scalar(handles.forgotten != 0 ? handles.forgotten : handles.connection ^ 1);
    case 5: {  // a scalar of any numeric class
      const mxClassID id = kNumericClasses[input.ConsumeIntegralInRange<size_t>(0, 9)];
      mxArray* array = mxCreateNumericMatrix(1, 1, id, mxREAL);
      Store(array, 0, SomeNumber(input));
      return array;
    }
    case 6: {  // a row, column or matrix of any numeric class, maybe empty
      const mxClassID id = kNumericClasses[input.ConsumeIntegralInRange<size_t>(0, 9)];
      const int rows = input.ConsumeIntegralInRange<int>(0, 3);
      const int columns = input.ConsumeIntegralInRange<int>(0, 40);
      mxArray* array = mxCreateNumericMatrix(rows, columns, id, mxREAL);
      for (size_t i = 0; i < static_cast<size_t>(rows) * columns; ++i)
        Store(array, i, SomeNumber(input));
      return array;
    }
    case 7:
    case 8: {
      const std::string text = SomeText(input);
      return mxCreateString(text.c_str());
    }
    case 9: {
      const std::string first = SomeText(input);
      const std::string second = SomeText(input);
      const char* rows[] = {first.c_str(), second.c_str()};
      return mxCreateCharMatrixFromStrings(2, rows);
    }
    case 10:
      return mxCreateLogicalScalar(input.ConsumeBool());
    default:
      return mxCreateStructMatrix(1, 1, 0, nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Relative paths a gateway is given land in the scratch folder.
  if (chdir(zfuzz::ScratchFolder().c_str()) != 0) zfuzz::Broken(__FILE__, __LINE__, "chdir");
  // A gateway makes the text buffer its caller asks for, up to 4 GiB: the host
  // refuses what its maximum array size does not allow, as MATLAB does, so
  // that such a call is one that fails with an out-of-memory error instead
  // of one that takes gigabytes.
  MexHostSetMaxArrayBytes(64u << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Handles handles;
  FuzzedDataProvider input(data, size);
  zfuzz::FreshController();
  MexHostFailAllocations(0, 0);
  handles.Renew();
  const int64_t held = MexHostLiveAllocations();

  const Module& module = Modules()[input.ConsumeIntegralInRange<size_t>(0, Modules().size() - 1)];
  const int32_t nlhs = input.ConsumeIntegralInRange<int32_t>(0, 4);
  const int32_t nrhs = input.ConsumeIntegralInRange<int32_t>(0, 9);
  std::vector<mxArray*> inputs;
  for (int32_t i = 0; i < nrhs; ++i) inputs.push_back(MakeInput(input, handles));
  if (input.ConsumeIntegralInRange<int>(0, 7) == 0) {
    MexHostFailAllocations(input.ConsumeIntegralInRange<int32_t>(0, 6),
                           input.ConsumeIntegralInRange<int32_t>(1, 3));
  }
  if (module.name == "ZeltoCallbackWait_internal") {
    // Nothing raises a callback here: the wait ends at once instead of at its time-out.
    ZeltoCallbackWaitCancel(reinterpret_cast<ZeltoHandle>(handles.connection));
  }

  std::vector<mxArray*> outputs(static_cast<size_t>(std::max(nlhs, 1)) + 1, nullptr);
  mxArray* const marker = reinterpret_cast<mxArray*>(&outputs);
  outputs.back() = marker;
  MexHostError error{};
  std::vector<const mxArray*> arguments(inputs.begin(), inputs.end());
  const int32_t ok = MexHostCall(module.entry, module.name.c_str(), nlhs, outputs.data(), nrhs,
                                 arguments.data(), &error);
  MexHostFailAllocations(0, 0);
  ZFUZZ_CHECK(outputs.back() == marker);  // nothing placed past the slots the host gave
  outputs.pop_back();
  ZFUZZ_CHECK(std::memchr(error.identifier, '\0', sizeof error.identifier) != nullptr);
  ZFUZZ_CHECK(std::memchr(error.message, '\0', sizeof error.message) != nullptr);
  if (ok == 1) {
    ZFUZZ_CHECK(!error.raised);
    ZFUZZ_CHECK(static_cast<size_t>(nrhs) == module.inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
      ZFUZZ_CHECK(module.inputs[i] != '1' || mxGetNumberOfElements(inputs[i]) == 1);
    }
    // No output beyond those asked for (one may always be placed).
    for (size_t i = static_cast<size_t>(std::max(nlhs, 1)); i < outputs.size(); ++i) {
      ZFUZZ_CHECK(outputs[i] == nullptr);
    }
  } else {
    ZFUZZ_CHECK(error.raised);
    ZFUZZ_CHECK(error.message[0] != '\0');
    for (mxArray* output : outputs) ZFUZZ_CHECK(output == nullptr);
  }
  for (mxArray* output : outputs) {
    if (output == nullptr) continue;
    if (mxGetClassID(output) == mxUINT64_CLASS && mxGetNumberOfElements(output) == 1) {
      handles.Release(UInt64Of(output));
    }
    mxDestroyArray(output);
  }
  for (mxArray* array : inputs) mxDestroyArray(array);
  ZFUZZ_CHECK(MexHostLiveAllocations() == held);
  return 0;
}
