/*
 * Answers the pages' questions by looking up the manager singletons afresh on each call and
 * falling back to null, 0, false or an empty value when one is absent, so no record or field
 * object is cached here. What the file does keep is the mark taken at a game's start and the links
 * set from above. Coins earned are measured against that mark, so MarkGameStart has to run before
 * CoinsEarnedThisGame or BestBeforeGame can give a real figure. The continue countdown combines
 * the linked rate with the offer length stored beside it.
 */
#include "screens/page_links.h"

#include <algorithm>
#include <cmath>

#include "definition/ball_data.h"
#include "definition/currency_type.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "play_field/actor.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "play_field/brick.h"
#include "play_field/brick_manager.h"
#include "play_field/game_result.h"
#include "play_field/game_result_manager.h"
#include "records/game/actor_info_manager.h"
#include "records/game/stage_info_manager.h"
#include "records/game_info.h"
#include "records/user/avatar_info.h"
#include "records/user/avatar_info_manager.h"
#include "records/user/ball_info_manager.h"
#include "records/user/currency_info.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"
#include "screens/ui_manager.h"

namespace Client::UI::PageLinks {

namespace {
struct GameStart {
  int coins = 0;
  int best = 0;
};
// Empty means no game is marked, which a game started with 0 coins and a best of 0 must stay
// distinct from.
std::optional<GameStart> game_start;

// Plain function pointers carry no object, so the linked function has to find the live rule or
// flow itself on each call.
bool (*input_phase_link)() = nullptr;
float (*continue_rate_link)() = nullptr;
float continue_offer_seconds = 0;
}  // namespace

void LinkInputPhase(bool (*is_input_phase)()) { input_phase_link = is_input_phase; }

void LinkContinueOffer(float (*left_time_rate)(), float offer_seconds) {
  continue_rate_link = left_time_rate;
  continue_offer_seconds = offer_seconds;
}

// A later call replaces the earlier mark. A record that is not loaded yet is stored as 0, so
// marking too early would make the whole balance count as earned once it loads.
void MarkGameStart() {
  const Info::User::CurrencyInfo* coins = CoinInfo();
  const Info::User::AvatarInfo* avatar = SelectedAvatarInfo();
  game_start = GameStart{coins ? coins->value() : 0, avatar ? avatar->bestScore() : 0};
}

void ClearGameStart() { game_start.reset(); }

bool isGameStartMarked() { return game_start.has_value(); }

int CoinsEarnedThisGame() {
  const Info::User::CurrencyInfo* coins = CoinInfo();
  if (!game_start || !coins) return 0;
  // Spending can take the balance below the mark: from 120 coins, 150 now gives 30, while 90 gives
  // 0 and not -30.
  return std::max(0, coins->value() - game_start->coins);
}

std::optional<int> BestBeforeGame() {
  if (!game_start) return std::nullopt;
  return game_start->best;
}

Info::User::AvatarInfo* SelectedAvatarInfo() {
  auto* manager = Info::UserInfo<Info::User::AvatarInfoManager>::instance;
  return manager ? manager->selectedAvatarInfo() : nullptr;
}

Info::User::CurrencyInfo* CoinInfo() {
  auto* manager = Info::UserInfo<Info::User::CurrencyInfoManager>::instance;
  return manager ? manager->GetCurrencyInfoOfType(Data::CurrencyType::Coin) : nullptr;
}

Info::User::BallInfo* SelectedBallInfo() {
  auto* manager = Info::UserInfo<Info::User::BallInfoManager>::instance;
  return manager ? manager->selectedBallInfo() : nullptr;
}

int BallInfoCount() {
  auto* manager = Info::UserInfo<Info::User::BallInfoManager>::instance;
  return manager ? manager->GetCountOfBallInfo() : 0;
}

Info::User::BallInfo* BallInfoByIndex(int index) {
  auto* manager = Info::UserInfo<Info::User::BallInfoManager>::instance;
  return manager ? manager->GetBallInfoByIndex(index) : nullptr;
}

Info::Game::ActorInfo* SelectedActorInfo() {
  auto* manager = Info::GameInfo<Info::Game::ActorInfoManager>::instance;
  return manager ? manager->selectedInfo() : nullptr;
}

Info::Game::StageInfo* SelectedStageInfo() {
  auto* manager = Info::GameInfo<Info::Game::StageInfoManager>::instance;
  return manager ? manager->selectedStageInfo() : nullptr;
}

// A ball without definition data leaves the image's present sprite in place.
void ShowBallSkin(Platform::Image& image, const Info::User::BallInfo& ball) {
  if (const Data::Definition::BallData* data = ball.definitionData()) image.SetSprite(data->ballSkinPath());
}

Object::Actor* FocusActor() {
  const Object::ActorManager* manager = Object::ActorManager::instance;
  return manager ? manager->focusActor() : nullptr;
}

// The pointer is only compared, not dereferenced, so a page may pass one whose actor is already
// gone. The uid is needed as well, since a new actor could sit at the same address.
bool IsLiveActor(const Object::Actor* actor, int actor_uid) {
  const Object::ActorManager* manager = Object::ActorManager::instance;
  return actor && manager && manager->GetActorByActorUID(actor_uid) == actor;
}

// Compares without touching the brick, as IsLiveActor does; null is ruled out first, so a lookup
// that finds nothing cannot match it.
bool IsLiveBrick(const Object::Brick* brick, int brick_uid) {
  const Object::BrickManager* manager = Object::BrickManager::instance;
  return brick && manager && manager->GetBrickByUniqueID(brick_uid) == brick;
}

int BallCount() {
  const Object::BallManager* manager = Object::BallManager::instance;
  return manager ? manager->GetCountOfBall() : 0;
}

bool IsInputPhase() { return input_phase_link && input_phase_link(); }

float ContinueLeftTimeRate() { return continue_rate_link ? continue_rate_link() : 0; }

int ContinueSecondsLeft() {
  const float left = (1 - ContinueLeftTimeRate()) * continue_offer_seconds;
  // The small subtraction keeps float error from adding a second: 3.00001 left shows 3, not 4,
  // while 2.5 still shows 3. A rate of 1 or more gives 0.
  return left > 0 ? static_cast<int>(std::ceil(left - 1e-4f)) : 0;
}

Object::GameResult* SelectedGameResult() {
  const Object::GameResultManager* manager = Object::GameResultManager::instance;
  return manager ? manager->selectedGameResult() : nullptr;
}

std::vector<Platform::Services::LeaderboardEntry> RankingEntries() {
  const auto& board = Platform::Services::leaderboard();
  if (!board.IsInitialized()) return {};
  return board.LocalEntries(Object::kLeaderboardName);
}

Platform::Vec3 WorldToCanvas(Platform::Vec3 world) {
  const UIManager* ui = UIManager::instance;
  return ui ? ui->WorldPositionToUIPosition(world) : Platform::Vec3{};
}

}  // namespace Client::UI::PageLinks
