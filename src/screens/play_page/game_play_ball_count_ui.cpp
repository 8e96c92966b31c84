#include "screens/play_page/game_play_ball_count_ui.h"

#include <string>

#include "platform/ui/text.h"
#include "play_field/actor.h"
#include "screens/page_links.h"

namespace Client::UI {

Object::Actor* GamePlay_BallCountUI::LiveActor() const {
  return PageLinks::IsLiveActor(actor_, actor_uid_) ? actor_ : nullptr;
}

void GamePlay_BallCountUI::Init() {
  actor_ = PageLinks::FocusActor();
  actor_uid_ = actor_ ? actor_->actorUID() : 0;
  if (actor_) {
    actor_->onLaunchingBall().Add(this, &GamePlay_BallCountUI::OnLaunchingBall);
    actor_->onCollectingBall().Add(this, &GamePlay_BallCountUI::OnCollectingBall);
  }
  if (Platform::GameObject* anchor = position_.get()) anchor->SetActive(false);
}

void GamePlay_BallCountUI::UnInit() {
  if (!actor_) return;
  // A launcher already removed with its field has taken its events with it.
  if (Object::Actor* actor = LiveActor()) {
    actor->onLaunchingBall().Remove(this, &GamePlay_BallCountUI::OnLaunchingBall);
    actor->onCollectingBall().Remove(this, &GamePlay_BallCountUI::OnCollectingBall);
  }
  actor_ = nullptr;
  actor_uid_ = 0;
}

void GamePlay_BallCountUI::MoveFrame() {
  const Object::Actor* actor = LiveActor();
  if (!actor) return;
  // While the player aims the count is always shown: on the first aim of a game, after a
  // resume and after a continue too, not only once a volley has been collected.
  if (PageLinks::IsInputPhase() && !actor->isLanuchingBall() && !actor->isCollectingBall()) ShowAtLaunchPos(*actor);
  if (actor->isLanuchingBall())
    SetBallCount(actor->leftBallCount());
  else if (actor->isCollectingBall())
    SetBallCount(actor->collectedBallCount());
  else
    SetBallCount(PageLinks::BallCount());
}

void GamePlay_BallCountUI::SetBallCount(int count) {
  if (Platform::Text* label = count_text_.get()) label->SetText("x" + std::to_string(count));
}

void GamePlay_BallCountUI::SetPosition(Platform::Vec3 position) {
  if (Platform::GameObject* anchor = position_.get())
    anchor->transform().SetLocalPosition(PageLinks::WorldToCanvas(position));
}

void GamePlay_BallCountUI::LateUpdate() {
  const Platform::GameObject* anchor = position_.get();
  if (!anchor || !anchor->activeSelf()) return;
  if (const Object::Actor* actor = LiveActor()) SetPosition(actor->launchPos());
}

void GamePlay_BallCountUI::ShowAtLaunchPos(const Object::Actor& actor) {
  Platform::GameObject* anchor = position_.get();
  if (!anchor) return;
  if (!anchor->activeSelf()) anchor->SetActive(true);
  SetPosition(actor.launchPos());
}

void GamePlay_BallCountUI::OnLaunchingBall(bool launching) {
  const Object::Actor* actor = LiveActor();
  if (!actor) return;
  if (launching) {
    ShowAtLaunchPos(*actor);
  } else if (actor->isCollectingBall()) {
    // The first ball back has moved the launch point: the label goes with it.
    ShowAtLaunchPos(*actor);
  } else if (Platform::GameObject* anchor = position_.get()) {
    anchor->SetActive(false);
  }
}

void GamePlay_BallCountUI::OnCollectingBall(bool collecting) {
  const Object::Actor* actor = LiveActor();
  if (!actor || !collecting || actor->isLanuchingBall()) return;
  ShowAtLaunchPos(*actor);
}

}  // namespace Client::UI
