// The callbacks of the simulated controller, as the rest of the system library
// sees them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QelPlatform.h"

namespace qelsim {

// A host's answer to a callback.
struct CallbackReply {
  int32_t kind = 0;  // 0 void, 1 double, 2 string
  double value = 0.0;
  std::string text;
  QelErrorValue error = 0;
  double extra = 0.0;
  uint64_t reserved = 0;
};

// One argument of a callback: a number or a text.
struct CallbackArgument {
  bool text = false;
  double number = 0.0;
  std::string string;
};

// Back to the start state (no registrations, no callbacks); ends every wait.
void ResetCallbacks();

// The callback bits of a task's status word: Callback Hold Active while a
// callback raised on the task waits for its reply, Callback Responding while
// a host has taken it and not yet replied.
uint32_t CallbackStatusBits(uint32_t task);

// The side of a running program. The callbacks never call into the controller
// while they hold their own lock, so the controller may call these under its
// lock.
// Raises callback number on task for the task's program; false when a
// callback already waits on the task.
bool RaiseProgramCallback(uint32_t task, uint32_t number, std::vector<CallbackArgument> arguments);
// The reply to the program's callback on task once the host has given one,
// which ends the callback; nothing while it still waits.
std::optional<CallbackReply> TakeProgramReply(uint32_t task);
// Ends the program's callback on task unanswered (the program was stopped).
void WithdrawProgramCallback(uint32_t task);

}  // namespace qelsim
