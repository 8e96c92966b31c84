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
// Under "_leaderboard_latest_", {"<leaderboard id>": 12}: the running number of the latest
// report, so that the entry it made is marked after a restart and, when that report did not
// make the kept ten, none is. Under "_leaderboard_pending_", {"<leaderboard id>": 41}: a lost
// game whose continue is still on offer; a run that ends there (quit, kill) has finished
// that game, and the next sign-in reports it.
// A text of either key that cannot all be read is kept aside under "<key>.broken-<local
// time>" before anything is written over it. Showing the leaderboard writes the lists to
// the log; the game draws LocalEntries.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
  static constexpr std::string_view kLatestKey = "_leaderboard_latest_";
  static constexpr std::string_view kPendingKey = "_leaderboard_pending_";

  bool IsInitialized() const { return initialized_; }
  // Signs the player in; on the desktop this succeeds at once and reads the kept scores.
  void Initialize();

  // False (nothing recorded) before sign-in or for a name the settings do not know.
  bool ReportScore(std::string_view board_name, std::int64_t score);
  // A lost game whose continue is on offer: reported by the next sign-in unless the game
  // goes on (ForgetLostGame) or its result is reported first.
  void NoteLostGame(std::string_view board_name, std::int64_t score);
  void ForgetLostGame(std::string_view board_name);
  // False before sign-in.
  bool ShowLeaderboard() const;

  // The kept scores of a leaderboard, best first.
  std::vector<std::int64_t> LocalScores(std::string_view board_name) const;
  // The same with their dates, best first; the latest report is marked.
  std::vector<LeaderboardEntry> LocalEntries(std::string_view board_name) const;

  // A ranked game waiting for the next new game: that game is started on `seed` (the
  // random source is seeded anew with it before the field's first row is drawn). Taking it
  // empties the slot and notes it as taken, for whoever armed it.
  void ArmNewGameSeed(std::uint64_t seed) { armed_seed_ = seed; }
  void DisarmNewGameSeed() { armed_seed_.reset(); }
  bool newGameSeedArmed() const { return armed_seed_.has_value(); }
  std::optional<std::uint64_t> TakeNewGameSeed() { return std::exchange(armed_seed_, std::nullopt); }

  // The day's shared field as the next new game: false when there is none to play (no
  // ranking server, or it has not issued one). The ranked play sets the handler.
  void SetPlayTodayHandler(std::function<bool()> handler) { play_today_ = std::move(handler); }
  bool PlayToday() const { return play_today_ && play_today_(); }

  // The date text a report gets (the local time now unless replaced, e.g. by a test).
  void SetClock(std::function<std::string()> clock) { clock_ = std::move(clock); }
  static std::string LocalNow();

 private:
  void ReadStore();
  void WriteStore() const;

  bool initialized_ = false;
  std::map<std::string, std::vector<LeaderboardEntry>, std::less<>> scores_;  // by leaderboard id
  std::map<std::string, std::uint64_t, std::less<>> latest_;                   // the latest report's number
  std::function<std::string()> clock_ = &Leaderboard::LocalNow;
  std::optional<std::uint64_t> armed_seed_;
  std::function<bool()> play_today_;
};

}  // namespace Platform::Services
