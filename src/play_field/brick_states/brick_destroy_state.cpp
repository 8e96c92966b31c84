/*
 * Switches the collider off, fades and enlarges the picture together, then sets the destroyable
 * flag that BrickManager::MoveFrame looks for. No next state is requested here; removal ends the
 * brick.
 */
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
  // The handle is checked because the brick may be removed before the animation ends.
  const auto done = [handle = Platform::Handle<BrickObject>(brick)] {
    if (BrickObject* object = handle.get()) object->SetDestroyable(true);
  };
  // With no picture to animate the flag is set at once; otherwise MoveFrame would keep the brick.
  if (!sprite || !node) {
    done();
    return;
  }
  Platform::Tweens::Kill(node->gameObject());  // a damage pulse still running
  const Platform::Handle<Platform::SpriteRenderer> sprite_handle(sprite);
  const Platform::FadeTarget alpha{
      [sprite_handle] { return sprite_handle ? sprite_handle->color().a : 0.f; },
      [sprite_handle](float a) {
        if (Platform::SpriteRenderer* s = sprite_handle.get()) {
          // Only the alpha is replaced, so the hit point colour stays.
          Platform::Color c = s->color();
          c.a = a;
          s->SetColor(c);
        }
      }};
  Platform::Tweens::Sequence()
      .Append(Platform::Tweens::Fade(node->gameObject(), alpha, 0.f, kDuration))
      .Join(Platform::Tweens::Scale(node->gameObject(), kEndScale, kDuration))
      .OnComplete(done);
}

}  // namespace Client::Object
