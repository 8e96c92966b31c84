#pragma once
// The offer to continue a lost game once: after a rewarded advertisement (or at once when
// none is available) the game goes on from where it was lost, with the two bottom rows
// cleared. Five seconds of real time without a choice, or the give-up button, lead to the
// result; the seconds count only while the player can answer (the window in front, no
// advertisement on screen).
#include <string>

#include "core/mono_state.h"
#include "core/stop_watch.h"
#include "platform/services/advertisements.h"
#include "scene_flow/game/fsm_type.h"
#include "screens/page_event_listeners.h"

namespace Client::Scene::Game {

class GameContinueState : public Base::MonoState<GameContinueState>, public UI::GameContinuePageEventListener {
 public:
  static constexpr float kOfferSeconds = 5.f;

  int Type() const override { return static_cast<int>(FSMType::Continue); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override;
  void StateMoveFrame() override;

  void OnContinue() override;
  void OnGameOver() override;
  void OnRewardedAdCompleted(Platform::Services::AdNetwork network, const std::string& placement);
  // The offer's time stands still while the window is not in front.
  void OnApplicationPause(bool paused) override { unfocused_ = paused; }
  // Whether the countdown runs this frame: not while the window is at the back or while
  // the rewarded advertisement the player chose is on screen.
  bool isCounting() const;

  // The share of the offer's time that has passed: 0 on entry, 1 at the limit.
  float leftTimeRate() const { return 1.f - stop_watch_.leftTimeRate(); }

 private:
  Base::StopWatch stop_watch_;
  bool unfocused_ = false;
};

}  // namespace Client::Scene::Game
