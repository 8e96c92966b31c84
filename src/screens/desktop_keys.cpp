/*
 * Offers each key press to at most one receiver: the advertisement card, the message box, the
 * topmost popup, then the current page. A helper that returns true has used up the key. Receivers
 * are looked up again for every press, so one Escape can close the box and a second in the same
 * frame reach the popup.
 */
#include "screens/desktop_keys.h"

#include "platform/engine.h"
#include "screens/ad_card_ui.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/ui_registries.h"

namespace Client::UI::DesktopKeys {

namespace {

bool ToMessageBox(Platform::Key key) {
  MessageBoxUI* box = MessageBoxUI::instance;
  if (!box || !box->IsShow()) return false;
  if (key == Platform::Key::Escape) box->OnCancelClick();
  if (key == Platform::Key::Enter) box->OnConfirmClick();
  // While it is open, nothing under it takes a key.
  return true;
}

bool ToTopPopup(Platform::Key key) {
  const auto* popups = PopupUIManager::Instance;
  if (!popups) return false;
  // With 3 popups open the top one is index 2. With none, a null result lets the key go on to the
  // page.
  PopupUI* top = popups->GetOpenedPopupUIByIndex(popups->GetCountOfOpenedPopupUI() - 1);
  if (!top) return false;
  if (key == Platform::Key::Escape || key == Platform::Key::Pause) {
    top->OnEscape();
  } else if (key == Platform::Key::Enter) {
    top->OnEnter();
  } else {
    top->OnKey(key);
  }
  // The key counts as taken even if the popup ignores it, so the page underneath does not react.
  return true;
}

}  // namespace

void Dispatch() {
  Platform::Engine* engine = Platform::Engine::CurrentOrNull();
  if (!engine) return;
  for (const Platform::KeyEvent& event : engine->input().keyEvents()) {
    if (!event.down) continue;
    if (AdCardUI* card = AdCardUI::instance; card && card->isShowing()) {
      card->OnKey(event.key);
      continue;
    }
    if (ToMessageBox(event.key) || ToTopPopup(event.key)) continue;
    const auto* pages = PageUIManager::instance;
    if (PageUI* page = pages ? pages->currPageUI() : nullptr) page->OnKey(event.key);
  }
}

}  // namespace Client::UI::DesktopKeys
