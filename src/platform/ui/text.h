#pragma once
// A text label on a canvas, drawn with a TrueType font from the packaged resources. Glyphs
// are rasterised once per font, pixel size and outline into a shared atlas, and a label's
// layout is kept until its text, size or rectangle changes, so a label whose number changes
// every frame costs a layout of a few glyphs and an unchanged one costs nothing.
//
// The font size is in canvas units (design pixels); glyphs are rasterised at the size the
// canvas scale makes them on screen, so text stays sharp in any window.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"

namespace Platform {

// Numbered row by row from the upper left, as the nine-valued alignment of the screens.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextLayout;

class Text : public Graphic {
 public:
  static constexpr std::string_view kDefaultFont = "Fonts/DejaVuSans";

  Text();
  ~Text() override;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) {
    if (text_ != text) text_.assign(text);
  }
  // Resource path of the font, without extension.
  const std::string& font() const { return font_; }
  void SetFont(std::string_view path) { font_.assign(path); }
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size > 0 ? size : font_size_; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  // Breaks lines at spaces to fit the rectangle's width (a single longer word overflows);
  // line breaks in the text always break.
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  // Without wrapping: a line wider than the rectangle ends in "…" where it no longer fits,
  // rather than running past it (a player's name on a ranking row).
  bool ellipsis() const { return ellipsis_; }
  void SetEllipsis(bool ellipsis) { ellipsis_ = ellipsis; }
  // A text that would leave the rectangle (a word longer than the width, more lines than
  // the height holds) is drawn smaller instead, down to half its font size. Off by default.
  bool shrinkToFit() const { return shrink_to_fit_; }
  void SetShrinkToFit(bool shrink) { shrink_to_fit_ = shrink; }
  float lineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float spacing) { line_spacing_ = spacing; }

  // A window on a long text: the label shows only the whole lines that fit its rectangle,
  // from firstLine() on, at the top of the rectangle (its alignment's row is not used).
  // Scrolling is moving the first line; nothing is ever drawn outside the rectangle.
  bool lineWindow() const { return line_window_; }
  void SetLineWindow(bool window) { line_window_ = window; }
  int firstLine() const { return first_line_; }
  void SetFirstLine(int line) { first_line_ = line > 0 ? line : 0; }
  // Of the last drawn layout (0 before the label was first drawn): how many lines the text
  // makes in the rectangle, and how many of them the window shows.
  int lineCount() const;
  int linesShown() const;

  bool outline() const { return outline_; }
  void SetOutline(bool outline) { outline_ = outline; }
  Color outlineColor() const { return outline_color_; }
  void SetOutlineColor(Color color) { outline_color_ = color; }
  // Canvas units.
  float outlineWidth() const { return outline_width_; }
  void SetOutlineWidth(float width) { outline_width_ = width > 0 ? width : outline_width_; }

  void Draw(DrawContext& context) const override;
  // Whether the text as last drawn stays inside its rectangle, as laid out (true before the
  // first draw); with shrinking on, false only when even half its font size leaves it.
  bool fits() const;
  // The pixel size it was last drawn at (smaller than asked when it had to shrink); 0 before.
  int drawnPixelSize() const;

 private:
  std::string text_;
  std::string font_{kDefaultFont};
  int font_size_ = 36;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = true;
  bool ellipsis_ = false;
  bool shrink_to_fit_ = false;
  float line_spacing_ = 1;
  bool line_window_ = false;
  int first_line_ = 0;
  bool outline_ = false;
  Color outline_color_ = Color::Black();
  float outline_width_ = 2;
  // The last layout, reused while nothing that shapes it changes.
  mutable std::unique_ptr<TextLayout> layout_;
};

}  // namespace Platform
