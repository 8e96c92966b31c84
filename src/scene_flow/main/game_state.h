#pragma once
// The main state of the game: loads "UI" and "Game" and runs the game flow.
#include "scene_flow/main/main_state.h"

namespace Client::Scene::Main {

class GameState : public MainState<GameState> {
 public:
  int Type() const override { return static_cast<int>(FSMType::Game); }
  void StateLeave() override;

 protected:
  const char* SubSceneName() const override { return "Game"; }
  void InitEntry() override;
  void MoveEntry() override;
};

}  // namespace Client::Scene::Main
