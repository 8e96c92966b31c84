#pragma once
// What recording a game and playing it back both read of the running game, the same way,
// so that a replay's result line comes out as the recorded one did.
#include <cstdint>
#include <string>

#include "replay/game_report.h"

namespace Client::Replay {

enum class RulePhase { None, Ready, Input, Launch, Drop, Result };

RulePhase CurrentRulePhase();
// The game flow is in play and the game is going on (not lost, not left).
bool PlayIsLive();
int FieldBrickCount();

// The frames and turns of one game: a frame counts when play is live after the first live
// frame of a stretch; a turn is a launch.
struct Tally {
  int turns = 0;
  std::uint64_t frames = 0;
  bool started = false;

  void BeginStretch(int turns_before, std::uint64_t frames_before) {
    turns = turns_before;
    frames = frames_before;
    started = false;
  }
  void AfterFrame() {
    if (!PlayIsLive()) return;
    if (started) ++frames;
    started = true;
  }
};

// The result line of the game as it stands: after a loss, its score and best score are the
// game result's; between turns, the records'.
GameReport ReportNow(int game, std::uint64_t seed, const Tally& tally, bool at_loss);

// The random source, the user's ball skin, coins and best score.
struct PlayerState {
  std::uint64_t seed = 0;
  std::uint64_t draws = 0;
  int ball_id = 0;
  int coins = 0;
  int best = 0;
};
PlayerState ReadPlayerState();
void ApplyCoinsAndBest(int coins, int best);
void SelectBall(int ball_id);

}  // namespace Client::Replay
