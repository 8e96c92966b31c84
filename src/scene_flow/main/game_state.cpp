/*
 * Passes set-up, frame steps and shutdown to the game manager, if there is one.
 */
#include "scene_flow/main/game_state.h"

#include "scene_flow/game/game_manager.h"

namespace Client::Scene::Main {

void GameState::InitEntry() {
  if (auto* game = Game::GameManager::instance) game->Init();
}

void GameState::MoveEntry() {
  if (auto* game = Game::GameManager::instance) game->MoveFrame();
}

void GameState::StateLeave() {
  if (auto* game = Game::GameManager::instance) game->UnInit();
  // A later entry must wait for its own load before frames are stepped again.
  loaded_ = false;
  Unsubscribe();
}

}  // namespace Client::Scene::Main
