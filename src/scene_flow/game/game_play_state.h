#pragma once
// Play: resumes the saved game or starts a new one, builds the play field, runs the turn
// rules every frame after the play-field managers, and leads to the continue offer or the
// result when the game is lost. The pause popup freezes the field and offers to go on,
// start again or leave to the title screen.
#include "core/mono_state.h"
#include "scene_flow/game/fsm_type.h"
#include "screens/page_event_listeners.h"

namespace Client::Scene::Game {

class GamePlayState : public Base::MonoState<GamePlayState>, public UI::GamePlayPageEventListener {
 public:
  int Type() const override { return static_cast<int>(FSMType::Play); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override;
  void StateMoveFrame() override;

  void OnPause() override;
  // The window going to the back during play pauses the game, as the pause button does.
  void OnApplicationPause(bool paused) override;

  // The turn rules' events.
  void OnStartGame() {}
  void OnEndGame();
};

}  // namespace Client::Scene::Game
