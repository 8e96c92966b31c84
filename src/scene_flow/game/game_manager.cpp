#include "scene_flow/game/game_manager.h"

#include "platform/expect.h"
#include "scene_flow/game/game_fsm.h"

namespace Client::Scene::Game {

void GameManager::Init() {
  // The machine is built with this manager, in the same scene.
  GameFSM* fsm = VOLLEY_PRESENT(GameFSM::instance);
  fsm->Init();
  fsm->SetNextState(FSMType::Lobby);
}

void GameManager::UnInit() {
  // Also called when the scene comes down, whose objects go in no fixed order.
  if (GameFSM* fsm = GameFSM::instance) fsm->UnInit();
}

void GameManager::MoveFrame() {
  VOLLEY_PRESENT(GameFSM::instance)->MoveFrame();
}

}  // namespace Client::Scene::Game
