#include "play_field/brick_states/brick_destroy_state.h"

#include "platform/render/sprite_renderer.h"
#include "platform/tween/tweens.h"

namespace Client::Object {

void BrickDestroyState::StateEnter() {
  BrickObject* brick = owner();
  if (!brick) return;
  brick->SetEnableCollider(false);
  Platform::SpriteRenderer* sprite = brick->spriteRenderer();
  Platform::Transform* node = brick->rendererTM();
  const auto done = [handle = Platform::Handle<BrickObject>(brick)] {
    if (BrickObject* object = handle.get()) object->SetDestroyable(true);
  };
  if (!sprite || !node) {
    done();
    return;
  }
  Platform::Tweens::Kill(node->gameObject());  // a damage pulse still running
  // The fade drives the sprite's own opacity and dies with it; a brick breaking in a busy
  // volley allocates nothing (the tweens come from a pool the brick manager keeps).
  Platform::Tweens::Sequence()
      .Append(Platform::Tweens::Fade(*sprite, 0.f, kDuration))
      .Join(Platform::Tweens::Scale(node->gameObject(), kEndScale, kDuration))
      .OnComplete(done);
}

}  // namespace Client::Object
