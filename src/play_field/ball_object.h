#pragma once
// The scene side of a ball: a swept circle of the 2D physics, a sprite and a state machine
// of four states. It turns the physics engine's contact reports into the ball's
// events by the tag of the other object.
#include <string_view>

#include "core/mono_cache.h"
#include "core/state_machine_owner.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/render/sprite_renderer.h"
#include "play_field/ball_state_type.h"

namespace Platform {
class SweptCircle2D;
}

namespace Client::Object {

class Ball;
class BallImpl;
class Brick;

// Its state requests are entered at the machine's next step.
class BallObject : public Base::MonoCache,
                    public Base::StateMachineOwner<BallStateType, Base::StateRequest::Deferred> {
 public:
  // The share of the world's gravity that bends a flying ball's path.
  static constexpr float kGravityScale = 0.005f;
  // A bounce never leaves a ball flying closer to level than this (degrees), the launch's
  // own limit: a ball glancing off a corner into a flat path would otherwise cross the
  // field for half a minute before the faint gravity brings it down. Its speed is kept.
  static constexpr float kLeastBounceAngle = 5.f;

  // ---- template settings
  void SetSpriteRenderer(Platform::SpriteRenderer* renderer) { sprite_renderer_.Reset(renderer); }

  Ball* owner() const;
  BallImpl* ownerImpl() const { return owner_; }
  float speed() const;
  Platform::Vec2 velocity() const;
  void SetVelocity(Platform::Vec2 velocity);
  bool isStopped() const { return stopped_; }
  // Raises onStopMove when it turns true and onStartMove when it turns false.
  void SetStopped(bool stopped);
  Platform::SpriteRenderer* spriteRenderer() const { return sprite_renderer_.get(); }
  Platform::SweptCircle2D* body() const;
  int originalLayer() const { return original_layer_; }
  Platform::Color originalColor() const { return original_color_; }

  // Takes the skin of the owner's record and remembers the layer and colour to go back to.
  void Init(BallImpl* owner);
  void UnInit();
  // Only drops the reference to the ball (the ball is going away without an UnInit).
  void ForgetOwner() { owner_ = nullptr; }

  void EnableGravity(bool enable);
  // Off, the ball meets nothing and stays where its state puts it (going home, at rest).
  void EnablePhysics(bool enable);
  void ChangeLayer(std::string_view layer_name);
  void ChangeAlpha(float alpha);
  void RestoreLayer();
  void RestoreColor();

  void OnCollisionEnter2D(const Platform::Collision2D& collision) override;
  void OnTriggerEnter2D(Platform::Collider2D& other) override;

  // Asks the machine for a state, entered at its next step, and has the ball stepped again.
  void SetNextState(BallStateType type);
  // A state to enter, or a current state that does something each step (all but Idle).
  bool hasFrameWork() const;

  // Keeps the flight at least kLeastBounceAngle off level after a bounce.
  void KeepOffLevel();

  Platform::Event<Ball*> onStartMove;
  Platform::Event<Ball*> onStopMove;
  Platform::Event<Ball*> onCollisionBoundary;
  Platform::Event<Ball*, Brick*> onCollisionBrickNormal;
  Platform::Event<Ball*, Brick*> onCollisionBrickCoin;
  Platform::Event<Ball*, Brick*> onCollisionBrickBall;
  Platform::Event<Ball*> onCollisionFloor;

 private:
  using Machine = Base::StateMachineOwner<BallStateType, Base::StateRequest::Deferred>;
  BallImpl* owner_ = nullptr;
  Platform::Handle<Platform::SpriteRenderer> sprite_renderer_;
  mutable Platform::Handle<Platform::SweptCircle2D> body_;
  int original_layer_ = 0;
  Platform::Color original_color_ = Platform::Color::White();
  bool stopped_ = true;
};

}  // namespace Client::Object
