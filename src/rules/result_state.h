#pragma once
// The game is lost: its outcome is recorded (score, best score, and a snapshot of the
// game from which a continue restores it), then the game ends and the scene flow takes over.
#include "core/mono_state.h"
#include "rules/game_rule_type.h"

namespace Client::Rule {

class ResultState : public Base::MonoState<ResultState> {
 public:
  int Type() const override { return static_cast<int>(GameRuleType::Result); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override {}
  void StateMoveFrame() override {}
};

}  // namespace Client::Rule
