#include "platform/format.h"

#include <gtest/gtest.h>

TEST(Format, ReplacesIndexedPlaceholders) {
  const struct { const char* pattern; std::string expected; } cases[] = {
      {"Not found state {0}", "Not found state 7"},
      {"{1}-{0}-{1}", "b-7-b"},
      {"{2} stays", "{2} stays"},
      {"{x} stays", "{x} stays"},
      {"open { brace", "open { brace"},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::Format(c.pattern, 7, "b"), c.expected) << c.pattern;
}

TEST(Format, ReadsEveryDigitOfAnIndex) {
  const struct { const char* pattern; std::string expected; } cases[] = {
      {"{10}", "k"},
      {"{10}|{1}|{0}", "k|b|a"},
      {"{11} stays", "{11} stays"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Platform::Format(c.pattern, "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"), c.expected)
        << c.pattern;
}
