/*
 * Passes the splash machine from its first state straight on to the timed one.
 */
#include "scene_flow/splash/splash_ready_state.h"

#include "platform/expect.h"
#include "scene_flow/splash/ci_fsm.h"

namespace Client::Scene::CI::FSM {

void ReadyState::StateEnter() {
  VOLLEY_PRESENT(CIFSM::instance)->SetNextState(FSMType::Play);  // its own machine
}

}  // namespace Client::Scene::CI::FSM
