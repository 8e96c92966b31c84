#pragma once
// The splash picture stays for two seconds of game time (a game paused at time scale 0
// would keep it), then the main flow moves on to the game.
#include "core/mono_state.h"
#include "platform/routine.h"
#include "scene_flow/splash/ci_fsm_type.h"

namespace Client::Scene::CI {

class PlayState : public Base::MonoState<PlayState> {
 public:
  static constexpr float kSplashSeconds = 2.f;

  int Type() const override { return static_cast<int>(FSMType::Play); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override {}
  void StateMoveFrame() override {}

 private:
  Platform::Routine DoWait();
};

}  // namespace Client::Scene::CI
