// Status items: one request for any number of items.
#include "tests/services/services_fixture.hpp"

namespace stest {
namespace {

// Three questions of different kinds, matched by position across the arrays: item 1 of axis 0,
// item 110 of task 1 and item 108 of task 3. A test that needs other items or indexes passes a
// local array in place of the member.
class StatusItemTest : public ServicesTest {
 protected:
  const uint16_t indexes_[3] = {0, 1, 3};
  const uint32_t items_[3] = {1, 110, 108};
  const uint32_t arguments_[3] = {0, 0, 0};
  // No test here expects -1 from the controller, so a slot that still holds it was not written.
  double values_[3] = {-1, -1, -1};
};

TEST_F(StatusItemTest, ReadsEveryItemInOneRequest) {
  ASSERT_EQ(ZeltoCommandExecute(handle, 0, "ENABLE X", nullptr), 1);
  ASSERT_EQ(ZeltoCommandExecute(handle, 0, "MOVEABS X 12.5 10", nullptr), 1);
  // The position is compared exactly with 12.5, so simulated time has to pass the end of the move
  // before the items are read.
  QelSimAdvanceTime(2000);  // the move takes 1.26 s
  ASSERT_EQ(ZeltoProgramInitializeQueue(handle, 1), 1);
  ASSERT_EQ(ZeltoProgramFeedhold(handle, 3, 1), 1);
  ASSERT_EQ(ZeltoProgramRetrace(handle, 3, 1), 1);
  QelSimJournalClear();
  ASSERT_EQ(ZeltoStatusGetItems(handle, 3, indexes_, items_, arguments_, values_), 1);
  EXPECT_EQ(values_[0], 12.5);  // position of axis 0
  EXPECT_EQ(values_[1], TaskState_Queue);
  EXPECT_EQ(values_[2], (1 << 11) | (1 << 19));  // FeedHold Active, Retrace
  EXPECT_EQ(ztest::Journal(),
            std::vector<std::string>{"QelStatusGetItems(h1, 3, ptr, ptr, ptr, ptr)"});
  EXPECT_EQ(ZeltoGetLastError(), 0u);
}

TEST_F(StatusItemTest, OnlyTheLowSixteenBitsOfAnItemAreSent) {
  // 65537 is 0x10001, so its low half is 1; 0x10000 | 110 leaves 110. The journal text lists
  // index:item:argument for each item.
  const uint32_t items[3] = {65537, 0x10000u | 110, 108};
  ASSERT_EQ(ZeltoStatusGetItems(handle, 3, indexes_, items, arguments_, values_), 1);
  EXPECT_EQ(Texts("QelStatusGetItems"), std::vector<std::string>{"0:1:0 1:110:0 3:108:0"});
}

TEST_F(StatusItemTest, SingleItemIsARequestOfOne) {
  ASSERT_EQ(ZeltoProgramFeedhold(handle, 5, 1), 1);
  double value = -1;
  // The argument 7 has no effect on the value expected here; it is there to show up in the journal
  // text as the third number.
  ASSERT_EQ(ZeltoStatusGetItem(handle, 5, 108, 7, &value), 1);
  EXPECT_EQ(value, 1 << 11);
  EXPECT_EQ(Texts("QelStatusGetItems"), std::vector<std::string>{"5:108:7"});
  EXPECT_EQ(Calls("QelStatusGetItems"),
            std::vector<std::string>{"QelStatusGetItems(h1, 1, ptr, ptr, ptr, ptr)"});
}

TEST_F(StatusItemTest, ZeroCountOrNullPointerCallsNothing) {
  // A count of zero is an error, not an empty success, although all the pointers are valid.
  EXPECT_EQ(ZeltoStatusGetItems(handle, 0, indexes_, items_, arguments_, values_), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_EQ(ZeltoStatusGetItems(nullptr, 3, indexes_, items_, arguments_, values_), 0);
  EXPECT_EQ(ZeltoStatusGetItems(handle, 3, nullptr, items_, arguments_, values_), 0);
  EXPECT_EQ(ZeltoStatusGetItems(handle, 3, indexes_, nullptr, arguments_, values_), 0);
  EXPECT_EQ(ZeltoStatusGetItems(handle, 3, indexes_, items_, nullptr, values_), 0);
  EXPECT_EQ(ZeltoStatusGetItems(handle, 3, indexes_, items_, arguments_, nullptr), 0);
  EXPECT_EQ(ZeltoStatusGetItem(handle, 0, 1, 0, nullptr), 0);
  EXPECT_EQ(ZeltoGetLastError(), kInvalidArgument);
  EXPECT_TRUE(ztest::Journal().empty());
  EXPECT_EQ(values_[0], -1);
}

TEST_F(StatusItemTest, CountTooLargeToAllocateForCallsNothing) {
  if (sizeof(void*) != 4) GTEST_SKIP() << "only a 32-bit size can overflow";
  // Even at two bytes an item, 0x80000000 items need 2^32 bytes, which wraps to 0 in a 32-bit
  // size. The arrays hold three elements, so the call has to fail before it reads them.
  for (uint32_t count : {0x80000000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(ZeltoStatusGetItems(handle, count, indexes_, items_, arguments_, values_), 0);
    EXPECT_EQ(ZeltoGetLastError(), kOutOfMemory);
  }
  EXPECT_TRUE(ztest::Journal().empty());
}

TEST_F(StatusItemTest, ControllerRefusalIsPassedOn) {
  // The first two items are valid; the unknown 999 alone makes the whole request fail.
  const uint32_t unknown[3] = {1, 110, 999};
  EXPECT_EQ(ZeltoStatusGetItems(handle, 3, indexes_, unknown, arguments_, values_), 0);
  EXPECT_EQ(ZeltoGetLastError(), kBadStatusItem);
  double value = 0;
  EXPECT_EQ(ZeltoStatusGetItem(handle, 16, 1, 0, &value), 0);  // the controller has 16 axes
  EXPECT_EQ(ZeltoGetLastError(), kBadStatusItem);
  EXPECT_EQ(ZeltoStatusGetItem(handle, 8, 79, 0, &value), 0);  // and 8 tasks
  EXPECT_EQ(ZeltoGetLastError(), kBadStatusItem);
}

TEST_F(StatusItemTest, TaskErrorItemsHoldTheErrorOfAFailedLine) {
  // The refused move is the setup: its error stays with task 4, where items 79 and 152 then read
  // it in one request.
  EXPECT_EQ(ZeltoCommandExecute(handle, 4, "MOVEABS Y 1 1", nullptr), 0);  // Y not enabled
  const uint16_t indexes[2] = {4, 4};
  const uint32_t items[2] = {79, 152};
  const uint32_t arguments[2] = {0, 0};
  double values[2] = {};
  ASSERT_EQ(ZeltoStatusGetItems(handle, 2, indexes, items, arguments, values), 1);
  EXPECT_EQ(values[0], 52.0);
  EXPECT_EQ(values[1], 0.0);
}

}  // namespace
}  // namespace stest
