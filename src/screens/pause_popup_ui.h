#pragma once
// The pause panel: continue, restart or go back to the title. The opener fills the three
// slots; the panel never closes itself.
#include <functional>

#include "screens/popup_ui.h"

namespace Platform {
class GameObject;
}

namespace Client::UI {

class PausePopupUI : public PopupUI {
 public:
  std::function<void()> onContinue;
  std::function<void()> onRestart;
  std::function<void()> onMainMenu;

  // The panel with its three buttons wired to the handlers, hidden until opened.
  static PausePopupUI& Build(Platform::GameObject& parent);

  PopupUIType Type() const override { return PopupUIType::Pause; }
  void Init() override { Deactive(); }
  void Active(const Base::Params&) override { SetActive(true); }
  void Deactive() override { SetActive(false); }

  void OnContinueClick();
  void OnRestartClick();
  void OnMainMenuClick();
};

}  // namespace Client::UI
