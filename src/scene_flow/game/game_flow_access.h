#pragma once
// What the game flow reaches outside itself: the screen registries, the message box and
// the records it reads and changes. Each does nothing (or answers none) while the part it
// needs is not loaded.
#include <string>

#include "core/params.h"
#include "screens/ui_types.h"

namespace Client::Base::UI {
class PageEventListener;
}
namespace Client::UI {
class PageUI;
class PopupUI;
}  // namespace Client::UI

namespace Client::Scene::Game::Access {

// ---- screens
UI::PageUI* ShowPage(UI::PageUIType type, Base::UI::PageEventListener* listener);
UI::PopupUI* OpenPopup(UI::PopupUIType type, const Base::Params& params = Base::Params::empty());
template <typename T>
T* OpenPopup(UI::PopupUIType type, const Base::Params& params = Base::Params::empty()) {
  return dynamic_cast<T*>(OpenPopup(type, params));
}
void ClosePopup(UI::PopupUIType type);
bool IsPopupOpen(UI::PopupUIType type);
// The reward popup's close button closes it.
void SetRewardClose(UI::PopupUI* reward);
// A message with the one OK button and no callbacks.
void ShowMessage(const std::string& text);

// ---- the user's records
bool IsConsentPrivacy();
void ContentPrivacy();
void SelectUserBall(int ball_id);
// A ball drawn among those not owned yet; 0 when every ball is owned.
int DrawUncollectedBall();
void CollectUserBall(int ball_id);
bool IsCoinConsumable(int coins);
void ConsumeCoin(int coins);
void SupplyCoin(int coins);

// ---- the game in progress
// Resumes the selected slot's game when no game exists, or starts a new one.
void EnsureGameCreated();
void DestroyGame();
// The selected slot's game text (nothing without a slot).
void SetSlotGameText(const std::string& text);
bool IsActorContinuable();
// The continue: the game as it stood when it was lost, its continue used up, the two
// bottom rows cleared, saved. False when there is no snapshot to restore.
bool RestoreLostGame();

}  // namespace Client::Scene::Game::Access
