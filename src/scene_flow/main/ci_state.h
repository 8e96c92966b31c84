#pragma once
// The splash main state: loads "UI" and "CI" and runs the splash sequence. Registered with
// the main machine but not entered by the game's start-up.
#include "scene_flow/main/main_state.h"

namespace Client::Scene::Main {

class CIState : public MainState<CIState> {
 public:
  int Type() const override { return static_cast<int>(FSMType::CI); }
  void StateLeave() override;

 protected:
  const char* SubSceneName() const override { return "CI"; }
  void InitEntry() override;
  void MoveEntry() override;
};

}  // namespace Client::Scene::Main
