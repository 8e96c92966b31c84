#pragma once
// The leaderboard service: sign-in, score reports to a leaderboard by the game's name for
// it ("Ranking"; the identifier behind the name is an application setting) and the
// leaderboard screen. The desktop signs in locally and keeps each leaderboard's best
// scores itself, in the current stored settings under "_leaderboard_" as one JSON text
// {"<leaderboard id>": [best, next, ...]} (in memory only when no store is current); they
// are committed with the game's own saves. Beside it, under "_leaderboard_entries_", the
// same lists with the local date and time of each report and the order the reports came
// in: {"<leaderboard id>": [{"score": 57, "date": "2026-12-24 15:20", "order": 3}, ...]}.
// Scores kept before the dates were (only in the first key) read back without a date.
// A text of either key that cannot all be read is kept aside under "<key>.broken-<local
// time>" before anything is written over it. Showing the leaderboard writes the lists to
// the log; the game draws LocalEntries.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Services {

// One kept score: when it was reported (local "YYYY-MM-DD HH:MM", empty when not known)
// and whether it is the latest report of its leaderboard.
struct LeaderboardEntry {
  std::int64_t score = 0;
  std::string date;
  std::uint64_t order = 0;  // the reports' running number on this leaderboard, from 1
  bool latest = false;

  bool operator==(const LeaderboardEntry&) const = default;
};

class Leaderboard {
 public:
  static constexpr std::size_t kKeptScores = 10;
  static constexpr std::string_view kStoreKey = "_leaderboard_";
  static constexpr std::string_view kEntriesKey = "_leaderboard_entries_";

  bool IsInitialized() const { return initialized_; }
  // Signs the player in; on the desktop this succeeds at once and reads the kept scores.
  void Initialize();

  // False (nothing recorded) before sign-in or for a name the settings do not know.
  bool ReportScore(std::string_view board_name, std::int64_t score);
  // False before sign-in.
  bool ShowLeaderboard() const;

  // The kept scores of a leaderboard, best first.
  std::vector<std::int64_t> LocalScores(std::string_view board_name) const;
  // The same with their dates, best first; the latest report is marked.
  std::vector<LeaderboardEntry> LocalEntries(std::string_view board_name) const;

  // The date text a report gets (the local time now unless replaced, e.g. by a test).
  void SetClock(std::function<std::string()> clock) { clock_ = std::move(clock); }
  static std::string LocalNow();

 private:
  void ReadStore();
  void WriteStore() const;

  bool initialized_ = false;
  std::map<std::string, std::vector<LeaderboardEntry>, std::less<>> scores_;  // by leaderboard id
  std::function<std::string()> clock_ = &Leaderboard::LocalNow;
};

}  // namespace Platform::Services
