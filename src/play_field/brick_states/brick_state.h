#pragma once
// What the four states of a brick share: the brick's object they belong to (set in the
// template) and their type number.
#include "core/mono_state.h"
#include "platform/handle.h"
#include "play_field/brick_object.h"
#include "play_field/brick_state_type.h"

namespace Client::Object {

class BrickState : public Base::MonoState<> {
 public:
  void SetOwner(BrickObject* owner) { owner_.Reset(owner); }
  BrickObject* owner() const { return owner_.get(); }

  void StateActive() override {}
  void StateEnter() override {}
  void StateLeave() override {}
  void StateMoveFrame() override {}

 protected:
  Platform::Handle<BrickObject> owner_;
};

}  // namespace Client::Object
