#include "rules/ready_state.h"

#include "platform/random.h"
#include "platform/services/services.h"
#include "play_field/ball_manager.h"
#include "play_field/brick_manager.h"
#include "rules/game_rule.h"
#include "rules/interstitial_offer.h"

namespace Client::Rule {

void ReadyState::StateEnter() {
  // A new game (an empty field) of a ranked game is played on the seed the server issued,
  // from its first draw.
  if (const Object::BrickManager* bricks = Object::BrickManager::instance; bricks && bricks->GetCountOfBrick() == 0)
    if (const auto seed = Platform::Services::leaderboard().TakeNewGameSeed()) Platform::Random::InitState(*seed);
  if (GameRule* rule = GameRule::instance) rule->onReady.Raise();
  int brick_count = 0;
  if (Object::BallManager* balls = Object::BallManager::instance)
    for (int i = 0; i < balls->GetCountOfBall(); ++i)
      if (Object::Ball* ball = balls->GetBallByIndex(i)) ball->Ready();
  if (Object::BrickManager* bricks = Object::BrickManager::instance) {
    brick_count = bricks->GetCountOfBrick();
    for (int i = 0; i < brick_count; ++i)
      if (Object::Brick* brick = bricks->GetBrickByIndex(i)) brick->Ready();
  }
  GameRule* rule = GameRule::instance;
  if (!rule) return;
  if (brick_count > 0) {
    OfferInterstitial();
    rule->SetNextState(GameRuleType::Input);
  } else {
    rule->SetNextState(GameRuleType::DropBrick);
  }
}

void ReadyState::StateLeave() {
  if (GameRule* rule = GameRule::instance) rule->StartGame();
}

}  // namespace Client::Rule
