#include "scene_flow/splash/ci_manager.h"

#include "platform/expect.h"
#include "scene_flow/splash/ci_fsm.h"

namespace Client::Scene::CI {

void CIManager::Init() {
  // The machine is built with this manager, in the same scene.
  CIFSM* fsm = VOLLEY_PRESENT(CIFSM::instance);
  fsm->Init();
  fsm->SetNextState(FSMType::Ready);
}

void CIManager::UnInit() {
  // Also called when the scene comes down, whose objects go in no fixed order.
  if (CIFSM* fsm = CIFSM::instance) fsm->UnInit();
}

void CIManager::MoveFrame() {
  VOLLEY_PRESENT(CIFSM::instance)->MoveFrame();
}

}  // namespace Client::Scene::CI
