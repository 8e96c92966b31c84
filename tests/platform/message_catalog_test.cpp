/*
 * Builds small .mo catalogues in memory and checks how MessageCatalog reads them, finds texts and
 * chooses plural forms. MoFile lays out the bytes, and Bytes supplies texts whose plural forms are
 * separated by NULs. Plural rules are first tried alone through EvaluatePlural, then through a
 * catalogue whose header entry names the rule. Broken files come last: a refused Read must leave
 * the earlier catalogue in use.
 */
#include "platform/message_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Platform {
namespace {

// A .mo file as msgfmt lays it out (little-endian, no hash table), from pairs of English and
// translated texts; the header entry ("") goes first, as msgfmt sorts it.
std::string MoFile(std::vector<std::pair<std::string, std::string>> messages) {
  std::sort(messages.begin(), messages.end());
  const auto n = static_cast<std::uint32_t>(messages.size());
  // A header of 28 bytes is followed by two tables of 8 bytes per message, a length and an offset,
  // and then the texts. For two messages the tables start at 28 and 44 and the texts at 60. Header
  // fields that are not set below stay zero.
  std::string out(28 + 16 * n, '\0');
  auto put = [&](std::size_t at, std::uint32_t value) { std::memcpy(&out[at], &value, 4); };
  put(0, 0x950412de);
  put(8, n);
  put(12, 28);
  put(16, 28 + 8 * n);
  for (std::uint32_t i = 0; i < n; ++i) {
    for (int side = 0; side < 2; ++side) {
      const std::string& text = side == 0 ? messages[i].first : messages[i].second;
      put(28 + side * 8 * n + i * 8, static_cast<std::uint32_t>(text.size()));
      // Taken before the text is appended, so the size so far is the text's offset. The length
      // above leaves out the closing NUL.
      put(28 + side * 8 * n + i * 8 + 4, static_cast<std::uint32_t>(out.size()));
      out += text;
      out += '\0';
    }
  }
  return out;
}

// A text with NULs inside (the forms of a plural), from a literal.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the literal's closing NUL, which is dropped; passing the length keeps the NULs
  // inside.
  return std::string(text, N - 1);
}

// For 21 the last digit is 1 and 21%100 is not 11, so form 0. 111 fails that test and ends in
// neither 2, 3 nor 4, so form 2. The Polish rule gives form 0 to 1 alone, so 21 takes form 2.
const char* kRussianRule = "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
const char* kPolishRule = "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";

struct RuleCase {
  const char* rule;
  std::uint64_t n;
  std::uint64_t form;
};

TEST(PluralRule, EvaluatesTheRulesOfTheShippedLanguages) {
  // The last three cases cover operator order and division by zero: 13%7/2 is 6/2 = 3, !(4<=3)*4-1
  // is 1*4-1 = 3, and n/0 gives 0.
  const RuleCase cases[] = {
      {"(n != 1)", 0, 1},   {"(n != 1)", 1, 0},    {"(n != 1)", 2, 1},    {"(n > 1)", 0, 0},
      {"(n > 1)", 1, 0},    {"(n > 1)", 2, 1},     {kRussianRule, 1, 0},  {kRussianRule, 21, 0},
      {kRussianRule, 11, 2}, {kRussianRule, 3, 1}, {kRussianRule, 12, 2}, {kRussianRule, 22, 1},
      {kRussianRule, 5, 2}, {kRussianRule, 111, 2}, {kPolishRule, 1, 0},  {kPolishRule, 21, 2},
      {kPolishRule, 24, 1}, {kPolishRule, 14, 2},  {kPolishRule, 0, 2},   {"n%7/2", 13, 3},
      {"!(n<=3) * 4 - 1", 4, 3}, {"n/0", 5, 0},
  };
  for (const RuleCase& c : cases) {
    // No case expects 99, so a result left unset is noticed.
    std::uint64_t form = 99;
    ASSERT_TRUE(MessageCatalog::EvaluatePlural(c.rule, c.n, &form)) << c.rule;
    EXPECT_EQ(form, c.form) << c.rule << " for n = " << c.n;
  }
}

TEST(PluralRule, RefusesWhatIsNoRule) {
  for (const char* rule : {"", "n +", "(n != 1", "n ? 1", "x == 1", "n != 1)", "n === 1"}) {
    std::uint64_t form = 0;
    EXPECT_FALSE(MessageCatalog::EvaluatePlural(rule, 3, &form)) << rule;
  }
  // Deep nesting is refused rather than followed down the stack.
  std::string deep(10000, '(');
  deep += 'n';
  deep.append(10000, ')');
  std::uint64_t form = 0;
  EXPECT_FALSE(MessageCatalog::EvaluatePlural(deep, 1, &form));
}

TEST(MessageCatalog, FindsTextsAndPluralForms) {
  MessageCatalog catalog;
  std::string error;
  std::string header = "Language: ru\nPlural-Forms: nplurals=3; plural=";
  header.append(kRussianRule).append(";\n");
  ASSERT_TRUE(catalog.Read(MoFile({{"", header},
                                   {"PLAY", "ИГРАТЬ"},
                                   {Bytes("{0} turn\0{0} turns"), Bytes("{0} ход\0{0} хода\0{0} ходов")}}),
                           &error))
      << error;
  EXPECT_EQ(catalog.Find("PLAY"), "ИГРАТЬ");
  EXPECT_EQ(catalog.Find("QUIT"), "");
  EXPECT_EQ(catalog.pluralCount(), 3);
  // Plurals are looked up by the singular alone, although the entry's key holds both English
  // forms.
  EXPECT_EQ(catalog.FindPlural("{0} turn", 1), "{0} ход");
  EXPECT_EQ(catalog.FindPlural("{0} turn", 3), "{0} хода");
  EXPECT_EQ(catalog.FindPlural("{0} turn", 11), "{0} ходов");
  EXPECT_EQ(catalog.FindPlural("{0} minute", 1), "");
}

TEST(MessageCatalog, RefusesBrokenFilesAndKeepsWhatItHad) {
  MessageCatalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.Read(MoFile({{"", "Plural-Forms: nplurals=2; plural=(n != 1);\n"}, {"PLAY", "SPIELEN"}}), &error));
  std::string good = MoFile({{"PLAY", "JOUER"}});
  std::string bad_magic = good;
  bad_magic[0] = 'x';
  std::string table_outside = good;
  // Moves the first table's offset from 28 to 127, past the end of this 55-byte file.
  table_outside[12] = '\x7f';
  std::string text_outside = good;
  text_outside[28 + 4] = '\x7f';  // the first English text's offset
  const std::string bad_rule = MoFile({{"", "Plural-Forms: nplurals=2; plural=n !=;\n"}, {"PLAY", "JOUER"}});
  for (const std::string& bytes : {std::string("short"), bad_magic, table_outside, text_outside, bad_rule,
                                   good.substr(0, good.size() - 3)}) {
    // Cleared so that each refusal has to give a message of its own.
    error.clear();
    EXPECT_FALSE(catalog.Read(bytes, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(catalog.Find("PLAY"), "SPIELEN") << "a failed read changed the catalogue";
  }
}

}  // namespace
}  // namespace Platform
