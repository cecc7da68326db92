// Fuzzes the message service's argument streams. An input is a task, a few
// message callbacks (number 1001: a kind and any numbers and texts as
// arguments) and what the handlers answer. The service runs on the fuzzing
// thread; a helper thread plays the controller program: it raises each
// message, takes the reply and at the end cancels the service's wait.
// Checked: the handlers see terminated texts and a well-formed list, every
// reply text is terminated, and the service's outcome follows its last error.
#include <fuzzer/FuzzedDataProvider.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/fuzz/fuzz_support.hpp"

namespace {

constexpr uint32_t kMessageCallback = 1001;
constexpr uint32_t kKinds[] = {0x00000000, 0x10000000, 0x08000000, 0x00400000,
                               0x00200000, 0x00800000, 0x20000000, 0x00080000,
                               0x04400000, 0x04800000, 0x04200000};

struct Message {
  std::vector<std::string> texts;  // kept alive for the raise
  std::vector<QelSimCallbackArg> args;
};

// What the handlers answer, from the input.
struct Answers {
  ErrorValue error = 0;
  int32_t button = 0;
  int32_t number = 0;
  std::string text;
  bool fillText = false;  // an answer that fills its field without a terminator
};

// One input's conversation, shared by the two threads.
struct Script {
  TaskIndex task = 0;
  ZeltoHandle handle = nullptr;
  std::vector<Message> messages;
  Answers answers;
};

Script g_script;

bool Terminated(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

void CopyAnswer(char (&field)[1024]) {
  const Answers& answers = g_script.answers;
  if (answers.fillText) {
    std::memset(field, 'a', sizeof field);
  } else {
    std::strncpy(field, answers.text.c_str(), sizeof field - 1);
    field[sizeof field - 1] = '\0';
  }
}

ErrorValue OnMessage(ZeltoHandle, TaskIndex, MessageData* data) {
  ZFUZZ_CHECK(Terminated(data->Text, sizeof data->Text));
  return g_script.answers.error;
}
ErrorValue OnInputBox(ZeltoHandle, TaskIndex, InputBoxData* data) {
  ZFUZZ_CHECK(Terminated(data->Segment1, sizeof data->Segment1));
  ZFUZZ_CHECK(Terminated(data->Segment2, sizeof data->Segment2));
  ZFUZZ_CHECK(Terminated(data->StringValue, sizeof data->StringValue));
  ZFUZZ_CHECK(data->LowNibble <= 0xF);
  data->Button = g_script.answers.button;
  data->IntegerValue = g_script.answers.number;
  CopyAnswer(data->StringValue);
  return g_script.answers.error;
}
ErrorValue OnNumbersAndText(ZeltoHandle, TaskIndex, NumbersAndTextData* data) {
  ZFUZZ_CHECK(Terminated(data->Text, sizeof data->Text));
  return g_script.answers.error;
}
ErrorValue OnKind(ZeltoHandle, TaskIndex) { return g_script.answers.error; }
ErrorValue OnNumber(ZeltoHandle, TaskIndex, uint32_t*) { return g_script.answers.error; }
ErrorValue OnNumberQuery(ZeltoHandle, TaskIndex, NumberQueryData* data) {
  ZFUZZ_CHECK(Terminated(data->Text, sizeof data->Text));
  data->Answer = static_cast<uint32_t>(g_script.answers.number);
  return g_script.answers.error;
}
ErrorValue OnTextQuery(ZeltoHandle, TaskIndex, TextQueryData* data) {
  for (const char* segment : {data->Segment1, data->Segment2, data->Segment3, data->Segment4}) {
    ZFUZZ_CHECK(Terminated(segment, 1024));
  }
  data->Button = g_script.answers.button;
  CopyAnswer(data->Answer);
  return g_script.answers.error;
}
ErrorValue OnListSelect(ZeltoHandle, TaskIndex, ListSelectData* data) {
  ZFUZZ_CHECK(Terminated(data->Segment1, sizeof data->Segment1));
  ZFUZZ_CHECK(Terminated(data->Segment2, sizeof data->Segment2));
  ZFUZZ_CHECK(data->EntryCount >= 0);
  ZFUZZ_CHECK((data->Entries == nullptr) == (data->EntryCount == 0));
  bool selectedListed = data->EntryCount == 0;
  for (int32_t i = 0; i < data->EntryCount; ++i) {
    ZFUZZ_CHECK(Terminated(data->Entries[i].Text, 1024));
    selectedListed = selectedListed || data->Entries[i].Id == data->Selected;
  }
  ZFUZZ_CHECK(selectedListed);
  data->Button = g_script.answers.button;
  data->Answer = g_script.answers.number;
  return g_script.answers.error;
}

// The controller program's side, on its own thread for the whole run.
class Program {
 public:
  Program() : thread_([this] { Loop(); }) {}

  // Starts playing g_script; the service runs meanwhile on the caller's thread.
  void Start() {
    std::lock_guard lock(mutex_);
    serviceEnded_ = false;
    playing_ = true;
    changed_.notify_all();
  }
  // Tells the program the service has returned, and waits until it has stopped.
  void Finish() {
    std::unique_lock lock(mutex_);
    serviceEnded_ = true;
    changed_.wait(lock, [this] { return !playing_; });
  }

 private:
  void Loop() {
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return playing_; });
      }
      Play();
      std::lock_guard lock(mutex_);
      playing_ = false;
      changed_.notify_all();
    }
  }

  void Play() {
    for (const Message& message : g_script.messages) {
      if (serviceEnded_) return;
      if (QelSimCallbackRaise(g_script.task, kMessageCallback,
                              static_cast<uint32_t>(message.args.size()),
                              message.args.data()) != 1) {
        break;
      }
      QelSimCallbackReply reply{};
      while (QelSimCallbackTakeReply(g_script.task, 1, &reply) != 1) {
        if (serviceEnded_) return;
      }
      ZFUZZ_CHECK(reply.kind >= 0 && reply.kind <= 2);
      ZFUZZ_CHECK(Terminated(reply.text, sizeof reply.text));
    }
    ZeltoCallbackWaitCancel(g_script.handle);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool playing_ = false;
  std::atomic<bool> serviceEnded_{false};
  std::thread thread_;
};

Message MakeMessage(FuzzedDataProvider& input) {
  Message message;
  const uint32_t count = input.ConsumeIntegralInRange<uint32_t>(0, 6);
  message.texts.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    QelSimCallbackArg arg{0.0, nullptr};
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
      case 0:  // a message kind, most often as the first argument
        arg.number = kKinds[input.ConsumeIntegralInRange<size_t>(0, std::size(kKinds) - 1)];
        break;
      case 1:
        arg.number = input.ConsumeIntegralInRange<int32_t>(-3, 40);
        break;
      case 2:
        arg.number = input.ConsumeFloatingPoint<double>();
        break;
      default:
        message.texts.push_back(input.ConsumeRandomLengthString(1400));
        arg.text = message.texts.back().c_str();
        break;
    }
    message.args.push_back(arg);
  }
  return message;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: its thread runs until the process ends.
  static Program& program = *new Program;
  static const MessageHandlers handlers = [] {
    MessageHandlers table;
    ZeltoCallbackInitializeMessageHandlers(&table, sizeof table);
    table.OnMessage = OnMessage;
    table.OnInputBox = OnInputBox;
    table.OnNumbersAndText = OnNumbersAndText;
    table.OnKind400000 = OnKind;
    table.OnKind200000 = OnKind;
    table.OnNumber = OnNumber;
    table.OnNumberQuery = OnNumberQuery;
    table.OnTextQuery = OnTextQuery;
    table.OnListSelect = OnListSelect;
    return table;
  }();

  FuzzedDataProvider input(data, size);
  g_script = Script{};
  g_script.handle = zfuzz::FreshController();
  g_script.task = input.ConsumeIntegralInRange<TaskIndex>(0, 7);
  Answers& answers = g_script.answers;
  answers.error = input.ConsumeBool() ? 0 : input.ConsumeIntegral<uint32_t>();
  answers.button = input.ConsumeIntegral<int32_t>();
  answers.number = input.ConsumeIntegral<int32_t>();
  answers.fillText = input.ConsumeBool();
  answers.text = input.ConsumeRandomLengthString(1100);
  const int count = input.ConsumeIntegralInRange<int>(1, 8);
  for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
    g_script.messages.push_back(MakeMessage(input));
  }

  program.Start();
  const int32_t result =
      ZeltoCallbackHandleMessageCallbacks(g_script.handle, g_script.task, &handlers);
  zfuzz::CheckOutcome(result);
  program.Finish();
  // Nothing of the input outlives it, so that libFuzzer's leak check after
  // each input stays on.
  g_script = Script{};
  return 0;
}
