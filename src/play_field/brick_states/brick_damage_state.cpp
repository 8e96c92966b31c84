#include "play_field/brick_states/brick_damage_state.h"

#include "platform/tween/tweens.h"

namespace Client::Object {

void BrickDamageState::StateEnter() {
  BrickObject* brick = owner();
  Platform::Transform* node = brick ? brick->rendererTM() : nullptr;
  if (!node) {
    nextable_ = true;
    return;
  }
  // A hit during a pulse starts a fresh one; two pulses on one node would fight.
  Platform::Tweens::Kill(node->gameObject());
  Platform::GameObject& target = node->gameObject();
  Platform::Tweens::Sequence()
      .Append(Platform::Tweens::Scale(target, kPulseScale, kHalfPulse))
      .Append(Platform::Tweens::Scale(target, 1.f, kHalfPulse))
      .OnComplete([self = Platform::Handle<BrickDamageState>(this)] {
        if (BrickDamageState* state = self.get()) state->nextable_ = true;
      });
}

void BrickDamageState::StateMoveFrame() {
  if (!nextable_) return;
  if (BrickObject* brick = owner()) brick->SetNextState(BrickStateType::Idle);
}

}  // namespace Client::Object
