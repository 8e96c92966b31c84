#include "scene_flow/main/game_state.h"

#include "platform/expect.h"
#include "scene_flow/game/game_manager.h"

namespace Client::Scene::Main {

void GameState::InitEntry() {
  VOLLEY_PRESENT(Game::GameManager::instance)->Init();  // its sub scene has just loaded
}

void GameState::MoveEntry() {
  VOLLEY_PRESENT(Game::GameManager::instance)->MoveFrame();  // runs only while its sub scene is loaded
}

void GameState::StateLeave() {
  // Left also once its sub scene is unloading, whose objects go in no fixed order.
  if (auto* game = Game::GameManager::instance) game->UnInit();
  // A later entry must wait for its own load before frames are stepped again.
  loaded_ = false;
  Unsubscribe();
}

}  // namespace Client::Scene::Main
