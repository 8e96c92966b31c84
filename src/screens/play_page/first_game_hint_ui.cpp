#include "screens/play_page/first_game_hint_ui.h"

#include <cmath>

#include "platform/time.h"
#include "platform/translation.h"
#include "play_field/actor.h"
#include "records/game/actor_info.h"
#include "screens/page_links.h"

namespace Client::UI {

namespace {

void Show(Platform::GameObject* object, bool show) {
  if (object && object->activeSelf() != show) object->SetActive(show);
}

}  // namespace

void GamePlay_FirstGameHintUI::SetUp(Platform::Image* hand, Platform::Text* line) {
  hand_.Reset(hand);
  line_.Reset(line);
  if (line) line->SetText(Platform::Tr(kHintLine));
}

bool GamePlay_FirstGameHintUI::NewPlayer() {
  // The best score follows the game in progress; a finished game is what counts.
  return PageLinks::RankingEntries().empty();
}

void GamePlay_FirstGameHintUI::Init() {
  teaching_ = NewPlayer();
  const Info::Game::ActorInfo* game = PageLinks::SelectedActorInfo();
  // A game taken up past its first throw (a game starts at a score of 1) was thrown in.
  pressed_ = game && game->score() > 1;
  clock_ = 0;
  Show(hand_ ? &hand_->gameObject() : nullptr, false);
  Show(line_ ? &line_->gameObject() : nullptr, false);
}

void GamePlay_FirstGameHintUI::UnInit() {
  teaching_ = false;
  Show(hand_ ? &hand_->gameObject() : nullptr, false);
  Show(line_ ? &line_->gameObject() : nullptr, false);
}

void GamePlay_FirstGameHintUI::OnStartInput() {
  if (PageLinks::IsInputPhase()) pressed_ = true;
}

bool GamePlay_FirstGameHintUI::isHandShown() const { return hand_ && hand_->gameObject().activeSelf(); }
bool GamePlay_FirstGameHintUI::isLineShown() const { return line_ && line_->gameObject().activeSelf(); }

void GamePlay_FirstGameHintUI::MoveFrame() {
  if (!teaching_) return;
  const bool aiming = PageLinks::IsInputPhase();
  const Info::Game::ActorInfo* game = PageLinks::SelectedActorInfo();
  const bool early = game && game->score() < kHintTurns;
  Show(line_ ? &line_->gameObject() : nullptr, aiming && early);
  if (!early) teaching_ = false;

  Platform::Image* hand = hand_.get();
  const Object::Actor* actor = PageLinks::FocusActor();
  const bool show_hand = aiming && !pressed_ && actor;
  Show(hand ? &hand->gameObject() : nullptr, show_hand);
  if (!show_hand || !hand) return;
  // To and fro over the field, a few rows up from the launch point, as a finger aiming.
  clock_ += Platform::Time::unscaledDeltaTime();
  const float sweep = std::sin(clock_ * 2 * Platform::kPi / kSweepSeconds);
  const Platform::Vec3 launch = actor->launchPos();
  const Platform::Vec3 over{sweep * 2.2f, launch.y + 4.5f - std::abs(sweep) * 0.8f, launch.z};
  // The fingertip is at the top of the picture: the picture hangs below the aimed point.
  const Platform::Vec3 at = PageLinks::WorldToCanvas(over);
  hand->transform().SetLocalPosition({at.x + 8, at.y - 40, 0});
  hand->transform().SetLocalRotation(-sweep * 12);
}

}  // namespace Client::UI
