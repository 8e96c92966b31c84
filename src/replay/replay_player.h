#pragma once
// Plays a recorded game back through the game itself: it starts each stretch from the
// title screen (the saved game of a resumed stretch put in the in-memory slot first), puts
// the random source where the recording found it, and makes every recorded throw at the
// recorded frame, as a press and release on the play page along the recorded aim, with
// the recorded changes of speed. After every turn it checks that the game came out as it
// did when it was recorded; a replay that does not (an edited file, or a game that has
// changed since) stops with a one-line reason. The run uses an in-memory settings store, so
// nothing of the player's is read or written.
//
// Headless it plays as fast as it can and answers the game's result line, the one the
// recording holds. In the window it plays at the game's pace: Space pauses, F runs four
// frames to a picture, Esc leaves; a pause kept in the recording passes at once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

#include "replay/game_watch.h"
#include "replay/replay_file.h"
#include "replay/rule_watch.h"

namespace Platform {
class Engine;
}

namespace Client::Replay {

class Player {
 public:
  // Frames without any progress after which playback gives up.
  static constexpr std::uint64_t kStuckFrames = 60 * 60 * 20;
  static constexpr int kFastFrames = 4;

  Player() = default;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Reads and checks the file; false with a one-line reason.
  bool Load(const std::string& path, std::string* error);
  // The same for a file's text.
  bool LoadText(std::string_view text, std::string* error);
  void Load(ReplayData replay) { replay_ = std::move(replay); }
  const ReplayData& replay() const { return replay_; }

  void Attach(Platform::Engine& engine);
  // False once the game has been played to its end, or playback failed.
  bool AfterFrame(Platform::Engine& engine);
  // The window's pace, from the keys (see above).
  int FramesToRun(Platform::Engine& engine);

  bool done() const { return done_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // The result line the playback came to (the recorded one once done).
  const std::string& resultLine() const { return result_line_; }
  bool paused() const { return paused_; }
  bool fast() const { return fast_; }
  // The turn being played, or the next one to be thrown, counted over the whole game: 1 to
  // the replay's count of turns (the last once done).
  int turnNow() const;

 private:
  void OnReady();
  void OnEndGame();
  void Fail(const std::string& why);
  void Mismatch(const std::string& what);
  // A rule of the game the file breaks at the current turn.
  void Broken(const std::string& rule);
  int TurnNumber() const;
  void StartStretch();
  void Throw(Platform::Engine& engine, const Turn& turn);
  void Finish(const std::string& line);
  const Stretch* stretch() const { return stretch_ < replay_.stretches.size() ? &replay_.stretches[stretch_] : nullptr; }

  ReplayData replay_;
  std::string error_;
  bool done_ = false;
  std::string result_line_;

  RuleWatch rule_watch_{[this] { OnReady(); }, [this] { OnEndGame(); }};

  enum class Step { Lobby, Starting, Playing, Lost, Leaving, Over };
  Step step_ = Step::Lobby;
  std::size_t stretch_ = 0;
  std::size_t turn_ = 0;  // the next turn of the stretch to throw
  Tally tally_;
  std::uint64_t tick_ = 0;
  std::uint64_t progress_tick_ = 0;
  RulePhase phase_ = RulePhase::None;
  std::uint64_t input_tick_ = 0;
  bool thrown_ = false;
  bool in_turn_ = false;
  std::uint64_t launch_tick_ = 0;
  std::size_t change_ = 0;
  std::uint64_t wait_until_ = 0;
  std::string left_text_;  // the game text the stretch before left, for the next to start from

  // The presses of a throw not applied yet: the window's own presses are dropped before
  // each picture's frames, these are put back.
  std::vector<Platform::PointerEvent> pending_;
  std::vector<Platform::KeyEvent> pending_keys_;
  bool paused_ = false;
  bool fast_ = false;
};

}  // namespace Client::Replay
