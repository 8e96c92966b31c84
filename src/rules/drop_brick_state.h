#pragma once
// The drop that ends a turn: the level and the score grow by one, a new row comes in at the
// top and every brick steps one row down. When all bricks rest, a normal brick in the
// bottom row ends the game; otherwise the turn is saved and the player aims again.
//
// A drop that moves no brick (the first row of a new game drawn empty) would never hear a
// brick come to rest, so its final check runs at once.
#include "core/mono_state.h"
#include "rules/game_rule_type.h"

namespace Client::Object {
class Actor;
class Brick;
class Stage;
}  // namespace Client::Object

namespace Client::Rule {

class DropBrickState : public Base::MonoState<DropBrickState> {
 public:
  int Type() const override { return static_cast<int>(GameRuleType::DropBrick); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override;
  void StateMoveFrame() override {}

  // The brick manager's report of a brick that has come to rest.
  void OnStopMove(Object::Brick* brick);

 private:
  void CreateNewRow();
  // Sends every brick one row down; answers how many of them have a row to go to.
  int MoveBricks();
  // Every brick rests: game over, or save and aim again.
  void Finish();

  Object::Stage* stage_ = nullptr;
  Object::Actor* actor_ = nullptr;
};

}  // namespace Client::Rule
