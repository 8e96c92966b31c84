/*
 * Checks that Format puts its arguments into a pattern by index, counting from zero, and copies
 * through unchanged whatever is not a valid index in braces.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A type that only knows how to stream itself.
struct Cell {
  int row, column;
};
std::ostream& operator<<(std::ostream& out, const Cell& cell) { return out << "Cell(" << cell.row << "," << cell.column << ")"; }

TEST(Format, ReplacesIndexedPlaceholders) {
  // Each pattern is given the arguments 7 and "b", so only indices 0 and 1 exist. The twenty-digit
  // index is 2 to the power 64, which would wrap round to 0 if overflow went unnoticed. Doubled
  // braces are no escape: in "{{0}}" the outer pair is copied and the inner one replaced.
  const struct { const char* pattern; std::string expected; } cases[] = {
      {"Not found state {0}", "Not found state 7"},
      {"{1}-{0}-{1}", "b-7-b"},
      {"{01}", "b"},
      {"{2} stays", "{2} stays"},
      {"{10} stays", "{10} stays"},  // not argument 1 followed by a 0, nor argument 0
      {"{18446744073709551616} stays", "{18446744073709551616} stays"},
      {"{x} stays", "{x} stays"},
      {"{} stays", "{} stays"},
      {"{-1} stays", "{-1} stays"},
      {"open { brace", "open { brace"},
      {"close } brace", "close } brace"},
      {"{{0}}", "{7}"},
      {"cut {1", "cut {1"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::Format(c.pattern, 7, "b"), c.expected) << c.pattern;
}

TEST(Format, TheEleventhArgumentIsPlaceholderTen) {
  // Both digits are read as one index, giving "k" and not "b" followed by a 0.
  EXPECT_EQ(Platform::Format("{10}{0}{1}", 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'), "kab");
}

TEST(Format, WritesValuesAsTheyAre) {
  EXPECT_EQ(Platform::Format("{0}", "{0} {1}"), "{0} {1}");  // an argument is never a pattern
  EXPECT_EQ(Platform::Format("{0}|{1}|{2}", std::string("text"), -12, 2.5f), "text|-12|2.5");
  EXPECT_EQ(Platform::Format("{0}", 0.1f), "0.1");
  EXPECT_EQ(Platform::Format("at {0}", Cell{3, 4}), "at Cell(3,4)");
  EXPECT_EQ(Platform::Format("no arguments {0}"), "no arguments {0}");
}

}  // namespace
