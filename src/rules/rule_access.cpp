/*
 * Gives the turn rules short calls into the screens, sounds and records. Each call looks its
 * manager up afresh and keeps no pointer afterwards, so managers may come and go between calls. A
 * missing link in the chain becomes a neutral result (null, zero, an empty text, false or no
 * action), which means a caller cannot always tell an absent record from a real zero.
 */
#include "rules/rule_access.h"

#include "core/game_sound_manager.h"
#include "core/vibration.h"
#include "definition/currency_type.h"
#include "platform/input.h"
#include "play_field/actor_manager.h"
#include "records/base_gameoption_info.h"
#include "records/game/actor_info.h"
#include "records/game/actor_info_manager.h"
#include "records/game_info_manager.h"
#include "records/game_option_info.h"
#include "records/save_slot_manager.h"
#include "records/user/avatar_info.h"
#include "records/user/avatar_info_manager.h"
#include "records/user/ball_info.h"
#include "records/user/ball_info_manager.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ui_manager.h"
#include "screens/ui_registries.h"

namespace Client::Rule::Access {

Object::Actor* FocusActor() {
  const Object::ActorManager* actors = Object::ActorManager::instance;
  return actors ? actors->focusActor() : nullptr;
}

UI::GamePlayPageUI* PlayPage() {
  const auto* pages = UI::PageUIManager::instance;
  return pages ? pages->GetPageUIByType<UI::GamePlayPageUI>(UI::PageUIType::Play) : nullptr;
}

// Without the UI manager the answer is the zero vector, which looks the same as a pointer resting
// on the world's origin.
Platform::Vec3 PointerWorldPosition() {
  const Platform::Vec3 screen = Platform::Input::mousePosition();
  const UI::UIManager* ui = UI::UIManager::instance;
  return ui ? ui->ScreenPointToWorldPosition(screen) : Platform::Vec3{};
}

void PlayFx(std::string_view sound_key) {
  if (Base::GameSoundManager* sound = Base::GameSoundManager::instance) sound->PlayFXSound(sound_key);
}

void VibrateOnDestroy() {
  // None in a world built without the options (the page tests).
  const Info::BaseGameoptionInfo* options = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance;
  // The option is tested first, so the device is not asked about a vibrator while vibration is
  // switched off.
  if (options && options->isVibration() && Base::Vibration::HasVibrator()) Base::Vibration::VibratePop();
}

// Callers must treat 0 as no ball: LaunchBallState::OnCollisionBrickBall tests for it before
// creating one.
int SelectedUserBallID() {
  const auto* balls = Info::UserInfo<Info::User::BallInfoManager>::instance;
  const Info::User::BallInfo* selected = balls ? balls->selectedBallInfo() : nullptr;
  return selected ? selected->ballID() : 0;
}

void SupplyCoin(int count) {
  if (auto* currency = Info::UserInfo<Info::User::CurrencyInfoManager>::instance)
    currency->Supply(Data::CurrencyType::Coin, count);
}

int SelectedAvatarBestScore() {
  const auto* avatars = Info::UserInfo<Info::User::AvatarInfoManager>::instance;
  const Info::User::AvatarInfo* avatar = avatars ? avatars->selectedAvatarInfo() : nullptr;
  return avatar ? avatar->bestScore() : 0;
}

// Reads the score from the records of the game in progress, unlike the best score, which belongs
// to the user's avatar. Both must therefore be read while their records are still loaded.
int SelectedActorScore() {
  const auto* actors = Info::GameInfo<Info::Game::ActorInfoManager>::instance;
  const Info::Game::ActorInfo* actor = actors ? actors->selectedInfo() : nullptr;
  return actor ? actor->score() : 0;
}

// ResultState stores this text with the result, and the continue later loads the game back from
// it, so it has to be taken before the lost game's records are destroyed.
std::string GameInfoText() {
  const Info::GameInfoManager* games = Info::GameInfoManager::instance;
  return games ? games->SaveToJsonText() : std::string();
}

bool SaveGameInfoText(const std::string& text) {
  // None in a world built without the save slots (the page tests): nothing is kept.
  const Info::SaveSlotManager* slots = Info::SaveSlotManager::instance;
  Info::SaveSlot* slot = slots ? slots->selectedSaveSlot() : nullptr;
  // False covers both a missing slot manager and a manager with nothing selected; in either case
  // the text is dropped.
  if (!slot) return false;
  slot->SetGameInfoText(text);
  return true;
}

}  // namespace Client::Rule::Access
