/*
 * Forwards the splash's start, stop and frame step to the current CIFSM, and does nothing while
 * there is none.
 */
#include "scene_flow/splash/ci_manager.h"

#include "scene_flow/splash/ci_fsm.h"

namespace Client::Scene::CI {

void CIManager::Init() {
  if (CIFSM* fsm = CIFSM::instance) {
    fsm->Init();
    fsm->SetNextState(FSMType::Ready);
  }
}

void CIManager::UnInit() {
  if (CIFSM* fsm = CIFSM::instance) fsm->UnInit();
}

void CIManager::MoveFrame() {
  if (CIFSM* fsm = CIFSM::instance) fsm->MoveFrame();
}

}  // namespace Client::Scene::CI
