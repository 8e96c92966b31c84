#pragma once
// Records every game played into <data dir>/replays (replay_store.h), in the replay format
// (replay_file.h). It looks at the game after each frame and listens to the rule's ready
// and end-of-game events; it changes nothing in the game.
//
// A game taken up again from its save in a later run goes on in the file of its first
// part when that file's last turn left the very game text that was saved; otherwise the
// replay starts from the saved game.
//
// Wiring (Platform::RunOptions): Attach once started, AfterFrame after every frame.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/math.h"
#include "replay/game_watch.h"
#include "replay/replay_file.h"
#include "replay/rule_watch.h"

namespace Platform {
class Engine;
}

namespace Client::Replay {

class Recorder {
 public:
  explicit Recorder(std::filesystem::path data_dir);
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void Attach(Platform::Engine& engine);
  void AfterFrame(Platform::Engine& engine);
  // The run ends: a lost game whose continue was not taken can no longer be (its save is
  // gone), so its replay is stored as it stands.
  void Close();

  // The last finished replay stored (for the tests).
  const std::optional<std::filesystem::path>& lastStored() const { return last_stored_; }
  // A failure to write is logged once and recording goes on in memory.
  const std::string& lastError() const { return last_error_; }

 private:
  void OnReady();
  void OnEndGame();
  void StartGame(StretchKind kind, const std::string& snapshot);
  bool TakeUpPlaying(const std::string& game_text);
  void FinishTurn(std::uint64_t hash);
  void Finish(const std::string& result);
  void WritePlaying();
  void RemovePlaying();

  std::filesystem::path folder_;
  std::uint64_t run_seed_ = 0;
  int losses_ = 0;  // games lost in this run: the next game's number is one more

  RuleWatch rule_watch_{[this] { OnReady(); }, [this] { OnEndGame(); }};

  bool active_ = false;
  ReplayData replay_;
  Tally tally_;
  std::string last_turn_result_;  // the result line as the last turn left the game

  std::uint64_t tick_ = 0;
  RulePhase phase_ = RulePhase::None;
  std::uint64_t input_tick_ = 0;
  bool in_turn_ = false;
  Turn turn_;
  std::uint64_t launch_tick_ = 0;
  float last_scale_ = 1;
  std::uint64_t draws_before_ = 0;
  float scale_before_ = 1;
  bool awaiting_decision_ = false;

  std::optional<std::filesystem::path> last_stored_;
  std::string last_error_;
};

}  // namespace Client::Replay
