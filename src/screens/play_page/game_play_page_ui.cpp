/*
 * Runs the play page: it passes set-up, frame steps and tear-down on to the widgets, and turns
 * keys and the stick into aiming and launching. Key taps from OnKey and held keys or stick from
 * StepKeyAim both go through TurnAim, which changes the launcher's direction and opens the guide.
 * LaunchByKey then closes the guide and sends a press and a release, the same pair a pointer would
 * give. A widget that is not set is skipped.
 */
#include "screens/play_page/game_play_page_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/time.h"
#include "play_field/actor.h"
#include "play_field/aim.h"
#include "records/game/actor_info.h"
#include "screens/ad_card_ui.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/page_links.h"
#include "screens/ui_registries.h"

namespace Client::UI {

void GamePlayPageUI::SetWidgets(const Widgets& widgets) {
  best_score_ui_.Reset(widgets.best_score);
  score_ui_.Reset(widgets.score);
  currency_ui_.Reset(widgets.currency);
  guide_ui_.Reset(widgets.guide);
  brick_hp_list_ui_.Reset(widgets.brick_hp_list);
  ball_count_ui_.Reset(widgets.ball_count);
  input_ui_.Reset(widgets.input);
  coin_seq_ui_.Reset(widgets.coin_seq);
  hit_feedback_ui_.Reset(widgets.hit_feedback);
  first_game_hint_ui_.Reset(widgets.first_game_hint);
  fast_button_obj_.Reset(widgets.fast_button);
}

void GamePlayPageUI::Active(Base::UI::PageEventListener* listener) {
  PageUIOf::Active(listener);
  // A game with its continue unused is a new (or resumed) one; after a continue the game
  // goes on and so does its count.
  const Info::Game::ActorInfo* actor = PageLinks::SelectedActorInfo();
  // Only a marked game whose continue is used up, or one without a record, keeps the mark it has.
  if (!PageLinks::isGameStartMarked() || (actor && actor->isContinuable())) PageLinks::MarkGameStart();
  stage_info_ = PageLinks::SelectedStageInfo();
  if (auto* w = best_score_ui_.get()) w->Init();
  if (auto* w = score_ui_.get()) w->Init();
  if (auto* w = currency_ui_.get()) w->Init();
  if (auto* w = guide_ui_.get()) w->Init();
  if (auto* w = brick_hp_list_ui_.get()) w->Init();
  if (auto* w = ball_count_ui_.get()) w->Init();
  if (auto* w = coin_seq_ui_.get()) w->Init();
  if (auto* w = hit_feedback_ui_.get()) w->Init();
  if (auto* w = first_game_hint_ui_.get()) w->Init();
  ShowFastButton(false);
  // Shown only after the widgets are set up; Deactive goes the other way, hiding the page before
  // it tears them down.
  SetActive(true);
}

void GamePlayPageUI::Deactive() {
  PageUIOf::Deactive();
  SetActive(false);
  if (auto* w = best_score_ui_.get()) w->UnInit();
  if (auto* w = score_ui_.get()) w->UnInit();
  if (auto* w = currency_ui_.get()) w->UnInit();
  if (auto* w = guide_ui_.get()) w->UnInit();
  if (auto* w = brick_hp_list_ui_.get()) w->UnInit();
  if (auto* w = ball_count_ui_.get()) w->UnInit();
  if (auto* w = coin_seq_ui_.get()) w->UnInit();
  if (auto* w = hit_feedback_ui_.get()) w->UnInit();
  if (auto* w = first_game_hint_ui_.get()) w->UnInit();
  stage_info_ = nullptr;
}

void GamePlayPageUI::MoveFrame() {
  // Comes before the widgets so that the guide draws the direction as turned in this frame, not
  // the one before.
  StepKeyAim();
  if (auto* w = best_score_ui_.get()) w->MoveFrame();
  if (auto* w = score_ui_.get()) w->MoveFrame();
  if (auto* w = guide_ui_.get()) w->MoveFrame();
  if (auto* w = brick_hp_list_ui_.get()) w->MoveFrame();
  if (auto* w = ball_count_ui_.get()) w->MoveFrame();
  if (auto* w = coin_seq_ui_.get()) w->MoveFrame();
  if (auto* w = hit_feedback_ui_.get()) w->MoveFrame();
  if (auto* w = first_game_hint_ui_.get()) w->MoveFrame();
}

void GamePlayPageUI::ShowFastButton(bool show) {
  if (Platform::GameObject* button = fast_button_obj_.get(); button && button->activeSelf() != show)
    button->SetActive(show);
}

bool GamePlayPageUI::isFastButtonShown() const {
  const Platform::GameObject* button = fast_button_obj_.get();
  return button && button->activeSelf();
}

void GamePlayPageUI::OnKey(Platform::Key key) {
  using Platform::Key;
  switch (key) {
    case Key::Escape:
    case Key::Pause:
      OnPauseClick();
      break;
    case Key::F:
    case Key::Space:
      // While the fast button shows, F and Space both press it. Without it Space launches and F
      // does nothing.
      if (isFastButtonShown()) {
        OnFastPlayClick();
        break;
      }
      if (key == Key::Space) LaunchByKey();
      break;
    case Key::Up:
    case Key::Enter:
      LaunchByKey();
      break;
    case Key::Left:
    case Key::Right:
      // A tap, even one shorter than a frame, moves the aim a step; holding turns it on.
      if (PageLinks::IsInputPhase() && KeysFree()) TurnAim(key == Key::Left ? -kKeyTapDegrees : kKeyTapDegrees);
      break;
    default:
      break;
  }
}

// A manager or box that does not exist counts as closed, so keys work without it.
bool GamePlayPageUI::KeysFree() const {
  // Nothing held over the field: a popup, the message box or an advertisement.
  const auto* popups = PopupUIManager::Instance;
  if (popups && popups->GetCountOfOpenedPopupUI() > 0) return false;
  if (MessageBoxUI::instance && MessageBoxUI::instance->IsShow()) return false;
  if (AdCardUI::instance && AdCardUI::instance->isShowing()) return false;
  return true;
}

// Turns the aim by a signed angle, positive to the right. Both callers check KeysFree first; here
// only the launcher and the input phase are checked.
void GamePlayPageUI::TurnAim(float degrees) {
  Object::Actor* actor = PageLinks::FocusActor();
  if (!actor || !PageLinks::IsInputPhase()) return;
  Platform::Vec3 dir = actor->launchDir();
  // With no aim set yet, the turn starts from straight up.
  if (dir == Platform::Vec3::zero()) dir = {0, 1, 0};
  const float limit = Object::kMaxAimAngleDegrees;
  // The arguments are x then y, so the angle is measured from the vertical: (0, 1) is 0 and (1, 1)
  // is 45. A step that would pass the limit on either side stops exactly on it.
  const float angle = std::clamp(std::atan2(dir.x, dir.y) * Platform::kRad2Deg + degrees, -limit, limit);
  const float radians = angle / Platform::kRad2Deg;
  // Sine goes to x and cosine to y to match that angle, which makes the new direction unit length
  // whatever the old one was.
  actor->SetLaunchDir({std::sin(radians), std::cos(radians), 0});
  if (auto* guide = guide_ui_.get()) guide->SetKeyAim(true);
}

void GamePlayPageUI::StepKeyAim() {
  if (!PageLinks::IsInputPhase() || !KeysFree()) return;
  // Stick and keys add up: Left and Right held together cancel out, and a stick at 0.5 with Right
  // held makes 1.5, which is cut back to 1 below so that using both turns no faster than a key
  // alone.
  float lean = std::clamp(Platform::Input::aimAxis(), -1.f, 1.f);
  if (Platform::Input::GetKey(Platform::Key::Left)) lean -= 1;
  if (Platform::Input::GetKey(Platform::Key::Right)) lean += 1;
  if (lean == 0) return;
  // Scaled by the frame's time, so the turning speed does not depend on the frame rate; unscaled
  // time keeps it independent of the game's time scale as well.
  TurnAim(std::clamp(lean, -1.f, 1.f) * kKeyTurnDegreesPerSecond * Platform::Time::unscaledDeltaTime());
}

// Everything is checked before anything changes, so a false result leaves aim and guide as they
// were. True means that the press and release were sent.
bool GamePlayPageUI::LaunchByKey() {
  Object::Actor* actor = PageLinks::FocusActor();
  if (!actor || !PageLinks::IsInputPhase() || !KeysFree()) return false;
  if (actor->launchDir() == Platform::Vec3::zero()) actor->SetLaunchDir({0, 1, 0});
  // A press and its release at once: the turn rules launch along the aim that stands.
  if (auto* guide = guide_ui_.get()) guide->OnStopInput();
  OnStartInputClick();
  OnEndInputClick();
  return true;
}

void GamePlayPageUI::OnPauseClick() {
  if (GamePlayPageEventListener* listener = listener_) listener->OnPause();
}

}  // namespace Client::UI
