// Whole numbers from the random source: every value of [min, max) comes up, max never does,
// and an empty range answers min.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomSource, WholeNumbersCoverTheRangeAndNeverReachItsEnd) {
  const struct {
    int min;
    int max;
  } cases[] = {{0, 1}, {0, 3}, {-2, 2}, {5, 6}, {-7, -4}};
  for (const auto& c : cases) {
    Platform::RandomSource source(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(source.Range(c.min, c.max));
    std::set<int> every;
    for (int v = c.min; v < c.max; ++v) every.insert(v);
    EXPECT_EQ(seen, every) << "[" << c.min << ", " << c.max << ")";
  }
}

TEST(RandomSource, AnEmptyRangeAnswersItsStart) {
  Platform::RandomSource source(1);
  for (const auto& [min, max] : {std::pair{3, 3}, {4, 2}}) EXPECT_EQ(source.Range(min, max), min);
}

}  // namespace
