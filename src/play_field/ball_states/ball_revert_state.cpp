#include "play_field/ball_states/ball_revert_state.h"

#include "platform/engine.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"

namespace Client::Object {
namespace {

Platform::Vec3 Blend(Platform::Vec3 a, Platform::Vec3 b, float t) {
  return {Platform::Lerp(a.x, b.x, t), Platform::Lerp(a.y, b.y, t), Platform::Lerp(a.z, b.z, t)};
}

}  // namespace

void BallRevertState::Init() {
  // A ball is made between volleys; the last balls of a volley reach the floor together,
  // each starting its glide: the routines' room is made now, for this ball and those
  // before it, so that no frame of the volley allocates for them.
  const BallManager* balls = BallManager::instance;
  const std::size_t count = (balls ? static_cast<std::size_t>(balls->GetCountOfBall()) : 0) + 1;
  engine().routines().Reserve(count);
  DoRevertPos().KeepFramesFree(count);
}

void BallRevertState::StateEnter() {
  BallObject* ball = owner();
  if (!ball) return;
  const ActorManager* actors = ActorManager::instance;
  const Actor* launcher = actors ? actors->focusActor() : nullptr;
  target_pos_ = launcher ? launcher->launchPos() : ball->position();
  ball->EnableGravity(false);
  ball->SetVelocity({0, 0});
  // Going home along the launch line meets nothing: no ball on its way home costs the
  // physics anything.
  ball->EnablePhysics(false);
  ball->SetStopped(false);
  if (StartCoroutine(DoRevertPos()) == 0 && !nextable_) {
    // A hidden ball runs no routine: it goes home at once.
    ball->SetPosition(target_pos_);
    nextable_ = true;
  }
}

void BallRevertState::StateLeave() { nextable_ = false; }

void BallRevertState::StateMoveFrame() {
  if (nextable_)
    if (BallObject* ball = owner()) ball->SetNextState(BallStateType::Idle);
}

Platform::Routine BallRevertState::DoRevertPos() {
  BallObject* ball = owner();
  if (!ball) co_return;
  Platform::Vec3 p = ball->position();
  p.y = target_pos_.y;
  ball->SetPosition(p);
  for (;;) {
    p = Blend(p, target_pos_, speed_);
    ball->SetPosition(p);
    co_await Platform::WaitForFixedUpdate{};
    if (!owner()) co_return;
    // The glide follows its own track, not the body: whatever a physics step does to the
    // body, the ball reaches home in a bounded number of steps.
    if (Platform::Vec3::Distance(p, target_pos_) <= kSnapDistance) break;
  }
  ball->SetPosition(target_pos_);
  nextable_ = true;
}

}  // namespace Client::Object
