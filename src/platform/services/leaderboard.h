#pragma once
// The leaderboard service: sign-in, score reports to a leaderboard by the game's name for
// it ("Ranking"; the identifier behind the name is an application setting) and the
// leaderboard screen. The desktop signs in locally and keeps each leaderboard's best
// scores itself, in the current stored settings under "_leaderboard_" as one JSON text
// {"<leaderboard id>": [best, next, ...]} (in memory only when no store is current); they
// are committed with the game's own saves. A text that cannot all be read is kept aside
// under "_leaderboard_.broken-<local time>" before anything is written over it. Showing the leaderboard writes the lists to the
// log.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Services {

class Leaderboard {
 public:
  static constexpr std::size_t kKeptScores = 10;
  static constexpr std::string_view kStoreKey = "_leaderboard_";

  bool IsInitialized() const { return initialized_; }
  // Signs the player in; on the desktop this succeeds at once and reads the kept scores.
  void Initialize();

  // False (nothing recorded) before sign-in or for a name the settings do not know.
  bool ReportScore(std::string_view board_name, std::int64_t score);
  // False before sign-in.
  bool ShowLeaderboard() const;

  // The kept scores of a leaderboard, best first.
  std::vector<std::int64_t> LocalScores(std::string_view board_name) const;

 private:
  void ReadStore();
  void WriteStore() const;

  bool initialized_ = false;
  std::map<std::string, std::vector<std::int64_t>, std::less<>> scores_;  // by leaderboard id
};

}  // namespace Platform::Services
