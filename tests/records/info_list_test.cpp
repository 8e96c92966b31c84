/*
 * Checks a list that keeps its entries in the order they were added and finds them by key or by
 * index, with null for a miss. The helpers build lists whose values are ten times their keys, so
 * content and order can be compared as one vector. Pointers to entries must stay good when others
 * are removed and when a list is appended to another.
 */
#include "records/info_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Client::Info::InfoList;

struct Entry {
  int value = 0;
};

std::vector<int> Values(const InfoList<int, Entry>& list) {
  std::vector<int> values;
  for (const Entry* entry : list) values.push_back(entry->value);
  return values;
}

InfoList<int, Entry> ListOf(const std::vector<int>& keys) {
  InfoList<int, Entry> list;
  // Add answers null for a key that is already there, so the keys passed in must differ.
  for (const int key : keys) list.Add(key)->value = key * 10;
  return list;
}

TEST(InfoList, KeepsOrderAndFindsByKeyAndIndex) {
  InfoList<int, Entry> list = ListOf({5, 1, 9});
  EXPECT_EQ(list.Add(1), nullptr);  // the key is taken
  EXPECT_EQ(Values(list), (std::vector<int>{50, 10, 90}));
  EXPECT_EQ(list.ByKey(9)->value, 90);
  EXPECT_EQ(list.ByKey(2), nullptr);
  EXPECT_EQ(list.ByIndex(0)->value, 50);
  EXPECT_EQ(list.ByIndex(3), nullptr);
  EXPECT_EQ(list.ByIndex(-1), nullptr);

  Entry* const nine = list.ByKey(9);
  EXPECT_TRUE(list.Remove(1));
  EXPECT_FALSE(list.Remove(1));
  EXPECT_EQ(list.ByKey(9), nine);  // the others stay where they are
  EXPECT_EQ(Values(list), (std::vector<int>{50, 90}));
  list.Add(1)->value = 11;  // added again: at the end, with default values first
  EXPECT_EQ(Values(list), (std::vector<int>{50, 90, 11}));
  EXPECT_EQ(list.count(), 3);
}

TEST(InfoList, AppendTakesOnlyNewKeysInTheirOrder) {
  InfoList<int, Entry> list = ListOf({1, 2});
  InfoList<int, Entry> more = ListOf({3, 2, 4});
  more.ByKey(2)->value = 99;  // a key that is here already keeps the entry it has
  Entry* const four = more.ByKey(4);
  // Key 2 is taken, so its 99 is dropped and 20 stays, while 3 and 4 follow in their own order.
  // Entry 4 keeps its address, which shows that it is handed over and not copied.
  list.Append(std::move(more));
  EXPECT_EQ(Values(list), (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(list.ByKey(4), four);
  // The source is read after the move on purpose: Append has to leave it empty, with its lookup by
  // key cleared as well.
  EXPECT_TRUE(more.empty());
  EXPECT_EQ(more.ByKey(3), nullptr);

  InfoList<int, Entry> empty;
  empty.Append(ListOf({7}));
  EXPECT_EQ(empty.ByKey(7)->value, 70);
}

}  // namespace
