/*
 * Passes setup, steps and teardown on to GameFSM::instance; Init sets the machine up before
 * requesting the lobby, and without a GameFSM nothing happens.
 */
#include "scene_flow/game/game_manager.h"

#include "scene_flow/game/game_fsm.h"

namespace Client::Scene::Game {

void GameManager::Init() {
  if (GameFSM* fsm = GameFSM::instance) {
    fsm->Init();
    fsm->SetNextState(FSMType::Lobby);
  }
}

void GameManager::UnInit() {
  if (GameFSM* fsm = GameFSM::instance) fsm->UnInit();
}

void GameManager::MoveFrame() {
  if (GameFSM* fsm = GameFSM::instance) fsm->MoveFrame();
}

}  // namespace Client::Scene::Game
