#pragma once
// The text being edited in a text field, counted in characters (code points) rather than
// bytes: the caret, Backspace and Delete, Left and Right, Home and End move by whole
// characters, so an edit never cuts a character's UTF-8 in half. Typing is cut at the
// field's maximum length; controls (a pasted line break or tab) and bytes that are no
// UTF-8 are dropped. An input method's composition is kept beside the text, at the caret,
// until the method commits it as typed text (or drops it).
#include <string>
#include <string_view>

#include "platform/input.h"

namespace Platform {

class TextEdit {
 public:
  explicit TextEdit(int max_length = 64) : max_length_(max_length > 0 ? max_length : 1) {}

  // Replaces the text (cut and cleaned as typing is); the caret goes to its end.
  void SetText(std::string_view text);
  const std::string& text() const { return text_; }
  int length() const { return static_cast<int>(codes_.size()); }
  int maxLength() const { return max_length_; }
  // Shortens the text when it is longer.
  void SetMaxLength(int max_length);

  // 0 (before the first character) to length().
  int caret() const { return caret_; }
  // The text before the caret (where the caret is drawn, where a composition shows).
  std::string TextBeforeCaret() const;

  // Inserts at the caret; false when nothing of it fits or is kept.
  bool Type(std::string_view typed);
  // The input method's composition in progress (empty: none) and its own caret.
  void Compose(std::string_view composition, int cursor);
  const std::string& composition() const { return composition_; }
  int compositionCursor() const { return composition_cursor_; }

  // Backspace, Delete, Left, Right, Home or End; true when the text changed. Enter, Escape
  // and Tab are the field's to answer and change nothing here.
  bool Edit(EditKey key);

 private:
  void Encode();

  int max_length_;
  std::u32string codes_;
  std::string text_;
  int caret_ = 0;
  std::string composition_;
  int composition_cursor_ = 0;
};

}  // namespace Platform
