/*
 * Connects the game flow to the screen registries, the user's records and the game in progress.
 * Calls that may come while scenes are being taken down, or before a registry exists, test for
 * null and do nothing; calls that rely on records read at start-up go through VOLLEY_PRESENT and
 * expect them to be there. The game's text links the larger steps: it is loaded from the save slot
 * to resume, or from the lost game's result to continue, and then written back to the slot.
 */
#include "scene_flow/game/game_flow_access.h"

#include "definition/currency_type.h"
#include "platform/expect.h"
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

// The user's records are read at start-up, before the game flow begins.
Info::User::BallInfoManager* UserBalls() { return VOLLEY_PRESENT(Info::UserInfo<Info::User::BallInfoManager>::instance); }
Info::User::CurrencyInfoManager* Currency() {
  return VOLLEY_PRESENT(Info::UserInfo<Info::User::CurrencyInfoManager>::instance);
}
// Null when there is no slot manager or no slot is selected, so each user of it has to test the
// answer.
Info::SaveSlot* SelectedSlot() {
  const Info::SaveSlotManager* slots = Info::SaveSlotManager::instance;
  return slots ? slots->selectedSaveSlot() : nullptr;
}

}  // namespace

UI::PageUI* ShowPage(UI::PageUIType type, Base::UI::PageEventListener* listener) {
  auto* pages = UI::PageUIManager::instance;
  return pages ? pages->ShowPage(type, listener) : nullptr;
}

// The typed template in the header casts this result with dynamic_cast, so null passes through it
// unchanged and a popup of another type also becomes null.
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
  // The cast gives null for a null popup or one of another type, so the result of OpenPopup can be
  // passed in unchecked. The callback captures nothing and closes by type, so it holds no pointer
  // to the popup.
  if (auto* reward = dynamic_cast<UI::RewardPopupUI*>(popup))
    reward->onClose = [] { ClosePopup(UI::PopupUIType::Reward); };
}

void ShowMessage(const std::string& text) {
  // "UI" loads with the game flow's sub scene and stays.
  VOLLEY_PRESENT(UI::MessageBoxUI::instance)->Show(text, UI::MessageBox::MenuType::Ok);
}

bool IsConsentPrivacy() {
  return VOLLEY_PRESENT(Info::UserInfoManager::instance)->isConsentPrivacy();
}

void ContentPrivacy() {
  VOLLEY_PRESENT(Info::UserInfoManager::instance)->ContentPrivacy();
}

void SelectUserBall(int ball_id) {
  UserBalls()->SelectBallInfo(ball_id);
}

int DrawUncollectedBall() {
  const Info::User::BallInfo* drawn = UserBalls()->GetBallInfoByRandom(true);
  // Null means there was nothing left to draw; it becomes 0, which callers must not take for a
  // ball to collect.
  return drawn ? drawn->ballID() : 0;
}

void CollectUserBall(int ball_id) {
  if (Info::User::BallInfo* ball = UserBalls()->GetBallInfoByBallID(ball_id)) ball->Collect();
}

// ConsumeCoin hands no result back, so a caller that must know whether the price can be paid has
// to ask here first.
bool IsCoinConsumable(int coins) {
  return Currency()->IsConsumable(Data::CurrencyType::Coin, coins);
}

void ConsumeCoin(int coins) {
  Currency()->Consume(Data::CurrencyType::Coin, coins);
}

void SupplyCoin(int coins) {
  Currency()->Supply(Data::CurrencyType::Coin, coins);
}

void EnsureGameCreated() {
  Info::GameInfoManager* games = VOLLEY_PRESENT(Info::GameInfoManager::instance);
  // A game already in memory is left alone; loading the slot's text over it would lose progress
  // not yet stored there.
  if (games->isCreated()) return;
  const Info::SaveSlot* slot = SelectedSlot();
  // A new game is the fallback for both cases: no selected slot, or a slot whose text does not
  // load.
  if (!slot || !games->LoadFromJsonText(slot->gameInfoText())) games->CreateGame();
}

void DestroyGame() {
  // Also called as the scenes come down at quit, the records perhaps first.
  if (Info::GameInfoManager* games = Info::GameInfoManager::instance) games->DestoryGame();
}

void SetSlotGameText(const std::string& text) {
  if (Info::SaveSlot* slot = SelectedSlot()) slot->SetGameInfoText(text);
}

bool IsActorContinuable() {
  // Asked when a game ends, also as the scenes come down at quit.
  const auto* actors = Info::GameInfo<Info::Game::ActorInfoManager>::instance;
  const Info::Game::ActorInfo* actor = actors ? actors->selectedInfo() : nullptr;
  return actor && actor->isContinuable();
}

// On the advertisement's answer, which may come after the "Game" scene has come down.
bool RestoreLostGame() {
  const Object::GameResultManager* results = Object::GameResultManager::instance;
  const Object::GameResult* result = results ? results->selectedGameResult() : nullptr;
  Info::GameInfoManager* games = Info::GameInfoManager::instance;
  // Leaves before the continue is used up, rows are cleared or the slot is written. The caller
  // then shows the result page instead of play.
  if (!result || !games || !games->LoadFromJsonText(result->lastGameData())) return false;

  // Looked up only after the load, so that the continue is marked on the restored actor and not on
  // the one from before.
  if (auto* actors = Info::GameInfo<Info::Game::ActorInfoManager>::instance)
    if (Info::Game::ActorInfo* actor = actors->selectedInfo()) actor->Continue();
  const Object::TileManager* tiles = Object::TileManager::instance;
  // The height itself is used as the number of the lowest row: with a map 9 tiles high, rows 9 and
  // 8 are cleared.
  const int bottom = tiles ? static_cast<int>(tiles->mapSize().y) : 0;
  if (auto* bricks = Info::GameInfo<Info::Game::BrickInfoManager>::instance) {
    bricks->DestroyBrickOfTilePosY(bottom);
    bricks->DestroyBrickOfTilePosY(bottom - 1);
  }
  // Saved last, so the slot holds the game with its continue spent and the rows gone. Saved any
  // earlier, a reload would bring back the unused continue. Without a slot nothing is stored, yet
  // the restore still counts as done.
  SetSlotGameText(games->SaveToJsonText());
  return true;
}

}  // namespace Client::Scene::Game::Access
