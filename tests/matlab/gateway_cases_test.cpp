// Runs the gateway case table through the modules built for this build's
// MATLAB target, calling their mexFunction as MATLAB does through our
// stand-in host, against the simulated controller. Rows whose values this
// host cannot make (cell and complex arrays) are left to the Octave run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MexHost.h"
#include "QelSim.h"
#include "matlab/ZeltoMex.h"
#include "tests/matlab/case_table.hpp"
#include "tests/support/mex_module.hpp"
#include "tests/support/sim_fixture.hpp"

// A row as test output shows it.
void PrintTo(const GatewayCase& row, std::ostream* out) {
  *out << "gateway_cases.txt line " << row.line << " (" << row.gateway << ")";
}

namespace {

constexpr char kInvalidArgument[] = "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument";

const GatewayCaseTable& Table() {
  static const GatewayCaseTable table = ParseGatewayCases(GatewayCasesText());
  return table;
}

bool InSet(const std::string& gateway) {
  const auto& set = GatewaySet();
  return std::find(set.begin(), set.end(), gateway) != set.end();
}

bool HasPrefix(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Arrays made outside a call are the test's until it destroys them.
struct ArrayDeleter {
  void operator()(mxArray* array) const { mxDestroyArray(array); }
};
using Array = std::unique_ptr<mxArray, ArrayDeleter>;

// The handles a run works with: H (open), stale (handed out, then forgotten).
struct Handles {
  uint64_t open = 0;
  uint64_t stale = 0;
};

class Unsupported : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

mxClassID ClassOf(const std::string& name) {
  static const std::map<std::string, mxClassID> kClasses = {
      {"double", mxDOUBLE_CLASS}, {"single", mxSINGLE_CLASS},  {"int8", mxINT8_CLASS},
      {"uint8", mxUINT8_CLASS},   {"int16", mxINT16_CLASS},    {"uint16", mxUINT16_CLASS},
      {"int32", mxINT32_CLASS},   {"uint32", mxUINT32_CLASS},  {"int64", mxINT64_CLASS},
      {"uint64", mxUINT64_CLASS}, {"logical", mxLOGICAL_CLASS}};
  const auto found = kClasses.find(name);
  if (found == kClasses.end()) throw std::runtime_error("unknown class " + name);
  return found->second;
}

// The numbers of [a,b,...] (a row), [a;b;...] (a column) or a single number.
std::vector<double> Numbers(std::string text, bool* column) {
  text.erase(std::remove(text.begin(), text.end(), '['), text.end());
  text.erase(std::remove(text.begin(), text.end(), ']'), text.end());
  *column = text.find(';') != std::string::npos;
  const char separator = *column ? ';' : ',';
  std::vector<double> values;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    values.push_back(std::strtod(text.substr(start, end - start).c_str(), nullptr));
    start = end + 1;
  }
  return values;
}

template <class T>
void Fill(void* data, const std::vector<double>& values) {
  for (size_t i = 0; i < values.size(); ++i) static_cast<T*>(data)[i] = static_cast<T>(values[i]);
}

mxArray* UInt64Scalar(uint64_t value) {
  mxArray* array = mxCreateNumericMatrix(1, 1, mxUINT64_CLASS, mxREAL);
  std::memcpy(mxGetData(array), &value, sizeof value);
  return array;
}

// An array for a plain value token of the table (no handle); throws
// Unsupported for the kinds this host has no arrays of.
Array MakePlainValue(const std::string& token) {
  const size_t colon = token.find(':');
  const std::string kind = token.substr(0, colon);
  const std::string text = token.substr(colon + 1);
  if (kind == "cell" || kind == "complex") throw Unsupported(kind + " arrays");
  if (kind == "struct") return Array(mxCreateStructMatrix(1, 1, 0, nullptr));
  if (kind == "error" || kind == "errors") {
    // error:<code>/<location>: 1-by-1; errors:<n>: 1-by-n, every Code and Location 0.
    const char* fields[] = {"Code", "Location"};
    const size_t slash = text.find('/');
    const int count = kind == "errors" ? std::stoi(text) : 1;
    Array array(mxCreateStructMatrix(1, count, 2, fields));
    for (int i = 0; i < count; ++i) {
      const std::string code = kind == "errors" ? "0" : text.substr(0, slash);
      const std::string location = kind == "errors" ? "0" : text.substr(slash + 1);
      mxSetField(array.get(), i, "Code", MakePlainValue("double:" + code).release());
      mxSetField(array.get(), i, "Location", MakePlainValue("double:" + location).release());
    }
    return array;
  }
  if (kind == "char") return Array(mxCreateString(QuotedTexts(text).at(0).c_str()));
  if (kind == "chars") {
    std::vector<std::string> rows = QuotedTexts(text);
    std::vector<const char*> pointers;
    for (const auto& row : rows) pointers.push_back(row.c_str());
    return Array(mxCreateCharMatrixFromStrings(static_cast<int>(pointers.size()), pointers.data()));
  }
  bool column = false;
  const std::vector<double> values = Numbers(text, &column);
  const mxClassID id = ClassOf(kind);
  const int count = static_cast<int>(values.size());
  const int rows = column ? count : (values.empty() ? 0 : 1);
  const int columns = column ? 1 : count;
  if (id == mxLOGICAL_CLASS) {
    if (values.size() != 1) throw std::runtime_error("one logical value only: " + token);
    return Array(mxCreateLogicalScalar(values[0] != 0));
  }
  Array array(mxCreateNumericMatrix(rows, columns, id, mxREAL));
  void* data = mxGetData(array.get());
  switch (id) {
    case mxDOUBLE_CLASS:
      Fill<double>(data, values);
      break;
    case mxSINGLE_CLASS:
      Fill<float>(data, values);
      break;
    case mxINT8_CLASS:
      Fill<int8_t>(data, values);
      break;
    case mxUINT8_CLASS:
      Fill<uint8_t>(data, values);
      break;
    case mxINT16_CLASS:
      Fill<int16_t>(data, values);
      break;
    case mxUINT16_CLASS:
      Fill<uint16_t>(data, values);
      break;
    case mxINT32_CLASS:
      Fill<int32_t>(data, values);
      break;
    case mxUINT32_CLASS:
      Fill<uint32_t>(data, values);
      break;
    case mxINT64_CLASS:
      Fill<int64_t>(data, values);
      break;
    case mxUINT64_CLASS:
      Fill<uint64_t>(data, values);
      break;
    default:
      break;
  }
  return array;
}

size_t ElementSize(mxClassID id) {
  switch (id) {
    case mxDOUBLE_CLASS:
    case mxINT64_CLASS:
    case mxUINT64_CLASS:
      return 8;
    case mxSINGLE_CLASS:
    case mxINT32_CLASS:
    case mxUINT32_CLASS:
      return 4;
    case mxINT16_CLASS:
    case mxUINT16_CLASS:
    case mxCHAR_CLASS:
      return 2;
    default:
      return 1;
  }
}

uint64_t UInt64Of(const mxArray* array) {
  uint64_t value = 0;
  std::memcpy(&value, mxGetData(array), sizeof value);
  return value;
}

// Why an output does not match its token; "" when it does. (newfile is
// looked at by the host, which can call gateways.)
std::string OutputProblem(const std::string& wanted, const mxArray* got) {
  if (got == nullptr) return "not placed";
  if (wanted == "newhandle") {
    if (mxGetClassID(got) != mxUINT64_CLASS || mxGetNumberOfElements(got) != 1) {
      return "not a uint64 scalar";
    }
    const uint64_t value = UInt64Of(got);
    if (value == 0 || !ZeltoMexIsLiveHandle(value, ZeltoMexHandle_Connection)) {
      return "not a live connection handle";
    }
    if (sizeof(void*) == 4 && (value >> 32) != 0) return "a 32-bit handle with a nonzero high half";
    return "";
  }
  if (HasPrefix(wanted, "structs0:")) {
    // A 1-by-0 struct array with exactly these fields, in this order.
    std::vector<std::string> names;
    std::string rest = wanted.substr(9);
    for (size_t comma; (comma = rest.find(',')) != std::string::npos;
         rest = rest.substr(comma + 1)) {
      names.push_back(rest.substr(0, comma));
    }
    names.push_back(rest);
    if (!mxIsStruct(got) || mxGetM(got) != 1 || mxGetN(got) != 0 ||
        mxGetNumberOfFields(got) != static_cast<int>(names.size())) {
      return "not a 1-by-0 struct array of " + std::to_string(names.size()) + " fields";
    }
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] != mxGetFieldNameByNumber(got, static_cast<int>(i))) {
        return "field " + std::to_string(i + 1) + " is not " + names[i];
      }
    }
    return "";
  }
  if (HasPrefix(wanted, "struct:") && wanted != "struct:{}") {
    std::vector<std::string> pairs;
    std::string rest = wanted.substr(7);
    for (size_t comma; (comma = rest.find(',')) != std::string::npos;
         rest = rest.substr(comma + 1)) {
      pairs.push_back(rest.substr(0, comma));
    }
    pairs.push_back(rest);
    if (!mxIsStruct(got) || mxGetNumberOfElements(got) != 1 ||
        mxGetNumberOfFields(got) != static_cast<int>(pairs.size())) {
      return "not a 1-by-1 struct of " + std::to_string(pairs.size()) + " fields";
    }
    for (const std::string& pair : pairs) {
      const std::string name = pair.substr(0, pair.find('='));
      const double value = std::strtod(pair.substr(pair.find('=') + 1).c_str(), nullptr);
      const mxArray* field = mxGetField(got, 0, name.c_str());
      if (field == nullptr || mxGetClassID(field) != mxDOUBLE_CLASS ||
          mxGetNumberOfElements(field) != 1 || *mxGetPr(field) != value) {
        return "field " + name + " is not " + pair.substr(pair.find('=') + 1);
      }
    }
    return "";
  }
  const Array expected = MakePlainValue(wanted);
  const mxClassID id = mxGetClassID(expected.get());
  if (mxGetClassID(got) != id || mxGetM(got) != mxGetM(expected.get()) ||
      mxGetN(got) != mxGetN(expected.get())) {
    return "class or size differs from " + wanted;
  }
  const size_t bytes = mxGetNumberOfElements(got) * ElementSize(id);
  if (bytes != 0 && std::memcmp(mxGetData(got), mxGetData(expected.get()), bytes) != 0) {
    return "value differs from " + wanted;
  }
  return "";
}

// What a call gives back.
struct Outcome {
  bool ok = false;
  MexHostError error{};
  std::vector<mxArray*> outputs;
  uint32_t platformCalls = 0;
  std::vector<std::string> sent;

  Outcome() = default;
  Outcome(const Outcome&) = delete;
  Outcome& operator=(const Outcome&) = delete;
  ~Outcome() {
    for (mxArray* output : outputs) mxDestroyArray(output);
  }
};

class GatewayHost {
 public:
  static GatewayHost& Instance() {
    static GatewayHost host;
    return host;
  }

  MexFunctionPointer Entry(const std::string& gateway) {
    auto found = entries_.find(gateway);
    if (found != entries_.end()) return found->second;
    std::string error;
    MexFunctionPointer entry = LoadMexFunction(gateway + MexModuleSuffix(), &error);
    if (entry == nullptr) throw std::runtime_error(error);
    return entries_[gateway] = entry;
  }

  // Calls a gateway once; the outputs left in the slots become the outcome's.
  void Call(const std::string& gateway, int nargout, const std::vector<Array>& inputs,
            Outcome* outcome, int allocAfter = -1, int allocCount = 0) {
    std::vector<const mxArray*> prhs;
    for (const Array& input : inputs) prhs.push_back(input.get());
    outcome->outputs.assign(static_cast<size_t>(std::max(nargout, 1)), nullptr);
    MexFunctionPointer entry = Entry(gateway);
    QelSimJournalClear();
    if (allocAfter >= 0) MexHostFailAllocations(allocAfter, allocCount);
    outcome->ok = MexHostCall(entry, gateway.c_str(), nargout, outcome->outputs.data(),
                              static_cast<int32_t>(prhs.size()), prhs.data(), &outcome->error) == 1;
    MexHostFailAllocations(0, 0);
    outcome->platformCalls = QelSimJournalCount();
    outcome->sent = ztest::Commands();
  }

  // An array for a value token of the table: a handle, or a plain value.
  Array Value(const std::string& token) {
    if (token == "H") return Array(UInt64Scalar(handles.open));
    if (token == "Hhigh") return Array(UInt64Scalar(handles.open ^ (uint64_t{1} << 32)));
    if (token == "stale") return Array(UInt64Scalar(handles.stale));
    // A connection, or a parameter file of default values, for the row alone.
    if (token == "Hnew") {
      return Array(
          UInt64Scalar(MakeForRow("ZeltoConnect_internal", {}, "ZeltoDisconnect_internal")));
    }
    if (token == "F") {
      return Array(UInt64Scalar(MakeForRow("ZeltoParameterFileGetDefaults_internal", {},
                                           "ZeltoParameterFileClose_internal")));
    }
    // A data collection configuration for the row alone.
    if (token == "C") {
      std::vector<Array> connection;
      connection.push_back(Array(UInt64Scalar(handles.open)));
      // Made before the row's set-up: no fault of an earlier row may hit it.
      QelSimClearFaults();
      return Array(UInt64Scalar(MakeForRow("ZeltoDataCollectionConfigCreate_internal", connection,
                                           "ZeltoDataCollectionConfigFree_internal")));
    }
    return MakePlainValue(token);
  }

  // A handle a row handed out (a new connection, configuration or file) is
  // released after the row like the ones its inputs made.
  void AdoptOutputs(const Outcome& outcome) {
    static const std::pair<int32_t, const char*> kReleases[] = {
        {ZeltoMexHandle_Connection, "ZeltoDisconnect_internal"},
        {ZeltoMexHandle_DataCollectionConfig, "ZeltoDataCollectionConfigFree_internal"},
        {ZeltoMexHandle_ParameterFile, "ZeltoParameterFileClose_internal"}};
    for (const mxArray* output : outcome.outputs) {
      if (output == nullptr || mxGetClassID(output) != mxUINT64_CLASS ||
          mxGetNumberOfElements(output) != 1) {
        continue;
      }
      const uint64_t value = UInt64Of(output);
      if (value == handles.open || value == handles.stale) continue;
      for (const auto& [kind, release] : kReleases) {
        if (ZeltoMexIsLiveHandle(value, kind)) rowHandles_.emplace_back(release, value);
      }
    }
  }

  // Releases what the rows' inputs made and the rows left live; a handle a row
  // released itself is refused here, which is fine.
  void ReleaseRowHandles() {
    QelSimClearFaults();
    for (const auto& [gateway, value] : rowHandles_) {
      std::vector<Array> handle;
      handle.push_back(Array(UInt64Scalar(value)));
      Outcome outcome;
      Call(gateway, 0, handle, &outcome);
    }
    rowHandles_.clear();
  }

  std::vector<Array> Values(const std::vector<std::string>& tokens) {
    std::vector<Array> values;
    for (const std::string& token : tokens) values.push_back(Value(token));
    return values;
  }

  // Why an output does not match its token; "" when it does.
  std::string Problem(const std::string& wanted, const mxArray* got) {
    if (wanted != "newfile") return OutputProblem(wanted, got);
    if (got == nullptr) return "not placed";
    if (mxGetClassID(got) != mxUINT64_CLASS || mxGetNumberOfElements(got) != 1) {
      return "not a uint64 scalar";
    }
    // The gateways know it as a parameter file: it can be read and closed.
    std::vector<Array> file;
    file.push_back(Array(UInt64Scalar(UInt64Of(got))));
    for (const char* gateway :
         {"ZeltoParameterFileGetAxisMask_internal", "ZeltoParameterFileClose_internal"}) {
      Outcome outcome;
      Call(gateway, 0, file, &outcome);
      if (!outcome.ok) return std::string(gateway) + " refused it: " + outcome.error.message;
    }
    return "";
  }

  // A fresh controller with the row's set-up done.
  void Prepare(const std::vector<std::string>& setup) {
    QelSimClearFaults();
    QelSimSetSpeed(0);
    QelSimReset();
    QelSimSetInitialized(1);
    for (const std::string& step : setup) {
      if (!HasPrefix(step, "command:")) continue;
      std::vector<Array> inputs;
      inputs.push_back(Array(UInt64Scalar(handles.open)));
      inputs.push_back(MakePlainValue("uint32:1"));
      inputs.push_back(Array(mxCreateString(QuotedTexts(step).at(0).c_str())));
      Outcome outcome;
      Call("ZeltoCommandExecute_internal", 0, inputs, &outcome);
      if (!outcome.ok) throw std::runtime_error(step + " failed: " + outcome.error.message);
    }
    for (const std::string& step : setup) {
      if (HasPrefix(step, "fail:")) {
        const size_t equals = step.find('=');
        const size_t slash = step.find('/');
        const uint64_t code = std::stoul(step.substr(equals + 1, slash - equals - 1));
        const uint64_t location = std::stoul(step.substr(slash + 1));
        QelSimFail(step.substr(5, equals - 5).c_str(), (location << 32) | code, 0);
      } else if (step == "result:none") {
        QelSimPresetCommandResult(0, 0);
      } else if (HasPrefix(step, "result:")) {
        QelSimPresetCommandResult(1, std::strtod(step.c_str() + 7, nullptr));
      } else if (HasPrefix(step, "initialized:")) {
        QelSimSetInitialized(std::stoi(step.substr(12)));
      } else if (HasPrefix(step, "advance:")) {
        QelSimAdvanceTime(std::strtod(step.c_str() + 8, nullptr));
      }
    }
  }

  Handles handles;

 private:
  GatewayHost() {
    QelSimReset();
    QelSimSetInitialized(1);
    handles.open = Make("ZeltoConnect_internal", {});
    handles.stale = Make("ZeltoConnect_internal", {});
    ZeltoMexRemoveHandle(handles.stale, ZeltoMexHandle_Connection);
  }

  // The handle a gateway that makes one hands out.
  uint64_t Make(const std::string& gateway, const std::vector<Array>& inputs) {
    Outcome outcome;
    Call(gateway, 1, inputs, &outcome);
    if (!outcome.ok || outcome.outputs[0] == nullptr) {
      throw std::runtime_error(gateway + " failed: " + outcome.error.message);
    }
    return UInt64Of(outcome.outputs[0]);
  }
  // A handle for one row, released after it with the gateway release.
  uint64_t MakeForRow(const std::string& gateway, const std::vector<Array>& inputs,
                      const char* release) {
    const uint64_t value = Make(gateway, inputs);
    rowHandles_.emplace_back(release, value);
    return value;
  }

  std::map<std::string, MexFunctionPointer> entries_;
  std::vector<std::pair<const char*, uint64_t>> rowHandles_;
};

// Checks an outcome against a row's expect and sent columns.
void CheckOutcome(const GatewayCase& row, const Outcome& outcome, GatewayHost& host) {
  const std::string& verb = row.expect[0];
  if (verb == "ok") {
    ASSERT_TRUE(outcome.ok) << "raised " << outcome.error.identifier << ": "
                            << outcome.error.message;
    const size_t wanted = row.expect.size() - 1;
    for (size_t k = 0; k < outcome.outputs.size(); ++k) {
      if (k < wanted) {
        EXPECT_EQ(host.Problem(row.expect[k + 1], outcome.outputs[k]), "") << "output " << k + 1;
      } else {
        EXPECT_EQ(outcome.outputs[k], nullptr) << "output " << k + 1 << " placed unasked";
      }
    }
  } else {
    ASSERT_FALSE(outcome.ok) << "raised no error";
    std::string identifier = kInvalidArgument;
    std::string ending = QuotedTexts(row.expect.at(1)).empty() ? "" : QuotedTexts(row.expect[1])[0];
    if (verb == "refused") {
      EXPECT_EQ(outcome.platformCalls, 0u) << "refused after platform calls";
    } else {
      ASSERT_EQ(verb, "error");
      identifier = row.expect.at(1) == "-" ? "" : row.expect[1];
      ending = QuotedTexts(row.expect.at(2)).at(0);
    }
    EXPECT_EQ(outcome.error.identifier, identifier) << outcome.error.message;
    EXPECT_TRUE(EndsWith(outcome.error.message, ending))
        << "message \"" << outcome.error.message << "\" does not end in \"" << ending << "\"";
    for (const mxArray* output : outcome.outputs) EXPECT_EQ(output, nullptr);
  }
  if (!row.sent.empty()) {
    const std::vector<std::string> wanted =
        row.sent == "none" ? std::vector<std::string>{} : QuotedTexts(row.sent);
    EXPECT_EQ(outcome.sent, wanted);
  }
}

// ---- Every row of the table -----------------------------------------------------

// Whether an input token names an array kind this host has none of (those
// rows run in Octave alone).
bool HostCannotMake(const std::string& token) {
  return HasPrefix(token, "cell:") || HasPrefix(token, "complex:");
}

// The rows of this set whose inputs this host can make. Rows it cannot make are
// left out here rather than skipped when they run: a skipped test crashes the
// GoogleTest program under 32-bit Wine on qemu.
std::vector<GatewayCase> RowsOfSet() {
  std::vector<GatewayCase> rows;
  for (const GatewayCase& row : Table().rows) {
    bool makeable = true;
    for (const std::string& token : row.inputs) makeable = makeable && !HostCannotMake(token);
    if (InSet(row.gateway) && makeable) rows.push_back(row);
  }
  return rows;
}

class GatewayCaseTest : public ::testing::TestWithParam<GatewayCase> {
 protected:
  void TearDown() override { GatewayHost::Instance().ReleaseRowHandles(); }
};

TEST_P(GatewayCaseTest, MatchesTable) {
  const GatewayCase& row = GetParam();
  GatewayHost& host = GatewayHost::Instance();
  std::vector<Array> inputs;
  try {
    inputs = host.Values(row.inputs);
  } catch (const Unsupported& what) {
    FAIL() << "row " << row.line << " needs " << what.what() << ", which this host cannot make";
  }
  host.Prepare(row.setup);
  int allocAfter = -1;
  int allocCount = 0;
  for (const std::string& step : row.setup) {
    if (HasPrefix(step, "allocfail:")) {
      allocAfter = std::stoi(step.substr(10));
      allocCount = std::stoi(step.substr(step.find(',') + 1));
    }
  }
  Outcome outcome;
  host.Call(row.gateway, row.nargout, inputs, &outcome, allocAfter, allocCount);
  host.AdoptOutputs(outcome);
  CheckOutcome(row, outcome, host);
}

std::string RowName(const ::testing::TestParamInfo<GatewayCase>& info) {
  return "line" + std::to_string(info.param.line) + "_" + info.param.gateway;
}

INSTANTIATE_TEST_SUITE_P(Table, GatewayCaseTest, ::testing::ValuesIn(RowsOfSet()), RowName);

// ---- Bad inputs in every place ----------------------------------------------------

// The first successful row of each gateway of the set.
std::vector<GatewayCase> FirstOkRows() {
  std::vector<GatewayCase> rows;
  for (const GatewayCase& row : RowsOfSet()) {
    const bool seen = std::any_of(rows.begin(), rows.end(),
                                  [&](const GatewayCase& r) { return r.gateway == row.gateway; });
    bool plain = row.expect[0] == "ok";
    for (const std::string& step : row.setup) plain = plain && !HasPrefix(step, "allocfail:");
    if (!seen && plain) rows.push_back(row);
  }
  return rows;
}

class GatewayBadInputTest : public ::testing::TestWithParam<GatewayCase> {
 protected:
  void TearDown() override { GatewayHost::Instance().ReleaseRowHandles(); }
};

// Each bad value in each place, one input too few and one too many: all
// refused before the library is called, and none brings the host down.
TEST_P(GatewayBadInputTest, RefusedInEveryPlace) {
  const GatewayCase& good = GetParam();
  GatewayHost& host = GatewayHost::Instance();
  GatewayCase refused = good;
  refused.expect = {"refused", "\".\""};
  refused.sent = "none";

  std::vector<std::vector<std::string>> variants;
  for (size_t place = 0; place < good.inputs.size(); ++place) {
    for (const std::string& bad : Table().badInputs) {
      if (HasPrefix(bad, "cell:") || HasPrefix(bad, "complex:")) continue;
      std::vector<std::string> tokens = good.inputs;
      tokens[place] = bad;
      variants.push_back(tokens);
    }
  }
  if (!good.inputs.empty()) {
    variants.emplace_back(good.inputs.begin(), good.inputs.end() - 1);
  }
  variants.push_back(good.inputs);
  variants.back().push_back("double:1");

  for (const auto& tokens : variants) {
    std::string what;
    for (const auto& token : tokens) what += token + " ";
    SCOPED_TRACE(what);
    host.Prepare(good.setup);
    Outcome outcome;
    host.Call(good.gateway, good.nargout, host.Values(tokens), &outcome);
    CheckOutcome(refused, outcome, host);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, GatewayBadInputTest, ::testing::ValuesIn(FirstOkRows()),
                         [](const ::testing::TestParamInfo<GatewayCase>& info) {
                           return info.param.gateway;
                         });

}  // namespace
