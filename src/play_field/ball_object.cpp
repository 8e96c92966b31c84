#include "play_field/ball_object.h"

#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "play_field/ball_impl.h"
#include "play_field/brick_object.h"
#include "play_field/play_field_records.h"

namespace Client::Object {
namespace {

Brick* BrickOf(const Platform::GameObject* object) {
  const BrickObject* brick_object = object ? object->GetComponent<BrickObject>() : nullptr;
  return brick_object ? brick_object->owner() : nullptr;
}

}  // namespace

Ball* BallObject::owner() const { return owner_; }

float BallObject::speed() const { return owner_ ? owner_->speed() : 0.f; }

Platform::Rigidbody2D* BallObject::body() const { return rigidbody2D(); }

Platform::Vec2 BallObject::velocity() const {
  const Platform::Rigidbody2D* rb = body();
  return rb ? rb->velocity() : Platform::Vec2{};
}

void BallObject::SetVelocity(Platform::Vec2 velocity) {
  if (Platform::Rigidbody2D* rb = body()) rb->SetVelocity(velocity);
}

void BallObject::SetStopped(bool stopped) {
  if (stopped == stopped_) return;
  stopped_ = stopped;
  if (stopped)
    onStopMove.Raise(owner_);
  else
    onStartMove.Raise(owner_);
}

void BallObject::Init(BallImpl* owner) {
  owner_ = owner;
  if (Platform::SpriteRenderer* sprite = sprite_renderer_.get()) {
    const Info::Game::BallInfo* info = owner ? owner->ballInfo() : nullptr;
    const Data::Definition::BallData* skin = info ? info->ballData() : nullptr;
    if (skin && !skin->ballSkinPath().empty()) sprite->SetSprite(skin->ballSkinPath());
  }
  original_layer_ = gameObject().layer();
  if (const Platform::SpriteRenderer* sprite = sprite_renderer_.get()) original_color_ = sprite->color();
  Machine::Init();
}

void BallObject::UnInit() {
  Machine::UnInit();
  owner_ = nullptr;
}


void BallObject::EnableGravity(bool enable) {
  if (Platform::Rigidbody2D* rb = body()) rb->SetGravityScale(enable ? kGravityScale : 0.f);
}

void BallObject::ChangeLayer(std::string_view layer_name) {
  const int layer = Platform::PhysicsLayers::NameToLayer(layer_name);
  if (layer < 0) {
    Platform::Log::Error(Platform::Format("[Ball] there is no physics layer named '{0}'", layer_name));
    return;
  }
  gameObject().SetLayer(layer);
}

void BallObject::ChangeAlpha(float alpha) {
  if (Platform::SpriteRenderer* sprite = sprite_renderer_.get()) {
    Platform::Color colour = sprite->color();
    colour.a = alpha;
    sprite->SetColor(colour);
  }
}

void BallObject::RestoreLayer() { gameObject().SetLayer(original_layer_); }

void BallObject::RestoreColor() {
  if (Platform::SpriteRenderer* sprite = sprite_renderer_.get()) sprite->SetColor(original_color_);
}

void BallObject::OnCollisionEnter2D(const Platform::Collision2D& collision) {
  const Platform::GameObject* other = collision.gameObject;
  if (!other || !owner_) return;
  if (other->CompareTag("Floor")) {
    onCollisionFloor.Raise(owner_);
  } else if (other->CompareTag("Boundary")) {
    onCollisionBoundary.Raise(owner_);
  } else if (other->CompareTag("Brick_Normal")) {
    if (Brick* brick = BrickOf(other)) onCollisionBrickNormal.Raise(owner_, brick);
  }
}

void BallObject::OnTriggerEnter2D(Platform::Collider2D& other) {
  if (!owner_) return;
  const Platform::GameObject& object = other.gameObject();
  if (object.CompareTag("Brick_Coin")) {
    if (Brick* brick = BrickOf(&object)) onCollisionBrickCoin.Raise(owner_, brick);
  } else if (object.CompareTag("Brick_Ball")) {
    if (Brick* brick = BrickOf(&object)) onCollisionBrickBall.Raise(owner_, brick);
  }
}

}  // namespace Client::Object
