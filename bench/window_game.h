#pragma once
// The whole game in a window for the benchmarks: SDL's offscreen video driver (no display
// needed), no sound card, a data folder of its own that goes when the run ends, seed 5.
// after_frame runs after every frame and ends the run by returning false.
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/application.h"
#include "play_field/actor.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "records/user/ball_info.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"
#include "rules/game_rule.h"
#include "scenes/scene_registration.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ui_registries.h"

namespace VolleyBench {

enum class Renderer { Default, Software };

// The game's exit status; 1 also when no data folder could be made.
inline int RunGameInWindow(const char* program, Renderer renderer,
                           const std::function<bool(Platform::Engine&)>& after_frame) {
  // Before SDL starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (renderer == Renderer::Software) setenv("SDL_RENDER_DRIVER", "software", 1);
  char pattern[] = "/tmp/volley-window-bench-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) {
    std::fprintf(stderr, "%s: cannot make a data folder\n", program);
    return 1;
  }
  Platform::RunOptions options;
  options.on_engine = [](Platform::Engine&) { Client::Scenes::RegisterAll(); };
  options.headless = false;
  options.data_dir = dir;
  options.seed = 5;
  options.after_frame = after_frame;
  const int status = Platform::RunApplication(options);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return status;
}

inline bool InRule(Client::Rule::GameRuleType type) {
  const auto* rule = Client::Rule::GameRule::instance;
  return rule && rule->IsCurrState(type);
}

// On the play page waiting for an aim: the launcher gets `balls` balls and throws them at
// a fixed angle, as a drag and release on the page would.
inline void ThrowVolley(int balls) {
  auto& manager = *Client::Object::BallManager::instance;
  const int ball_id =
      Client::Info::UserInfo<Client::Info::User::BallInfoManager>::instance->selectedBallInfo()->ballID();
  while (manager.GetCountOfBall() < balls) manager.CreateBallByBallID(ball_id);
  auto* page = Client::UI::PageUIManager::instance->GetPageUIByType<Client::UI::GamePlayPageUI>(
      Client::UI::PageUIType::Play);
  page->onStartInput.Raise();
  Client::Object::ActorManager::instance->focusActor()->SetLaunchDir({std::sin(0.3f), std::cos(0.3f), 0});
  page->onStopInput.Raise();
}

}  // namespace VolleyBench
