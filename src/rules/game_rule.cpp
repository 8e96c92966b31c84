#include "rules/game_rule.h"

namespace Client::Rule {

void GameRule::Init() {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->Init();
}

void GameRule::UnInit() {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->UnInit();
}

void GameRule::MoveFrame() {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->MoveFrame();
}

void GameRule::SetNextState(GameRuleType type) {
  if (Base::MonoStateMachine* machine = state_machine_.get()) machine->SetNextState(static_cast<int>(type), true);
}

Base::MonoState<>* GameRule::GetState(GameRuleType type) const {
  const Base::MonoStateMachine* machine = state_machine_.get();
  return machine ? machine->GetState(static_cast<int>(type)) : nullptr;
}

bool GameRule::IsCurrState(GameRuleType type) const {
  const Base::MonoStateMachine* machine = state_machine_.get();
  return machine && machine->IsCurrStateType(static_cast<int>(type));
}

void GameRule::StartGame() {
  game_over_ = false;
  end_game_ = false;
  onStartGame.Raise();
}

void GameRule::EndGame() {
  end_game_ = true;
  onEndGame.Raise();
}

void GameRule::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace Client::Rule
