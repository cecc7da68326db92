// The table of handles behind data collection configurations, on a table of
// a few slots: handles of removed records stay refused after their slot is
// reused, a full table gives no handle, and a removal waits for the records
// in use.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "services/handle_table.hpp"

namespace {

using Table = zelto::HandleTable<int, 2>;

TEST(HandleTableTest, ARemovedHandleStaysRefusedWhenItsSlotIsReused) {
  Table table;
  int a = 1, b = 2, c = 3;
  const uintptr_t ha = table.Insert(&a);
  const uintptr_t hb = table.Insert(&b);
  EXPECT_EQ(table.Remove(ha), &a);
  const uintptr_t hc = table.Insert(&c);  // the only free slot: a's
  EXPECT_EQ(hc & 1, ha & 1);
  EXPECT_NE(hc, ha);
  EXPECT_FALSE(table.Find(ha));
  EXPECT_EQ(table.Remove(ha), nullptr);
  EXPECT_EQ(table.Find(hc).get(), &c);
  EXPECT_EQ(table.Find(hb).get(), &b);
}

TEST(HandleTableTest, AFullTableGivesNoHandleAndValuesNeverGivenAreRefused) {
  Table table;
  int a = 1, b = 2, c = 3;
  const uintptr_t ha = table.Insert(&a);
  const uintptr_t hb = table.Insert(&b);
  EXPECT_NE(ha, 0u);
  EXPECT_NE(hb, 0u);
  EXPECT_EQ(table.Insert(&c), 0u);
  for (uintptr_t never :
       {uintptr_t{0}, uintptr_t{1}, ~uintptr_t{0}, ha + 2,
        hb ^ (uintptr_t{1} << (8 * sizeof(uintptr_t) - 1)), reinterpret_cast<uintptr_t>(&a)}) {
    SCOPED_TRACE(never);
    EXPECT_FALSE(table.Find(never));
    EXPECT_EQ(table.Remove(never), nullptr);
  }
  EXPECT_EQ(table.Remove(hb), &b);
  EXPECT_NE(table.Insert(&c), 0u);
  EXPECT_EQ(table.Find(ha).get(), &a);
}

TEST(HandleTableTest, RemoveWaitsForTheRecordsInUse) {
  Table table;
  int a = 1;
  const uintptr_t ha = table.Insert(&a);
  std::atomic<bool> removed{false};
  std::thread remover;
  {
    const Table::Use use = table.Find(ha);
    ASSERT_TRUE(use);
    remover = std::thread([&] {
      EXPECT_EQ(table.Remove(ha), &a);
      removed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(removed) << "the record was removed while in use";
    EXPECT_EQ(*use.get(), 1);
  }
  remover.join();
  EXPECT_TRUE(removed);
  EXPECT_FALSE(table.Find(ha));
}

}  // namespace
