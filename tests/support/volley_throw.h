#pragma once
// For tests and benchmarks that play the game in a window: which rule of the turn runs, and
// a volley thrown from the play page while it waits for an aim, as a drag and release would.
#include <cmath>

#include "play_field/actor.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "records/user/ball_info.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"
#include "rules/game_rule.h"
#include "screen_framework/page_ui_manager.h"
#include "screens/play_page/game_play_page_ui.h"

namespace Testing {

inline bool InRule(Client::Rule::GameRuleType type) {
  const auto* rule = Client::Rule::GameRule::instance;
  return rule && rule->IsCurrState(type);
}

// The launcher gets `balls` balls and throws them `angle` radians right of straight up.
// Making the balls is the turn's set-up, not a frame.
inline void ThrowVolley(int balls, float angle) {
  auto& manager = *Client::Object::BallManager::instance;
  const int ball_id =
      Client::Info::UserInfo<Client::Info::User::BallInfoManager>::instance->selectedBallInfo()->ballID();
  while (manager.GetCountOfBall() < balls) manager.CreateBallByBallID(ball_id);
  auto* page =
      Client::UI::PageUIManager::instance->GetPageUIByType<Client::UI::GamePlayPageUI>(Client::UI::PageUIType::Play);
  page->onStartInput.Raise();
  Client::Object::ActorManager::instance->focusActor()->SetLaunchDir({std::sin(angle), std::cos(angle), 0});
  page->onStopInput.Raise();
}

}  // namespace Testing
