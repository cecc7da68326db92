// Handles of records the library allocates and its caller holds. A handle is
// no address: it names a slot of a fixed table and the generation of the
// record the slot holds, so that a handle the table never gave out, or one
// whose record was removed (even when the slot holds a newer record now), is
// refused without reading the memory it would point at.
//
// The table takes no heap memory. Finding a record costs two atomic
// operations on its own slot, which fills a cache line of its own, so that
// threads working on different records never wait for each other; removing
// one marks its slot free and then waits until the uses of the record that
// began before are over. Free slots are reused oldest first, after every slot
// has been used once, so that a slot's generation comes round again only
// after every slot has been reused that many times.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace zelto {

template <class Record, size_t kSlots>
class HandleTable {
  static_assert(std::has_single_bit(kSlots) && kSlots <= 65536,
                "the slot is the low bits of a handle and of the free ring's entries");
  struct Slot;

 public:
  // The handle's low bits name its slot, the bits above them the generation.
  static constexpr unsigned kSlotBits = std::countr_zero(kSlots);
  // The greatest generation: whatever bits of a handle the slot leaves.
  static constexpr uintptr_t kLastGeneration = ~uintptr_t{0} >> kSlotBits;

  // A record in use: no Remove of it returns while its Use lives.
  class Use {
   public:
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() {
      if (slot_ != nullptr) slot_->Leave();
    }

    Record* operator->() const noexcept { return record_; }
    Record* get() const noexcept { return record_; }
    explicit operator bool() const noexcept { return record_ != nullptr; }

   private:
    friend class HandleTable;
    Use(HandleTable& table, uintptr_t handle) noexcept {
      const uintptr_t generation = handle >> kSlotBits;
      if (generation == 0) return;  // no handle has generation 0
      Slot& slot = table.slots_[handle & (kSlots - 1)];
      // Announced first and checked second: a Remove that marks the slot
      // free after the check sees this use and waits for it.
      slot.users.fetch_add(1);
      if (slot.live.load() != generation) {
        slot.Leave();
        return;
      }
      slot_ = &slot;
      record_ = slot.record;
    }

    Slot* slot_ = nullptr;
    Record* record_ = nullptr;
  };

  // The record of handle, held for the caller; an empty Use when handle names none.
  Use Find(uintptr_t handle) noexcept { return Use(*this, handle); }

  // Gives record a handle; 0 when every slot holds a record.
  uintptr_t Insert(Record* record) noexcept {
    const std::lock_guard lock(mutex_);
    size_t index = 0;
    if (fresh_ < kSlots) {
      index = fresh_++;
    } else if (freeCount_ != 0) {
      index = freeRing_[freeHead_];
      freeHead_ = (freeHead_ + 1) % kSlots;
      --freeCount_;
    } else {
      return 0;
    }
    Slot& slot = slots_[index];
    slot.generation = slot.generation == kLastGeneration ? 1 : slot.generation + 1;
    slot.record = record;
    slot.live.store(slot.generation);  // after the record: a use that sees it sees the record
    return (slot.generation << kSlotBits) | index;
  }

  // Takes the record of handle out of the table once the uses of it that
  // began before are over; null when handle names none.
  Record* Remove(uintptr_t handle) noexcept {
    const std::lock_guard lock(mutex_);
    const size_t index = handle & (kSlots - 1);
    Slot& slot = slots_[index];
    const uintptr_t generation = handle >> kSlotBits;
    if (generation == 0 || slot.live.load() != generation) return nullptr;
    slot.live.store(0);
    // Every use that counts itself from now on sees the slot free and leaves.
    for (uint32_t users = slot.users.load(); users != 0; users = slot.users.load()) {
      slot.users.wait(users);
    }
    Record* record = slot.record;
    slot.record = nullptr;
    freeRing_[(freeHead_ + freeCount_) % kSlots] = static_cast<uint16_t>(index);
    ++freeCount_;
    return record;
  }

 private:
  struct alignas(64) Slot {
    std::atomic<uintptr_t> live{0};  // the generation of the record held; 0 for none
    std::atomic<uint32_t> users{0};  // Finds of the slot under way or holding it
    Record* record = nullptr;        // written before live, read after it
    uintptr_t generation = 0;        // the last one given out, under the mutex

    void Leave() noexcept {
      if (users.fetch_sub(1) == 1) users.notify_all();
    }
  };

  Slot slots_[kSlots];
  std::mutex mutex_;                // Insert and Remove, one at a time
  size_t fresh_ = 0;                // slots from here on have never held a record
  uint16_t freeRing_[kSlots] = {};  // free slots, oldest first, from freeHead_ on
  size_t freeHead_ = 0;
  size_t freeCount_ = 0;
};

}  // namespace zelto
