#pragma once
// The result line of one lost game, as the bot prints it after each game and as playing a
// replay back prints it at the end (the two must match for a replay to hold):
//
//   {"game":1,"seed":7,"turns":41,"score":38,"level":38,"best_score":38,"balls":19,
//    "coins":12,"frames":28811}
//
// turns: volleys launched; score, level, best_score: as the game was lost; balls: balls
// on the field at the loss; coins: the player's coin balance then; frames: frames from the
// game's first turn state to its loss.
#include <cstdint>
#include <string>

namespace Client::Replay {

struct GameReport {
  int game = 0;
  std::uint64_t seed = 0;
  int turns = 0;
  int score = 0;
  int level = 0;
  int best_score = 0;
  int balls = 0;
  int coins = 0;
  std::uint64_t frames = 0;

  std::string ToJson() const;
};

}  // namespace Client::Replay
