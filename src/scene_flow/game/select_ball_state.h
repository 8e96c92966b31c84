#pragma once
// Ball selection: choose the ball skin used in play, buy a random new one for coins, or
// watch a rewarded advertisement for coins.
#include <cstdint>
#include <string>

#include "core/mono_state.h"
#include "platform/handle.h"
#include "platform/services/advertisements.h"
#include "platform/translation.h"
#include "scene_flow/game/fsm_type.h"
#include "screens/page_event_listeners.h"
#include "screens/page_ui.h"

namespace Client::Scene::Game {

class SelectBallState : public Base::MonoState<SelectBallState>, public UI::SelectBallPageEventListener {
 public:
  // The price of a random new ball.
  static constexpr int kGachaPrice = 100;
  static constexpr const char* kNoBallLeftMessage = Platform::TrMark("You have collected all the balls.");
  static constexpr const char* kNoCoinMessage = Platform::TrMark("You run out of coins.");
  static constexpr const char* kNoVideoMessage =
      Platform::TrMark("No video is ready right now. Try again in a moment.");

  int Type() const override { return static_cast<int>(FSMType::SelectBall); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override;
  void StateMoveFrame() override {}

  void OnSelectBall(int ball_id) override;
  void OnGachaBall() override;
  // Shows a rewarded advertisement while the free-coin limit allows one, else says how
  // long to wait.
  void OnBonusCoin() override;
  static std::string FreeCoinsWaitMessage(std::int64_t wait_seconds);
  void OnBack() override;

  void OnRewardedAdCompleted(Platform::Services::AdNetwork network, const std::string& placement);

  // Scene setting: coins given for a watched rewarded advertisement.
  int rewardCoin() const { return reward_coin_; }
  void SetRewardCoin(int coins) { reward_coin_ = coins; }
  UI::PageUI* pageUI() const { return page_ui_.get(); }

 private:
  void RefreshPage();

  Platform::Handle<UI::PageUI> page_ui_;
  int reward_coin_ = 30;
};

}  // namespace Client::Scene::Game
