#pragma once
// A one-line text input on a canvas. A click or tap (or Tab) gives it the keyboard: the
// window then turns the system's text input on (an input method's composition shows at the
// caret, underlined; a touch screen shows its keyboard) and the typing comes to this field
// alone, the game's keys stay quiet. Enter commits (onSubmit), Escape cancels (the text goes
// back to what it was when the field took the keyboard; onCancel), a press elsewhere or Tab
// commits too. The text is cut at its maximum length in characters, and a text longer than
// the box scrolls so the caret stays in view; nothing is drawn outside the box.
//
// The field draws its own text (colour: the graphic's), the placeholder while it is empty,
// and the caret while it holds the keyboard: blinking, or steady when blinking is turned off
// (reduce motion). What lies under it (a frame, a background) is another graphic.
#include <string>
#include <string_view>

#include "platform/event.h"
#include "platform/text_edit.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

class UiInputSystem;

class TextField : public Graphic, public PointerClickHandler {
 public:
  static constexpr float kBlinkSeconds = 0.53f;  // each half of the caret's blink

  Event<const std::string&> onSubmit;
  Event<> onCancel;
  // Every change of the text while it is edited.
  Event<const std::string&> onValueChanged;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  const std::string& text() const { return edit_.text(); }
  // Sets the text without raising anything (a stored value shown).
  void SetText(std::string_view text) { edit_.SetText(text); }
  const TextEdit& edit() const { return edit_; }
  void SetMaxLength(int characters) { edit_.SetMaxLength(characters); }

  const std::string& placeholder() const { return placeholder_; }
  void SetPlaceholder(std::string_view text) { placeholder_.assign(text); }
  Color placeholderColor() const { return placeholder_color_; }
  void SetPlaceholderColor(Color color) { placeholder_color_ = color; }
  void SetFont(std::string_view path) { font_.assign(path); }
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size > 0 ? size : font_size_; }
  // Canvas units between the box's sides and the text.
  void SetPadding(float padding) { padding_ = padding; }
  void SetCaretBlink(bool blink) { blink_ = blink; }

  bool focused() const { return focused_; }
  // Takes the keyboard (the field that held it commits).
  void Focus();
  // Gives it back, committing what was typed or putting back what was there.
  void Blur(bool commit);
  // One piece of typing (the UI input system hands the frame's typing to the focused field).
  void Take(const TextInputEvent& event);

  // Whether the caret is drawn this frame, and where the text is scrolled to (canvas units
  // the text is moved left by): what the player sees, for tests.
  bool caretShown() const { return focused_ && caret_on_; }
  float scroll() const { return scroll_ * units_per_pixel_; }

  void OnPointerClick(const PointerEventData& event) override;
  void Draw(DrawContext& context) const override;

 private:
  void RestartBlink();
  // The UI input system of the field's own engine (none in an engine without UI input).
  UiInputSystem* InputSystem() const;

  TextEdit edit_{64};
  std::string before_focus_;
  std::string placeholder_;
  Color placeholder_color_{1, 1, 1, 0.45f};
  std::string font_{"Fonts/DejaVuSans"};
  int font_size_ = 36;
  float padding_ = 16;
  bool blink_ = true;
  bool focused_ = false;
  bool caret_on_ = true;
  double blink_from_ = 0;
  // Kept between draws: the scroll follows the caret rather than jumping with each frame.
  mutable float scroll_ = 0;  // face pixels
  mutable float units_per_pixel_ = 1;
};

}  // namespace Platform
