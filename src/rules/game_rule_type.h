#pragma once
// The phases of a turn, as the rule's state machine numbers them.
namespace Client::Rule {

enum class GameRuleType : int {
  Ready = 0,
  Input = 1,
  LaunchBall = 2,
  DropBrick = 3,
  Result = 4,
};

}  // namespace Client::Rule
