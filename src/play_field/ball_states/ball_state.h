#pragma once
// What the four states of a ball share: the ball's object they belong to (set in the
// template) and their type number.
#include "core/mono_state.h"
#include "platform/handle.h"
#include "play_field/ball_object.h"
#include "play_field/ball_state_type.h"

namespace Client::Object {

class BallState : public Base::MonoState<> {
 public:
  void SetOwner(BallObject* owner) { owner_.Reset(owner); }
  BallObject* owner() const { return owner_.get(); }

  void StateActive() override {}
  void StateEnter() override {}
  void StateLeave() override {}
  void StateMoveFrame() override {}

 protected:
  Platform::Handle<BallObject> owner_;
};

}  // namespace Client::Object
