#include "scene_flow/main/main_fsm.h"

namespace Client::Scene::Main {

MainFSM* MainFSM::instance = nullptr;

void MainFSM::Init() {
  if (auto* machine = state_machine_.get()) machine->Init();
}

void MainFSM::UnInit() {
  if (auto* machine = state_machine_.get()) machine->UnInit();
}

void MainFSM::MoveFrame() {
  if (auto* machine = state_machine_.get()) machine->MoveFrame();
}

void MainFSM::SetNextState(FSMType type) {
  if (auto* machine = state_machine_.get()) machine->SetNextState(static_cast<int>(type), true);
}

}  // namespace Client::Scene::Main
