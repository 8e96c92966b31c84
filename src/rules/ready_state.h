#pragma once
// Entered when play begins. Puts every ball at rest and every brick on its tile, then asks
// for input on a field that has bricks (a resumed or continued game, after the interstitial
// offer), or for the first drop on an empty one (a new game).
#include "core/mono_state.h"
#include "rules/game_rule_type.h"

namespace Client::Rule {

class ReadyState : public Base::MonoState<ReadyState> {
 public:
  int Type() const override { return static_cast<int>(GameRuleType::Ready); }
  void StateActive() override {}
  void StateEnter() override;
  // A stretch of play gets going (GameRule::StartGame).
  void StateLeave() override;
  void StateMoveFrame() override {}
};

}  // namespace Client::Rule
