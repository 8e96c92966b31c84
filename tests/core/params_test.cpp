/*
 * Checks a string-keyed bag of values of any type: chained filling, typed reads with a fallback,
 * and duplicate or absent keys.
 */
#include "core/params.h"

#include <gtest/gtest.h>

#include "platform/log.h"

using Client::Base::Params;

TEST(Params, ChainedEntriesReadBack) {
  Params params = Params("ball_id", 3).AddData("coin_count", 100);
  ASSERT_TRUE(params.IsContainKey("ball_id"));
  ASSERT_TRUE(params.IsContainKey("coin_count"));
  EXPECT_FALSE(params.IsContainKey("other"));
  EXPECT_EQ(std::any_cast<int>(params["ball_id"]), 3);
  EXPECT_EQ(params.Get<int>("coin_count"), 100);
  EXPECT_EQ(params.Get<int>("missing", -1), -1);
  // The key exists but holds an int, so the fallback is returned as for a missing key.
  EXPECT_EQ(params.Get<std::string>("ball_id", "wrong type"), "wrong type");
}

TEST(Params, EmptyIsANewBagOnEveryRead) {
  Params first = Params::empty();
  // Filling this bag must not show up in later calls of empty().
  first.AddData("ball_id", 1);
  EXPECT_FALSE(Params::empty().IsContainKey("ball_id"));
  EXPECT_EQ(Params::empty().count(), 0u);
}

TEST(Params, RepeatedKeyKeepsTheFirstValueAndAbsentKeyReadsEmpty) {
  Platform::LogCapture log;
  Params params("ball_id", 1);
  // The second value is dropped and the key is logged.
  params.AddData("ball_id", 2);
  EXPECT_EQ(params.Get<int>("ball_id"), 1);
  EXPECT_TRUE(log.ContainsText("ball_id"));
  log.Clear();
  EXPECT_FALSE(params["coin_count"].has_value());
  EXPECT_TRUE(log.ContainsText("coin_count"));
}
