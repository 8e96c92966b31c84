#pragma once
// "WATCH" on the rows of the ranking page whose game has a replay: the replay of the latest
// finished game with the row's score (a server's board: the game's verified replay,
// downloaded) plays in a window of its own (`volley --replay FILE`), so the game the player
// is in stays as it is.
#include <filesystem>
#include <optional>
#include <string>

namespace Client::Replay {

// The latest finished replay in the folder whose game ended with `score`; none without one.
std::optional<std::filesystem::path> ReplayOfScore(const std::filesystem::path& folder, long long score);

class RankingWatch {
 public:
  explicit RankingWatch(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~RankingWatch();
  RankingWatch(const RankingWatch&) = delete;
  RankingWatch& operator=(const RankingWatch&) = delete;

  // Offers the action on the ranking page once it exists (after each frame; cheap).
  void AfterFrame();

 private:
  void Watch(const std::filesystem::path& file);
  void Download(const std::string& game_id);

  std::filesystem::path folder_;
  const void* offered_on_ = nullptr;
  long watching_ = -1;  // the playback's process, while it runs
  bool downloading_ = false;
};

}  // namespace Client::Replay
