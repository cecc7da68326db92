// Variable memory of the simulated controller (see variable_memory.hpp).
#include "simulator/system/variable_memory.hpp"

#include "simulator/system/error_detail.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {
namespace {

// A variable as the command text wrote it: "$name" or "$name[index]".
std::string ReferenceText(const VariableReference& reference) {
  // The index is shown only if it was written, so a plain "$name" does not turn into "$name[0]" in
  // a message.
  if (!reference.indexed) return reference.name;
  return reference.name + "[" + std::to_string(reference.index) + "]";
}

}  // namespace

// Also drops the tasks' references to their programs, and with them every program variable.
void VariableMemory::Reset() {
  globalNumbers_.fill(0.0);
  globalStrings_.fill(std::string());
  tasks_.fill(TaskVariables{});
}

void VariableMemory::LoadProgram(uint32_t task, std::shared_ptr<const ProgramImage> program) {
  TaskVariables& state = tasks_[task];
  // Every load starts from fresh slots, so loading the same program again does not bring back
  // earlier values.
  state.slots.assign(program->slotCount, ProgramSlot{});
  for (const ProgramVariable& variable : program->variables) {
    // A variable takes count slots in a row from base: base 4 and count 3 mark slots 4, 5 and 6.
    // The image must keep base + count within slotCount.
    for (uint32_t i = 0; i < variable.count; ++i)
      state.slots[variable.base + i].text = variable.text;
  }
  // Moved last, because the loop above still reads the image through this pointer.
  state.program = std::move(program);
}

// Slots handed out by Find for this task's program variables point into the cleared vector and
// must not be used afterwards.
void VariableMemory::UnloadProgram(uint32_t task) {
  tasks_[task].slots.clear();
  tasks_[task].program.reset();
}

// Sets one of the two pointers and leaves the other null, which is how callers tell a text from a
// number.
VariableMemory::Slot VariableMemory::SlotOf(ProgramSlot& element) {
  Slot slot;
  if (element.text) {
    slot.string = &element.string;
  } else {
    slot.number = &element.number;
  }
  return slot;
}

// Gives a pointer into variable memory, not a copy, so use it under the controller's lock and
// before the task's program is loaded or unloaded. On an error the slot is left empty.
QelErrorValue VariableMemory::Find(uint32_t task, const VariableReference& reference, Slot& slot) {
  slot = Slot{};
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
      if (task >= kTasks) return RaiseBadTask(task);
      if (reference.index >= kTaskVariables) {
        return Raise(kBadPointerIndex, ReferenceText(reference) + " lies beyond the " +
                                           std::to_string(kTaskVariables) + " task variables.");
      }
      if (reference.kind == kTaskNumber) {
        slot.number = &tasks_[task].numbers[reference.index];
      } else {
        std::vector<std::string>& strings = tasks_[task].strings;
        // A task's strings are made at their first use, a read included. They are all made at
        // once, so later lookups do not move them.
        if (strings.empty()) strings.resize(kTaskVariables);
        slot.string = &strings[reference.index];
      }
      return 0;
    case kProgramVariable: {
      if (task >= kTasks) return RaiseBadTask(task);
      TaskVariables& state = tasks_[task];
      if (!state.program) {
        return Raise(kNoProgram, "Task " + std::to_string(task) + " has no program to hold " +
                                     reference.name + ".");
      }
      const ProgramVariable* variable = state.program->FindVariable(reference.name);
      if (variable == nullptr) {
        return Raise(kBadPointer, "The program of task " + std::to_string(task) +
                                      " declares no variable " + reference.name + ".");
      }
      // The index is checked against the variable's own count, so it cannot reach into the slots
      // of the next variable.
      if (reference.index >= variable->count) {
        return Raise(kBadPointerIndex, ReferenceText(reference) + " lies beyond the " +
                                           std::to_string(variable->count) + " elements of " +
                                           reference.name + ".");
      }
      // With base 4, index 2 leads to slot 6.
      slot = SlotOf(state.slots[variable->base + reference.index]);
      return 0;
    }
    default:
      return kBadPointer;
  }
}

// Adds the type check that Find leaves to its callers; on an error value is not changed.
QelErrorValue VariableMemory::ReadNumber(uint32_t task, const VariableReference& reference,
                                         double& value) {
  Slot slot;
  if (QelErrorValue error = Find(task, reference, slot)) return error;
  if (slot.number == nullptr) {
    return Raise(kBadPointerType, ReferenceText(reference) + " holds a text, not a number.");
  }
  value = *slot.number;
  return 0;
}

// Global and task variables take the same path as Find. Program variables are looked up here
// because a pointer carries a name hash or a resolved slot, not a name.
QelErrorValue VariableMemory::FindByPointer(const QelVariablePointer& pointer, Slot& slot) {
  const uint32_t task = variable_pointer::TaskOf(pointer);
  const uint32_t index = variable_pointer::ElementIndex(pointer);
  if (variable_pointer::KindOf(pointer) != kProgramVariable) {
    VariableReference reference;
    reference.kind = variable_pointer::KindOf(pointer);
    reference.index = index;
    // Stopped before Find, whose messages need a known kind.
    if (reference.kind == kUnrecognised) return kBadPointer;
    return Find(task, reference, slot);
  }
  if (task >= kTasks) return RaiseBadTask(task);
  TaskVariables& state = tasks_[task];
  if (!state.program) return kNoProgram;
  // In a resolved pointer the index is already the slot's place in the whole program. Otherwise it
  // counts from the variable's base and is converted below.
  uint32_t element = index;
  if (!variable_pointer::IsResolved(pointer)) {
    const ProgramVariable* variable =
        state.program->FindVariable(variable_pointer::NameHashOf(pointer));
    if (variable == nullptr) return kBadPointer;
    if (index >= variable->count) return kBadPointerIndex;
    element = variable->base + index;
  }
  // For a resolved pointer this is the one range check, made against all the program's slots and
  // not a single variable's count.
  if (element >= state.slots.size()) return kBadPointerIndex;
  slot = SlotOf(state.slots[element]);
  return 0;
}

}  // namespace qelsim
