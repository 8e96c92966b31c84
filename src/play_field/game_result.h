#pragma once
// The outcome of one lost game: its score, the best score as it stood at that moment and a
// snapshot of the game's records, from which a continue restores the game. Kept in memory
// only; the continue offer and the result page read it after the play field is gone.
#include <string>

namespace Client::Object {

// The leaderboard every lost game's score is reported to, and the Ranking page reads.
inline constexpr const char* kLeaderboardName = "Ranking";

class GameResult {
 public:
  virtual ~GameResult() = default;
  virtual int uniqueID() const = 0;
  virtual int bestScore() const = 0;
  virtual int score() const = 0;
  // The game record text at the end of the game; empty until set.
  virtual const std::string& lastGameData() const = 0;
  virtual void SetBestScore(int score) = 0;
  virtual void SetScore(int score) = 0;
  virtual void SetLastGameData(std::string json_text) = 0;
};

class GameResultImpl final : public GameResult {
 public:
  int uniqueID() const override { return unique_id_; }
  void SetUniqueID(int unique_id) { unique_id_ = unique_id; }
  int bestScore() const override { return best_score_; }
  int score() const override { return score_; }
  const std::string& lastGameData() const override { return last_game_data_; }
  void SetBestScore(int score) override { best_score_ = score; }
  void SetScore(int score) override { score_ = score; }
  void SetLastGameData(std::string json_text) override { last_game_data_ = std::move(json_text); }

  void Init() {}
  void UnInit() {}
  void MoveFrame() {}

 private:
  int unique_id_ = 0;
  int best_score_ = 0;
  int score_ = 0;
  std::string last_game_data_;
};

}  // namespace Client::Object
