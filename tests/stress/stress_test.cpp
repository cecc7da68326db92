// Eight threads call the library side by side, each a shuffled mix of calls
// whose outcome is known in advance (successes, failures of several kinds,
// name lookups, variables of the thread's own task, data collection
// configurations made and released); after every call the thread's last error
// must be the one that call left.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ErrorTags.h"
#include "tests/support/sim_fixture.hpp"

using ztest::kInvalidArgument;

namespace {

constexpr int kThreads = 8;  // one per task of the controller
constexpr int kRounds = 200;

// The expected last error of a call that leaves it alone when it succeeds.
constexpr ErrorValue kUnchanged = ~ErrorValue{0};

constexpr ErrorValue kBadHandle = ZELTO_ERROR(NotConnected, HQelCtrl);
constexpr ErrorValue kBadTask = ZELTO_ERROR_CODE(TaskMismatch);
constexpr ErrorValue kRefusedWord = ZELTO_ERROR(CompilerError, NoLocation);
constexpr ErrorValue kReturnValueExpected =
    ZELTO_ERROR(InvalidLibraryArgument, ReturnValueExpected);
constexpr ErrorValue kBadVariableIndex = ZELTO_ERROR(InvalidArgument, InvalidPtrIndex);

// The identifier of every value a thread's last error can hold here.
struct Identifier {
  ErrorValue value;
  const char* text;
};
constexpr Identifier kIdentifiers[] = {
    {0, "Morvanel:Zelto:NoError:Location_0"},
    {kBadHandle, "Morvanel:Zelto:NotConnected:HQelCtrl"},
    {kBadTask, "Morvanel:Zelto:TaskMismatch:Location_0"},
    {kRefusedWord, "Morvanel:Zelto:CompilerError:NoLocation"},
    {kInvalidArgument, "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument"},
    {kReturnValueExpected, "Morvanel:Zelto:InvalidLibraryArgument:ReturnValueExpected"},
    {kBadVariableIndex, "Morvanel:Zelto:InvalidArgument:InvalidPtrIndex"},
};

// One thread's connection, task and expectations, and the mismatches it saw.
struct Worker {
  ZeltoHandle handle = nullptr;
  TaskIndex task = 0;
  int round = 0;
  ErrorValue expected = 0;  // the last error the thread must see now
  std::vector<std::string> faults;

  void Fault(const std::string& what) {
    if (faults.size() < 10) faults.push_back("round " + std::to_string(round) + ": " + what);
  }
  // Checks a call's result and the last error it left.
  void After(const char* call, int32_t result, int32_t expectedResult, ErrorValue error) {
    if (error != kUnchanged) expected = error;
    // The other threads get a chance to run between a call and its check,
    // where an error shared between threads would show.
    std::this_thread::yield();
    const ErrorValue seen = ZeltoGetLastError();
    if (result != expectedResult || seen != expected) {
      Fault(std::string(call) + ": result " + std::to_string(result) + " (expected " +
            std::to_string(expectedResult) + "), last error " + ztest::JournalError(seen) +
            " (expected " + ztest::JournalError(expected) + ")");
    }
  }
  // Checks that the message of the last error names what the call was given.
  void MessageNames(const std::string& part) {
    char text[512];
    if (ZeltoGetLastErrorString(text, sizeof text) != 1 ||
        std::strstr(text, part.c_str()) == nullptr) {
      Fault("message \"" + std::string(text) + "\" does not name " + part);
    }
  }
};

// Each kind of call a thread makes, with the outcome it must have.
struct CallKind {
  const char* name;
  void (*run)(Worker&);
};

const CallKind kCalls[] = {
    {"a command that returns a value",
     [](Worker& w) {
       const std::string line =
           "$return = " + std::to_string(w.task) + " * 1000 + " + std::to_string(w.round);
       double value = -1;
       w.After("ZeltoCommandExecute", ZeltoCommandExecute(w.handle, w.task, line.c_str(), &value),
               1, 0);
       if (value != w.task * 1000.0 + w.round) w.Fault(line + " gave " + std::to_string(value));
     }},
    {"a composed command the controller accepts",
     [](Worker& w) {
       w.After("ZeltoAdvancedCheckPassword", ZeltoAdvancedCheckPassword(w.handle, w.task, "open"),
               1, 0);
     }},
    {"a task the controller does not have",
     [](Worker& w) {
       const TaskIndex task = 100 + w.task;
       w.After("ZeltoAcknowledgeAll", ZeltoAcknowledgeAll(w.handle, task), 0, kBadTask);
       w.MessageNames("task " + std::to_string(task));
     }},
    {"a null handle",
     [](Worker& w) {
       w.After("ZeltoVariableSetTaskDouble", ZeltoVariableSetTaskDouble(nullptr, w.task, 0, 1), 0,
               kBadHandle);
     }},
    {"a text the command cannot quote",
     [](Worker& w) {
       w.After("ZeltoAdvancedCheckPassword", ZeltoAdvancedCheckPassword(w.handle, w.task, "a\"b"),
               0, kInvalidArgument);
     }},
    {"a word the controller refuses",
     [](Worker& w) {
       const std::string word = "NOSUCHWORD" + std::to_string(w.task);
       w.After("ZeltoCommandExecute", ZeltoCommandExecute(w.handle, w.task, word.c_str(), nullptr),
               0, kRefusedWord);
       w.MessageNames(word);
     }},
    {"a value asked of a command that returns none",
     [](Worker& w) {
       double value = 0;
       w.After("ZeltoCommandExecute",
               ZeltoCommandExecute(w.handle, w.task, "CHECKPASSWORD \"open\"", &value), 0,
               kReturnValueExpected);
     }},
    {"the name of an enumeration value",
     [](Worker& w) {
       static const char* const kNames[] = {"Unavailable", "Inactive", "Idle", "Program Ready"};
       const int value = w.round % 4;
       char name[64] = "";
       w.After("ZeltoEnumTaskStateGetValueName",
               ZeltoEnumTaskStateGetValueName(value, name, sizeof name), 1, kUnchanged);
       if (std::strcmp(name, kNames[value]) != 0) w.Fault("task state name " + std::string(name));
     }},
    {"a value outside the enumeration",
     [](Worker& w) {
       char name[64];
       w.After("ZeltoEnumTaskStateGetValueName",
               ZeltoEnumTaskStateGetValueName(-1 - static_cast<int32_t>(w.task), name, sizeof name),
               0, kInvalidArgument);
     }},
    {"the identifier of the last error",
     [](Worker& w) {
       const ErrorValue value = ZeltoGetLastError();
       char identifier[ERRORTAGS_IDENTIFIER_SIZE] = "";
       GetErrorIdentifier(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32),
                          identifier);
       w.After("GetErrorIdentifier", 1, 1, kUnchanged);  // it has no result of its own
       const auto known = std::ranges::find(kIdentifiers, value, &Identifier::value);
       if (known == std::end(kIdentifiers) || std::strcmp(identifier, known->text) != 0) {
         w.Fault("identifier " + std::string(identifier) + " of " + ztest::JournalError(value));
       }
     }},
    {"a variable of the thread's own task, written and read back",
     [](Worker& w) {
       const uint32_t index = static_cast<uint32_t>(w.round) % 256;
       const double written = w.task * 1e6 + w.round;
       w.After("ZeltoVariableSetTaskDouble",
               ZeltoVariableSetTaskDouble(w.handle, w.task, index, written), 1, 0);
       double read = -1;
       w.After("ZeltoVariableGetTaskDouble",
               ZeltoVariableGetTaskDouble(w.handle, w.task, index, &read), 1, 0);
       if (read != written) w.Fault("task variable read " + std::to_string(read));
     }},
    {"a data collection configuration of the thread's own, released twice",
     [](Worker& w) {
       DataCollectionConfig config = nullptr;
       w.After("ZeltoDataCollectionConfigCreate",
               ZeltoDataCollectionConfigCreate(w.handle, &config), 1, 0);
       w.After("ZeltoDataCollectionConfigAddSignal",
               ZeltoDataCollectionConfigAddSignal(config, w.task, 0, w.round), 1, kUnchanged);
       uint16_t count = 0;
       w.After("ZeltoDataCollectionConfigGetSignalCount",
               ZeltoDataCollectionConfigGetSignalCount(config, &count), 1, kUnchanged);
       if (count != 1) w.Fault("signal count " + std::to_string(count));
       w.After("ZeltoDataCollectionConfigFree", ZeltoDataCollectionConfigFree(config), 1,
               kUnchanged);
       w.After("ZeltoDataCollectionConfigFree", ZeltoDataCollectionConfigFree(config), 0,
               kInvalidArgument);
     }},
    {"a variable index the task does not have",
     [](Worker& w) {
       double value = 0;
       w.After("ZeltoVariableGetTaskDouble",
               ZeltoVariableGetTaskDouble(w.handle, w.task, 256 + w.task, &value), 0,
               kBadVariableIndex);
     }},
};

void Work(Worker& w, std::atomic<int>& ready) {
  w.After("ZeltoGetLastError", 1, 1, 0);  // a new thread starts at 0
  w.After("ZeltoConnect", ZeltoConnect(&w.handle), 1, 0);
  // All threads start their calls together.
  ready.fetch_add(1);
  while (ready.load() < kThreads) std::this_thread::yield();
  std::vector<const CallKind*> order;
  for (const CallKind& call : kCalls) order.push_back(&call);
  std::mt19937 random(w.task);
  for (w.round = 0; w.round < kRounds; ++w.round) {
    std::shuffle(order.begin(), order.end(), random);
    for (const CallKind* call : order) call->run(w);
  }
  w.After("ZeltoDisconnect", ZeltoDisconnect(w.handle), 1, 0);
}

class StressTest : public ztest::SimTest {};

TEST_F(StressTest, EveryThreadSeesTheErrorOfItsOwnLastCall) {
  std::vector<Worker> workers(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    workers[i].task = static_cast<TaskIndex>(i);
    threads.emplace_back(Work, std::ref(workers[i]), std::ref(ready));
  }
  for (std::thread& thread : threads) thread.join();
  for (const Worker& w : workers) {
    SCOPED_TRACE("task " + std::to_string(w.task));
    for (const std::string& fault : w.faults) ADD_FAILURE() << fault;
  }
  // The calls of this thread are not touched by the others'.
  EXPECT_EQ(ZeltoGetLastError(), 0u);
}

}  // namespace
