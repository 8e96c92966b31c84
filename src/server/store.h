#pragma once
// What the server keeps: players, the games it issued, the replays sent for them, the
// verification queue and the boards. Two implementations share this interface: SQLite in a
// folder (one server process) and PostgreSQL (any number of processes on one database).
// Every method is safe to call from several threads at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Server {

enum class Span { All, Week, Day };

struct Game {
  std::string game_id;
  std::string player_id;
  std::string board;  // "ranking" or "daily"
  std::uint64_t seed = 0;
  std::int64_t issued_at = 0;  // unix seconds
  std::string status;          // issued, queued, verifying, verified, refused
  std::string reason;          // refused: the referee's reason
  int score = 0;
  int level = 0;
  int turns = 0;
};

// A replay taken from the queue by one worker. `claim` names this hold on it: only the
// holder can settle it, so a replay is never counted twice even when a hold ran out and
// another worker took it up again.
struct Job {
  std::string game_id;
  std::string player_id;
  std::uint64_t seed = 0;
  std::string claim;
  int attempts = 0;  // this one included
  std::string replay;
};

// The queue's two lanes. A replay longer than `long_bytes` is a long one (a late game: its
// verification takes many times a short one's); short replays are taken first, and a long
// one only by a worker that may (`take_long`), so that a few long replays never hold every
// worker while short ones wait.
struct Lanes {
  std::int64_t long_bytes = 0;
  bool take_long = true;
};

struct Outcome {
  bool verified = false;
  std::string reason;
  int score = 0;
  int level = 0;
  int turns = 0;
  std::uint64_t frames = 0;
  double seconds = 0;
};

struct BoardRow {
  std::int64_t rank = 0;
  std::string player_id;
  std::string name;
  int score = 0;
  int level = 0;
  int turns = 0;
  std::int64_t at = 0;  // when the game was issued, unix seconds
  std::string game_id;
};

// Where a game's scores go: the board's "all" period, the ISO week and the UTC day it was
// issued in.
struct Periods {
  std::string all;
  std::string week;
  std::string day;
};
Periods PeriodsOf(std::int64_t unix_seconds);
std::string PeriodOf(Span span, std::int64_t unix_seconds);
std::string DayOf(std::int64_t unix_seconds);

enum class SubmitResult { Queued, NoSuchGame, NotYours, AlreadySent };

class Store {
 public:
  virtual ~Store() = default;

  virtual void CreatePlayer(const std::string& player_id, const std::string& token_hash, std::int64_t now) = 0;
  // The stored token hash of a player, none when there is no such player.
  virtual std::optional<std::string> TokenHash(const std::string& player_id) = 0;
  virtual void SetName(const std::string& player_id, const std::string& name) = 0;
  // Removes the player, their games, replays and board entries.
  virtual void DeletePlayer(const std::string& player_id) = 0;

  virtual void IssueGame(const Game& game) = 0;
  // The seed every daily game of that UTC day is played on, chosen at random on first use.
  virtual std::uint64_t DailySeed(const std::string& day, std::uint64_t if_new) = 0;
  virtual std::optional<Game> FindGame(const std::string& game_id) = 0;
  virtual SubmitResult Submit(const std::string& game_id, const std::string& player_id, const std::string& replay,
                              std::int64_t now) = 0;
  // The verified replay of a game.
  virtual std::optional<std::string> VerifiedReplay(const std::string& game_id) = 0;

  // Takes the oldest queued replay, or one whose hold ran out `lease_seconds` after it was
  // taken (a worker that died with it): the oldest short one first, a long one only when
  // `lanes` allows it.
  virtual std::optional<Job> Claim(const std::string& claim, std::int64_t now, std::int64_t lease_seconds,
                                   const Lanes& lanes) = 0;
  // Settles a held replay; false when the hold was lost (nothing changed).
  virtual bool Settle(const Job& job, const Outcome& outcome, std::int64_t now) = 0;
  // Puts a held replay back in the queue (the server is stopping).
  virtual void Release(const Job& job) = 0;
  virtual std::int64_t QueueDepth() = 0;

  virtual std::vector<BoardRow> Top(const std::string& board, const std::string& period, std::int64_t offset,
                                    std::int64_t limit) = 0;
  // The player's row with its rank, none when they have no score there.
  virtual std::optional<BoardRow> RowOf(const std::string& board, const std::string& period,
                                        const std::string& player_id) = 0;
  // The `radius` rows before and after a player's row (as RowOf gives it), and the row itself,
  // in board order: found by the rows' order, not by counting from the top.
  std::vector<BoardRow> Around(const std::string& board, const std::string& period, const BoardRow& own,
                               std::int64_t radius);
  // The rank of a game on its board's "all" period: its row's, or where its score would stand
  // when it is not the player's best.
  std::optional<std::int64_t> RankOfGame(const std::string& game_id);

  virtual bool Healthy() = 0;

 protected:
  // The number of players with a better score than `score` on the board's period.
  virtual std::int64_t PlayersAbove(const std::string& board, const std::string& period, int score) = 0;
  // The nearest rows better than `own` (nearest first) and worse than it (nearest first).
  virtual std::vector<BoardRow> Better(const std::string& board, const std::string& period, const BoardRow& own,
                                       std::int64_t count) = 0;
  virtual std::vector<BoardRow> Worse(const std::string& board, const std::string& period, const BoardRow& own,
                                      std::int64_t count) = 0;
  // Both of them; a store whose every question is a trip to another machine asks once.
  virtual void Neighbours(const std::string& board, const std::string& period, const BoardRow& own,
                          std::int64_t count, std::vector<BoardRow>* better, std::vector<BoardRow>* worse) {
    *better = Better(board, period, own, count);
    *worse = Worse(board, period, own, count);
  }
};

// "sqlite:<folder>" or a folder, "postgresql://..." or "postgres://...". Migrates the schema.
std::unique_ptr<Store> OpenStore(const std::string& where, int connections);

}  // namespace Server
