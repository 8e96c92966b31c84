#include "scene_flow/main/ci_state.h"

#include "platform/expect.h"
#include "scene_flow/splash/ci_manager.h"

namespace Client::Scene::Main {

void CIState::InitEntry() {
  VOLLEY_PRESENT(CI::CIManager::instance)->Init();  // its sub scene has just loaded
}

void CIState::MoveEntry() {
  VOLLEY_PRESENT(CI::CIManager::instance)->MoveFrame();  // runs only while its sub scene is loaded
}

void CIState::StateLeave() {
  // Left also once its sub scene is unloading, whose objects go in no fixed order.
  if (auto* splash = CI::CIManager::instance) splash->UnInit();
  Unsubscribe();
  loaded_ = false;
}

}  // namespace Client::Scene::Main
