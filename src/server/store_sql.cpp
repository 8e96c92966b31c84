/*
 * Produces the SQL scripts that create and later extend the store's tables, as plain strings that
 * the caller runs. The two databases differ only in the type names taken from SqlDialect; every
 * other word of the SQL must be valid in both. Each script holds several statements separated by
 * semicolons. The day counts are filled from bests, so that script has to run after the first one.
 * No statement says IF NOT EXISTS, so a script fails on a database that already has its tables.
 */
#include "server/store_sql.h"

namespace Server {

// Deleting a player cascades to their games and bests, and from games to replays. The score_counts
// table has no key to players and does not follow such a delete. The game_id in bests has no
// reference either, so a best does not depend on its row in games.
std::string FirstSchema(const SqlDialect& dialect) {
  // As a std::string this makes each + a string concatenation; two plain character pointers cannot
  // be added.
  const std::string big = dialect.big_integer;
  return "CREATE TABLE players("
         "  player_id TEXT PRIMARY KEY, token_hash TEXT NOT NULL, name TEXT NOT NULL DEFAULT '',"
         "  created_at " + big + " NOT NULL);"
         "CREATE TABLE games("
         "  game_id TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players ON DELETE CASCADE,"
         "  board TEXT NOT NULL, seed " + big + " NOT NULL, issued_at " + big + " NOT NULL,"
         "  status TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '', submitted_at " + big + ","
         "  claim TEXT, claimed_until " + big + ", attempts INTEGER NOT NULL DEFAULT 0,"
         "  score INTEGER NOT NULL DEFAULT 0, level INTEGER NOT NULL DEFAULT 0, turns INTEGER NOT NULL DEFAULT 0,"
         "  frames " + big + " NOT NULL DEFAULT 0, verify_ms " + big + " NOT NULL DEFAULT 0, settled_at " + big + ");"
         "CREATE INDEX games_player ON games(player_id);"
         "CREATE INDEX games_queue ON games(status, submitted_at);"
         "CREATE INDEX games_lease ON games(status, claimed_until);"
         "CREATE TABLE replays(game_id TEXT PRIMARY KEY REFERENCES games ON DELETE CASCADE, body " +
         dialect.bytes + " NOT NULL);"
         "CREATE TABLE bests("
         "  board TEXT NOT NULL, period TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players ON DELETE CASCADE,"
         "  score INTEGER NOT NULL, level INTEGER NOT NULL, turns INTEGER NOT NULL, at " + big + " NOT NULL,"
         "  game_id TEXT NOT NULL, PRIMARY KEY(board, period, player_id));"
         "CREATE INDEX bests_order ON bests(board, period, score DESC, at, game_id);"
         "CREATE INDEX bests_player ON bests(player_id);"
         "CREATE TABLE score_counts("
         "  board TEXT NOT NULL, period TEXT NOT NULL, score INTEGER NOT NULL, n " + big + " NOT NULL,"
         "  PRIMARY KEY(board, period, score));"
         "CREATE TABLE daily_seeds(day TEXT PRIMARY KEY, seed " + big + " NOT NULL);";
}

// Integer division turns a time into its day: 172799 / 86400 is 1 and 172800 / 86400 is 2. The
// divisor must stay equal to kSecondsADay. With an empty bests table the INSERT adds no rows.
std::string DayCountsSchema(const SqlDialect& dialect) {
  const std::string big = dialect.big_integer;
  return "CREATE TABLE score_day_counts("
         "  board TEXT NOT NULL, period TEXT NOT NULL, score INTEGER NOT NULL, day " + big + " NOT NULL,"
         "  n " + big + " NOT NULL, PRIMARY KEY(board, period, score, day));"
         "INSERT INTO score_day_counts(board, period, score, day, n)"
         "  SELECT board, period, score, at / 86400, count(*) FROM bests GROUP BY board, period, score, at / 86400;";
}

}  // namespace Server
