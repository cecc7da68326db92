// The live-handle registry of a gateway set. A host may call gateways from
// more than one thread, so every access takes a small spin lock; the lists are
// short (a few connections, configurations and files), so a scan is enough.
#include <atomic>
#include <new>
#include <vector>

#include "matlab/ZeltoMex.h"

namespace {

struct Entry {
  uint64_t value;
  int32_t kind;
};

class Registry {
 public:
  int32_t Add(uint64_t value, int32_t kind) {
    const Lock lock(busy_);
    if (Find(value, kind) != entries_.end()) return 1;
    try {
      entries_.push_back(Entry{value, kind});
    } catch (const std::bad_alloc&) {
      return 0;
    }
    return 1;
  }
  int32_t IsLive(uint64_t value, int32_t kind) {
    const Lock lock(busy_);
    return Find(value, kind) != entries_.end() ? 1 : 0;
  }
  int32_t Remove(uint64_t value, int32_t kind) {
    const Lock lock(busy_);
    const auto found = Find(value, kind);
    if (found == entries_.end()) return 0;
    *found = entries_.back();
    entries_.pop_back();
    return 1;
  }

 private:
  class Lock {
   public:
    explicit Lock(std::atomic_flag& flag) : flag_(flag) {
      while (flag_.test_and_set(std::memory_order_acquire)) {
      }
    }
    ~Lock() { flag_.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    std::atomic_flag& flag_;
  };

  std::vector<Entry>::iterator Find(uint64_t value, int32_t kind) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->value == value && it->kind == kind) return it;
    }
    return entries_.end();
  }

  std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
  std::vector<Entry> entries_;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

bool KnownKind(int32_t kind) {
  return kind == ZeltoMexHandle_Connection || kind == ZeltoMexHandle_DataCollectionConfig ||
         kind == ZeltoMexHandle_ParameterFile;
}

}  // namespace

extern "C" {

ZELTO_MEX_API int32_t ZeltoMexAddHandle(uint64_t value, int32_t kind) {
  if (value == 0 || !KnownKind(kind)) return 0;
  return TheRegistry().Add(value, kind);
}

ZELTO_MEX_API int32_t ZeltoMexIsLiveHandle(uint64_t value, int32_t kind) {
  return TheRegistry().IsLive(value, kind);
}

ZELTO_MEX_API int32_t ZeltoMexRemoveHandle(uint64_t value, int32_t kind) {
  return TheRegistry().Remove(value, kind);
}

}  // extern "C"
