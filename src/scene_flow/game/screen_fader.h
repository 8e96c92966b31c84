#pragma once
// The flow's use of the screen fader: cover the screen, then go on; uncover it if covered.
// Without a fader (a scene set up without screens) the continuation runs at once.
#include <functional>

namespace Client::Scene::Game {

inline constexpr float kFadeSeconds = 0.3f;

void FadeInThen(std::function<void()> then);
void FadeOutIfCovered();

}  // namespace Client::Scene::Game
