#include "scene_flow/game/game_fsm.h"

#include "scene_flow/game/game_continue_state.h"
#include "screens/page_links.h"

namespace Client::Scene::Game {
namespace {

// The continue page's countdown: the running offer's, 0 when none runs.
float ContinueLeftTimeRate() {
  const GameFSM* flow = GameFSM::instance;
  if (!flow || !flow->IsCurrState(FSMType::Continue)) return 0;
  const auto* offer = flow->GetState<GameContinueState>(FSMType::Continue);
  return offer ? offer->leftTimeRate() : 0;
}

}  // namespace

void GameFSM::Awake() {
  instance = this;
  UI::PageLinks::LinkContinueOffer(&ContinueLeftTimeRate, GameContinueState::kOfferSeconds);
}

}  // namespace Client::Scene::Game
