#include "scene_flow/game/game_result_state.h"

#include <cstdint>

#include "platform/services/services.h"
#include "play_field/game_result_manager.h"
#include "rules/interstitial_offer.h"
#include "scene_flow/game/game_flow_access.h"
#include "scene_flow/game/game_fsm.h"
#include "scene_flow/game/option_dialog.h"
#include "scene_flow/game/screen_fader.h"

namespace Client::Scene::Game {

void GameResultState::StateEnter() {
  Access::ShowPage(UI::PageUIType::Result, this);
  const Object::GameResultManager* results = Object::GameResultManager::instance;
  const Object::GameResult* result = results ? results->selectedGameResult() : nullptr;
  auto& leaderboard = Platform::Services::leaderboard();
  // Every finished game goes to the board: it keeps the ten best of them, and a board of
  // one best per player keeps the best by itself.
  if (result && leaderboard.IsInitialized())
    leaderboard.ReportScore(kLeaderboardName, static_cast<std::int64_t>(result->score()));
  Rule::OfferInterstitial();
}

void GameResultState::StateLeave() {
  // Also left when the "Game" scene comes down, whose objects go in no fixed order.
  if (Object::GameResultManager* results = Object::GameResultManager::instance) results->DestroyGameResultAll();
}

void GameResultState::OnReplay() {
  FadeInThen([] {
    // The fade ends frames later: the scene may have been unloaded meanwhile.
    if (GameFSM* fsm = GameFSM::instance) fsm->SetNextState(FSMType::Play);
  });
}

void GameResultState::OnMainMenu() {
  FadeInThen([] {
    // The fade ends frames later: the scene may have been unloaded meanwhile.
    if (GameFSM* fsm = GameFSM::instance) fsm->SetNextState(FSMType::Lobby);
  });
}

void GameResultState::OnOption() { OpenOptionDialog(); }

}  // namespace Client::Scene::Game
