// A frame in which nothing happens allocates nothing: the title page at rest and the play
// page waiting for an aim, in the real game in a window (SDL's offscreen driver, so no
// display is needed). An allocation per frame is no fault by itself, but at sixty frames a
// second it is churn that a long session pays for; this holds the count, not a time.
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
#include <string>

#include "platform/application.h"
#include "rules/game_rule.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "scenes/scene_registration.h"
#include "screen_framework/page_ui_manager.h"
#include "screens/ui_registries.h"
#include "support/allocation_counter.h"
#include "support/temp_dir.h"

namespace {

using Client::Scene::Game::FSMType;

// Settles on each idle screen, then counts what its frames allocate.
class IdleWatch {
 public:
  static constexpr int kSettleFrames = 90;
  static constexpr int kCountFrames = 120;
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

 private:
  enum class Phase { Title, StartPlay, Aiming, Done };
  static constexpr const char* kNames[] = {"title", "play", "aiming", "done"};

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
      case Phase::StartPlay: {
        const auto* rule = Client::Rule::GameRule::instance;
        if (rule && rule->IsCurrState(Client::Rule::GameRuleType::Input)) Enter(Phase::Aiming);
        break;
      }
      case Phase::Aiming:
        if (in_phase_ > kSettleFrames) aiming += during;
        if (in_phase_ == kSettleFrames + kCountFrames) Enter(Phase::Done);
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
};

TEST(IdleFrameAllocations, TheTitleAtRestAndTheAimWaitAllocateNothing) {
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
}

}  // namespace
