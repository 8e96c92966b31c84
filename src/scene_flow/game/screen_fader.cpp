#include "scene_flow/game/screen_fader.h"

#include "screen_framework/fade_in_out_ui.h"

namespace Client::Scene::Game {

void FadeInThen(std::function<void()> then) {
  // Without a fader (no user-interface scene was built) nothing covers the screen: the next
  // step comes at once.
  if (Base::UI::FadeInOutUI* fader = Base::UI::FadeInOutUI::instance) {
    fader->PlayFadeIn(kFadeSeconds, std::move(then));
    return;
  }
  // An empty continuation is accepted; calling an empty std::function would throw.
  if (then) then();
}

void FadeOutIfCovered() {
  // Without a fader nothing was covered.
  Base::UI::FadeInOutUI* fader = Base::UI::FadeInOutUI::instance;
  if (fader && fader->isFadeIn()) fader->PlayFadeOut(kFadeSeconds);
}

}  // namespace Client::Scene::Game
