// Variable memory of the simulated controller: global and task numbers and
// strings, and the variables of each task's program, reached by index, by
// command text and through variable pointers.
#include <algorithm>
#include <cstring>

#include "simulator/system/controller.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {
namespace {

// Whether [first, first + count) lies within size elements, without overflow.
bool InRange(uint32_t first, uint32_t count, uint32_t size) {
  return first <= size && count <= size - first;
}

QelErrorValue CopyString(const std::string& text, char* buffer, uint32_t size) {
  if (buffer == nullptr) return kBadArgument;
  if (text.size() >= size) return kStringOverflow;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

QelErrorValue StoreString(std::string& slot, const char* text) {
  if (text == nullptr) return kBadArgument;
  const size_t length = std::strlen(text);
  if (length >= kStringCapacity) return kStringOverflow;
  slot.assign(text, length);
  return 0;
}

// A variable as the command text wrote it: "$name" or "$name[index]".
std::string ReferenceText(const VariableReference& reference) {
  if (!reference.indexed) return reference.name;
  return reference.name + "[" + std::to_string(reference.index) + "]";
}

}  // namespace

QelErrorValue Controller::FindVariable(uint32_t task, const VariableReference& reference,
                                       VariableSlot& slot) {
  slot = VariableSlot{};
  switch (reference.kind) {
    case kGlobalNumber:
    case kGlobalString:
      if (reference.index >= kGlobalVariables) {
        return Raise(kBadGlobalIndex, ReferenceText(reference) + " lies beyond the " +
                                          std::to_string(kGlobalVariables) + " global variables.");
      }
      if (reference.kind == kGlobalNumber) {
        slot.number = &globalNumbers_[reference.index];
      } else {
        slot.string = &globalStrings_[reference.index];
      }
      return 0;
    case kTaskNumber:
    case kTaskString:
      if (QelErrorValue error = CheckTask(task)) return error;
      if (reference.index >= kTaskVariables) {
        return Raise(kBadPointerIndex, ReferenceText(reference) + " lies beyond the " +
                                           std::to_string(kTaskVariables) + " task variables.");
      }
      if (reference.kind == kTaskNumber) {
        slot.number = &tasks_[task].numbers[reference.index];
      } else {
        std::vector<std::string>& strings = tasks_[task].strings;
        if (strings.empty()) strings.resize(kTaskVariables);
        slot.string = &strings[reference.index];
      }
      return 0;
    case kProgramVariable: {
      if (QelErrorValue error = CheckTask(task)) return error;
      TaskState& state = tasks_[task];
      if (!state.program) {
        return Raise(kNoProgram, "Task " + std::to_string(task) + " has no program to hold " +
                                     reference.name + ".");
      }
      const ProgramVariable* variable = state.program->FindVariable(reference.name);
      if (variable == nullptr) {
        return Raise(kBadPointer, "The program of task " + std::to_string(task) +
                                      " declares no variable " + reference.name + ".");
      }
      if (reference.index >= variable->count) {
        return Raise(kBadPointerIndex, ReferenceText(reference) + " lies beyond the " +
                                           std::to_string(variable->count) + " elements of " +
                                           reference.name + ".");
      }
      ProgramSlot& element = state.slots[variable->base + reference.index];
      if (element.text) {
        slot.string = &element.string;
      } else {
        slot.number = &element.number;
      }
      return 0;
    }
    default:
      return kBadPointer;
  }
}

QelErrorValue Controller::ReadNumber(uint32_t task, const VariableReference& reference,
                                     double& value) const {
  // Finding a variable changes nothing; the slot is only read here.
  VariableSlot slot;
  if (QelErrorValue error = const_cast<Controller*>(this)->FindVariable(task, reference, slot)) {
    return error;
  }
  if (slot.number == nullptr) {
    return Raise(kBadPointerType, ReferenceText(reference) + " holds a text, not a number.");
  }
  value = *slot.number;
  return 0;
}

// The memory a variable pointer names. A program variable the host resolved
// carries its slot; one it did not is found by the name hash the compiler put
// in the pointer, in the program the task runs now.
QelErrorValue Controller::PointerSlot(const QelVariablePointer& pointer, VariableSlot& slot) {
  const uint32_t task = variable_pointer::TaskOf(pointer);
  const uint32_t index = variable_pointer::ElementIndex(pointer);
  if (variable_pointer::KindOf(pointer) != kProgramVariable) {
    VariableReference reference;
    reference.kind = variable_pointer::KindOf(pointer);
    reference.index = index;
    if (reference.kind == kUnrecognised) return kBadPointer;
    return FindVariable(task, reference, slot);
  }
  if (QelErrorValue error = CheckTask(task)) return error;
  TaskState& state = tasks_[task];
  if (!state.program) return kNoProgram;
  uint32_t element = index;
  if (!variable_pointer::IsResolved(pointer)) {
    const ProgramVariable* variable =
        state.program->FindVariable(variable_pointer::NameHashOf(pointer));
    if (variable == nullptr) return kBadPointer;
    if (index >= variable->count) return kBadPointerIndex;
    element = variable->base + index;
  }
  if (element >= state.slots.size()) return kBadPointerIndex;
  slot = VariableSlot{};
  ProgramSlot& target = state.slots[element];
  if (target.text) {
    slot.string = &target.string;
  } else {
    slot.number = &target.number;
  }
  return 0;
}

QelErrorValue Controller::GetGlobalNumbers(uint32_t first, double* values, uint32_t count) {
  if (values == nullptr) return kBadArgument;
  if (!InRange(first, count, kGlobalVariables)) return kBadGlobalIndex;
  const auto lock = Enter();
  std::copy_n(globalNumbers_.begin() + first, count, values);
  return 0;
}

QelErrorValue Controller::SetGlobalNumbers(uint32_t first, const double* values, uint32_t count) {
  if (values == nullptr) return kBadArgument;
  if (!InRange(first, count, kGlobalVariables)) return kBadGlobalIndex;
  const auto lock = Enter();
  std::copy_n(values, count, globalNumbers_.begin() + first);
  AdvanceLocked();
  return 0;
}

QelErrorValue Controller::GetTaskNumbers(uint32_t task, uint32_t first, double* values,
                                         uint32_t count) {
  if (QelErrorValue error = CheckTask(task)) return error;
  if (values == nullptr) return kBadArgument;
  if (!InRange(first, count, kTaskVariables)) return kBadPointerIndex;
  const auto lock = Enter();
  std::copy_n(tasks_[task].numbers.begin() + first, count, values);
  return 0;
}

QelErrorValue Controller::SetTaskNumbers(uint32_t task, uint32_t first, const double* values,
                                         uint32_t count) {
  if (QelErrorValue error = CheckTask(task)) return error;
  if (values == nullptr) return kBadArgument;
  if (!InRange(first, count, kTaskVariables)) return kBadPointerIndex;
  const auto lock = Enter();
  std::copy_n(values, count, tasks_[task].numbers.begin() + first);
  AdvanceLocked();
  return 0;
}

QelErrorValue Controller::GetString(uint32_t task, uint32_t index, char* buffer, uint32_t size) {
  VariableReference reference;
  reference.kind = task == kNoTask ? kGlobalString : kTaskString;
  reference.index = index;
  const auto lock = Enter();
  VariableSlot slot;
  if (QelErrorValue error = FindVariable(task, reference, slot)) return error;
  return CopyString(*slot.string, buffer, size);
}

QelErrorValue Controller::SetString(uint32_t task, uint32_t index, const char* text) {
  VariableReference reference;
  reference.kind = task == kNoTask ? kGlobalString : kTaskString;
  reference.index = index;
  const auto lock = Enter();
  VariableSlot slot;
  if (QelErrorValue error = FindVariable(task, reference, slot)) return error;
  return StoreString(*slot.string, text);
}

QelErrorValue Controller::GetPointerNumber(const QelVariablePointer& pointer, double& value) {
  const auto lock = Enter();
  VariableSlot slot;
  if (QelErrorValue error = PointerSlot(pointer, slot)) return error;
  if (slot.number == nullptr) return kBadPointerType;
  value = *slot.number;
  return 0;
}

QelErrorValue Controller::SetPointerNumber(const QelVariablePointer& pointer, double value) {
  const auto lock = Enter();
  VariableSlot slot;
  if (QelErrorValue error = PointerSlot(pointer, slot)) return error;
  if (slot.number == nullptr) return kBadPointerType;
  *slot.number = value;
  AdvanceLocked();
  return 0;
}

QelErrorValue Controller::GetPointerString(const QelVariablePointer& pointer, char* buffer,
                                           uint32_t size) {
  const auto lock = Enter();
  VariableSlot slot;
  if (QelErrorValue error = PointerSlot(pointer, slot)) return error;
  if (slot.string == nullptr) return kBadPointerType;
  return CopyString(*slot.string, buffer, size);
}

QelErrorValue Controller::SetPointerString(const QelVariablePointer& pointer, const char* text) {
  const auto lock = Enter();
  VariableSlot slot;
  if (QelErrorValue error = PointerSlot(pointer, slot)) return error;
  if (slot.string == nullptr) return kBadPointerType;
  return StoreString(*slot.string, text);
}

}  // namespace qelsim
