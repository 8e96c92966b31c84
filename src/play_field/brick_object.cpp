/*
 * Gives the states one place to reach a brick's picture, collider and rule data, answering with
 * defaults when the owner, sprite or collider is absent. Tile position and the destroyable flag
 * are kept on the owner's side; the flag for moving or resting is kept here and announced on
 * change.
 */
#include "play_field/brick_object.h"

#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "play_field/brick_color.h"
#include "play_field/brick_impl.h"

namespace Client::Object {

Brick* BrickObject::owner() const { return owner_; }

void BrickObject::SetStopped(bool stopped) {
  // The flag starts as true, so the first Idle state of a new brick announces nothing.
  if (stopped == stopped_) return;
  stopped_ = stopped;
  if (stopped)
    onStopMove.Raise(owner_);
  else
    onStartMove.Raise(owner_);
}

bool BrickObject::isDestroyable() const { return owner_ && owner_->isDestroyable(); }

void BrickObject::SetDestroyable(bool destroyable) {
  if (owner_) owner_->SetDestroyable(destroyable);
}

int BrickObject::tileX() const { return owner_ ? owner_->tilePosX() : 0; }
int BrickObject::tileY() const { return owner_ ? owner_->tilePosY() : 0; }
Platform::Vec2 BrickObject::tilePos() const { return owner_ ? owner_->tilePos() : Platform::Vec2{}; }

Platform::Color BrickObject::color() const {
  const Platform::SpriteRenderer* sprite = sprite_renderer_.get();
  return sprite ? sprite->color() : Platform::Color::White();
}

void BrickObject::SetColor(Platform::Color color) {
  if (Platform::SpriteRenderer* sprite = sprite_renderer_.get()) sprite->SetColor(color);
}

Platform::Transform* BrickObject::rendererTM() const {
  const Platform::SpriteRenderer* sprite = sprite_renderer_.get();
  return sprite ? &sprite->transform() : nullptr;
}

bool BrickObject::enableCollider() const {
  const Platform::Collider2D* collider = collider2D();
  return collider && collider->enabled();
}

void BrickObject::SetEnableCollider(bool enable) {
  if (Platform::Collider2D* collider = collider2D()) collider->SetEnabled(enable);
}

void BrickObject::Init(BrickImpl* owner) {
  // Set before the machine starts and cleared after it stops, so a state running in between can
  // reach the brick.
  owner_ = owner;
  Machine::Init();
}

void BrickObject::UnInit() {
  Machine::UnInit();
  owner_ = nullptr;
}


void BrickObject::SetTilePos(Platform::Vec2 tile_pos) {
  if (owner_) owner_->SetTilePos(tile_pos);
}

void BrickObject::RefreshBrickColor() {
  if (!owner_) return;
  // With three bands, 15 hit points give the colour halfway between bands 1 and 2; without bands
  // the sprite is left alone.
  if (const auto colour = BrickColorForHp(owner_->hp(), color_list_)) SetColor(*colour);
}

}  // namespace Client::Object
