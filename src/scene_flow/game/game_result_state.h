#pragma once
// The result of a game that was not continued: the score goes to the leaderboard (every
// game, not only a new best: the board keeps the best ones itself), a full-screen advertisement may follow, and the player plays
// again or goes back to the title screen.
#include "core/mono_state.h"
#include "play_field/game_result.h"
#include "scene_flow/game/fsm_type.h"
#include "screens/page_event_listeners.h"

namespace Client::Scene::Game {

class GameResultState : public Base::MonoState<GameResultState>, public UI::GameResultPageEventListener {
 public:
  // The leaderboard's name in the application settings (play_field/game_result.h).
  static constexpr const char* kLeaderboardName = Object::kLeaderboardName;

  int Type() const override { return static_cast<int>(FSMType::Result); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override;
  void StateMoveFrame() override {}

  void OnReplay() override;
  void OnMainMenu() override;
  void OnOption() override;
};

}  // namespace Client::Scene::Game
