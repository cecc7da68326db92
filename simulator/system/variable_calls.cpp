// The controller's calls on its variables: each checks its arguments, takes
// the controller's lock and reads or writes variable memory; a write lets
// waiting programs look again.
#include <algorithm>
#include <cstring>

#include "simulator/system/controller.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {
namespace {

// Whether [first, first + count) lies within size elements, without overflow.
bool InRange(uint32_t first, uint32_t count, uint32_t size) {
  // The subtraction cannot wrap, because first <= size is tested before it. With size 10, first 8
  // and count 3, 3 <= 2 fails; first 1 with count 0xFFFFFFFF fails too, where first + count would
  // wrap to 0 and pass. An empty range at first == size is accepted.
  return first <= size && count <= size - first;
}

// size counts the terminating zero, so a text of 4 characters needs a buffer of 5, and size 0 is
// refused even for an empty text. A refused copy leaves the buffer untouched rather than cutting
// the text short.
QelErrorValue CopyString(const std::string& text, char* buffer, uint32_t size) {
  if (buffer == nullptr) return kBadArgument;
  if (text.size() >= size) return kStringOverflow;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

// The longest text accepted has kStringCapacity - 1 characters. Both refusals come before the
// assignment, so the slot then keeps its old text.
QelErrorValue StoreString(std::string& slot, const char* text) {
  if (text == nullptr) return kBadArgument;
  const size_t length = std::strlen(text);
  if (length >= kStringCapacity) return kStringOverflow;
  slot.assign(text, length);
  return 0;
}

}  // namespace

QelErrorValue Controller::GetGlobalNumbers(uint32_t first, double* values, uint32_t count) {
  if (values == nullptr) return kBadArgument;
  if (!InRange(first, count, kGlobalVariables)) return kBadGlobalIndex;
  // The checks above need only the arguments and constants, so a refused call returns without
  // entering the controller.
  const auto lock = Enter();
  std::copy_n(variables_.GlobalNumbers() + first, count, values);
  return 0;
}

QelErrorValue Controller::SetGlobalNumbers(uint32_t first, const double* values, uint32_t count) {
  if (values == nullptr) return kBadArgument;
  if (!InRange(first, count, kGlobalVariables)) return kBadGlobalIndex;
  const auto lock = Enter();
  std::copy_n(values, count, variables_.GlobalNumbers() + first);
  // Runs under the same lock and after the whole block is copied, so a program waiting on several
  // of these numbers sees them all changed together.
  tasks_.RunLocked();
  return 0;
}

QelErrorValue Controller::GetTaskNumbers(uint32_t task, uint32_t first, double* values,
                                         uint32_t count) {
  // Must come first: TaskNumbers indexes the task array without a check of its own.
  if (QelErrorValue error = CheckTask(task)) return error;
  if (values == nullptr) return kBadArgument;
  if (!InRange(first, count, kTaskVariables)) return kBadPointerIndex;
  const auto lock = Enter();
  std::copy_n(variables_.TaskNumbers(task) + first, count, values);
  return 0;
}

QelErrorValue Controller::SetTaskNumbers(uint32_t task, uint32_t first, const double* values,
                                         uint32_t count) {
  if (QelErrorValue error = CheckTask(task)) return error;
  if (values == nullptr) return kBadArgument;
  if (!InRange(first, count, kTaskVariables)) return kBadPointerIndex;
  const auto lock = Enter();
  std::copy_n(values, count, variables_.TaskNumbers(task) + first);
  tasks_.RunLocked();
  return 0;
}

QelErrorValue Controller::GetString(uint32_t task, uint32_t index, char* buffer, uint32_t size) {
  VariableReference reference;
  // kNoTask selects the global strings; any other task number goes to Find, which refuses a bad
  // reference.
  reference.kind = task == kNoTask ? kGlobalString : kTaskString;
  reference.index = index;
  const auto lock = Enter();
  VariableMemory::Slot slot;
  if (QelErrorValue error = variables_.Find(task, reference, slot)) return error;
  // The slot points into variable memory itself, so the lock has to be held until the copy is
  // done.
  return CopyString(*slot.string, buffer, size);
}

QelErrorValue Controller::SetString(uint32_t task, uint32_t index, const char* text) {
  VariableReference reference;
  reference.kind = task == kNoTask ? kGlobalString : kTaskString;
  reference.index = index;
  const auto lock = Enter();
  VariableMemory::Slot slot;
  if (QelErrorValue error = variables_.Find(task, reference, slot)) return error;
  return StoreString(*slot.string, text);
}

QelErrorValue Controller::GetPointerNumber(const QelVariablePointer& pointer, double& value) {
  // Taken before the pointer is resolved, since a program variable may be looked up in the program
  // the task has now.
  const auto lock = Enter();
  VariableMemory::Slot slot;
  if (QelErrorValue error = variables_.FindByPointer(pointer, slot)) return error;
  // A slot holds a number or a string, never both, so a null number here means the pointer names a
  // string; value is then left unchanged.
  if (slot.number == nullptr) return kBadPointerType;
  value = *slot.number;
  return 0;
}

QelErrorValue Controller::SetPointerNumber(const QelVariablePointer& pointer, double value) {
  const auto lock = Enter();
  VariableMemory::Slot slot;
  if (QelErrorValue error = variables_.FindByPointer(pointer, slot)) return error;
  if (slot.number == nullptr) return kBadPointerType;
  *slot.number = value;
  tasks_.RunLocked();
  return 0;
}

QelErrorValue Controller::GetPointerString(const QelVariablePointer& pointer, char* buffer,
                                           uint32_t size) {
  const auto lock = Enter();
  VariableMemory::Slot slot;
  if (QelErrorValue error = variables_.FindByPointer(pointer, slot)) return error;
  if (slot.string == nullptr) return kBadPointerType;
  return CopyString(*slot.string, buffer, size);
}

QelErrorValue Controller::SetPointerString(const QelVariablePointer& pointer, const char* text) {
  const auto lock = Enter();
  VariableMemory::Slot slot;
  if (QelErrorValue error = variables_.FindByPointer(pointer, slot)) return error;
  if (slot.string == nullptr) return kBadPointerType;
  return StoreString(*slot.string, text);
}

}  // namespace qelsim
