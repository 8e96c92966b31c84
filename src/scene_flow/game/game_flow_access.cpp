/*
 * Wraps the singletons the game flow uses, so that its states need not test them for null. The
 * short functions forward a single call; EnsureGameCreated picks between loading and creating a
 * game, and RestoreLostGame rebuilds a lost one from its snapshot. The two meet in the selected
 * slot's text: RestoreLostGame writes it, and EnsureGameCreated reads it when no game exists.
 */
#include "scene_flow/game/game_flow_access.h"

#include "definition/currency_type.h"
#include "play_field/game_result_manager.h"
#include "play_field/tile_manager.h"
#include "records/game/actor_info.h"
#include "records/game/actor_info_manager.h"
#include "records/game/brick_info_manager.h"
#include "records/game_info.h"
#include "records/game_info_manager.h"
#include "records/save_slot_manager.h"
#include "records/user/ball_info.h"
#include "records/user/ball_info_manager.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"
#include "records/user_info_manager.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/reward_popup_ui.h"
#include "screens/ui_registries.h"

namespace Client::Scene::Game::Access {

namespace {

Info::User::BallInfoManager* UserBalls() { return Info::UserInfo<Info::User::BallInfoManager>::instance; }
Info::User::CurrencyInfoManager* Currency() { return Info::UserInfo<Info::User::CurrencyInfoManager>::instance; }
Info::SaveSlot* SelectedSlot() {
  const Info::SaveSlotManager* slots = Info::SaveSlotManager::instance;
  return slots ? slots->selectedSaveSlot() : nullptr;
}

}  // namespace

UI::PageUI* ShowPage(UI::PageUIType type, Base::UI::PageEventListener* listener) {
  auto* pages = UI::PageUIManager::instance;
  return pages ? pages->ShowPage(type, listener) : nullptr;
}

UI::PopupUI* OpenPopup(UI::PopupUIType type, const Base::Params& params) {
  auto* popups = UI::PopupUIManager::Instance;
  return popups ? popups->OpenPopupUI(type, params) : nullptr;
}

void ClosePopup(UI::PopupUIType type) {
  if (auto* popups = UI::PopupUIManager::Instance) popups->ClosePopupUI(type);
}

bool IsPopupOpen(UI::PopupUIType type) {
  const auto* popups = UI::PopupUIManager::Instance;
  return popups && popups->IsOpenedPopupUIByType(type);
}

void SetRewardClose(UI::PopupUI* popup) {
  // The cast gives null for a null popup as well as for one of another type, so either is ignored.
  // The callback closes by type and holds no pointer to the popup.
  if (auto* reward = dynamic_cast<UI::RewardPopupUI*>(popup))
    reward->onClose = [] { ClosePopup(UI::PopupUIType::Reward); };
}

void ShowMessage(const std::string& text) {
  if (UI::MessageBoxUI* box = UI::MessageBoxUI::instance)
    box->Show(text, UI::MessageBox::MenuType::Ok);
}

bool IsConsentPrivacy() {
  const Info::UserInfoManager* users = Info::UserInfoManager::instance;
  return users && users->isConsentPrivacy();
}

void ContentPrivacy() {
  if (Info::UserInfoManager* users = Info::UserInfoManager::instance) users->ContentPrivacy();
}

void SelectUserBall(int ball_id) {
  if (auto* balls = UserBalls()) balls->SelectBallInfo(ball_id);
}

int DrawUncollectedBall() {
  const auto* balls = UserBalls();
  // Drawing only picks; the ball stays uncollected until CollectUserBall is called with its id.
  const Info::User::BallInfo* drawn = balls ? balls->GetBallInfoByRandom(true) : nullptr;
  return drawn ? drawn->ballID() : 0;
}

void CollectUserBall(int ball_id) {
  if (auto* balls = UserBalls())
    if (Info::User::BallInfo* ball = balls->GetBallInfoByBallID(ball_id)) ball->Collect();
}

bool IsCoinConsumable(int coins) {
  const auto* currency = Currency();
  return currency && currency->IsConsumable(Data::CurrencyType::Coin, coins);
}

void ConsumeCoin(int coins) {
  // There is no check of the balance here and no result comes back, so callers ask
  // IsCoinConsumable first.
  if (auto* currency = Currency()) currency->Consume(Data::CurrencyType::Coin, coins);
}

void SupplyCoin(int coins) {
  if (auto* currency = Currency()) currency->Supply(Data::CurrencyType::Coin, coins);
}

void EnsureGameCreated() {
  Info::GameInfoManager* games = Info::GameInfoManager::instance;
  // A game already in memory is kept. This matters after a continue: RestoreLostGame has loaded
  // the game before Play is entered, and creating another would replace it.
  if (!games || games->isCreated()) return;
  const Info::SaveSlot* slot = SelectedSlot();
  // The load is tried only when a slot exists; a missing slot or a failed load both lead to a new
  // game.
  if (!slot || !games->LoadFromJsonText(slot->gameInfoText())) games->CreateGame();
}

void DestroyGame() {
  if (Info::GameInfoManager* games = Info::GameInfoManager::instance) games->DestoryGame();
}

void SetSlotGameText(const std::string& text) {
  if (Info::SaveSlot* slot = SelectedSlot()) slot->SetGameInfoText(text);
}

// Reads the live actor record, so it must be asked before DestroyGame; GamePlayState::OnEndGame
// asks before StateLeave destroys the records.
bool IsActorContinuable() {
  const auto* actors = Info::GameInfo<Info::Game::ActorInfoManager>::instance;
  const Info::Game::ActorInfo* actor = actors ? actors->selectedInfo() : nullptr;
  return actor && actor->isContinuable();
}

bool RestoreLostGame() {
  const Object::GameResultManager* results = Object::GameResultManager::instance;
  const Object::GameResult* result = results ? results->selectedGameResult() : nullptr;
  Info::GameInfoManager* games = Info::GameInfoManager::instance;
  // The load has to come first, because Continue and the row clearing below act on the records it
  // brings back; a failure returns before the slot is rewritten.
  if (!result || !games || !games->LoadFromJsonText(result->lastGameData())) return false;

  if (auto* actors = Info::GameInfo<Info::Game::ActorInfoManager>::instance)
    if (Info::Game::ActorInfo* actor = actors->selectedInfo()) actor->Continue();
  const Object::TileManager* tiles = Object::TileManager::instance;
  // The map's height is also the number of its bottom row: with a y size of 9, rows 9 and 8 are
  // cleared.
  const int bottom = tiles ? static_cast<int>(tiles->mapSize().y) : 0;
  if (auto* bricks = Info::GameInfo<Info::Game::BrickInfoManager>::instance) {
    bricks->DestroyBrickOfTilePosY(bottom);
    bricks->DestroyBrickOfTilePosY(bottom - 1);
  }
  // Saved last, so the slot holds the used continue and the cleared rows rather than the game as
  // it was lost.
  SetSlotGameText(games->SaveToJsonText());
  return true;
}

}  // namespace Client::Scene::Game::Access
