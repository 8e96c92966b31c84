/*
 * Checks comma grouping of 64-bit integers through one table of values and expected texts,
 * including zero, negatives and both ends of the range.
 */
#include "screens/play_page/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct Case {
  std::int64_t value;
  const char* text;
};

TEST(GroupedNumberTest, GroupsDigitsInThrees) {
  // The lowest value matters because its magnitude is one more than the highest, so it cannot
  // simply be negated in 64 bits.
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {1234, "1,234"},
      {12345, "12,345"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {-1, "-1"},
      {-1234, "-1,234"},
      {-999999, "-999,999"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(Client::UI::GroupedNumber(c.value), c.text) << c.value;
}

}  // namespace
