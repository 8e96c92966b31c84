/*
 * Keeps the edited text as an array of code points and derives the UTF-8 copy from it. Incoming
 * text passes through Clean, which decodes and filters it. Whatever changes the code points must
 * then call Encode, or text() would return the old string. The caret is an index into the code
 * points, and the composition has its own string and cursor, which typing and keys leave alone.
 */
#include "platform/text_edit.h"

#include <algorithm>

#include "platform/utf8.h"

namespace Platform {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The characters of `text` worth keeping, at most `room` of them.
std::u32string Clean(std::string_view text, std::size_t room) {
  std::u32string out;
  while (!text.empty() && out.size() < room) {
    const Utf8Char c = DecodeUtf8(text);
    // A length of zero means nothing could be decoded: one byte is skipped so that the loop moves
    // on and tries again at the next.
    text.remove_prefix(c.length == 0 ? 1 : c.length);
    if (c.length != 0 && !IsControl(c.code)) out.push_back(c.code);
  }
  return out;
}

}  // namespace

void TextEdit::Encode() {
  text_.clear();
  for (const char32_t c : codes_) AppendUtf8(c, text_);
}

void TextEdit::SetText(std::string_view text) {
  codes_ = Clean(text, static_cast<std::size_t>(max_length_));
  Encode();
  caret_ = length();
  composition_.clear();
  composition_cursor_ = 0;
}

void TextEdit::SetMaxLength(int max_length) {
  max_length_ = max_length > 0 ? max_length : 1;
  if (length() > max_length_) {
    codes_.resize(static_cast<std::size_t>(max_length_));
    Encode();
  }
  // A caret beyond the cut would index past the end in TextBeforeCaret.
  caret_ = std::min(caret_, length());
}

std::string TextEdit::TextBeforeCaret() const {
  std::string out;
  for (int i = 0; i < caret_; ++i) AppendUtf8(codes_[static_cast<std::size_t>(i)], out);
  return out;
}

bool TextEdit::Type(std::string_view typed) {
  // Never negative, since the text is always held to the maximum. With a maximum of 5, "abcd" and
  // the caret at 2, typing "xyz" has room for 1: "abxcd", caret 3.
  const std::size_t room = static_cast<std::size_t>(max_length_ - length());
  const std::u32string kept = Clean(typed, room);
  if (kept.empty()) return false;
  codes_.insert(static_cast<std::size_t>(caret_), kept);
  caret_ += static_cast<int>(kept.size());
  Encode();
  return true;
}

void TextEdit::Compose(std::string_view composition, int cursor) {
  // A composition is shown, not kept: it is bounded only so that a runaway input method
  // cannot make the field lay out an endless line.
  const std::u32string kept = Clean(composition, 64);
  composition_.clear();
  for (const char32_t c : kept) AppendUtf8(c, composition_);
  composition_cursor_ = std::clamp(cursor, 0, static_cast<int>(kept.size()));
}

bool TextEdit::Edit(EditKey key) {
  switch (key) {
    case EditKey::Backspace:
      if (caret_ == 0) return false;
      // Stepping back first makes the index that of the character before the caret.
      codes_.erase(static_cast<std::size_t>(--caret_), 1);
      Encode();
      return true;
    case EditKey::Delete:
      if (caret_ >= length()) return false;
      codes_.erase(static_cast<std::size_t>(caret_), 1);
      Encode();
      return true;
    case EditKey::Left: caret_ = std::max(0, caret_ - 1); return false;
    case EditKey::Right: caret_ = std::min(length(), caret_ + 1); return false;
    case EditKey::Home: caret_ = 0; return false;
    case EditKey::End: caret_ = length(); return false;
    case EditKey::Enter:
    case EditKey::Escape:
    case EditKey::Tab: return false;
  }
  return false;
}

}  // namespace Platform
