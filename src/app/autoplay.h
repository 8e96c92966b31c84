#pragma once
// The bot of `volley --headless --autoplay N`: it plays N games one after another the way
// a player does, through the pointer (presses queued on the engine's input in screen
// pixels, origin bottom left): the title page's play button, an aim on the play page's
// input area for every turn, the give-up button on the continue page (or the offer left to
// run out), and the result page's replay button. After each lost game it prints one JSON
// line on its output (replay/game_report.h).
//
// Wiring (Platform::RunOptions): on_started calls Attach, after_frame calls AfterFrame,
// which returns false once every game has been played (the run then quits normally) or
// when the bot is stuck (failed() tells, and error() why).
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/random.h"
#include "replay/game_report.h"

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Client::App {

class Autoplay {
 public:
  // The line printed after each lost game (replay/game_report.h).
  using GameReport = Replay::GameReport;

  // Frames without any progress (a new turn or a new page) after which the bot gives up.
  static constexpr std::uint64_t kStuckFrames = 60 * 60 * 10;

  // How the bot aims. Simple: at random, mostly at the lowest bricks and the ball bricks.
  // Strong: it tries a fan of aims, each on a copy of the game (field_trial.h), and takes
  // the one that leaves the field safest.
  enum class Bot { Simple, Strong };
  // The aims the strong bot tries, spread evenly over the accepted angles.
  static constexpr int kStrongCandidates = 25;

  Autoplay();
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Where the JSON lines go (standard output unless set; none: nowhere).
  void SetOutput(std::ostream* out) { out_ = out; }
  void SetBot(Bot bot) { bot_ = bot; }
  // Each game is the day's field: the bot goes to the Ranking page and presses PLAY TODAY
  // on its TODAY tab (once the server has issued the day's game) instead of PLAY.
  void SetPlayToday(bool today) { today_ = today; }
  Bot bot() const { return bot_; }
  // How many copies of the game the strong bot runs at the same time (the choice is the
  // same whatever the number).
  void SetTrialCopies(int copies) { trial_copies_ = copies; }

  // Prepares `games` games; the bot's own choices (aims) are drawn from `seed`, apart from
  // the game's random source. False with `error` set for a count below one.
  bool Attach(Platform::Engine& engine, int games, std::uint64_t seed, std::string* error);
  // One look at the game after a frame: queues the next presses. False when the run should
  // end: every game played, or the bot failed.
  bool AfterFrame(Platform::Engine& engine);

  bool done() const { return static_cast<int>(reports_.size()) >= games_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::vector<GameReport>& reports() const { return reports_; }

 private:
  enum class Phase { None, Lobby, Play, Continue, Result, Other };
  bool today_ = false;
  bool tab_pressed_ = false;  // TODAY's tab was pressed: PLAY TODAY is next

  void Fail(std::string why);
  void WatchRule();
  void OnEndGame();
  void StepLobby(Platform::Engine& engine);
  void StepPlay(Platform::Engine& engine);
  void StepContinue(Platform::Engine& engine);
  void StepResult(Platform::Engine& engine);
  // A press and release on the named button of the page's object (and the page's handler
  // when the button is not there).
  bool Click(Platform::Engine& engine, Platform::GameObject* page, const char* const* names);
  Platform::Vec2 ChooseAim(Platform::Engine& engine);
  Platform::Vec2 ChooseStrongAim(Platform::Engine& engine, Platform::Vec2 press_at);

  std::ostream* out_;
  Bot bot_ = Bot::Simple;
  int trial_copies_ = 1;
  int games_ = 0;
  std::uint64_t seed_ = 0;
  // The game's own kind of source (not the library distributions, whose draws differ
  // between standard libraries), but a stream of its own.
  Platform::RandomSource rng_;
  std::vector<GameReport> reports_;
  std::string error_;

  // The rule whose end-of-game event the bot listens to, and the subscription.
  void* watched_rule_ = nullptr;
  std::uint64_t end_game_token_ = 0;

  Phase phase_ = Phase::None;
  std::uint64_t frame_ = 0;
  std::uint64_t last_progress_frame_ = 0;
  std::uint64_t game_start_frame_ = 0;
  bool game_running_ = false;
  bool in_volley_ = false;
  int turns_ = 0;
  // A throw in progress: 0 none, then the frames of press, move and release.
  int throw_step_ = 0;
  Platform::Vec2 throw_aim_;
  std::uint64_t next_click_frame_ = 0;
};

}  // namespace Client::App
