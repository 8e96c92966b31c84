#include "server/pg_store.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "server/pg_connection.h"
#include "server/store_sql.h"

namespace Server {
namespace {

const std::string kMigrations[] = {
    FirstSchema({"BIGINT", "BYTEA"}),
    // The queue's lanes go by the size of the replay sent.
    R"(ALTER TABLE games ADD COLUMN replay_bytes BIGINT NOT NULL DEFAULT 0;
       UPDATE games g SET replay_bytes = octet_length(r.body) FROM replays r WHERE r.game_id = g.game_id;)",
    // A rank counts the ties before a row in the index alone, which needs the table's pages
    // marked all-visible: vacuumed after a few changes rather than after a fifth of the rows.
    R"(ALTER TABLE bests SET (autovacuum_vacuum_scale_factor = 0.01, autovacuum_vacuum_insert_scale_factor = 0.01,
                             autovacuum_analyze_scale_factor = 0.02);)",
    DayCountsSchema({"BIGINT", "BYTEA"}),
};

// Every statement the store runs, prepared on each connection at first use.
constexpr PgStatement kCreatePlayer{"create_player",
                                    "INSERT INTO players(player_id, token_hash, created_at) VALUES($1, $2, $3)"};
constexpr PgStatement kTokenHash{"token_hash", "SELECT token_hash FROM players WHERE player_id = $1"};
constexpr PgStatement kSetName{"set_name", "UPDATE players SET name = $1 WHERE player_id = $2"};
constexpr PgStatement kLockPlayer{"lock_player", "SELECT 1 FROM players WHERE player_id = $1 FOR UPDATE"};
constexpr PgStatement kPlayerBests{"player_bests",
                                   "SELECT board, period, score, at FROM bests WHERE player_id = $1"};
constexpr PgStatement kDeletePlayer{"delete_player", "DELETE FROM players WHERE player_id = $1"};
constexpr PgStatement kIssueGame{"issue_game",
                                 "INSERT INTO games(game_id, player_id, board, seed, issued_at, status) "
                                 "VALUES($1, $2, $3, $4, $5, 'issued')"};
constexpr PgStatement kNewDailySeed{"new_daily_seed",
                                    "INSERT INTO daily_seeds(day, seed) VALUES($1, $2) ON CONFLICT(day) DO NOTHING"};
constexpr PgStatement kDailySeed{"daily_seed", "SELECT seed FROM daily_seeds WHERE day = $1"};
constexpr PgStatement kFindGame{"find_game", "SELECT " VOLLEY_GAME_COLUMNS " FROM games WHERE game_id = $1"};
constexpr PgStatement kLockGame{"lock_game", "SELECT player_id, status FROM games WHERE game_id = $1 FOR UPDATE"};
constexpr PgStatement kStoreReplay{"store_replay", "INSERT INTO replays(game_id, body) VALUES($1, $2)"};
constexpr PgStatement kQueueGame{"queue_game",
                                 "UPDATE games SET status = 'queued', submitted_at = $1, replay_bytes = $2 "
                                 "WHERE game_id = $3"};
constexpr PgStatement kVerifiedReplay{"verified_replay",
                                      "SELECT r.body FROM games g JOIN replays r ON r.game_id = g.game_id "
                                      "WHERE g.game_id = $1 AND g.status = 'verified'"};
constexpr PgStatement kReplayBody{"replay_body", "SELECT body FROM replays WHERE game_id = $1"};
// The oldest replay waiting, or one whose hold ran out, short ones first and long ones only
// when $4 allows ($5: the most bytes of a short one); rows other workers hold are skipped.
constexpr PgStatement kClaim{"claim",
                             "UPDATE games SET status = 'verifying', claim = $1, claimed_until = $2, "
                             "attempts = attempts + 1 WHERE game_id = ("
                             "  SELECT game_id FROM games WHERE (status = 'queued' "
                             "     OR (status = 'verifying' AND claimed_until < $3)) "
                             "     AND ($4::boolean OR replay_bytes <= $5::bigint) "
                             "  ORDER BY replay_bytes > $5::bigint, submitted_at, game_id "
                             "  LIMIT 1 FOR UPDATE SKIP LOCKED) "
                             "RETURNING game_id, player_id, seed, attempts"};
constexpr PgStatement kSettle{"settle",
                              "UPDATE games SET status = $1, reason = $2, score = $3, level = $4, turns = $5, "
                              "frames = $6, verify_ms = $7, settled_at = $8, claim = NULL, claimed_until = NULL "
                              "WHERE game_id = $9 AND claim = $10 AND status = 'verifying' "
                              "RETURNING board, issued_at, player_id"};
constexpr PgStatement kDropReplay{"drop_replay", "DELETE FROM replays WHERE game_id = $1"};
constexpr PgStatement kRelease{"release",
                               "UPDATE games SET status = 'queued', claim = NULL, claimed_until = NULL, "
                               "attempts = attempts - 1 WHERE game_id = $1 AND claim = $2 AND status = 'verifying'"};
constexpr PgStatement kQueueDepth{"queue_depth",
                                  "SELECT count(*) FROM games WHERE status IN ('queued', 'verifying')"};
constexpr PgStatement kTop{"top",
                           VOLLEY_BOARD_ROW_SELECT " WHERE b.board = $1 AND b.period = $2 "
                           "ORDER BY b.score DESC, b.at, b.game_id LIMIT $3 OFFSET $4"};
// A player's row and its rank in one go: the players of better scores, from the counts per
// score; those of the same score on earlier days, from the counts per day; and the earlier
// games of the same score and day, counted in the board's index.
constexpr PgStatement kRowOf{"row_of",
                             "SELECT p.name, b.score, b.level, b.turns, b.at, b.game_id, 1 + ("
                             "  (SELECT coalesce(sum(s.n), 0) FROM score_counts s "
                             "   WHERE s.board = b.board AND s.period = b.period AND s.score > b.score) + "
                             "  (SELECT coalesce(sum(d.n), 0) FROM score_day_counts d "
                             "   WHERE d.board = b.board AND d.period = b.period AND d.score = b.score "
                             "   AND d.day < b.at / 86400) + "
                             "  (SELECT count(*) FROM bests t WHERE t.board = b.board AND t.period = b.period "
                             "   AND t.score = b.score AND t.at >= b.at / 86400 * 86400 "
                             "   AND (t.at, t.game_id) < (b.at, b.game_id)))::bigint "
                             "FROM bests b JOIN players p ON p.player_id = b.player_id "
                             "WHERE b.board = $1 AND b.period = $2 AND b.player_id = $3"};
constexpr PgStatement kBetter{"better",
                              "SELECT coalesce(sum(n), 0) FROM score_counts "
                              "WHERE board = $1 AND period = $2 AND score > $3"};
constexpr PgStatement kCountScore{"count_score",
                                  "INSERT INTO score_counts(board, period, score, n) VALUES($1, $2, $3, $4) "
                                  "ON CONFLICT(board, period, score) DO UPDATE SET n = score_counts.n + excluded.n"};
constexpr PgStatement kCountDay{"count_day",
                                "INSERT INTO score_day_counts(board, period, score, day, n) "
                                "VALUES($1, $2, $3, $4, $5) ON CONFLICT(board, period, score, day) "
                                "DO UPDATE SET n = score_day_counts.n + excluded.n"};
constexpr PgStatement kBestOf{"best_of",
                              "SELECT score, at FROM bests WHERE board = $1 AND period = $2 AND player_id = $3"};
constexpr PgStatement kPutBest{"put_best",
                               "INSERT INTO bests(board, period, player_id, score, level, turns, at, game_id) "
                               "VALUES($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT(board, period, player_id) DO UPDATE "
                               "SET score = excluded.score, level = excluded.level, turns = excluded.turns, "
                               "at = excluded.at, game_id = excluded.game_id"};
// The nearest rows before a row of score $3, game $5 issued at $4 (the earlier games of its
// score and the lowest of the better scores), each read along the index ...
#define VOLLEY_NEAREST_BETTER                                                                  \
  "SELECT * FROM ((" VOLLEY_BOARD_ROW_SELECT " WHERE b.board = $1 AND b.period = $2 "          \
  "  AND b.score = $3 AND (b.at, b.game_id) < ($4, $5) "                                      \
  "  ORDER BY b.at DESC, b.game_id DESC LIMIT $6) UNION ALL ("                                 \
  VOLLEY_BOARD_ROW_SELECT " WHERE b.board = $1 AND b.period = $2 AND b.score > $3 "            \
  "  ORDER BY b.score, b.at DESC, b.game_id DESC LIMIT $6)) nearest "                          \
  "ORDER BY score, at DESC, game_id DESC LIMIT $6"
// ... and after it.
#define VOLLEY_NEAREST_WORSE                                                                   \
  "SELECT * FROM ((" VOLLEY_BOARD_ROW_SELECT " WHERE b.board = $1 AND b.period = $2 "          \
  "  AND b.score = $3 AND (b.at, b.game_id) > ($4, $5) "                                      \
  "  ORDER BY b.at, b.game_id LIMIT $6) UNION ALL ("                                           \
  VOLLEY_BOARD_ROW_SELECT " WHERE b.board = $1 AND b.period = $2 AND b.score < $3 "            \
  "  ORDER BY b.score DESC, b.at, b.game_id LIMIT $6)) nearest "                               \
  "ORDER BY score DESC, at, game_id LIMIT $6"
constexpr PgStatement kNearestBetter{"nearest_better", VOLLEY_NEAREST_BETTER};
constexpr PgStatement kNearestWorse{"nearest_worse", VOLLEY_NEAREST_WORSE};
// Both in one trip, each row after the side it is on (0 better, 1 worse) and its place there.
constexpr PgStatement kNeighbours{"neighbours",
                                  "SELECT 0, row_number() OVER (ORDER BY score, at DESC, game_id DESC), * "
                                  "FROM (" VOLLEY_NEAREST_BETTER ") better UNION ALL "
                                  "SELECT 1, row_number() OVER (ORDER BY score DESC, at, game_id), * "
                                  "FROM (" VOLLEY_NEAREST_WORSE ") worse"};
constexpr PgStatement kSchemaVersion{"schema_version", "SELECT coalesce(max(version), 0) FROM schema_version"};
constexpr PgStatement kNoteVersion{"note_version", "INSERT INTO schema_version(version) VALUES($1)"};
constexpr PgStatement kHealth{"health", "SELECT 1"};

class PgStore final : public Store {
 public:
  PgStore(const std::string& where, int connections) : pool_(where, connections) { Migrate(); }

  void CreatePlayer(const std::string& player_id, const std::string& token_hash, std::int64_t now) override {
    PgLease db(pool_);
    db->Run(kCreatePlayer, {player_id, token_hash, now});
  }

  std::optional<std::string> TokenHash(const std::string& player_id) override {
    PgLease db(pool_);
    const PgResult result = db->Run(kTokenHash, {player_id});
    if (result.rows() == 0) return std::nullopt;
    return result.Text(0, 0);
  }

  void SetName(const std::string& player_id, const std::string& name) override {
    PgLease db(pool_);
    db->Run(kSetName, {name, player_id});
  }

  void DeletePlayer(const std::string& player_id) override {
    PgLease db(pool_);
    PgTransaction transaction(*db);
    db->Run(kLockPlayer, {player_id});
    const PgResult bests = db->Run(kPlayerBests, {player_id});
    for (int i = 0; i < bests.rows(); ++i)
      CountScore(*db, bests.Text(i, 0), bests.Text(i, 1), bests.Integer(i, 2), bests.Integer(i, 3), -1);
    db->Run(kDeletePlayer, {player_id});
    transaction.Commit();
  }

  void IssueGame(const Game& game) override {
    PgLease db(pool_);
    db->Run(kIssueGame,
            {game.game_id, game.player_id, game.board, static_cast<std::int64_t>(game.seed), game.issued_at});
  }

  std::uint64_t DailySeed(const std::string& day, std::uint64_t if_new) override {
    PgLease db(pool_);
    db->Run(kNewDailySeed, {day, static_cast<std::int64_t>(if_new)});
    const PgResult result = db->Run(kDailySeed, {day});
    if (result.rows() == 0) throw std::runtime_error("the daily seed went missing");
    return static_cast<std::uint64_t>(result.Integer(0, 0));
  }

  std::optional<Game> FindGame(const std::string& game_id) override {
    PgLease db(pool_);
    const PgResult result = db->Run(kFindGame, {game_id});
    if (result.rows() == 0) return std::nullopt;
    return GameOf(game_id, [&](int i) { return result.Text(0, i); }, [&](int i) { return result.Integer(0, i); });
  }

  SubmitResult Submit(const std::string& game_id, const std::string& player_id, const std::string& replay,
                      std::int64_t now) override {
    PgLease db(pool_);
    PgTransaction transaction(*db);
    const PgResult game = db->Run(kLockGame, {game_id});
    if (game.rows() == 0) return SubmitResult::NoSuchGame;
    if (game.Text(0, 0) != player_id) return SubmitResult::NotYours;
    if (game.Text(0, 1) != "issued") return SubmitResult::AlreadySent;
    db->Run(kStoreReplay, {game_id, PgParam::Bytes(replay)});
    db->Run(kQueueGame, {now, static_cast<std::int64_t>(replay.size()), game_id});
    transaction.Commit();
    return SubmitResult::Queued;
  }

  std::optional<std::string> VerifiedReplay(const std::string& game_id) override {
    PgLease db(pool_);
    const PgResult result = db->Run(kVerifiedReplay, {game_id}, true);
    if (result.rows() == 0) return std::nullopt;
    return result.Text(0, 0);
  }

  std::optional<Job> Claim(const std::string& claim, std::int64_t now, std::int64_t lease_seconds,
                           const Lanes& lanes) override {
    PgLease db(pool_);
    PgTransaction transaction(*db);
    const PgResult held =
        db->Run(kClaim, {claim, now + lease_seconds, now, lanes.take_long ? "true" : "false", lanes.long_bytes});
    if (held.rows() == 0) return std::nullopt;
    Job job;
    job.game_id = held.Text(0, 0);
    job.player_id = held.Text(0, 1);
    job.seed = static_cast<std::uint64_t>(held.Integer(0, 2));
    job.attempts = static_cast<int>(held.Integer(0, 3));
    job.claim = claim;
    const PgResult body = db->Run(kReplayBody, {job.game_id}, true);
    if (body.rows() == 0) throw std::runtime_error("a queued game has no replay");
    job.replay = body.Text(0, 0);
    transaction.Commit();
    return job;
  }

  bool Settle(const Job& job, const Outcome& outcome, std::int64_t now) override {
    PgLease db(pool_);
    PgTransaction transaction(*db);
    // The player's row first: settlements of one player's games take turns on their bests.
    db->Run(kLockPlayer, {job.player_id});
    const PgResult settled =
        db->Run(kSettle, {outcome.verified ? "verified" : "refused", outcome.reason, outcome.score, outcome.level,
                          outcome.turns, static_cast<std::int64_t>(outcome.frames),
                          static_cast<std::int64_t>(outcome.seconds * 1000), now, job.game_id, job.claim});
    if (settled.rows() != 1) return false;
    if (outcome.verified) {
      const std::string board = settled.Text(0, 0);
      const std::int64_t issued_at = settled.Integer(0, 1);
      const Periods periods = PeriodsOf(issued_at);
      for (const std::string* period : {&periods.all, &periods.week, &periods.day})
        OfferBest(*db, board, *period, job, outcome, issued_at);
    } else {
      db->Run(kDropReplay, {job.game_id});
    }
    transaction.Commit();
    return true;
  }

  void Release(const Job& job) override {
    PgLease db(pool_);
    db->Run(kRelease, {job.game_id, job.claim});
  }

  std::int64_t QueueDepth() override {
    PgLease db(pool_);
    return db->Run(kQueueDepth, {}).Integer(0, 0);
  }

  std::vector<BoardRow> Top(const std::string& board, const std::string& period, std::int64_t offset,
                            std::int64_t limit) override {
    PgLease db(pool_);
    std::vector<BoardRow> rows;
    ReadRows(db->Run(kTop, {board, period, limit, offset}), &rows);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = offset + static_cast<std::int64_t>(i) + 1;
    return rows;
  }

  std::optional<BoardRow> RowOf(const std::string& board, const std::string& period,
                                const std::string& player_id) override {
    PgLease db(pool_);
    const PgResult result = db->Run(kRowOf, {board, period, player_id});
    if (result.rows() == 0) return std::nullopt;
    BoardRow row;
    row.player_id = player_id;
    row.name = result.Text(0, 0);
    row.score = static_cast<int>(result.Integer(0, 1));
    row.level = static_cast<int>(result.Integer(0, 2));
    row.turns = static_cast<int>(result.Integer(0, 3));
    row.at = result.Integer(0, 4);
    row.game_id = result.Text(0, 5);
    row.rank = result.Integer(0, 6);
    return row;
  }

  bool Healthy() override {
    try {
      PgLease db(pool_);
      return db->Run(kHealth, {}).rows() == 1;
    } catch (const std::exception&) {
      return false;
    }
  }

 protected:
  std::int64_t PlayersAbove(const std::string& board, const std::string& period, int score) override {
    PgLease db(pool_);
    return db->Run(kBetter, {board, period, score}).Integer(0, 0);
  }

  std::vector<BoardRow> Better(const std::string& board, const std::string& period, const BoardRow& own,
                               std::int64_t count) override {
    PgLease db(pool_);
    std::vector<BoardRow> rows;
    ReadRows(db->Run(kNearestBetter, {board, period, own.score, own.at, own.game_id, count}), &rows);
    return rows;
  }

  std::vector<BoardRow> Worse(const std::string& board, const std::string& period, const BoardRow& own,
                              std::int64_t count) override {
    PgLease db(pool_);
    std::vector<BoardRow> rows;
    ReadRows(db->Run(kNearestWorse, {board, period, own.score, own.at, own.game_id, count}), &rows);
    return rows;
  }

  void Neighbours(const std::string& board, const std::string& period, const BoardRow& own, std::int64_t count,
                  std::vector<BoardRow>* better, std::vector<BoardRow>* worse) override {
    PgLease db(pool_);
    const PgResult result = db->Run(kNeighbours, {board, period, own.score, own.at, own.game_id, count});
    std::vector<std::pair<std::int64_t, BoardRow>> sides[2];
    for (int row = 0; row < result.rows(); ++row)
      sides[result.Integer(row, 0) == 0 ? 0 : 1].emplace_back(
          result.Integer(row, 1), BoardRowOf([&](int i) { return result.Text(row, i + 2); },
                                             [&](int i) { return result.Integer(row, i + 2); }));
    for (auto* side : {&sides[0], &sides[1]})
      std::sort(side->begin(), side->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    better->clear();
    worse->clear();
    for (auto& [place, row] : sides[0]) better->push_back(std::move(row));
    for (auto& [place, row] : sides[1]) worse->push_back(std::move(row));
  }

 private:
  static void ReadRows(const PgResult& result, std::vector<BoardRow>* rows) {
    for (int row = 0; row < result.rows(); ++row)
      rows->push_back(BoardRowOf([&](int i) { return result.Text(row, i); },
                                 [&](int i) { return result.Integer(row, i); }));
  }

  void Migrate() {
    PgLease db(pool_);
    PgTransaction transaction(*db);
    // Servers starting together migrate one after the other.
    db->Execute("SELECT pg_advisory_xact_lock(8787)");
    db->Execute("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    std::int64_t version = db->Run(kSchemaVersion, {}).Integer(0, 0);
    const auto known = static_cast<std::int64_t>(std::size(kMigrations));
    if (version > known)
      throw std::runtime_error("the database has schema version " + std::to_string(version) +
                               ", newer than this server knows (" + std::to_string(known) + ")");
    for (; version < known; ++version) {
      db->Execute(kMigrations[version].c_str());
      db->Run(kNoteVersion, {version + 1});
    }
    transaction.Commit();
  }

  static void OfferBest(PgConnection& db, const std::string& board, const std::string& period, const Job& job,
                        const Outcome& outcome, std::int64_t at) {
    const PgResult old = db.Run(kBestOf, {board, period, job.player_id});
    if (old.rows() > 0 && old.Integer(0, 0) >= outcome.score) return;
    db.Run(kPutBest, {board, period, job.player_id, outcome.score, outcome.level, outcome.turns, at, job.game_id});
    if (old.rows() > 0) CountScore(db, board, period, old.Integer(0, 0), old.Integer(0, 1), -1);
    CountScore(db, board, period, outcome.score, at, 1);
  }

  static void CountScore(PgConnection& db, const std::string& board, const std::string& period, std::int64_t score,
                         std::int64_t at, int change) {
    db.Run(kCountScore, {board, period, score, change});
    db.Run(kCountDay, {board, period, score, at / kSecondsADay, change});
  }

  PgPool pool_;
};

}  // namespace

std::unique_ptr<Store> OpenPgStore(const std::string& where, int connections) {
  return std::make_unique<PgStore>(where, connections);
}

}  // namespace Server
