#pragma once
// A document the game ships as text (the terms of use, the privacy policy), on a panel of
// its own above whatever opened it: its title, as many whole lines as the panel holds, and
// arrows (or Up and Down) that scroll it a few lines at a time. CLOSE, Esc or Enter close it.
#include <functional>
#include <string_view>

#include "platform/handle.h"
#include "screens/popup_ui.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace Client::UI {

class DocumentPopupUI : public PopupUI {
 public:
  // Lines one press of an arrow scrolls.
  static constexpr int kScrollLines = 4;

  std::function<void()> onClose;

  // The panel wired as the game uses it, hidden until opened.
  static DocumentPopupUI& Build(Platform::GameObject& parent);
  void SetTexts(Platform::Text* title, Platform::Text* body);

  PopupUIType Type() const override { return PopupUIType::Document; }
  void Init() override { Deactive(); }
  void Active(const Base::Params&) override { SetActive(true); }
  void Deactive() override { SetActive(false); }
  void OnEscape() override { OnCloseClick(); }
  void OnEnter() override { OnCloseClick(); }
  // Up and Down scroll.
  void OnKey(Platform::Key key) override;

  // Shows `text` under `title`, from its first line.
  void Show(std::string_view title, std::string_view text);
  // Moves the first line shown by `lines` (up when negative), never before the first line nor
  // past the point where the last line is at the bottom of the panel.
  void ScrollBy(int lines);
  int firstLine() const;

  void OnUpClick() { ScrollBy(-kScrollLines); }
  void OnDownClick() { ScrollBy(kScrollLines); }
  void OnCloseClick() { RunSlot(onClose); }

  Platform::Text* title() const { return title_.get(); }
  Platform::Text* body() const { return body_.get(); }

 private:
  Platform::Handle<Platform::Text> title_;
  Platform::Handle<Platform::Text> body_;
};

}  // namespace Client::UI
