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
  shown_count_ = -1;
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
  // The label has one meaning: the balls still to throw from the launch point. While the
  // player aims that is every ball (on the first aim of a game, after a resume and after a
  // continue too); during the launch it counts down and goes with the last ball; while the
  // balls come home nothing is left to throw and it stays hidden.
  if (actor->isLanuchingBall()) {
    const int left = actor->leftBallCount();
    if (left > 0) {
      ShowAtLaunchPos(*actor);
      SetBallCount(left);
    } else {
      Hide();
    }
  } else if (actor->isCollectingBall()) {
    Hide();
  } else if (PageLinks::IsInputPhase()) {
    ShowAtLaunchPos(*actor);
    SetBallCount(PageLinks::BallCount());
  }
}

void GamePlay_BallCountUI::Hide() {
  if (Platform::GameObject* anchor = position_.get(); anchor && anchor->activeSelf()) anchor->SetActive(false);
}

void GamePlay_BallCountUI::SetBallCount(int count) {
  if (count == shown_count_) return;
  shown_count_ = count;
  if (Platform::Text* label = count_text_.get()) {
    std::string text = "x";
    text += std::to_string(count);
    label->SetText(text);
  }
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
  if (launching && actor->leftBallCount() > 0)
    ShowAtLaunchPos(*actor);
  else
    Hide();
}

void GamePlay_BallCountUI::OnCollectingBall(bool collecting) {
  if (collecting) Hide();
}

}  // namespace Client::UI
