/*
 * Runs the ball page between entering and leaving this state: page buttons arrive as listener
 * calls, change the player's ball or coins through Access, then refresh the page. The video path
 * takes two steps, since the button only starts the advertisement and the coins come with its
 * completion event. That event is subscribed on entry and removed on leaving.
 */
#include "scene_flow/game/select_ball_state.h"

#include "core/params.h"
#include "platform/expect.h"
#include "platform/format.h"
#include "platform/services/services.h"
#include "platform/translation.h"
#include "scene_flow/game/game_flow_access.h"
#include "scene_flow/game/game_fsm.h"

namespace Client::Scene::Game {

namespace Services = Platform::Services;

void SelectBallState::StateEnter() {
  Services::advertisements().onRewardedAdCompleted.Add(this, &SelectBallState::OnRewardedAdCompleted);
  page_ui_.Reset(Access::ShowPage(UI::PageUIType::SelectBall, this));
}

void SelectBallState::StateLeave() {
  page_ui_.Reset();
  Services::advertisements().onRewardedAdCompleted.Remove(this, &SelectBallState::OnRewardedAdCompleted);
}

void SelectBallState::RefreshPage() {
  // Does nothing once StateLeave has emptied the handle.
  if (UI::PageUI* page = page_ui_.get()) page->Refresh();
}

void SelectBallState::OnSelectBall(int ball_id) {
  Access::SelectUserBall(ball_id);
  RefreshPage();
}

void SelectBallState::OnGachaBall() {
  // Drawn before the price is checked, so a player with every ball hears that rather than a lack
  // of coins. Nothing is spent or collected until both checks pass.
  const int ball_id = Access::DrawUncollectedBall();
  if (ball_id == 0) {
    Access::ShowMessage(std::string(Platform::Tr(kNoBallLeftMessage)));
    return;
  }
  if (!Access::IsCoinConsumable(kGachaPrice)) {
    Access::ShowMessage(std::string(Platform::Tr(kNoCoinMessage)));
    return;
  }
  Access::ConsumeCoin(kGachaPrice);
  Access::CollectUserBall(ball_id);
  if (UI::PopupUI* reward = Access::OpenPopup(UI::PopupUIType::Reward, Base::Params("ball_id", ball_id)))
    Access::SetRewardClose(reward);
  RefreshPage();
}

void SelectBallState::OnBonusCoin() {
  // Free coins are a treat, not a tap-for-coins machine: a few rewards an hour.
  auto& limit = Services::freeCoinLimit();
  if (!limit.Available()) {
    Access::ShowMessage(FreeCoinsWaitMessage(limit.WaitSeconds()));
    return;
  }
  auto& ads = Services::advertisements();
  if (const auto network = ads.FirstReady(Services::AdKind::Rewarded))
    ads.ShowRewarded(*network);
  else
    Access::ShowMessage(std::string(Platform::Tr(kNoVideoMessage)));
}

std::string SelectBallState::FreeCoinsWaitMessage(std::int64_t wait_seconds) {
  // Rounds up to whole minutes: 60 seconds gives 119 / 60 = 1, 61 gives 120 / 60 = 2.
  const std::int64_t minutes = (wait_seconds + 59) / 60;
  return Platform::Format(Platform::TrN("No more free coins for now. Come back in {0} minute.",
                                        "No more free coins for now. Come back in {0} minutes.",
                                        static_cast<std::uint64_t>(minutes)),
                          minutes);
}

void SelectBallState::OnRewardedAdCompleted(Services::AdNetwork, const std::string&) {
  // Counted on completion, not when the video is shown, so one that never completes uses up none
  // of the limit.
  Services::freeCoinLimit().Record();
  Access::SupplyCoin(reward_coin_);
  if (UI::PopupUI* reward = Access::OpenPopup(UI::PopupUIType::Reward, Base::Params("coin_count", reward_coin_)))
    Access::SetRewardClose(reward);
  RefreshPage();
}

void SelectBallState::OnBack() {
  VOLLEY_PRESENT(GameFSM::instance)->SetNextState(FSMType::Lobby);  // the page's button: the flow shows it
}

}  // namespace Client::Scene::Game
