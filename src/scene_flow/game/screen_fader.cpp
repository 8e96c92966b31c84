/*
 * Covers the screen before running a continuation, and uncovers it only when the fader reports it
 * covered, so a state entered without a fade starts no fade-out.
 */
#include "scene_flow/game/screen_fader.h"

#include "screen_framework/fade_in_out_ui.h"

namespace Client::Scene::Game {

void FadeInThen(std::function<void()> then) {
  if (Base::UI::FadeInOutUI* fader = Base::UI::FadeInOutUI::instance) {
    fader->PlayFadeIn(kFadeSeconds, std::move(then));
    return;
  }
  // An empty continuation is accepted; calling an empty std::function would throw.
  if (then) then();
}

void FadeOutIfCovered() {
  Base::UI::FadeInOutUI* fader = Base::UI::FadeInOutUI::instance;
  if (fader && fader->isFadeIn()) fader->PlayFadeOut(kFadeSeconds);
}

}  // namespace Client::Scene::Game
