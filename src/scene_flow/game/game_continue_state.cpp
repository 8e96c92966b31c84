#include "scene_flow/game/game_continue_state.h"

#include "platform/expect.h"
#include "platform/services/services.h"
#include "scene_flow/game/game_result_state.h"
#include "scene_flow/game/game_flow_access.h"
#include "scene_flow/game/game_fsm.h"

namespace Client::Scene::Game {

namespace Services = Platform::Services;

void GameContinueState::StateEnter() {
  Services::advertisements().onRewardedAdCompleted.Add(this, &GameContinueState::OnRewardedAdCompleted);
  Access::ShowPage(UI::PageUIType::Continue, this);
  stop_watch_.Init(kOfferSeconds);
}

void GameContinueState::StateLeave() {
  Services::advertisements().onRewardedAdCompleted.Remove(this, &GameContinueState::OnRewardedAdCompleted);
}

bool GameContinueState::isCounting() const { return !unfocused_ && !Services::advertisements().isShowing(); }

void GameContinueState::StateMoveFrame() {
  if (isCounting() && stop_watch_.MoveFrame()) OnGameOver();
}

void GameContinueState::OnContinue() {
  auto& ads = Services::advertisements();
  const auto network = ads.FirstReady(Services::AdKind::Rewarded);
  if (network && ads.ShowRewarded(*network)) return;
  // No advertisement to watch: the continue is granted all the same.
  OnRewardedAdCompleted(Services::AdNetwork::First, std::string(Services::kDefaultPlacement));
}

void GameContinueState::OnGameOver() {
  VOLLEY_PRESENT(GameFSM::instance)->SetNextState(FSMType::Result);  // the offer's button: the flow shows it
}

void GameContinueState::OnRewardedAdCompleted(Services::AdNetwork, const std::string&) {
  // A snapshot that does not load cannot be continued: the player sees the result instead
  // of a new game posing as the old one.
  const bool restored = Access::RestoreLostGame();
  if (restored) Services::leaderboard().ForgetLostGame(GameResultState::kLeaderboardName);
  // The advertisement answers after it has played: the scene may have come down meanwhile.
  if (GameFSM* fsm = GameFSM::instance) fsm->SetNextState(restored ? FSMType::Play : FSMType::Result);
}

}  // namespace Client::Scene::Game
