// The game in a window drawn by SDL's software renderer renders only where its picture
// changed: the title page with its bouncing balls and the play page during a volley. Every
// few frames the window's pixels, mended frame after frame, are held against a whole
// rendering of the same frame, pixel for pixel: a trail, a torn label or a stale corner
// shows as a difference.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/render/draw_system.h"
#include "play_field/actor.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "records/user/ball_info.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"
#include "rules/game_rule.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "scenes/scene_registration.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ui_registries.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/volley_throw.h"

namespace {

using Client::Scene::Game::FSMType;

std::vector<std::uint32_t> WindowPixels(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  return pixels;
}

using Testing::InRule;
void ThrowVolley(int balls) { Testing::ThrowVolley(balls, 0.4f); }

struct PageWatch {
  int compared = 0;
  int mended = 0;  // frames rendered inside damaged rectangles only
  std::string mismatch;
};

// Title, then play: after every game frame, and every kCompareEvery frames held against
// a whole rendering.
class Watch {
 public:
  static constexpr int kSettleFrames = 60;
  static constexpr int kTitleFrames = 120;
  static constexpr int kCompareEvery = 5;
  static constexpr int kVolleyBalls = 30;
  static constexpr int kGiveUpFrames = 20000;

  bool AfterFrame(Platform::Engine& engine) {
    if (++frames_ > kGiveUpFrames) return false;
    auto* draw = engine.GetSystem<Platform::DrawSystem>();
    if (!draw) return false;
    damage_only = damage_only && draw->rendersDamageOnly();
    ++in_phase_;
    auto* fsm = Client::Scene::Game::GameFSM::instance;
    switch (phase_) {
      case Phase::Title:
        if (!(fsm && fsm->IsCurrState(FSMType::Lobby) && Client::UI::PageUIManager::instance &&
              Client::UI::PageUIManager::instance->IsShowPageByType(Client::UI::PageUIType::Title))) {
          in_phase_ = 0;
        } else if (in_phase_ > kSettleFrames) {
          Look(engine, *draw, title);
          if (in_phase_ == kSettleFrames + kTitleFrames) {
            fsm->SetNextState(FSMType::Play);
            Enter(Phase::StartPlay);
          }
        }
        break;
      case Phase::StartPlay:
        if (InRule(Client::Rule::GameRuleType::Input) && in_phase_ > kSettleFrames) {
          ThrowVolley(kVolleyBalls);
          Enter(Phase::Volley);
        }
        break;
      case Phase::Volley:
        Look(engine, *draw, volley);
        if (in_phase_ > 10 && !InRule(Client::Rule::GameRuleType::LaunchBall)) Enter(Phase::Done);
        break;
      case Phase::Done: break;
    }
    return phase_ != Phase::Done && title.mismatch.empty() && volley.mismatch.empty();
  }

  bool finished() const { return phase_ == Phase::Done; }
  PageWatch title, volley;
  bool damage_only = true;

 private:
  enum class Phase { Title, StartPlay, Volley, Done };

  void Look(Platform::Engine& engine, Platform::DrawSystem& draw, PageWatch& page) {
    if (engine.screen().redrawn && !draw.stats().renderedWhole) ++page.mended;
    if (in_phase_ % kCompareEvery != 0) return;
    SDL_Renderer* renderer = draw.renderer();
    const std::vector<std::uint32_t> mended = WindowPixels(renderer);
    engine.screen().redrawNeeded = true;
    engine.Redraw();
    const std::vector<std::uint32_t> whole = WindowPixels(renderer);
    ++page.compared;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    for (std::size_t i = 0; i < whole.size(); ++i)
      if (mended[i] != whole[i]) {
        page.mismatch = "frame " + std::to_string(frames_) + ": pixel (" +
                        std::to_string(i % static_cast<std::size_t>(w)) + ", " +
                        std::to_string(i / static_cast<std::size_t>(w)) + ") differs from a whole rendering";
        return;
      }
  }

  void Enter(Phase phase) {
    phase_ = phase;
    in_phase_ = 0;
  }

  Phase phase_ = Phase::Title;
  int frames_ = 0;
  int in_phase_ = 0;
};

using Testing::ScopedEnv;

TEST(DamagedRedrawWindow, TitleAndVolleyFramesMatchAWholeRenderingPixelForPixel) {
  // Read as SDL starts and as the window opens, which wants its driver named: the one an
  // earlier test of this process left up or asked SDL for, else SDL's offscreen driver. Not
  // the X server the suite shares: a window another test opens there meanwhile takes the
  // focus, and a game without the focus pauses (on two cores the volley never ended).
  const char* driver = "offscreen";
  if (const char* hinted = SDL_GetHint(SDL_HINT_VIDEODRIVER)) driver = hinted;  // the environment's, if set
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentVideoDriver()) driver = SDL_GetCurrentVideoDriver();
  const ScopedEnv video("SDL_VIDEODRIVER", driver);
  const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  const ScopedEnv renderer("SDL_RENDER_DRIVER", "software");
  Testing::TempDir dir;
  Watch watch;
  Platform::RunOptions options;
  options.on_engine = [](Platform::Engine&) { Client::Scenes::RegisterAll(); };
  options.data_dir = dir.path();
  options.seed = 5;
  options.frames_to_run = [](Platform::Engine&) { return 1; };
  options.after_frame = [&](Platform::Engine& engine) { return watch.AfterFrame(engine); };
  const int status = Platform::RunApplication(options);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(watch.damage_only) << "SDL's software renderer keeps its pixels: it mends frames";
  EXPECT_EQ(watch.title.mismatch, "");
  EXPECT_EQ(watch.volley.mismatch, "");
  ASSERT_TRUE(watch.finished()) << "the volley never ended";
  EXPECT_GE(watch.title.compared, Watch::kTitleFrames / Watch::kCompareEvery);
  EXPECT_GT(watch.title.mended, Watch::kTitleFrames / 2) << "the title's balls are mended, not the page";
  EXPECT_GT(watch.volley.compared, 10);
  EXPECT_GT(watch.volley.mended, 0);
}

}  // namespace
