#include "scene_flow/splash/splash_ready_state.h"

#include "scene_flow/splash/ci_fsm.h"

namespace Client::Scene::CI::FSM {

void ReadyState::StateEnter() {
  if (CIFSM* fsm = CIFSM::instance) fsm->SetNextState(FSMType::Play);
}

}  // namespace Client::Scene::CI::FSM
