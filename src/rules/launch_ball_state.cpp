/*
 * Runs one volley, from the first ball leaving to the last one at rest. Entering subscribes to the
 * ball manager's reports and starts a coroutine that releases the balls one at a time; the reports
 * damage bricks, pay coins, add balls and move the launch point while that coroutine is still
 * running. The coroutine's end and each ball coming to rest lead to the same check, which raises a
 * flag that the frame step turns into the request for the brick drop. Leaving undoes the
 * subscriptions and restores the time scale.
 */
#include "rules/launch_ball_state.h"

#include "core/game_sound_asset_data.h"
#include "platform/expect.h"
#include "platform/time.h"
#include "play_field/actor.h"
#include "play_field/ball_manager.h"
#include "play_field/brick.h"
#include "rules/game_rule.h"
#include "rules/rule_access.h"
#include "screens/play_page/game_play_page_ui.h"

namespace Client::Rule {

void LaunchBallState::StateEnter() {
  Object::BallManager* balls = VOLLEY_PRESENT(Object::BallManager::instance);
  balls->onStopMove.Add(this, &LaunchBallState::OnStopMove);
  balls->onCollisionBrickNormal.Add(this, &LaunchBallState::OnCollisionBrickNormal);
  balls->onCollisionBrickCoin.Add(this, &LaunchBallState::OnCollisionBrickCoin);
  balls->onCollisionBrickBall.Add(this, &LaunchBallState::OnCollisionBrickBall);
  balls->onCollisionFloor.Add(this, &LaunchBallState::OnCollisionFloor);
  focus_actor_ = Access::FocusActor();
  page_ui_.Reset(Access::PlayPage());
  if (UI::GamePlayPageUI* page = page_ui_.get()) page->onFastPlay.Add(this, &LaunchBallState::OnFastPlay);
  stop_watch_.Init(kFastButtonDelay);
  // Read before the fast button can change it, because StateLeave writes this value back.
  original_time_scale_ = Platform::Time::timeScale();
  nextable_ = false;
  launch_done_ = false;
  bricks_broken_ = 0;
  // Started after the resets: the routine sets launch_done_ itself, and a reset running later
  // would wipe that out.
  StartCoroutine(DoLaunchBall());
}

void LaunchBallState::StateLeave() {
  // Also left when the "Game" scene comes down, whose objects go in no fixed order.
  if (Object::BallManager* balls = Object::BallManager::instance) {
    balls->onStopMove.Remove(this, &LaunchBallState::OnStopMove);
    balls->onCollisionBrickNormal.Remove(this, &LaunchBallState::OnCollisionBrickNormal);
    balls->onCollisionBrickCoin.Remove(this, &LaunchBallState::OnCollisionBrickCoin);
    balls->onCollisionBrickBall.Remove(this, &LaunchBallState::OnCollisionBrickBall);
    balls->onCollisionFloor.Remove(this, &LaunchBallState::OnCollisionFloor);
  }
  // Outside the ball manager check, so the normal game speed comes back even when that manager has
  // already gone.
  Platform::Time::SetTimeScale(original_time_scale_);
  if (UI::GamePlayPageUI* page = page_ui_.get()) {
    page->ShowFastButton(false);
    page->onFastPlay.Remove(this, &LaunchBallState::OnFastPlay);
  }
  page_ui_.Reset();
  focus_actor_ = nullptr;
  nextable_ = false;
  launch_done_ = false;
}

void LaunchBallState::StateMoveFrame() {
  if (!stop_watch_.isStoped() && stop_watch_.MoveFrame())
    if (UI::GamePlayPageUI* page = page_ui_.get()) page->ShowFastButton(true);
  // The callbacks only raise the flag and the change is requested here, outside the ball manager's
  // reporting. The flag stays up until StateLeave, so the request repeats on each step until then.
  if (nextable_) VOLLEY_PRESENT(GameRule::instance)->SetNextState(GameRuleType::DropBrick);
}

Platform::Routine LaunchBallState::DoLaunchBall() { co_await DoMoveBall(); }

Platform::Routine LaunchBallState::DoMoveBall() {
  Object::Actor* actor = focus_actor_;
  Object::BallManager* balls = Object::BallManager::instance;
  if (!actor || !balls) co_return;
  actor->SetLaunchingBall(true);
  // Cleared so that the first floor contact of this volley can move the launch point;
  // OnCollisionFloor ignores contacts while it is set.
  actor->SetCollectingBall(false);
  actor->SetCollectBallCount(0);
  // Balls still waiting leave from where the volley began, even after the first landing
  // has moved the launcher; balls gained during the volley wait for the next one.
  const Platform::Vec3 launch_pos = actor->launchPos();
  const int count = balls->GetCountOfBall();
  for (int i = 0; i < count; ++i) {
    if (Object::Ball* ball = balls->GetBallByIndex(i)) {
      ball->Show(true);
      ball->SetSpeed(actor->ballSpeed());
      ball->SetPower(actor->ballPower());
      ball->SetPosition(launch_pos);
      ball->Move(actor->launchDir());
    }
    // Counts the balls still waiting: with three balls the actor is given 2, then 1, then 0.
    actor->SetLeftBallCount(count - i - 1);
    co_await Platform::WaitForSeconds{actor->ballDelay()};
  }
  actor->SetLaunchingBall(false);
  launch_done_ = true;
  // The last balls may have landed during the final delay. OnStopMove then found launch_done_
  // still false and did nothing, and no further rest would come to end the volley.
  CheckVolleyOver();
}

// Reached from both the coroutine and OnStopMove, in whichever order they finish; the nextable_
// test makes the ending happen once per volley. A missing ball manager counts as all balls at
// rest.
void LaunchBallState::CheckVolleyOver() {
  if (!launch_done_ || nextable_) return;
  const Object::BallManager* balls = Object::BallManager::instance;
  if (balls && !balls->IsStoppedBallAll()) return;
  if (focus_actor_) focus_actor_->SetCollectingBall(false);
  nextable_ = true;
}

void LaunchBallState::OnCollisionBrickNormal(Object::Ball*, Object::Brick* brick) {
  if (!brick) return;
  if (brick->Damage(1)) {
    // A long run of breaks climbs in pitch: the sound alone, nothing of the game.
    Access::PlayFx(GameSoundAssetData::DestroyBrickKey(bricks_broken_++));
    Access::VibrateOnDestroy();
  } else {
    Access::PlayFx("KEY_DAMAGE_BRICK");
  }
}

// The coin is paid only by the hit for which Damage answers true, while the sound plays on every
// contact.
void LaunchBallState::OnCollisionBrickCoin(Object::Ball*, Object::Brick* brick) {
  if (brick && brick->Damage(1)) Access::SupplyCoin(1);
  Access::PlayFx("KEY_GAIN_COIN");
}

void LaunchBallState::OnCollisionBrickBall(Object::Ball*, Object::Brick* brick) {
  if (brick && brick->Damage(1)) {
    // With no ball selected the id is 0 and no ball is gained, though the brick has still taken
    // its damage.
    const int ball_id = Access::SelectedUserBallID();
    Object::BallManager* balls = Object::BallManager::instance;
    if (ball_id != 0 && balls)
      if (Object::Ball* gained = balls->CreateBallByBallID(ball_id)) {
        gained->SetPosition(brick->position());
        gained->Drop();
      }
  }
  Access::PlayFx("KEY_GAIN_BALL");
}

// The collecting flag works as a latch: the first ball down sets the launch point and raises it,
// and later landings return early. Balls still waiting are unaffected, since DoMoveBall holds its
// own copy of the old point.
void LaunchBallState::OnCollisionFloor(Object::Ball* ball) {
  if (!focus_actor_ || !ball || focus_actor_->isCollectingBall()) return;
  focus_actor_->SetLaunchPos(ball->position());
  focus_actor_->SetCollectingBall(true);
}

// The count is raised before the check, so the actor already has the full number when the volley
// is declared over.
void LaunchBallState::OnStopMove(Object::Ball*) {
  if (focus_actor_) focus_actor_->SetCollectBallCount(focus_actor_->collectedBallCount() + 1);
  CheckVolleyOver();
}

void LaunchBallState::OnFastPlay() {
  Platform::Time::SetTimeScale(kFastTimeScale);
  if (UI::GamePlayPageUI* page = page_ui_.get()) page->ShowFastButton(false);
}

}  // namespace Client::Rule
