// The whole game in a window drawn by SDL's software renderer (the offscreen video driver:
// no display needed), at its own pace of 60 frames a second. It prints
//   window-frame renderer=software page=title cpu_ms=X
//   window-frame renderer=software page=play-volley cpu_ms=X
// the median CPU time of the main thread per loop turn (game frame, draw, present) on the
// title page at rest (its seven faint balls bouncing behind the name and the buttons), and
// on the play page while a 50-ball volley flies. The software renderer keeps its pixels, so
// a turn costs the game's frame, the putting together of the picture, and rendering and
// showing only the rectangles where it changed.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "thread_cpu.h"
#include "window_game.h"

namespace {

using VolleyBench::Median;

double CpuMs() { return VolleyBench::ThreadCpuMs(); }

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
        if (VolleyBench::InRule(Client::Rule::GameRuleType::Input)) Enter(Phase::PlayIdle);
        break;
      case Phase::PlayIdle:
        if (in_phase_ >= kSettleFrames) {
          VolleyBench::ThrowVolley(kVolleyBalls);
          Enter(Phase::Volley);
        }
        break;
      case Phase::Volley:
        // From the first launch until every ball is home and the rules move on.
        turns_.push_back(turn);
        if (turns_.size() > 10 && !VolleyBench::InRule(Client::Rule::GameRuleType::LaunchBall)) {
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

  Phase phase_ = Phase::Title;
  int in_phase_ = 0;
  int frames_ = 0;
  double last_ = CpuMs();
  std::vector<double> turns_;
  bool failed_ = false;
};

}  // namespace

int main() {
  FrameWatch watch;
  const int status = VolleyBench::RunGameInWindow("window_frame_bench", VolleyBench::Renderer::Software,
                                                  [&](Platform::Engine&) { return watch.AfterFrame(); });
  return status == 0 && !watch.failed() ? 0 : 1;
}
