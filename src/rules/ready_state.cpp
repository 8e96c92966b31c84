#include "rules/ready_state.h"

#include "platform/expect.h"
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
  // The turn is played in the "Game" scene, with the field and the rules around it.
  if (VOLLEY_PRESENT(Object::BrickManager::instance)->GetCountOfBrick() == 0)
    if (const auto seed = Platform::Services::leaderboard().TakeNewGameSeed()) Platform::Random::InitState(*seed);
  GameRule* rule = VOLLEY_PRESENT(GameRule::instance);
  rule->onReady.Raise();
  const Object::BallManager* balls = VOLLEY_PRESENT(Object::BallManager::instance);
  for (int i = 0; i < balls->GetCountOfBall(); ++i)
    if (Object::Ball* ball = balls->GetBallByIndex(i)) ball->Ready();
  const Object::BrickManager* bricks = VOLLEY_PRESENT(Object::BrickManager::instance);
  const int brick_count = bricks->GetCountOfBrick();
  for (int i = 0; i < brick_count; ++i)
    if (Object::Brick* brick = bricks->GetBrickByIndex(i)) brick->Ready();
  if (brick_count > 0) {
    OfferInterstitial();
    rule->SetNextState(GameRuleType::Input);
  } else {
    rule->SetNextState(GameRuleType::DropBrick);
  }
}

void ReadyState::StateLeave() {
  // Also left when the "Game" scene comes down, whose objects go in no fixed order.
  if (GameRule* rule = GameRule::instance) rule->StartGame();
}

}  // namespace Client::Rule
