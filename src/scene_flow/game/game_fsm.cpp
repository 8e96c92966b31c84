/*
 * Forwards each call to the machine held in state_machine_, turning FSMType into the int that the
 * states report from Type(). Without a machine the calls do nothing and IsCurrState answers false.
 */
#include "scene_flow/game/game_fsm.h"

namespace Client::Scene::Game {

void GameFSM::Init() {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->Init();
}

void GameFSM::UnInit() {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->UnInit();
}

void GameFSM::MoveFrame() {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->MoveFrame();
}

void GameFSM::SetNextState(FSMType type) {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->SetNextState(static_cast<int>(type), false);
}

bool GameFSM::IsCurrState(FSMType type) const {
  const Base::MonoStateMachine* machine = state_machine_.get();
  return machine && machine->IsCurrStateType(static_cast<int>(type));
}

}  // namespace Client::Scene::Game
