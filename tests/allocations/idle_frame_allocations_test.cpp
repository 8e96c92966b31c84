// A frame in which nothing happens allocates nothing: the title page at rest and the play
// page waiting for an aim, in the real game in a window (SDL's offscreen driver, so no
// display is needed). Nor does a frame of a volley: balls leaving, striking and breaking
// bricks, gliding home. An allocation per frame is no fault by itself, but at sixty frames
// a second it is churn that a long session pays for; this holds the count, not a time.
//
// This program counts every operator new of its own, so it is built apart from the unit
// suite, and not under the sanitizers (they bring operator new of their own).
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <cmath>
#include <string>

#include "platform/application.h"
#include "play_field/actor.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "play_field/brick_manager.h"
#include "records/user/ball_info.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"
#include "rules/game_rule.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "scenes/scene_registration.h"
#include "screen_framework/page_ui_manager.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ui_registries.h"
#include "support/allocation_counter.h"
#include "support/temp_dir.h"
#include "support/volley_throw.h"

namespace {

using Client::Scene::Game::FSMType;

using Testing::InRule;
void ThrowVolley(int balls) { Testing::ThrowVolley(balls, 0.3f); }

// Settles on each idle screen, then counts what its frames allocate; then throws two
// volleys and counts the frames of the second, from the first launch until the last ball
// is home (the frame in which the next turn begins builds a row of bricks: that one is not
// the volley's), leaving out the frames in which a ball brick gave a new ball (a new ball
// is a new object, made once). The first volley is the page's first: its draw lists grow
// to the balls' number and the pictures it shows for the first time are loaded; the
// pools of the game itself are made with the balls and bricks, before either volley.
class IdleWatch {
 public:
  static constexpr int kSettleFrames = 90;
  static constexpr int kCountFrames = 120;
  static constexpr int kVolleyBalls = 100;
  static constexpr std::uint64_t kGiveUpFrames = 20000;

  bool AfterFrame() {
    const std::uint64_t during = AllocationsSoFar() - last_;
    if (++frame_ > kGiveUpFrames) return false;
    Step(during);
    last_ = AllocationsSoFar();  // what Step allocated is not a frame's
    return phase_ != Phase::Done;
  }

  bool finished() const { return phase_ == Phase::Done; }
  const char* phase() const { return kNames[static_cast<int>(phase_)]; }
  std::uint64_t title = 0;
  std::uint64_t aiming = 0;
  std::uint64_t volley = 0;
  int volley_frames = 0;
  int new_ball_frames = 0;
  int bricks_before = 0;
  int bricks_after = 0;

 private:
  enum class Phase { Title, StartPlay, Aiming, FirstVolley, NextAim, Volley, Done };
  static constexpr const char* kNames[] = {"title", "play", "aiming", "first volley", "next aim", "volley", "done"};

  void Step(std::uint64_t during) {
    auto* flow = Client::Scene::Game::GameFSM::instance;
    auto* pages = Client::UI::PageUIManager::instance;
    ++in_phase_;
    switch (phase_) {
      case Phase::Title:
        if (!(flow && flow->IsCurrState(FSMType::Lobby) && pages &&
              pages->IsShowPageByType(Client::UI::PageUIType::Title))) {
          in_phase_ = 0;
          break;
        }
        if (in_phase_ > kSettleFrames) title += during;
        if (in_phase_ == kSettleFrames + kCountFrames) {
          flow->SetNextState(FSMType::Play);
          Enter(Phase::StartPlay);
        }
        break;
      case Phase::StartPlay:
        if (InRule(Client::Rule::GameRuleType::Input)) Enter(Phase::Aiming);
        break;
      case Phase::Aiming:
        if (in_phase_ > kSettleFrames) aiming += during;
        if (in_phase_ == kSettleFrames + kCountFrames) {
          ThrowVolley(kVolleyBalls);
          Enter(Phase::FirstVolley);
        }
        break;
      case Phase::FirstVolley:
        if (in_phase_ > 10 && InRule(Client::Rule::GameRuleType::Input)) Enter(Phase::NextAim);
        break;
      case Phase::NextAim:
        if (in_phase_ == kSettleFrames) {
          bricks_before = Client::Object::BrickManager::instance->GetCountOfBrick();
          ThrowVolley(kVolleyBalls);
          balls_ = Client::Object::BallManager::instance->GetCountOfBall();
          Enter(Phase::Volley);
        }
        break;
      case Phase::Volley:
        if (in_phase_ > 10 && !InRule(Client::Rule::GameRuleType::LaunchBall)) {
          Enter(Phase::Done);
          break;
        }
        if (const int balls = Client::Object::BallManager::instance->GetCountOfBall(); balls != balls_) {
          balls_ = balls;
          ++new_ball_frames;
          break;
        }
        volley += during;
        ++volley_frames;
        bricks_after = Client::Object::BrickManager::instance->GetCountOfBrick();
        break;
      case Phase::Done: break;
    }
  }
  void Enter(Phase phase) {
    phase_ = phase;
    in_phase_ = 0;
  }

  Phase phase_ = Phase::Title;
  std::uint64_t frame_ = 0;
  std::uint64_t last_ = 0;
  int in_phase_ = 0;
  int balls_ = 0;
};

TEST(IdleFrameAllocations, TheTitleAtRestTheAimWaitAndAVolleyAllocateNothing) {
  // Before SDL starts: no display and no sound card are needed.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Testing::TempDir dir;
  IdleWatch watch;
  Platform::RunOptions options;
  options.on_engine = [](Platform::Engine&) { Client::Scenes::RegisterAll(); };
  options.headless = false;
  options.data_dir = dir.path();
  options.seed = 5;
  options.after_frame = [&](Platform::Engine&) { return watch.AfterFrame(); };
  ASSERT_EQ(Platform::RunApplication(options), 0);
  ASSERT_GT(AllocationsSoFar(), 1000u) << "the count sees the game's allocations (start-up makes thousands)";
  ASSERT_TRUE(watch.finished()) << "the game never got past the " << watch.phase() << " phase";
  EXPECT_EQ(watch.title, 0u) << "allocations in " << IdleWatch::kCountFrames << " frames of the title page";
  EXPECT_EQ(watch.aiming, 0u) << "allocations in " << IdleWatch::kCountFrames << " frames waiting for an aim";
  // The volley did what volleys do: it took its time and broke bricks.
  EXPECT_GT(watch.volley_frames, IdleWatch::kVolleyBalls) << "one ball leaves every few frames";
  EXPECT_LT(watch.bricks_after, watch.bricks_before) << "the volley broke no brick";
  EXPECT_EQ(watch.volley, 0u) << "allocations in the " << watch.volley_frames << " frames of a " << IdleWatch::kVolleyBalls
                              << "-ball volley (" << watch.new_ball_frames << " frames with a new ball left out)";
}

}  // namespace
