#pragma once
// The pause panel: continue, restart or go back to the title, and a line with the keys.
// The opener fills the three slots; the panel never closes itself. Restart and main menu
// throw the run away, so the panel asks first and runs their slot only on a yes.
#include <functional>

#include "platform/translation.h"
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

  void OnEscape() override { OnContinueClick(); }
  void OnEnter() override { OnContinueClick(); }
  void OnContinueClick();
  void OnRestartClick();
  void OnMainMenuClick();

  // The questions asked before the two ways out.
  static constexpr const char* kRestartQuestion = Platform::TrMark("Restart? This run will be lost.");
  static constexpr const char* kMainMenuQuestion =
      Platform::TrMark("Leave to the main menu? This run will be lost.");
  // The keys, as the panel shows them.
  static constexpr const char* kKeyHelp[] = {Platform::TrMark("Esc: continue    Space: launch"),
                                             Platform::TrMark("Left/Right: aim    F: fast"),
                                             Platform::TrMark("F11: fullscreen    Pad: stick, A, Start")};
};

}  // namespace Client::UI
