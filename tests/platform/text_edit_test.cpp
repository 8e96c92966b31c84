/*
 * Feeds typed strings and editing keys to a text field and compares the text and caret it ends
 * with. The table's rows share one loop, which builds a new field for each row, while the second
 * test takes one field through composing, typing and a shorter limit, each step building on the
 * last. Carets and limits count characters, though the strings hold UTF-8 bytes.
 */
#include "platform/text_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace Platform {
namespace {

// A step of editing: text typed, or an editing key.
using Step = std::variant<std::string, EditKey>;

// The caret starts after the last character of the start text. For "1€2" it begins at 3, two Lefts
// bring it to 1, and Delete takes the "€", leaving "12" with the caret still at 1.
struct EditCase {
  const char* what;
  const char* start;
  int max_length;
  std::vector<Step> steps;
  const char* text;
  int caret;
};

// "é" is two bytes, "€" three, "🎾" four: every step moves by whole characters.
// clang-format off
const EditCase kCases[] = {
    {"typing appends at the caret", "", 16, {std::string("Ann")}, "Ann", 3},
    {"backspace takes a whole two-byte character", "Zoé", 16, {EditKey::Backspace}, "Zo", 2},
    {"backspace takes a whole four-byte character", "a🎾", 16, {EditKey::Backspace}, "a", 1},
    {"left then delete takes the character after the caret", "1€2", 16, {EditKey::Left, EditKey::Left, EditKey::Delete},
     "12", 1},
    {"home then typing inserts at the start", "bc", 16, {EditKey::Home, std::string("a")}, "abc", 1},
    {"end after home goes back to the end", "🎾é", 16, {EditKey::Home, EditKey::End, std::string("!")}, "🎾é!", 3},
    {"the caret stops at both ends", "ab", 16, {EditKey::Right, EditKey::Home, EditKey::Left, EditKey::Backspace}, "ab",
     0},
    {"delete at the end changes nothing", "ab", 16, {EditKey::Delete}, "ab", 2},
    {"typing stops at the maximum length", "", 4, {std::string("abcdef")}, "abcd", 4},
    {"a full field takes nothing in the middle", "abcd", 4, {EditKey::Home, std::string("x")}, "abcd", 0},
    {"the length counts characters, not bytes", "", 3, {std::string("ééé€")}, "ééé", 3},
    {"controls are dropped from typing", "", 16, {std::string("a\nb\tc\x7f")}, "abc", 3},
    {"bytes that are no UTF-8 are dropped", "", 16, {std::string("a\xC3(b\xFF")}, "a(b", 3},
    {"a stored text too long is cut", "abcdefgh", 5, {}, "abcde", 5},
    {"enter, escape and tab leave the text alone", "ab", 16, {EditKey::Enter, EditKey::Escape, EditKey::Tab}, "ab",
     2},
};
// clang-format on

TEST(TextEdit, EditsByWholeCharacters) {
  for (const EditCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TextEdit edit(c.max_length);
    // The limit is already set here, so "abcdefgh" with a limit of 5 is cut to "abcde" without a
    // single step.
    edit.SetText(c.start);
    for (const Step& step : c.steps) {
      if (const auto* typed = std::get_if<std::string>(&step))
        edit.Type(*typed);
      else
        edit.Edit(std::get<EditKey>(step));
    }
    EXPECT_EQ(edit.text(), c.text);
    EXPECT_EQ(edit.caret(), c.caret);
  }
}

TEST(TextEdit, ACompositionStaysBesideTheText) {
  TextEdit edit(16);
  edit.SetText("ab");
  edit.Edit(EditKey::Left);
  // The cursor counts characters within the composition: 1 lies between the two, although each
  // takes three bytes.
  edit.Compose("にほ", 1);
  EXPECT_EQ(edit.text(), "ab");
  EXPECT_EQ(edit.composition(), "にほ");
  EXPECT_EQ(edit.compositionCursor(), 1);
  EXPECT_EQ(edit.TextBeforeCaret(), "a");
  // A cursor past the composition's end is held at its end.
  edit.Compose("に", 9);
  EXPECT_EQ(edit.compositionCursor(), 1);
  // The composition is emptied before its result is typed. The typed text goes in at caret 1,
  // which then moves past two characters to 3.
  edit.Compose("", 0);
  edit.Type("日本");
  EXPECT_EQ(edit.text(), "a日本b");
  EXPECT_EQ(edit.caret(), 3);
  // Shortening the field keeps the caret inside the text.
  edit.SetMaxLength(2);
  EXPECT_EQ(edit.text(), "a日");
  EXPECT_EQ(edit.caret(), 2);
}

}  // namespace
}  // namespace Platform
