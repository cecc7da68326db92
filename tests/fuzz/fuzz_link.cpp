// Fuzzes the controller process's reading of a client's requests: an input
// is the body of one message as a client sends it after its greeting
// ([function number, arguments...] in MessagePack), answered by the same code
// that serves a connection. Checked: a request the controller refuses (not
// MessagePack, truncated, another type, a count its array does not hold, a
// number no function has) calls nothing, so the journal is as it was; one it
// accepts is answered with a well-formed reply.
#include <cstring>
#include <string>

#include "QelSim.h"
#include "simulator/remote/server.hpp"

namespace {

uint32_t CallNumber(const char* name) {
#define QELSIM_REMOTE_CALL(number, function) \
  if (std::strcmp(name, #function) == 0) return number;
#include "simulator/remote/remote_calls.inc"
#undef QELSIM_REMOTE_CALL
  return UINT32_MAX;
}

// Functions that wait in real time or let the controller's time run far,
// or keep what they make (connections, a journal window): an input naming
// one is read no further, so that each input takes a bounded time and memory.
bool Skipped(const char* bytes, size_t size) {
  static const uint32_t skipped[] = {
      CallNumber("QelSysConnect"),           CallNumber("QelCallbackWait"),
      CallNumber("QelSimCallbackTakeReply"), CallNumber("QelSimCallbackAwaitTaken"),
      CallNumber("QelSimSetSpeed"),          CallNumber("QelSimAdvanceTime"),
      CallNumber("QelSimSetJournalWindow"),  CallNumber("QelMoveMWaitDone"),
      CallNumber("QelTaskProgramStopWait"),  CallNumber("QelTaskProgramPauseWait"),
      CallNumber("QelSimSetPollStep"),       CallNumber("QelSimSetAxisCount")};
  try {
    const msgpack::object_handle request = qelsim::remote::Read(bytes, size);
    const msgpack::object& o = request.get();
    if (o.type != msgpack::type::ARRAY || o.via.array.size == 0 ||
        o.via.array.ptr[0].type != msgpack::type::POSITIVE_INTEGER) {
      return false;
    }
    for (uint32_t number : skipped) {
      if (o.via.array.ptr[0].via.u64 == number) return true;
    }
  } catch (...) {
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    QelSimSetSpeed(0);
    QelSimSetInitialized(1);
    return true;
  }();
  static_cast<void>(ready);
  const char* bytes = reinterpret_cast<const char*>(data);
  if (Skipped(bytes, size)) return -1;
  const uint32_t before = QelSimJournalCount();
  qelsim::remote::Message reply;
  if (!qelsim::remote::Answer(bytes, size, reply)) {
    if (QelSimJournalCount() != before) __builtin_trap();  // refused, yet something ran
    return 0;
  }
  // The reply is one MessagePack array, its result first.
  const char* body = reply.Finish() + 4;
  const msgpack::object_handle answer = qelsim::remote::Read(body, reply.Size() - 4);
  if (answer.get().type != msgpack::type::ARRAY || answer.get().via.array.size == 0) {
    __builtin_trap();
  }
  return 0;
}
