// The whole game in a window drawn by SDL's software renderer (the offscreen video driver:
// no display needed), at its own pace of 60 frames a second. It prints
//   window-frame renderer=software page=title cpu_ms=X
//   window-frame renderer=software page=play-volley cpu_ms=X
// the median CPU time of the main thread per loop turn (game frame, draw, present) on the
// title page at rest, and on the play page while a 50-ball volley flies. A still page is
// not rendered again, so its turn costs the game's frame and the putting together of a
// picture that turns out to be the one shown.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/application.h"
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

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

bool InRule(Client::Rule::GameRuleType type) {
  const auto* rule = Client::Rule::GameRule::instance;
  return rule && rule->IsCurrState(type);
}

class FrameWatch {
 public:
  // After every game frame; the time between two calls is one turn of the loop.
  bool AfterFrame() {
    const double now = CpuMs();
    const double turn = now - last_;
    if (++frames_ > kGiveUpFrames) {
      std::fprintf(stderr, "window_frame_bench: the game never reached the %s\n", phase_ == Phase::Done ? "end" : "play page");
      failed_ = true;
      return false;
    }
    Step(turn);
    last_ = CpuMs();  // what Step did is not the loop's
    return phase_ != Phase::Done;
  }
  bool failed() const { return failed_; }

 private:
  enum class Phase { Title, TitleCount, StartPlay, PlayIdle, Volley, Done };
  static constexpr int kSettleFrames = 90;
  static constexpr int kCountFrames = 240;
  static constexpr int kVolleyBalls = 50;
  static constexpr int kGiveUpFrames = 20000;

  static void Report(const char* page, const std::vector<double>& turns) {
    std::printf("window-frame renderer=software page=%s cpu_ms=%.3f frames=%zu\n", page, Median(turns), turns.size());
    std::fflush(stdout);
  }

  void Step(double turn) {
    using Client::Scene::Game::FSMType;
    auto* fsm = Client::Scene::Game::GameFSM::instance;
    auto* pages = Client::UI::PageUIManager::instance;
    ++in_phase_;
    switch (phase_) {
      case Phase::Title:
        if (fsm && fsm->IsCurrState(FSMType::Lobby) && pages && pages->IsShowPageByType(Client::UI::PageUIType::Title) &&
            in_phase_ >= kSettleFrames)
          Enter(Phase::TitleCount);
        break;
      case Phase::TitleCount:
        turns_.push_back(turn);
        if (static_cast<int>(turns_.size()) == kCountFrames) {
          Report("title", turns_);
          fsm->SetNextState(FSMType::Play);
          Enter(Phase::StartPlay);
        }
        break;
      case Phase::StartPlay:
        if (InRule(Client::Rule::GameRuleType::Input)) Enter(Phase::PlayIdle);
        break;
      case Phase::PlayIdle:
        if (in_phase_ >= kSettleFrames) {
          StartVolley();
          Enter(Phase::Volley);
        }
        break;
      case Phase::Volley:
        // From the first launch until every ball is home and the rules move on.
        turns_.push_back(turn);
        if (turns_.size() > 10 && !InRule(Client::Rule::GameRuleType::LaunchBall)) {
          Report("play-volley", turns_);
          Enter(Phase::Done);
        }
        break;
      case Phase::Done: break;
    }
  }

  void Enter(Phase phase) {
    phase_ = phase;
    in_phase_ = 0;
    turns_.clear();
  }

  static void StartVolley() {
    auto& balls = *Client::Object::BallManager::instance;
    const int ball_id =
        Client::Info::UserInfo<Client::Info::User::BallInfoManager>::instance->selectedBallInfo()->ballID();
    while (balls.GetCountOfBall() < kVolleyBalls) balls.CreateBallByBallID(ball_id);
    auto* page = Client::UI::PageUIManager::instance->GetPageUIByType<Client::UI::GamePlayPageUI>(
        Client::UI::PageUIType::Play);
    page->onStartInput.Raise();
    Client::Object::ActorManager::instance->focusActor()->SetLaunchDir({std::sin(0.3f), std::cos(0.3f), 0});
    page->onStopInput.Raise();
  }

  Phase phase_ = Phase::Title;
  int in_phase_ = 0;
  int frames_ = 0;
  double last_ = CpuMs();
  std::vector<double> turns_;
  bool failed_ = false;
};

}  // namespace

int main() {
  // Before SDL starts: no display and no sound card are needed, and the renderer is SDL's own.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  char pattern[] = "/tmp/volley-window-bench-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) {
    std::fprintf(stderr, "window_frame_bench: cannot make a data folder\n");
    return 1;
  }
  FrameWatch watch;
  Platform::RunOptions options;
  options.on_engine = [](Platform::Engine&) { Client::Scenes::RegisterAll(); };
  options.headless = false;
  options.data_dir = dir;
  options.seed = 5;
  options.after_frame = [&](Platform::Engine&) { return watch.AfterFrame(); };
  const int status = Platform::RunApplication(options);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return status == 0 && !watch.failed() ? 0 : 1;
}
