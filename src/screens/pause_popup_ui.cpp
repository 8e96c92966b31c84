/*
 * Builds the pause panel from the shared popup frame and routes its buttons to the opener's slots.
 * Continue runs its slot directly, and Escape and Enter take the same path; the other two buttons
 * go through AskToConfirm, whose callback runs the slot.
 */
#include "screens/pause_popup_ui.h"

#include <string>

#include "platform/handle.h"
#include "platform/translation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "screens/confirm_question.h"
#include "screens/popup_layout.h"
#include "screens/ui_kit.h"

namespace Client::UI {
PausePopupUI& PausePopupUI::Build(Platform::GameObject& parent) {
  constexpr Platform::Vec2 kPanel{Style::kPopupWidth, 720};
  const PopupFrame frame = BuildPopupFrame(parent, "PausePopupUI", kPanel, Platform::Tr("PAUSED"));
  auto& popup = frame.root->AddComponent<PausePopupUI>();
  Platform::GameObject& panel = frame.panel->gameObject();
  constexpr float kStep = Style::kButtonHeight + Style::kButtonGap;
  constexpr float kTop = 120;
  Kit::WideButton(panel, "ContinueButton", Kit::ButtonStyle::Primary, Platform::Tr("CONTINUE"), Style::kIconPlay, {0, kTop})
      .button->onClick.Add(&popup, &PausePopupUI::OnContinueClick);
  Kit::WideButton(panel, "RestartButton", Kit::ButtonStyle::Secondary, Platform::Tr("RESTART"), Style::kIconRestart, {0, kTop - kStep})
      .button->onClick.Add(&popup, &PausePopupUI::OnRestartClick);
  Kit::WideButton(panel, "MainMenuButton", Kit::ButtonStyle::Secondary, Platform::Tr("MAIN MENU"), Style::kIconHome,
                  {0, kTop - 2 * kStep})
      .button->onClick.Add(&popup, &PausePopupUI::OnMainMenuClick);
  // The keys, at the game's small text size (the smallest any page uses).
  constexpr float kLine = 36;
  // Starts high enough for three lines, which land at -238, -274 and -310 on the 720-high panel,
  // the last 50 above its lower edge at -360. A fourth entry in kKeyHelp would need a higher
  // start.
  float y = -kPanel.y / 2 + 50 + kLine * 2;
  int line = 0;
  for (const char* help : kKeyHelp) {
    Kit::Label(panel, "KeyHelp" + std::to_string(++line), Platform::Tr(help), Style::kSmall, {kPanel.x - 32, kLine}, {0, y});
    y -= kLine;
  }
  return popup;
}

void PausePopupUI::OnContinueClick() { RunSlot(onContinue); }
void PausePopupUI::OnRestartClick() {
  AskToConfirm(Platform::Tr(kRestartQuestion), Platform::Tr("RESTART"), Platform::Tr("CANCEL"), [self = Platform::Handle<PausePopupUI>(this)] {
    // The popup is reached through a handle and checked again when the answer comes, so a yes does
    // nothing if the handle no longer gives a popup.
    if (PausePopupUI* popup = self.get()) RunSlot(popup->onRestart);
  });
}

// Keeps the same handle check as OnRestartClick, because the callback can outlive this call.
void PausePopupUI::OnMainMenuClick() {
  AskToConfirm(Platform::Tr(kMainMenuQuestion), Platform::Tr("LEAVE"), Platform::Tr("CANCEL"), [self = Platform::Handle<PausePopupUI>(this)] {
    if (PausePopupUI* popup = self.get()) RunSlot(popup->onMainMenu);
  });
}

}  // namespace Client::UI
