/*
 * Sets up the splash manager once its sub scene has loaded, steps it every frame and shuts it down
 * on leaving, skipping each step when no manager exists.
 */
#include "scene_flow/main/ci_state.h"

#include "scene_flow/splash/ci_manager.h"

namespace Client::Scene::Main {

void CIState::InitEntry() {
  if (auto* splash = CI::CIManager::instance) splash->Init();
}

void CIState::MoveEntry() {
  if (auto* splash = CI::CIManager::instance) splash->MoveFrame();
}

void CIState::StateLeave() {
  if (auto* splash = CI::CIManager::instance) splash->UnInit();
  Unsubscribe();
  loaded_ = false;
}

}  // namespace Client::Scene::Main
