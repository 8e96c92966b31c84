#pragma once
// The whole game in a window for the benchmarks: SDL's offscreen video driver (no display
// needed), no sound card, a data folder of its own that goes when the run ends, seed 5.
// after_frame runs after every frame and ends the run by returning false.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/application.h"
#include "scenes/scene_registration.h"
#include "screens/ui_registries.h"
#include "support/volley_throw.h"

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

// The rule of the turn, and a volley thrown at the angle every bench uses.
using Testing::InRule;
inline void ThrowVolley(int balls) { Testing::ThrowVolley(balls, 0.3f); }

}  // namespace VolleyBench
