/*
 * Checks a key and value pair: access, equality on both parts, hash and text form.
 */
#include "core/pair.h"

#include <gtest/gtest.h>

#include <unordered_set>

using Client::Base::Pair;

TEST(Pair, EqualityHashAndText) {
  const Pair<int, std::string> a(1, "one");
  EXPECT_EQ(a.key(), 1);
  EXPECT_EQ(a.value(), "one");
  EXPECT_EQ(a, (Pair<int, std::string>(1, "one")));
  EXPECT_FALSE(a == (Pair<int, std::string>(1, "two")));
  EXPECT_FALSE(a == (Pair<int, std::string>(2, "one")));
  EXPECT_EQ(a.HashCode(), std::hash<std::string>{}("one") ^ (std::hash<int>{}(1) * 33u));
  EXPECT_EQ(a.ToString(), "(1, one)");
  // The repeated {1, 2} is dropped, while {2, 1} counts as different, leaving two.
  std::unordered_set<Pair<int, int>> set{{1, 2}, {1, 2}, {2, 1}};
  EXPECT_EQ(set.size(), 2u);
}
