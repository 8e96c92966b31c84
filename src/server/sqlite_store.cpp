/*
 * Keeps players, games, replays, the verification queue and the boards in one SQLite database.
 * Each public operation leases a connection for its whole length, and those that must change
 * several tables together do so in one immediate transaction. A game goes from issued to queued in
 * Submit, to verifying in Claim, and to verified or refused in Settle, or back to queued in
 * Release. A verified game is offered to the bests of its three periods. The tables score_counts
 * and score_day_counts are summaries of bests that make ranks cheap, so they must change in the
 * same transaction as bests.
 */
#include "server/sqlite_store.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "server/sqlite_connection.h"
#include "server/store_sql.h"

namespace Server {
namespace {

// Schema versions, each applied once in order; the database remembers the last one.
const std::string kMigrations[] = {
    FirstSchema({"INTEGER", "BLOB"}),
    // The queue's lanes go by the size of the replay sent.
    R"(ALTER TABLE games ADD COLUMN replay_bytes INTEGER NOT NULL DEFAULT 0;
       UPDATE games SET replay_bytes =
           (SELECT length(CAST(body AS BLOB)) FROM replays r WHERE r.game_id = games.game_id)
         WHERE game_id IN (SELECT game_id FROM replays);)",
    DayCountsSchema({"INTEGER", "BLOB"}),
};

// The static helpers work on the caller's connection instead of leasing one: in a pool of one, a
// second lease on the same thread would wait forever. For the same reason a method that holds a
// lease must not call another that takes one.
class SqliteStore final : public Store {
 public:
  // The schema is brought up to date before anyone can use the store; if that throws, no store
  // comes into being.
  SqliteStore(const std::string& path, int connections) : pool_(path, connections) { Migrate(); }

  void CreatePlayer(const std::string& player_id, const std::string& token_hash, std::int64_t now) override {
    SqliteLease db(pool_);
    SqliteQuery(*db, "INSERT INTO players(player_id, token_hash, created_at) VALUES(?, ?, ?)")
        .Bind(player_id).Bind(token_hash).Bind(now).Run();
  }

  std::optional<std::string> TokenHash(const std::string& player_id) override {
    SqliteLease db(pool_);
    SqliteQuery query(*db, "SELECT token_hash FROM players WHERE player_id = ?");
    query.Bind(player_id);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
  }

  void SetName(const std::string& player_id, const std::string& name) override {
    SqliteLease db(pool_);
    SqliteQuery(*db, "UPDATE players SET name = ? WHERE player_id = ?").Bind(name).Bind(player_id).Run();
  }

  void DeletePlayer(const std::string& player_id) override {
    SqliteLease db(pool_);
    SqliteTransaction transaction(*db);
    {
      // The count tables are keyed by board, period and score, not by player, so deleting the
      // player cannot correct them. Each best is subtracted here, while its row still exists to
      // tell its score and time.
      SqliteQuery rows(*db, "SELECT board, period, score, at FROM bests WHERE player_id = ?");
      rows.Bind(player_id);
      while (rows.Step()) CountScore(*db, rows.Text(0), rows.Text(1), rows.Integer(2), rows.Integer(3), -1);
    }
    // The games, replays and board rows go with the player (ON DELETE CASCADE).
    SqliteQuery(*db, "DELETE FROM players WHERE player_id = ?").Bind(player_id).Run();
    transaction.Commit();
  }

  void IssueGame(const Game& game) override {
    SqliteLease db(pool_);
    // SQLite's integers are signed, so a seed is stored as the same 64 bits read as signed and
    // cast back on reading: 18446744073709551615 is kept as -1. The status is written as 'issued'
    // whatever game.status holds.
    SqliteQuery(*db,
                "INSERT INTO games(game_id, player_id, board, seed, issued_at, status) VALUES(?, ?, ?, ?, ?, 'issued')")
        .Bind(game.game_id).Bind(game.player_id).Bind(game.board).Bind(static_cast<std::int64_t>(game.seed))
        .Bind(game.issued_at).Run();
  }

  std::uint64_t DailySeed(const std::string& day, std::uint64_t if_new) override {
    SqliteLease db(pool_);
    // The first seed stored for a day stays. A later caller's insert does nothing and its if_new
    // is dropped, so the seed is read back instead of returning if_new.
    SqliteQuery(*db, "INSERT INTO daily_seeds(day, seed) VALUES(?, ?) ON CONFLICT(day) DO NOTHING")
        .Bind(day).Bind(static_cast<std::int64_t>(if_new)).Run();
    SqliteQuery query(*db, "SELECT seed FROM daily_seeds WHERE day = ?");
    query.Bind(day);
    if (!query.Step()) throw std::runtime_error("the daily seed went missing");
    return static_cast<std::uint64_t>(query.Integer(0));
  }

  std::optional<Game> FindGame(const std::string& game_id) override {
    SqliteLease db(pool_);
    SqliteQuery query(*db, "SELECT " VOLLEY_GAME_COLUMNS " FROM games WHERE game_id = ?");
    query.Bind(game_id);
    if (!query.Step()) return std::nullopt;
    // Columns are read by position, so GameOf and VOLLEY_GAME_COLUMNS must agree on their order.
    return GameOf(game_id, [&](int i) { return query.Text(i); }, [&](int i) { return query.Integer(i); });
  }

  SubmitResult Submit(const std::string& game_id, const std::string& player_id, const std::string& replay,
                      std::int64_t now) override {
    SqliteLease db(pool_);
    // The write lock is taken before the status is read, so two submissions of one game cannot
    // both see 'issued': the second waits, then gets AlreadySent. The early returns below roll
    // back a transaction that has written nothing.
    SqliteTransaction transaction(*db);
    {
      SqliteQuery query(*db, "SELECT player_id, status FROM games WHERE game_id = ?");
      query.Bind(game_id);
      if (!query.Step()) return SubmitResult::NoSuchGame;
      if (query.Text(0) != player_id) return SubmitResult::NotYours;
      if (query.Text(1) != "issued") return SubmitResult::AlreadySent;
    }
    SqliteQuery(*db, "INSERT INTO replays(game_id, body) VALUES(?, ?)").Bind(game_id).BindBlob(replay).Run();
    // Committed together with the replay row, since Claim throws on a queued game without a
    // replay. The size in bytes is kept on the game so that Claim can choose a lane without
    // touching the replays.
    SqliteQuery(*db, "UPDATE games SET status = 'queued', submitted_at = ?, replay_bytes = ? WHERE game_id = ?")
        .Bind(now).Bind(static_cast<std::int64_t>(replay.size())).Bind(game_id).Run();
    transaction.Commit();
    return SubmitResult::Queued;
  }

  std::optional<std::string> VerifiedReplay(const std::string& game_id) override {
    SqliteLease db(pool_);
    // The status test matters because queued and verifying games have a replay row too.
    SqliteQuery query(*db,
                      "SELECT r.body FROM games g JOIN replays r ON r.game_id = g.game_id "
                      "WHERE g.game_id = ? AND g.status = 'verified'");
    query.Bind(game_id);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
  }

  std::optional<Job> Claim(const std::string& claim, std::int64_t now, std::int64_t lease_seconds,
                           const Lanes& lanes) override {
    SqliteLease db(pool_);
    // Choosing a game and marking it happen under one write lock, so two workers cannot take the
    // same one.
    SqliteTransaction transaction(*db);
    std::string game_id;
    {
      // The comparison in ORDER BY is 0 for a short replay and 1 for a long one, so short ones
      // come first whatever their age. With long_bytes 1000, a replay of 800 bytes sent at 20 goes
      // before one of 5000 bytes sent at 10, and one of exactly 1000 is still short. When
      // take_long is false the long ones are left out altogether. A game whose hold ran out
      // competes by its first submission time.
      SqliteQuery next(*db,
                       "SELECT game_id FROM games "
                       "WHERE (status = 'queued' OR (status = 'verifying' AND claimed_until < ?)) "
                       "AND (? OR replay_bytes <= ?) ORDER BY replay_bytes > ?, submitted_at, game_id LIMIT 1");
      next.Bind(now).Bind(lanes.take_long ? 1 : 0).Bind(lanes.long_bytes).Bind(lanes.long_bytes);
      if (!next.Step()) return std::nullopt;
      game_id = next.Text(0);
    }
    // Overwriting the claim is what ends an earlier hold: the old holder's Settle or Release then
    // matches no row. Taken at 1000 for 60 seconds, a game can be taken again from 1061, as the
    // test above is strict. The attempt is counted now, so one whose worker died counts as well.
    SqliteQuery(*db,
                "UPDATE games SET status = 'verifying', claim = ?, claimed_until = ?, attempts = attempts + 1 "
                "WHERE game_id = ?")
        .Bind(claim).Bind(now + lease_seconds).Bind(game_id).Run();
    Job job;
    {
      // Read after the update, so that attempts includes this one.
      SqliteQuery held(*db,
                       "SELECT g.player_id, g.seed, g.attempts, r.body FROM games g "
                       "JOIN replays r ON r.game_id = g.game_id WHERE g.game_id = ?");
      held.Bind(game_id);
      if (!held.Step()) throw std::runtime_error("a queued game has no replay");
      job.game_id = game_id;
      job.player_id = held.Text(0);
      job.seed = static_cast<std::uint64_t>(held.Integer(1));
      job.attempts = static_cast<int>(held.Integer(2));
      job.replay = held.Text(3);
    }
    job.claim = claim;
    transaction.Commit();
    return job;
  }

  bool Settle(const Job& job, const Outcome& outcome, std::int64_t now) override {
    SqliteLease db(pool_);
    SqliteTransaction transaction(*db);
    // Only the claim and the status are checked, not the time: a worker whose hold ran out can
    // still settle as long as nobody else has taken the game. Milliseconds are cut, not rounded,
    // so 0.2509 seconds is stored as 250.
    SqliteQuery(*db,
                "UPDATE games SET status = ?, reason = ?, score = ?, level = ?, turns = ?, frames = ?, "
                "verify_ms = ?, settled_at = ?, claim = NULL, claimed_until = NULL "
                "WHERE game_id = ? AND claim = ? AND status = 'verifying'")
        .Bind(outcome.verified ? "verified" : "refused").Bind(outcome.reason).Bind(outcome.score)
        .Bind(outcome.level).Bind(outcome.turns).Bind(static_cast<std::int64_t>(outcome.frames))
        .Bind(static_cast<std::int64_t>(outcome.seconds * 1000)).Bind(now).Bind(job.game_id).Bind(job.claim).Run();
    // Changes() tells of the latest write on this connection, so no other write may come between
    // the update and this test. On a lost hold the transaction rolls back and the boards stay
    // untouched.
    if (db->Changes() != 1) return false;
    if (outcome.verified) {
      std::string board;
      std::int64_t issued_at = 0;
      {
        SqliteQuery game(*db, "SELECT board, issued_at FROM games WHERE game_id = ?");
        game.Bind(job.game_id);
        if (!game.Step()) throw std::runtime_error("a settled game went missing");
        board = game.Text(0);
        issued_at = game.Integer(1);
      }
      // The periods follow the time of issue, not of settling: a daily game issued just before
      // midnight UTC and verified after it counts for the day it was issued.
      const Periods periods = PeriodsOf(issued_at);
      for (const std::string* period : {&periods.all, &periods.week, &periods.day})
        OfferBest(*db, board, *period, job, outcome, issued_at);
    } else {
      // Only verified replays are kept to be watched.
      SqliteQuery(*db, "DELETE FROM replays WHERE game_id = ?").Bind(job.game_id).Run();
    }
    transaction.Commit();
    return true;
  }

  void Release(const Job& job) override {
    SqliteLease db(pool_);
    // Takes back the attempt that Claim counted, so a stop of the server does not use one up.
    // submitted_at is unchanged, so the game keeps its place in the queue. If the hold was lost,
    // nothing matches and nothing changes.
    SqliteQuery(*db,
                "UPDATE games SET status = 'queued', claim = NULL, claimed_until = NULL, attempts = attempts - 1 "
                "WHERE game_id = ? AND claim = ? AND status = 'verifying'")
        .Bind(job.game_id).Bind(job.claim).Run();
  }

  std::int64_t QueueDepth() override {
    SqliteLease db(pool_);
    // Replays being verified count as well as waiting ones. An aggregate without GROUP BY gives
    // one row even for an empty table.
    SqliteQuery query(*db, "SELECT count(*) FROM games WHERE status IN ('queued', 'verifying')");
    query.Step();
    return query.Integer(0);
  }

  std::vector<BoardRow> Top(const std::string& board, const std::string& period, std::int64_t offset,
                            std::int64_t limit) override {
    SqliteLease db(pool_);
    // Equal scores are ordered by earlier issue, then by game id, so the order is total and pages
    // do not overlap on an unchanged board. RowOf, Better and Worse must keep this same order. The
    // limit is bound before the offset, unlike the parameters.
    SqliteQuery query(*db,
                      VOLLEY_BOARD_ROW_SELECT " WHERE b.board = ? AND b.period = ? "
                      "ORDER BY b.score DESC, b.at, b.game_id LIMIT ? OFFSET ?");
    query.Bind(board).Bind(period).Bind(limit).Bind(offset);
    std::vector<BoardRow> rows = ReadRows(query);
    // Ties get ranks of their own: with offset 20, the third row has i = 2 and rank 23.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = offset + static_cast<std::int64_t>(i) + 1;
    return rows;
  }

  std::optional<BoardRow> RowOf(const std::string& board, const std::string& period,
                                const std::string& player_id) override {
    SqliteLease db(pool_);
    BoardRow row;
    {
      SqliteQuery query(*db,
                        "SELECT p.name, b.score, b.level, b.turns, b.at, b.game_id FROM bests b "
                        "JOIN players p ON p.player_id = b.player_id "
                        "WHERE b.board = ? AND b.period = ? AND b.player_id = ?");
      query.Bind(board).Bind(period).Bind(player_id);
      if (!query.Step()) return std::nullopt;
      row.player_id = player_id;
      row.name = query.Text(0);
      row.score = static_cast<int>(query.Integer(1));
      row.level = static_cast<int>(query.Integer(2));
      row.turns = static_cast<int>(query.Integer(3));
      row.at = query.Integer(4);
      row.game_id = query.Text(5);
    }
    // Those of better scores, those of the same score on earlier days, and the earlier games of
    // the same score and day, counted along the board's index.
    row.rank = 1 + CountBetter(*db, board, period, row.score);
    // Splits the ties at the start of the row's UTC day: whole earlier days come from the summary
    // and only that day's rows are counted one by one. At 180000 the day is 2, starting at 172800,
    // so days 0 and 1 are summed and the rows from 172800 on are counted. With 4 better scores, 3
    // ties on earlier days and 2 earlier that day, the rank is 1 + 4 + 3 + 2 = 10.
    const std::int64_t day = row.at / kSecondsADay;
    SqliteQuery earlier_days(*db,
                             "SELECT coalesce(sum(n), 0) FROM score_day_counts "
                             "WHERE board = ? AND period = ? AND score = ? AND day < ?");
    earlier_days.Bind(board).Bind(period).Bind(row.score).Bind(day);
    earlier_days.Step();
    row.rank += earlier_days.Integer(0);
    // The pair compares by time first and by game id only when the times are equal. Being strict,
    // it leaves out the player's own row.
    SqliteQuery ties(*db,
                     "SELECT count(*) FROM bests WHERE board = ? AND period = ? AND score = ? "
                     "AND at >= ? AND (at, game_id) < (?, ?)");
    ties.Bind(board).Bind(period).Bind(row.score).Bind(day * kSecondsADay).Bind(row.at).Bind(row.game_id);
    ties.Step();
    row.rank += ties.Integer(0);
    return row;
  }

  bool Healthy() override {
    // Failing to prepare or step is the answer here, so it becomes false instead of reaching the
    // caller.
    try {
      SqliteLease db(pool_);
      SqliteQuery query(*db, "SELECT 1");
      return query.Step();
    } catch (const std::exception&) {
      return false;
    }
  }

 protected:
  std::int64_t PlayersAbove(const std::string& board, const std::string& period, int score) override {
    SqliteLease db(pool_);
    return CountBetter(*db, board, period, score);
  }

  std::vector<BoardRow> Better(const std::string& board, const std::string& period, const BoardRow& own,
                               std::int64_t count) override {
    SqliteLease db(pool_);
    std::vector<BoardRow> rows;
    {
      // Rows with the same score that stand above are the nearest, so they come first, read
      // backwards from the player's own place.
      SqliteQuery ties(*db, VOLLEY_BOARD_ROW_SELECT
                       " WHERE b.board = ? AND b.period = ? AND b.score = ? AND (b.at, b.game_id) < (?, ?)"
                       " ORDER BY b.at DESC, b.game_id DESC LIMIT ?");
      ties.Bind(board).Bind(period).Bind(own.score).Bind(own.at).Bind(own.game_id).Bind(count);
      rows = ReadRows(ties);
    }
    // Higher scores only fill what the ties left: with count 5 and 2 ties, 3 more are asked for.
    // The lowest of them is nearest, and within one score the latest game, hence the reversed
    // order.
    if (static_cast<std::int64_t>(rows.size()) < count) {
      SqliteQuery higher(*db, VOLLEY_BOARD_ROW_SELECT " WHERE b.board = ? AND b.period = ? AND b.score > ?"
                              " ORDER BY b.score, b.at DESC, b.game_id DESC LIMIT ?");
      higher.Bind(board).Bind(period).Bind(own.score).Bind(count - static_cast<std::int64_t>(rows.size()));
      for (BoardRow& row : ReadRows(higher)) rows.push_back(std::move(row));
    }
    return rows;
  }

  std::vector<BoardRow> Worse(const std::string& board, const std::string& period, const BoardRow& own,
                              std::int64_t count) override {
    SqliteLease db(pool_);
    std::vector<BoardRow> rows;
    {
      // The mirror of Better: ties issued later come first, in board order, and lower scores fill
      // the rest.
      SqliteQuery ties(*db, VOLLEY_BOARD_ROW_SELECT
                       " WHERE b.board = ? AND b.period = ? AND b.score = ? AND (b.at, b.game_id) > (?, ?)"
                       " ORDER BY b.at, b.game_id LIMIT ?");
      ties.Bind(board).Bind(period).Bind(own.score).Bind(own.at).Bind(own.game_id).Bind(count);
      rows = ReadRows(ties);
    }
    if (static_cast<std::int64_t>(rows.size()) < count) {
      SqliteQuery lower(*db, VOLLEY_BOARD_ROW_SELECT " WHERE b.board = ? AND b.period = ? AND b.score < ?"
                             " ORDER BY b.score DESC, b.at, b.game_id LIMIT ?");
      lower.Bind(board).Bind(period).Bind(own.score).Bind(count - static_cast<std::int64_t>(rows.size()));
      for (BoardRow& row : ReadRows(lower)) rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  // Ranks are set by the callers, which know where the rows begin: Top from its offset, Around
  // from the player's own rank.
  static std::vector<BoardRow> ReadRows(SqliteQuery& query) {
    std::vector<BoardRow> rows;
    while (query.Step())
      rows.push_back(BoardRowOf([&](int i) { return query.Text(i); }, [&](int i) { return query.Integer(i); }));
    return rows;
  }

  void Migrate() {
    SqliteLease db(pool_);
    db->Execute("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    // A second process opening the same file waits here, then reads the version the first one
    // left. All pending steps commit together, so a failing one leaves the database at its old
    // version.
    SqliteTransaction transaction(*db);
    std::int64_t version = 0;
    {
      SqliteQuery query(*db, "SELECT max(version) FROM schema_version");
      // max() over an empty table gives one row holding NULL, which leaves a new database at
      // version 0.
      if (query.Step() && !query.IsNull(0)) version = query.Integer(0);
    }
    const auto known = static_cast<std::int64_t>(std::size(kMigrations));
    // An older server must not write to tables whose later shape it does not know.
    if (version > known)
      throw std::runtime_error("the database has schema version " + std::to_string(version) +
                               ", newer than this server knows (" + std::to_string(known) + ")");
    // kMigrations[v] leads from version v to v + 1: a database at 1 runs entries 1 and 2 and
    // records 2 and 3. New steps therefore go at the end, and changing an old one has no effect on
    // databases that already passed it.
    for (; version < known; ++version) {
      db->Execute(kMigrations[version].c_str());
      SqliteQuery(*db, "INSERT INTO schema_version(version) VALUES(?)").Bind(version + 1).Run();
    }
    transaction.Commit();
  }

  // The number of players with a better score than `score` on the board's period.
  static std::int64_t CountBetter(SqliteConnection& db, const std::string& board, const std::string& period, int score) {
    // Each n is the number of players whose best is that score. With 3 at 500 and 2 at 700, asking
    // for 500 gives 2, since equal scores are not better. sum() over no rows is NULL, which
    // coalesce turns into 0.
    SqliteQuery query(db, "SELECT coalesce(sum(n), 0) FROM score_counts WHERE board = ? AND period = ? AND score > ?");
    query.Bind(board).Bind(period).Bind(score);
    query.Step();
    return query.Integer(0);
  }

  // Adds `change` to both summaries, 1 for a new best and -1 for one that goes. To take a best
  // away, pass the score and time it was counted with, or another row's count is changed. A count
  // that falls to 0 stays as a row and adds nothing to the sums. The day must be worked out just
  // as in RowOf.
  static void CountScore(SqliteConnection& db, const std::string& board, const std::string& period,
                         std::int64_t score, std::int64_t at, int change) {
    SqliteQuery(db,
                "INSERT INTO score_counts(board, period, score, n) VALUES(?, ?, ?, ?) "
                "ON CONFLICT(board, period, score) DO UPDATE SET n = n + excluded.n")
        .Bind(board).Bind(period).Bind(score).Bind(change).Run();
    SqliteQuery(db,
                "INSERT INTO score_day_counts(board, period, score, day, n) VALUES(?, ?, ?, ?, ?) "
                "ON CONFLICT(board, period, score, day) DO UPDATE SET n = n + excluded.n")
        .Bind(board).Bind(period).Bind(score).Bind(at / kSecondsADay).Bind(change).Run();
  }

  // The design's report-the-best rule: a player's row changes only for a higher score.
  static void OfferBest(SqliteConnection& db, const std::string& board, const std::string& period, const Job& job,
                        const Outcome& outcome, std::int64_t at) {
    std::optional<std::int64_t> old_score;
    std::int64_t old_at = 0;
    {
      // The old score and time are read before the upsert overwrites them, because the counts need
      // them afterwards.
      SqliteQuery query(db, "SELECT score, at FROM bests WHERE board = ? AND period = ? AND player_id = ?");
      query.Bind(board).Bind(period).Bind(job.player_id);
      if (query.Step()) {
        old_score = query.Integer(0);
        old_at = query.Integer(1);
      }
    }
    // An equal score keeps the row already there, with its game and time.
    if (old_score && *old_score >= outcome.score) return;
    SqliteQuery(db,
                "INSERT INTO bests(board, period, player_id, score, level, turns, at, game_id) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(board, period, player_id) DO UPDATE SET "
                "score = excluded.score, level = excluded.level, turns = excluded.turns, at = excluded.at, "
                "game_id = excluded.game_id")
        .Bind(board).Bind(period).Bind(job.player_id).Bind(outcome.score).Bind(outcome.level).Bind(outcome.turns)
        .Bind(at).Bind(job.game_id).Run();
    // A best going from 500 to 700 takes one from 500 on its old day and adds one to 700 on the
    // new game's day. A player's first score only adds.
    if (old_score) CountScore(db, board, period, *old_score, old_at, -1);
    CountScore(db, board, period, outcome.score, at, 1);
  }

  SqlitePool pool_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& folder, int connections) {
  // SQLite creates a missing file but not its folder; a folder that already exists is no error.
  std::filesystem::create_directories(folder);
  return std::make_unique<SqliteStore>((std::filesystem::path(folder) / "volley-server.db").string(), connections);
}

}  // namespace Server
