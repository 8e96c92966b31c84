/*
 * Checks UTF-8 decoding of whole strings and of a single character. Malformed input never stops
 * the whole-string decoder: each byte that is not part of a valid sequence yields one replacement
 * character, and decoding resumes at the next byte.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8, DecodesCharactersAndMarksEachBadByte) {
  const char32_t bad = U'\uFFFD';
  // Where a hex escape is followed by the letter a, the literal is split in two, since the escape
  // would otherwise swallow the letter as another digit.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<char32_t> expected;
  } cases[] = {
      {"ascii", "Ab 9", {U'A', U'b', U' ', U'9'}},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB1", {U'\u00E9', U'\u20AC', U'\U0001F3B1'}},
      {"the last code point", "\xF4\x8F\xBF\xBF", {U'\U0010FFFF'}},
      {"a lone continuation byte", "a\x80z", {U'a', bad, U'z'}},
      {"cut short at the end", "a\xE2\x82", {U'a', bad, bad}},
      {"cut short by a new character", "\xE2\x82" "a", {bad, bad, U'a'}},
      {"an overlong slash", "\xC0\xAF", {bad, bad}},
      {"an overlong three-byte form", "\xE0\x80\xAF", {bad, bad, bad}},
      {"a surrogate", "\xED\xA0\x80", {bad, bad, bad}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
      {"no lead byte at all", "\xFF", {bad}},
      {"empty", "", {}},
  };
  // Shared by all the cases, so the decoder must replace old contents; the empty case would fail
  // otherwise.
  std::vector<char32_t> decoded;
  for (const auto& c : cases) {
    Platform::DecodeUtf8(c.bytes, decoded);
    EXPECT_EQ(decoded, c.expected) << c.what;
  }
}

TEST(Utf8, OneCharacterGivesItsLength) {
  EXPECT_EQ(Platform::DecodeUtf8(std::string_view("\xE2\x82\xAC!")).length, 3u);
  EXPECT_EQ(Platform::DecodeUtf8(std::string_view("\xE2\x82\xAC!")).code, U'\u20AC');
  // Length 0 marks an incomplete sequence.
  EXPECT_EQ(Platform::DecodeUtf8(std::string_view("\xE2\x82")).length, 0u);
}

}  // namespace
