// The system library's callback functions and the test controls that raise
// and answer callbacks: each checks its call and hands it to the controller's
// callback exchange.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "QelSim.h"
#include "simulator/system/controller.hpp"
#include "simulator/system/journal.hpp"
#include "simulator/include/sim_errors.hpp"
#include "simulator/system/sys_calls.hpp"

namespace qelsim {
namespace {

inline constexpr QelErrorValue kWrongArgumentType =
    ZELTO_ERROR(CallbackArgumentError, CallbackArgInvalidArg);  // number read as text or back

}  // namespace
}  // namespace qelsim

using namespace qelsim;
using calltext::List;

namespace {

// Casting a double that does not fit into an int32_t is undefined in C++, so NaN becomes 0 and
// values beyond either end become that end. The rest lose their fraction toward zero: -2.9 gives
// -2.
int32_t ToInteger(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Shared by the three return functions, which differ in kind: 0 for no value, 1 for a number, 2
// for a text. A null text becomes an empty one, which lets the first two pass nullptr.
CallbackReply MakeReply(int32_t kind, double value, const char* text, QelErrorValue error,
                        double extra, uint64_t reserved) {
  CallbackReply reply;
  reply.kind = kind;
  reply.value = value;
  reply.text = text != nullptr ? text : "";
  reply.error = error;
  reply.extra = extra;
  reply.reserved = reserved;
  return reply;
}

// Argument index of the callback waiting on task, which must be a number.
QelErrorValue GetNumber(uint32_t task, uint32_t index, double& number) {
  // The argument is fetched into a local and number is set only on success, so a caller's variable
  // keeps its value when the index or the type is wrong.
  CallbackArgument argument;
  if (QelErrorValue error = Controller::Instance().Callbacks().Get(task, index, argument))
    return error;
  if (argument.text) return kWrongArgumentType;
  number = argument.number;
  return 0;
}

}  // namespace

extern "C" {

// The whole body is a function try block, and the guard macro after the closing brace supplies its
// handlers, so the two must stay together. The other functions here are built the same way.
QEL_API QelErrorValue QelCallbackRegister(QelHandle handle, uint32_t task, uint32_t number) try {
  QEL_CONNECTION_CALL("QelCallbackRegister", {}, handle, task, number);
  return Controller::Instance().Callbacks().Register(handle, task, number, true);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackUnregister(QelHandle handle, uint32_t task, uint32_t number) try {
  QEL_CONNECTION_CALL("QelCallbackUnregister", {}, handle, task, number);
  // Registering and unregistering share one method of the exchange; the last argument tells them
  // apart.
  return Controller::Instance().Callbacks().Register(handle, task, number, false);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackWait(QelHandle handle, int32_t* task, uint32_t* number,
                                      int32_t timeout) try {
  // The output pointers are passed as plain addresses. They have not been checked for null yet, so
  // nothing may be read through them here.
  QEL_CONNECTION_CALL("QelCallbackWait", {}, handle, static_cast<const void*>(task),
                      static_cast<const void*>(number), timeout);
  // Both pointers are checked before the wait because Wait takes references, and a null pointer
  // must not be turned into one.
  if (task == nullptr || number == nullptr) return kBadArgument;
  return Controller::Instance().Callbacks().Wait(handle, *task, *number, timeout);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackWaitCancel(QelHandle handle) try {
  QEL_CONNECTION_CALL("QelCallbackWaitCancel", {}, handle);
  Controller::Instance().Callbacks().Cancel(handle);
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackArgsGetCount(QelHandle handle, uint32_t task,
                                              uint32_t* count) try {
  QEL_CONNECTION_CALL("QelCallbackArgsGetCount", {}, handle, task, static_cast<const void*>(count));
  if (count == nullptr) return kBadArgument;
  return Controller::Instance().Callbacks().Count(task, *count);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackArgsGetType(QelHandle handle, uint32_t task, uint32_t index,
                                             int32_t* type) try {
  QEL_CONNECTION_CALL("QelCallbackArgsGetType", {}, handle, task, index,
                      static_cast<const void*>(type));
  if (type == nullptr) return kBadArgument;
  // The type reported tells the caller which getter will work: 3 is a text, for
  // QelCallbackArgsGetString, and 1 a number, for the integer and double getters. The others
  // answer with kWrongArgumentType.
  CallbackArgument argument;
  if (QelErrorValue error = Controller::Instance().Callbacks().Get(task, index, argument))
    return error;
  *type = argument.text ? 3 : 1;
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackArgsGetInteger(QelHandle handle, uint32_t task, uint32_t index,
                                                int32_t* value) try {
  QEL_CONNECTION_CALL("QelCallbackArgsGetInteger", {}, handle, task, index,
                      static_cast<const void*>(value));
  if (value == nullptr) return kBadArgument;
  // Read as a double first, since the exchange holds numbers in that form, then brought into range
  // by ToInteger: 2.9 arrives as 2 and 1e10 as 2147483647. On an error the caller's integer is not
  // touched.
  double number = 0.0;
  if (QelErrorValue error = GetNumber(task, index, number)) return error;
  *value = ToInteger(number);
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackArgsGetDouble(QelHandle handle, uint32_t task, uint32_t index,
                                               double* value) try {
  QEL_CONNECTION_CALL("QelCallbackArgsGetDouble", {}, handle, task, index,
                      static_cast<const void*>(value));
  if (value == nullptr) return kBadArgument;
  // GetNumber writes through the reference only on success, so the caller's double stays as it was
  // on an error.
  return GetNumber(task, index, *value);
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackArgsGetString(QelHandle handle, uint32_t task, uint32_t index,
                                               char* buffer, uint32_t size) try {
  QEL_CONNECTION_CALL("QelCallbackArgsGetString", {}, handle, task, index,
                      static_cast<const void*>(buffer), size);
  // A size of 0 is refused because even an empty text needs one byte for its terminator.
  if (buffer == nullptr || size == 0) return kBadArgument;
  CallbackArgument argument;
  if (QelErrorValue error = Controller::Instance().Callbacks().Get(task, index, argument))
    return error;
  if (!argument.text) return kWrongArgumentType;
  // An equal size is too small as well, since the terminator needs a byte: a buffer of 8 takes at
  // most 7 characters. A text that does not fit is refused whole, with the buffer unchanged,
  // unlike in QelCallbackArgsMakeString.
  if (argument.string.size() >= size) return kStringOverflow;
  // The extra byte copied is the terminator that c_str() guarantees.
  std::memcpy(buffer, argument.string.c_str(), argument.string.size() + 1);
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackArgsMakeString(QelHandle handle, uint32_t first, char* buffer,
                                                uint32_t size, int32_t option) try {
  QEL_CONNECTION_CALL("QelCallbackArgsMakeString", {}, handle, first,
                      static_cast<const void*>(buffer), size, option);
  if (buffer == nullptr || size == 0) return kBadArgument;
  std::string text;
  // The exchange is given the handle here, not a task as in the getters above. An error returns
  // before the buffer is written.
  if (QelErrorValue error =
          Controller::Instance().Callbacks().MakeString(handle, first, text, option)) {
    return error;
  }
  // A longer text is cut to fit the buffer.
  const size_t length = std::min<size_t>(text.size(), size - 1);
  // The size is at least 1 by the check above, so size - 1 cannot wrap, and the terminator lands
  // inside the buffer. With size 5 the text abcdef becomes abcd.
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return 0;
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackReturnVoid(QelHandle handle, uint32_t task, QelErrorValue error,
                                            double extra, uint64_t reserved) try {
  QEL_CONNECTION_CALL("QelCallbackReturnVoid", {}, handle, task, error, extra, reserved);
  return Controller::Instance().Callbacks().Reply(
      task, MakeReply(0, 0.0, nullptr, error, extra, reserved));
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackReturnDouble(QelHandle handle, uint32_t task, double value,
                                              QelErrorValue error, double extra,
                                              uint64_t reserved) try {
  QEL_CONNECTION_CALL("QelCallbackReturnDouble", {}, handle, task, value, error, extra, reserved);
  return Controller::Instance().Callbacks().Reply(
      task, MakeReply(1, value, nullptr, error, extra, reserved));
}
QEL_SIM_GUARD

QEL_API QelErrorValue QelCallbackReturnString(QelHandle handle, uint32_t task, const char* value,
                                              QelErrorValue error, double extra,
                                              uint64_t reserved) try {
  // Written out in place of the macro so that the text itself goes into the journal next to its
  // address. A null text is entered as an empty one, because the null check comes only later.
  if (QelErrorValue fault = Journal::Instance().Enter(
          "QelCallbackReturnString",
          List(handle, task, static_cast<const void*>(value), error, extra, reserved),
          value != nullptr ? value : "")) {
    return fault;
  }
  // The journal comes first, so a call with a bad handle or a null text is entered too before it
  // is refused.
  if (!IsOpenConnection(handle)) return kBadHandle;
  // A null text is an error here, though MakeReply would accept it as empty; a caller who means no
  // value uses QelCallbackReturnVoid.
  if (value == nullptr) return kBadArgument;
  return Controller::Instance().Callbacks().Reply(task,
                                                  MakeReply(2, 0.0, value, error, extra, reserved));
}
QEL_SIM_GUARD

// ---- Test controls -------------------------------------------------------

QEL_API int32_t QelSimCallbackRaise(uint32_t task, uint32_t number, uint32_t count,
                                    const QelSimCallbackArg* args) try {
  // The count is limited before the vector is sized by it. A null array is accepted only with
  // count 0, when the loop never reads it.
  if (count > 32 || (count != 0 && args == nullptr)) return 0;
  std::vector<CallbackArgument> arguments(count);
  for (uint32_t i = 0; i < count; ++i) {
    // A text pointer that is not null makes the argument a text, even an empty one. The number is
    // copied in either case, but GetNumber refuses to hand it out for a text.
    arguments[i].text = args[i].text != nullptr;
    arguments[i].number = args[i].number;
    if (args[i].text != nullptr) arguments[i].string = args[i].text;
  }
  return Controller::Instance().Callbacks().Raise(task, number, std::move(arguments), false) ? 1
                                                                                             : 0;
}
// The test controls return 1 for success and 0 for failure, the reverse of the QelErrorValue
// functions above, so their guard is given 0.
QEL_SIM_GUARD_RETURN(0)

QEL_API int32_t QelSimCallbackTakeReply(uint32_t task, int32_t timeout,
                                        QelSimCallbackReply* reply) try {
  // Checked before TakeReply, so that a call with nowhere to put the reply does not take one from
  // the exchange.
  if (reply == nullptr) return 0;
  CallbackReply taken;
  // The reply is taken into a local first, so the caller's structure stays unchanged when there is
  // none.
  if (!Controller::Instance().Callbacks().TakeReply(task, timeout, taken)) return 0;
  *reply = QelSimCallbackReply{};
  reply->kind = taken.kind;
  reply->value = taken.value;
  // The text is cut to leave at least one byte free. No terminator is written after the copy: it
  // comes from the structure having been cleared just before, so that step must stay ahead of this
  // one.
  const size_t length = std::min(taken.text.size(), sizeof reply->text - 1);
  std::memcpy(reply->text, taken.text.data(), length);
  reply->error = taken.error;
  reply->extra = taken.extra;
  reply->reserved = taken.reserved;
  return 1;
}
QEL_SIM_GUARD_RETURN(0)

QEL_API int32_t QelSimCallbackAwaitTaken(uint32_t task, int32_t timeout) try {
  return Controller::Instance().Callbacks().AwaitTaken(task, timeout) ? 1 : 0;
}
QEL_SIM_GUARD_RETURN(0)

}  // extern "C"
