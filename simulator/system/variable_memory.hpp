// Variable memory of the simulated controller, a part the controller owns:
// the global and task numbers and strings and the variables of each task's
// program, found by a variable reference or a variable pointer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QelPlatform.h"
#include "QelSimMachine.h"
#include "simulator/compiler/program_file.hpp"

namespace qelsim {

class VariableMemory {
 public:
  static constexpr uint32_t kTasks = QEL_SIM_TASK_COUNT;

  // The memory of one variable: a number or a string, never both.
  struct Slot {
    double* number = nullptr;
    std::string* string = nullptr;
  };

  // Every variable 0 or empty, no program's variables.
  void Reset();
  // Fresh variables of the program a task loads (numbers 0, strings empty),
  // and none once it unloads it.
  void LoadProgram(uint32_t task, std::shared_ptr<const ProgramImage> program);
  void UnloadProgram(uint32_t task);

  // The variable a reference names for a task (kAnyTask: none), or the error
  // that refuses it, its detail raised.
  QelErrorValue Find(uint32_t task, const VariableReference& reference, Slot& slot);
  // A number variable's value.
  QelErrorValue ReadNumber(uint32_t task, const VariableReference& reference, double& value);
  // The memory a variable pointer names. A program variable the host
  // resolved carries its element; one it did not is found by the name hash
  // the compiler put in the pointer, in the program the task has now.
  QelErrorValue FindByPointer(const QelVariablePointer& pointer, Slot& slot);

  // The numbers by index (the callers check the ranges).
  double* GlobalNumbers() { return globalNumbers_.data(); }
  double* TaskNumbers(uint32_t task) { return tasks_[task].numbers.data(); }

 private:
  // One element of a program's variables: a number or a string.
  struct ProgramSlot {
    bool text = false;
    double number = 0.0;
    std::string string;
  };
  struct TaskVariables {
    std::array<double, kTaskVariables> numbers{};
    // The task's string variables, made on first use (kTaskVariables of
    // them), so that fresh task memory costs little.
    std::vector<std::string> strings;
    std::shared_ptr<const ProgramImage> program;  // whose variables slots holds
    std::vector<ProgramSlot> slots;
  };
  static Slot SlotOf(ProgramSlot& element);

  std::array<double, kGlobalVariables> globalNumbers_{};
  std::array<std::string, kGlobalVariables> globalStrings_;
  std::array<TaskVariables, kTasks> tasks_;
};

}  // namespace qelsim
