/*
 * Turns the play page's start and stop of input into an aim and a launch. Between the two events
 * each frame points the focus actor at the pointer, and the stop hands over to the launch state.
 * StateLeave undoes what StateEnter set up.
 */
#include "rules/input_state.h"

#include "platform/expect.h"
#include "play_field/actor.h"
#include "rules/game_rule.h"
#include "rules/rule_access.h"
#include "screens/play_page/game_play_page_ui.h"

namespace Client::Rule {

void InputState::StateEnter() {
  focus_actor_ = Access::FocusActor();
  page_ui_.Reset(Access::PlayPage());
  if (UI::GamePlayPageUI* page = page_ui_.get()) {
    page->onStartInput.Add(this, &InputState::OnStartInput);
    page->onStopInput.Add(this, &InputState::OnStopInput);
  }
}

void InputState::StateLeave() {
  if (UI::GamePlayPageUI* page = page_ui_.get()) {
    page->onStartInput.Remove(this, &InputState::OnStartInput);
    page->onStopInput.Remove(this, &InputState::OnStopInput);
  }
  page_ui_.Reset();
  focus_actor_ = nullptr;
  input_start_ = false;
}

void InputState::StateMoveFrame() {
  if (!input_start_ || !focus_actor_) return;
  focus_actor_->SetLaunchDir(AimTowards(focus_actor_->launchPos(), Access::PointerWorldPosition()));
}

void InputState::OnStartInput() { input_start_ = true; }

void InputState::OnStopInput() {
  // A stop whose start came before this state was entered is ignored.
  if (!input_start_) return;
  input_start_ = false;
  // Without a direction nothing is launched, and the state stays on for another aim.
  if (!focus_actor_ || focus_actor_->launchDir() == Platform::Vec3::zero()) return;
  VOLLEY_PRESENT(GameRule::instance)->SetNextState(GameRuleType::LaunchBall);
}

}  // namespace Client::Rule
