#include "play_field/ball_object.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/swept_circle2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/stable_trig.h"
#include "play_field/ball_impl.h"
#include "play_field/brick_object.h"
#include "play_field/play_field_records.h"

namespace Client::Object {
namespace {

// Null when the object is missing, has no BrickObject or has one without an owner; the callers
// then raise nothing.
Brick* BrickOf(const Platform::GameObject* object) {
  const BrickObject* brick_object = object ? object->GetComponent<BrickObject>() : nullptr;
  return brick_object ? brick_object->owner() : nullptr;
}

}  // namespace

Ball* BallObject::owner() const { return owner_; }

float BallObject::speed() const { return owner_ ? owner_->speed() : 0.f; }

Platform::SweptCircle2D* BallObject::body() const {
  // Looked up on first use and kept; while nothing is found, the next call tries again.
  if (!body_) body_.Reset(GetComponent<Platform::SweptCircle2D>());
  return body_.get();
}

Platform::Vec2 BallObject::velocity() const {
  const Platform::SweptCircle2D* circle = body();
  return circle ? circle->velocity() : Platform::Vec2{};
}

void BallObject::SetVelocity(Platform::Vec2 velocity) {
  if (Platform::SweptCircle2D* circle = body()) circle->SetVelocity(velocity);
}

void BallObject::SetStopped(bool stopped) {
  if (stopped == stopped_) return;
  // Stored before raising, so a handler that asks isStopped() gets the new value.
  stopped_ = stopped;
  if (stopped)
    onStopMove.Raise(owner_);
  else
    onStartMove.Raise(owner_);
}

void BallObject::SetNextState(BallStateType type) {
  Machine::SetNextState(type);
  if (owner_) owner_->Wake();
}

bool BallObject::hasFrameWork() const {
  const Base::MonoStateMachine* machine = stateMachine();
  if (!machine) return false;
  if (machine->nextState()) return true;
  const Base::MonoState<>* current = machine->currState();
  return current && current->Type() != static_cast<int>(BallStateType::Idle);
}

void BallObject::Init(BallImpl* owner) {
  owner_ = owner;
  if (Platform::SpriteRenderer* sprite = sprite_renderer_.get()) {
    const Info::Game::BallInfo* info = owner ? owner->ballInfo() : nullptr;
    const Data::Definition::BallData* skin = info ? info->ballData() : nullptr;
    if (skin && !skin->ballSkinPath().empty()) sprite->SetSprite(skin->ballSkinPath());
  }
  // Nothing until a state launches or drops it: a new ball stands where it was made (the
  // game root's origin, or a ball brick it came out of) until its first state.
  EnablePhysics(false);
  original_layer_ = gameObject().layer();
  if (const Platform::SpriteRenderer* sprite = sprite_renderer_.get()) original_color_ = sprite->color();
  // The flight and drop states subscribe here as they are entered: in the ball's first
  // volley that would be an allocation a ball.
  onCollisionFloor.Reserve(onCollisionFloor.Count() + 2);
  Machine::Init();
}

void BallObject::UnInit() {
  // The machine goes first, while its states can still reach the ball through owner_.
  Machine::UnInit();
  owner_ = nullptr;
}


void BallObject::EnableGravity(bool enable) {
  if (Platform::SweptCircle2D* circle = body()) circle->SetGravityScale(enable ? kGravityScale : 0.f);
}

void BallObject::EnablePhysics(bool enable) {
  if (Platform::SweptCircle2D* circle = body()) circle->SetSimulated(enable);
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

void BallObject::KeepOffLevel() {
  const Platform::Vec2 v = velocity();
  const float speed = v.Length();
  // The stable sine: the C libraries' sinf may differ in the last bit, and a bounce must
  // come out the same on the desktop and in the browser.
  const float least = speed * Platform::StableSin(kLeastBounceAngle * Platform::kDeg2Rad);
  if (!(speed > 0) || std::abs(v.y) >= least) return;
  const float across = std::sqrt(std::max(0.f, speed * speed - least * least));
  SetVelocity({std::copysign(across, v.x), v.y > 0 ? least : -least});
}

void BallObject::OnCollisionEnter2D(const Platform::Collision2D& collision) {
  const Platform::GameObject* other = collision.gameObject;
  if (!other || !owner_) return;
  if (other->CompareTag("Floor")) {
    onCollisionFloor.Raise(owner_);
  } else if (other->CompareTag("Boundary")) {
    // Corrected before raising, so handlers see the final velocity.
    KeepOffLevel();
    onCollisionBoundary.Raise(owner_);
  } else if (other->CompareTag("Brick_Normal")) {
    KeepOffLevel();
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
