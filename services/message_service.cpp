// The message service: serves the message callbacks (number 1001) that
// controller programs raise on a task, calling the caller's handler for each
// kind of message and sending its answer back to the program.
#include <cstdint>
#include <cstring>
#include <new>

#include "core/convert.hpp"
#include "core/last_error.hpp"
#include "services/text_fields.hpp"

using namespace zelto;

namespace {

// Registers for one task's message callbacks, then loops: wait, read the kind from argument 0,
// serve it and reply. Serve picks the member for the kind; it checks the argument count before
// reading, and where a handler belongs to the kind, fills a data record, calls the handler if one
// is set and returns its answer. The list kinds share the items chained from first_, which last
// until the service ends. A cancelled wait is the successful end, while a failing step ends the
// loop with 0; both go through End, which unregisters.
constexpr uint32_t kMessageCallback = 1001;
constexpr uint32_t kTaskStatusItem = 108;
constexpr ErrorValue kWaitCancelled = ZELTO_ERROR(LibraryCallbackError, CallbackWaitCancel);
constexpr ErrorValue kTooFewArgs = ZELTO_ERROR(CallbackArgumentError, TooFewArgs);
constexpr ErrorValue kTooManyArgs = ZELTO_ERROR(CallbackArgumentError, TooManyArgs);
constexpr ErrorValue kUnknownKind = ZELTO_ERROR_CODE(InvalidCallbackArgument);
constexpr ErrorValue kAbandoned = ZELTO_ERROR(CallbackException, CallbackException2);

// The message kinds (argument 0).
enum MessageKind : uint32_t {
  kShowMessage = 0x00000000,
  kInputBox = 0x10000000,
  kNumbersAndText = 0x08000000,
  kKind400000 = 0x00400000,
  kKind200000 = 0x00200000,
  kNumber = 0x00800000,
  kNumberQuery = 0x20000000,
  kTextQuery = 0x00080000,
  // Serve compares the whole value, so the kinds are not flags to combine: this one contains the
  // bit of kKind400000 and is still a kind of its own.
  kListSelect = 0x04400000,
  kListAdd = 0x04800000,
  kListRemove = 0x04200000,
};

// Input box kinds.
constexpr uint32_t kInputDouble = 0;
// Found in the high half of argument 1. The values 0x400000 and 0x800000 also occur as message
// kinds, but those come from argument 0.
constexpr uint32_t kInputString = 0x400000;
constexpr uint32_t kInputInteger = 0x800000;

using Field = char[kTextCapacity];

// An item of the service's list, in the order in which programs added them.
struct ListItem {
  char Text[kTextCapacity];
  // Need not be unique: nothing refuses a second item with the same id, and RemoveItems takes out
  // all that match.
  uint32_t Id;
  ListItem* Next;
};

// Handlers that cannot hand back an unterminated answer: the last byte of a
// reply text is always its terminator.
void Terminate(Field& text) { text[kTextCapacity - 1] = '\0'; }

// Serves a single task for the length of one Run. The serving members return true once the reply
// has gone out; false means that a step failed with the last error set, and it makes Run leave its
// loop. An error from a handler is no such failure: it travels to the program in the reply, and
// the service goes on.
class Service {
 public:
  Service(ZeltoHandle handle, TaskIndex task, const MessageHandlers& handlers)
      : handle_(handle), task_(task), handlers_(handlers) {}
  // A copy would share the list items, and both destructors would delete them.
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;
  ~Service() { FreeItems(); }

  int32_t Run();

 private:
  bool Serve(uint32_t kind);
  bool CheckCount(uint32_t minimum, uint32_t maximum, uint32_t* count = nullptr);
  bool Integer(uint32_t index, int32_t& value) {
    return ZeltoCallbackArgsGetInteger(handle_, task_, index, &value) == 1;
  }
  bool Unsigned(uint32_t index, uint32_t& value) {
    int32_t read = 0;
    if (!Integer(index, read)) return false;
    value = static_cast<uint32_t>(read);
    return true;
  }
  // The formatted text of arguments 2 on.
  bool Format(Field& text, int32_t option) {
    return ZeltoCallbackArgsMakeString(handle_, task_, 2, text, kTextCapacity, option) == 1;
  }
  int32_t ReplyVoid(ErrorValue error) {
    return ZeltoCallbackReturnVoid(handle_, task_, error, 0.0, 0);
  }

  bool Message();
  bool NumberQuery();
  bool Number();
  bool TextQuery();
  bool NoData(uint32_t kind);
  bool NumbersAndText();
  bool InputBox();
  bool AddItem();
  bool RemoveItems();
  bool ListSelect();

  void FreeItems();
  int32_t End(int32_t result);

  ZeltoHandle handle_;
  TaskIndex task_;
  // A reference, not a copy: the caller's structure has to stay alive until Run returns.
  const MessageHandlers& handlers_;
  ListItem* first_ = nullptr;
  Field work_;
};

bool Service::CheckCount(uint32_t minimum, uint32_t maximum, uint32_t* count) {
  uint32_t value = 0;
  if (ZeltoCallbackArgsGetCount(handle_, task_, &value) != 1) return false;
  // Fail stores the error and returns 0, so the comparison turns it into false.
  if (value < minimum) return Fail(kTooFewArgs) != 0;
  if (value > maximum) return Fail(kTooManyArgs) != 0;
  if (count != nullptr) *count = value;
  return true;
}

bool Service::Message() {
  MessageData data{};
  // The count is checked first, so that argument 1 is read only when it exists. There is no upper
  // limit, because the text may be formatted from a varying number of arguments.
  if (!CheckCount(3, UINT32_MAX) || !Unsigned(1, data.Number) || !Format(data.Text, 1)) {
    return false;
  }
  // A handler that is not set counts as success, and the reply still goes out, so the program is
  // not left waiting.
  const ErrorValue error = handlers_.OnMessage ? handlers_.OnMessage(handle_, task_, &data) : 0;
  return ReplyVoid(error) == 1;
}

bool Service::NumberQuery() {
  NumberQueryData data{};
  if (!CheckCount(3, UINT32_MAX) || !Unsigned(1, data.Number) || !Format(data.Text, 1)) {
    return false;
  }
  const ErrorValue error =
      handlers_.OnNumberQuery ? handlers_.OnNumberQuery(handle_, task_, &data) : 0;
  return ZeltoCallbackReturnDouble(handle_, task_, static_cast<double>(data.Answer), error, 0.0,
                                   0) == 1;
}

bool Service::Number() {
  uint32_t number = 0;
  if (!CheckCount(2, 2) || !Unsigned(1, number)) return false;
  // The handler gets the address of a local, so a change it makes to the number goes nowhere.
  const ErrorValue error = handlers_.OnNumber ? handlers_.OnNumber(handle_, task_, &number) : 0;
  return ReplyVoid(error) == 1;
}

bool Service::TextQuery() {
  TextQueryData data{};
  if (!CheckCount(3, 3) || !Unsigned(1, data.Number) || !Format(work_, 0)) return false;
  char* const segments[] = {data.Segment1, data.Segment2, data.Segment3, data.Segment4};
  SplitFields(work_, segments, 4, kTextCapacity);
  const ErrorValue error = handlers_.OnTextQuery ? handlers_.OnTextQuery(handle_, task_, &data) : 0;
  Terminate(data.Answer);
  return ZeltoCallbackReturnString(handle_, task_, data.Answer, error,
                                   static_cast<double>(data.Button), 0) == 1;
}

bool Service::NoData(uint32_t kind) {
  // Three arguments are required although only the kind is used; the handler is not given the
  // other two.
  if (!CheckCount(3, 3)) return false;
  const KindHandler handler = kind == kKind200000 ? handlers_.OnKind200000 : handlers_.OnKind400000;
  const ErrorValue error = handler ? handler(handle_, task_) : 0;
  return ReplyVoid(error) == 1;
}

bool Service::NumbersAndText() {
  NumbersAndTextData data{};
  // Argument 2 is a second number here, so the text is read directly from argument 3 instead of
  // being formatted from argument 2 on.
  if (!CheckCount(4, 4) || !Unsigned(1, data.Number1) || !Unsigned(2, data.Number2) ||
      ZeltoCallbackArgsGetString(handle_, task_, 3, data.Text, kTextCapacity) != 1) {
    return false;
  }
  const ErrorValue error =
      handlers_.OnNumbersAndText ? handlers_.OnNumbersAndText(handle_, task_, &data) : 0;
  return ReplyVoid(error) == 1;
}

bool Service::InputBox() {
  InputBoxData data{};
  int32_t kind = 0;
  if (!CheckCount(4, UINT32_MAX) || !Integer(1, kind) || !Format(work_, 0)) return false;
  // An argument of 0x00800005 gives InputKind 0x00800000, an integer box, and LowNibble 5. Bits 4
  // to 15 are dropped.
  data.InputKind = static_cast<uint32_t>(kind) & 0xFFFF0000u;
  data.LowNibble = static_cast<uint32_t>(kind) & 0xFu;
  Field answer{};
  // The third field is the preset answer. It is converted to the box's type below, so the handler
  // starts with it, and without a handler it is what goes back to the program.
  char* const fields[] = {data.Segment1, data.Segment2, answer};
  SplitFields(work_, fields, 3, kTextCapacity);
  if (data.InputKind == kInputDouble) {
    data.DoubleValue = TextToDouble(answer);
  } else if (data.InputKind == kInputInteger) {
    data.IntegerValue = TextToInteger(answer);
  } else if (data.InputKind == kInputString) {
    std::memcpy(data.StringValue, answer, sizeof answer);
  }
  const ErrorValue error = handlers_.OnInputBox ? handlers_.OnInputBox(handle_, task_, &data) : 0;
  const double button = static_cast<double>(data.Button);
  // Read again after the handler, which has had the record in its hands: a changed InputKind
  // changes the form of the reply. A kind not listed gets a reply without a value.
  switch (data.InputKind) {
    case kInputDouble:
      return ZeltoCallbackReturnDouble(handle_, task_, data.DoubleValue, error, button, 0) == 1;
    case kInputInteger:
      // The detour through uint32_t makes negative answers large: -1 is returned as 4294967295.0.
      return ZeltoCallbackReturnDouble(
                 handle_, task_, static_cast<double>(static_cast<uint32_t>(data.IntegerValue)),
                 error, button, 0) == 1;
    case kInputString:
      Terminate(data.StringValue);
      return ZeltoCallbackReturnString(handle_, task_, data.StringValue, error, button, 0) == 1;
    default:
      return ReplyVoid(error) == 1;
  }
}

bool Service::AddItem() {
  auto* item = new (std::nothrow) ListItem{};
  if (item == nullptr) return Fail(kOutOfMemory) != 0;
  // The item joins the list only after all its arguments have been read. Until then nothing else
  // owns it, so a failure has to delete it here.
  if (!CheckCount(3, 3) || !Unsigned(1, item->Id) || !Format(item->Text, 0)) {
    delete item;
    return false;
  }
  // Follows the links themselves rather than the items, so an empty list needs no case of its own:
  // end then still points at first_.
  ListItem** end = &first_;
  while (*end != nullptr) end = &(*end)->Next;
  *end = item;
  return ReplyVoid(0) == 1;
}

bool Service::RemoveItems() {
  int32_t id = 0;
  if (!CheckCount(3, 3) || !Integer(1, id)) return false;
  // The id -1 clears the whole list, so an item that was added with this id cannot be removed
  // alone.
  if (id == -1) {
    FreeItems();
  } else {
    // After a removal link stays where it is, since it already leads to the next item; this also
    // catches matches in a row. Removing 5 from 5, 5, 7 leaves 7. An id that matches nothing is
    // still answered with success.
    for (ListItem** link = &first_; *link != nullptr;) {
      ListItem* item = *link;
      if (item->Id == static_cast<uint32_t>(id)) {
        *link = item->Next;
        delete item;
      } else {
        link = &item->Next;
      }
    }
  }
  return ReplyVoid(0) == 1;
}

bool Service::ListSelect() {
  ListSelectData data{};
  uint32_t count = 0;
  if (!CheckCount(3, 4, &count) || !Unsigned(1, data.Number) || !Format(work_, 0)) return false;
  char* const segments[] = {data.Segment1, data.Segment2};
  SplitFields(work_, segments, 2, kTextCapacity);
  int32_t wanted = -1;
  if (count == 4 && !Integer(3, wanted)) return false;
  if (first_ != nullptr) {
    int32_t items = 0;
    bool found = false;
    for (const ListItem* item = first_; item != nullptr; item = item->Next) {
      ++items;
      if (count == 4 && item->Id == static_cast<uint32_t>(wanted)) found = true;
    }
    // With the ids 3 and 8, a fourth argument of 8 selects 8; a 9, or no fourth argument, selects
    // 3, the first item.
    data.Selected = found ? wanted : static_cast<int32_t>(first_->Id);
    data.EntryCount = items;
    data.Entries = new (std::nothrow) ListEntry[static_cast<size_t>(items)];
    if (data.Entries == nullptr) return Fail(kOutOfMemory) != 0;
    ListEntry* entry = data.Entries;
    for (const ListItem* item = first_; item != nullptr; item = item->Next, ++entry) {
      // Points into the list item instead of copying the text. The array is deleted right after
      // the handler returns, so the handler must not keep the entries.
      entry->Text = item->Text;
      entry->Id = static_cast<int32_t>(item->Id);
    }
  }
  const ErrorValue error =
      handlers_.OnListSelect ? handlers_.OnListSelect(handle_, task_, &data) : 0;
  delete[] data.Entries;
  return ZeltoCallbackReturnDouble(handle_, task_, static_cast<double>(data.Answer), error,
                                   static_cast<double>(data.Button), 0) == 1;
}

bool Service::Serve(uint32_t kind) {
  switch (kind) {
    case kShowMessage:
      return Message();
    case kNumberQuery:
      return NumberQuery();
    case kNumber:
      return Number();
    case kTextQuery:
      return TextQuery();
    case kKind200000:
    case kKind400000:
      return NoData(kind);
    case kNumbersAndText:
      return NumbersAndText();
    case kInputBox:
      return InputBox();
    case kListAdd:
      return AddItem();
    case kListRemove:
      return RemoveItems();
    case kListSelect:
      return ListSelect();
    default:
      // An unknown kind ends the service; End then releases the program that sent it.
      return Fail(kUnknownKind) != 0;
  }
}

void Service::FreeItems() {
  while (first_ != nullptr) {
    ListItem* next = first_->Next;
    delete first_;
    first_ = next;
  }
}

int32_t Service::Run() {
  // Without a registration there is nothing to undo, so this return skips End.
  if (ZeltoCallbackRegistrationAdd(handle_, task_, kMessageCallback) != 1) return 0;
  int32_t result = 0;
  for (;;) {
    int32_t task = 0;
    uint32_t number = 0;
    if (ZeltoCallbackWait(handle_, &task, &number, -1) != 1) {
      if (ZeltoGetLastError() == kWaitCancelled) {
        // Cleared because End puts back the last error it finds; otherwise a successful end would
        // still show the cancel error.
        StoreLastError(0);
        result = 1;
      }
      break;
    }
    // The wait covers the whole handle, so it can hand out callbacks registered elsewhere; those
    // are passed over.
    if (static_cast<TaskIndex>(task) != task_ || number != kMessageCallback) continue;
    int32_t kind = 0;
    if (!Integer(0, kind) || !Serve(static_cast<uint32_t>(kind))) break;
  }
  return End(result);
}

int32_t Service::End(int32_t result) {
  FreeItems();
  // Saved before the status read and the unregistering, as each of them overwrites the last error.
  const ErrorValue ended = ZeltoGetLastError();
  if (result == 0) {
    // A program still waiting for the message that ended the service is
    // released with an error rather than left hanging.
    const uint16_t index = static_cast<uint16_t>(task_);
    const uint32_t item = kTaskStatusItem;
    const uint32_t argument = 0;
    double status = 0.0;
    const bool read = ZeltoStatusGetItems(handle_, 1, &index, &item, &argument, &status) == 1;
    const int32_t word = TruncateToInt32(status);
    // Either flag means that a program is still held and needs the reply; with both clear none is
    // sent. A failed read takes the same way out as a failed reply.
    if (!read || ((word & (TaskStatus0_CallbackHoldActive | TaskStatus0_CallbackResponding)) != 0 &&
                  ReplyVoid(kAbandoned) != 1)) {
      // The registration goes even so: left behind, it would hand the
      // program's next message to a service that no longer runs. The failure
      // stays the outcome.
      const ErrorValue failed = ZeltoGetLastError();
      ZeltoCallbackRegistrationRemove(handle_, task_, kMessageCallback);
      StoreLastError(failed);
      return 0;
    }
  }
  // A failure here becomes the outcome, even after a cancelled wait that had set the result to 1.
  if (ZeltoCallbackRegistrationRemove(handle_, task_, kMessageCallback) != 1) return 0;
  StoreLastError(ended);
  return result;
}

}  // namespace

extern "C" {

ZELTO_API int32_t ZeltoCallbackInitializeMessageHandlers(MessageHandlers* handlers, size_t size) {
  if (handlers == nullptr) return Fail(kInvalidArgument);
  // Clears every handler, which the service takes as not set. The size is stored afterwards
  // because this would wipe it, and it must be the real size of the caller's structure.
  std::memset(static_cast<void*>(handlers), 0, size);
  handlers->Size = size;
  return 1;
}

ZELTO_API int32_t ZeltoCallbackHandleMessageCallbacks(ZeltoHandle handle, TaskIndex task,
                                                      const MessageHandlers* handlers) {
  if (handle == nullptr || handlers == nullptr) return Fail(kInvalidArgument);
  Service service(handle, task, *handlers);
  // Blocks the calling thread until the wait is cancelled or a step fails, so a cancel has to come
  // from a handler or another thread.
  return service.Run();
}

}  // extern "C"
