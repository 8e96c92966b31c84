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
