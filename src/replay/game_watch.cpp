/*
 * Reads the running game through its manager singletons and writes a few values back into the
 * user's records. ReportNow combines those readings with a Tally the caller keeps, while
 * ReadPlayerState gathers what a stretch of play starts from. ApplyCoinsAndBest and SelectBall put
 * such a state back. A manager that does not exist yet is passed over, and the value it would give
 * keeps its default.
 */
#include "replay/game_watch.h"

#include "platform/engine.h"
#include "play_field/ball_manager.h"
#include "play_field/brick_manager.h"
#include "play_field/game_result.h"
#include "play_field/game_result_manager.h"
#include "play_field/stage.h"
#include "play_field/stage_manager.h"
#include "records/user/avatar_info.h"
#include "records/user/avatar_info_manager.h"
#include "records/user/ball_info_manager.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"
#include "rules/game_rule.h"
#include "rules/rule_access.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"

namespace Client::Replay {

// None stands both for a missing rule and for a state other than the five tested here.
RulePhase CurrentRulePhase() {
  const Rule::GameRule* rule = Rule::GameRule::instance;
  if (!rule) return RulePhase::None;
  using Rule::GameRuleType;
  if (rule->IsCurrState(GameRuleType::Ready)) return RulePhase::Ready;
  if (rule->IsCurrState(GameRuleType::Input)) return RulePhase::Input;
  if (rule->IsCurrState(GameRuleType::LaunchBall)) return RulePhase::Launch;
  if (rule->IsCurrState(GameRuleType::DropBrick)) return RulePhase::Drop;
  if (rule->IsCurrState(GameRuleType::Result)) return RulePhase::Result;
  return RulePhase::None;
}

// A missing flow or rule counts as not live, so Tally::AfterFrame adds no frame then.
bool PlayIsLive() {
  const Scene::Game::GameFSM* fsm = Scene::Game::GameFSM::instance;
  const Rule::GameRule* rule = Rule::GameRule::instance;
  return fsm && rule && fsm->IsCurrState(Scene::Game::FSMType::Play) && !rule->isEndGame();
}

// Without a brick manager the count is 0, the same as for an empty field.
int FieldBrickCount() {
  const auto* bricks = Object::BrickManager::instance;
  return bricks ? bricks->GetCountOfBrick() : 0;
}

GameReport ReportNow(int game, std::uint64_t seed, const Tally& tally, bool at_loss) {
  GameReport report;
  report.game = game;
  report.seed = seed;
  report.turns = tally.turns;
  report.frames = tally.frames;
  report.score = Rule::Access::SelectedActorScore();
  report.best_score = Rule::Access::SelectedAvatarBestScore();
  // At a loss the selected game result replaces the two values read above; without one, the
  // records' values stay.
  if (at_loss)
    if (const auto* results = Object::GameResultManager::instance)
      if (const Object::GameResult* result = results->selectedGameResult()) {
        report.score = result->score();
        report.best_score = result->bestScore();
      }
  if (const auto* stages = Object::StageManager::instance)
    if (const Object::Stage* stage = stages->selectedStage()) report.level = stage->level();
  if (const auto* balls = Object::BallManager::instance) report.balls = balls->GetCountOfBall();
  if (const auto* currency = Info::UserInfo<Info::User::CurrencyInfoManager>::instance)
    report.coins = currency->Value(Data::CurrencyType::Coin);
  return report;
}

PlayerState ReadPlayerState() {
  PlayerState state;
  // The seed and the number of draws together name one point in the random sequence, which Restore
  // can return to.
  const Platform::RandomSource& random = Platform::Engine::Current().random();
  state.seed = random.seed();
  state.draws = random.draws();
  state.ball_id = Rule::Access::SelectedUserBallID();
  if (const auto* currency = Info::UserInfo<Info::User::CurrencyInfoManager>::instance)
    state.coins = currency->Value(Data::CurrencyType::Coin);
  state.best = Rule::Access::SelectedAvatarBestScore();
  return state;
}

void ApplyCoinsAndBest(int coins, int best) {
  if (auto* currency = Info::UserInfo<Info::User::CurrencyInfoManager>::instance) {
    // Read once, before either change. With 100 held and 120 wanted, 20 are supplied, and the
    // second test still compares 120 with 100, so nothing is consumed.
    const int have = currency->Value(Data::CurrencyType::Coin);
    if (coins > have) currency->Supply(Data::CurrencyType::Coin, coins - have);
    if (coins < have) currency->Consume(Data::CurrencyType::Coin, have - coins);
  }
  if (auto* avatars = Info::UserInfo<Info::User::AvatarInfoManager>::instance)
    if (Info::User::AvatarInfo* avatar = avatars->selectedAvatarInfo()) avatar->UpdateBestScore(best);
}

void SelectBall(int ball_id) {
  if (auto* balls = Info::UserInfo<Info::User::BallInfoManager>::instance) balls->SelectBallInfo(ball_id);
}

}  // namespace Client::Replay
