#pragma once
// The volley: the balls leave the launch point one by one, a launch delay apart, fly, and
// come back; contacts are applied as they are reported (damage, coins, gained balls); the
// first ball to land moves the launch point. After 10 seconds of real time the play page
// offers the fast button (game time at 3x until the volley ends).
//
// The volley is over when every ball has been launched and every ball is at rest. (A ball
// that lands before the next one is due must not end it: the balls still waiting would
// never leave.)
#include "core/mono_state.h"
#include "core/stop_watch.h"
#include "platform/handle.h"
#include "platform/routine.h"
#include "rules/game_rule_type.h"

namespace Client::Object {
class Actor;
class Ball;
class Brick;
}  // namespace Client::Object
namespace Client::UI {
class GamePlayPageUI;
}

namespace Client::Rule {

class LaunchBallState : public Base::MonoState<LaunchBallState> {
 public:
  // Real seconds into a volley after which the fast button shows.
  static constexpr float kFastButtonDelay = 10.f;
  // The game's time scale after the fast button.
  static constexpr float kFastTimeScale = 3.f;

  int Type() const override { return static_cast<int>(GameRuleType::LaunchBall); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override;
  void StateMoveFrame() override;

  // The volley is over; the drop follows at the rule's next step.
  bool isNextable() const { return nextable_; }
  // Every ball of the volley has left and the last launch delay has passed.
  bool isLaunchDone() const { return launch_done_; }
  float originalTimeScale() const { return original_time_scale_; }
  const Base::StopWatch& stopWatch() const { return stop_watch_; }

  // Contacts and rests, as the ball manager reports them.
  void OnCollisionBrickNormal(Object::Ball* ball, Object::Brick* brick);
  void OnCollisionBrickCoin(Object::Ball* ball, Object::Brick* brick);
  void OnCollisionBrickBall(Object::Ball* ball, Object::Brick* brick);
  void OnCollisionFloor(Object::Ball* ball);
  void OnStopMove(Object::Ball* ball);
  // The play page's fast button.
  void OnFastPlay();

 private:
  Platform::Routine DoLaunchBall();
  Platform::Routine DoMoveBall();
  void CheckVolleyOver();

  Object::Actor* focus_actor_ = nullptr;
  Base::StopWatch stop_watch_;
  Platform::Handle<UI::GamePlayPageUI> page_ui_;
  float original_time_scale_ = 1;
  bool nextable_ = false;
  bool launch_done_ = false;
  int bricks_broken_ = 0;  // normal bricks broken in this volley: the pitch of the next pop
};

}  // namespace Client::Rule
