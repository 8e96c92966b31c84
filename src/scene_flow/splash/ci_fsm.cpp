/*
 * Forwards the splash sequence's calls to its state machine, and drops them while the machine
 * handle is empty.
 */
#include "scene_flow/splash/ci_fsm.h"

namespace Client::Scene::CI {

void CIFSM::Init() {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->Init();
}

void CIFSM::UnInit() {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->UnInit();
}

void CIFSM::MoveFrame() {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->MoveFrame();
}

void CIFSM::SetNextState(FSMType type) {
  // The machine identifies states by integer, so the enum value is converted here.
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->SetNextState(static_cast<int>(type), true);
}

}  // namespace Client::Scene::CI
