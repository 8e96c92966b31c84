// make bench-server: the real volley-server on a board of a million players, on SQLite and on
// PostgreSQL (a cluster of its own, as the tests start one). Prints, for each store:
//   server-board entries=N rps=R p50_ms=X p99_ms=Y   top-100 reads from concurrent clients
//   server-rank entries=N p99_ms=X                   a random player's rank and neighbours
//   server-verify replays=N per_s=X p99_s=Y          replays recorded by the bot, verified
// Options: --entries N (1000000), --clients N (32), --rank-clients N (4), --seconds N (10), --replays N (60),
// --stores sqlite,postgresql.
#include <sqlite3.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <regex>
#include <sstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server/api_client.h"
#include "server/pg_cluster.h"
#include "server/server_process.h"
#include "server/store.h"

namespace {

using namespace ServerTest;
using Clock = std::chrono::steady_clock;

// Filled by main before anything is measured and then only read, so that each store in the list
// gets the same load.
struct Options {
  long entries = 1000000;
  int clients = 32;
  int rank_clients = 4;
  int seconds = 10;
  int replays = 60;
  std::vector<std::string> stores = {"sqlite", "postgresql"};
};

// The board's rows in one go, made by the database itself: players, their best on the
// "all" period of the ranking board, and the counts per score.
const char* const kFillSqlite = R"(
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1)
  INSERT INTO players(player_id, token_hash, name, created_at)
    SELECT printf('%016x', i), '', 'player ' || i, 0 FROM n;
)";
// Reads players, so it must run after kFillSqlite. Scores fall in 1 to 400, which at a million
// players leaves about 2500 tied on each one. Times fall in 0 to 999999, and a player's id doubles
// as the id of their game.
const char* const kFillSqliteBests = R"(
  INSERT INTO bests(board, period, player_id, score, level, turns, at, game_id)
    SELECT 'ranking', 'all', player_id, (abs(random()) % 400) + 1, 1, 1, abs(random()) % 1000000,
           player_id FROM players;
)";
// Derived from bests, so it must run once those rows are in. The SQL is plain enough for both
// databases, and both fills use it.
const char* const kCountScores = R"(
  INSERT INTO score_counts(board, period, score, n)
    SELECT board, period, score, count(*) FROM bests GROUP BY board, period, score;
)";

// Integer division turns seconds into a day number: 200000 / 86400 is day 2. Times below 1000000
// give days 0 to 11, so a score has at most twelve rows here.
const char* const kCountDays = R"(
  INSERT INTO score_day_counts(board, period, score, day, n)
    SELECT board, period, score, at / 86400, count(*) FROM bests GROUP BY board, period, score, at / 86400;
)";

// Opens the store once to get the tables, then fills them over a connection of its own.
void FillSqlite(const std::filesystem::path& folder, long entries) {
  Server::OpenStore(folder.string(), 1);  // the schema
  sqlite3* db = nullptr;
  sqlite3_open((folder / "volley-server.db").c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  // Prepared rather than passed to sqlite3_exec because the row count is bound to ?1; the
  // statements after it take no parameters.
  sqlite3_prepare_v2(db, kFillSqlite, -1, &statement, nullptr);
  sqlite3_bind_int64(statement, 1, entries);
  // An INSERT returns no rows, so this single step runs the whole recursive fill and ends in
  // SQLITE_DONE.
  if (sqlite3_step(statement) != SQLITE_DONE) std::fprintf(stderr, "fill: %s\n", sqlite3_errmsg(db));
  sqlite3_finalize(statement);
  // The order matters: bests are made from players, and both count tables from bests.
  for (const char* sql : {kFillSqliteBests, kCountScores, kCountDays})
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::fprintf(stderr, "fill: %s\n", sqlite3_errmsg(db));
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  // Gathers the query planner's statistics, so it has to follow the inserts to describe the full
  // tables.
  sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Makes the same kind of board as FillSqlite. The ids must come out in the same form, since the
// rank requests build them without knowing the store: row 255 is 00000000000000ff in both.
void FillPostgres(const std::string& where, long entries) {
  Server::OpenStore(where, 1);
  PGconn* db = PQconnectdb(where.c_str());
  const std::string players =
      "INSERT INTO players(player_id, token_hash, name, created_at) SELECT lpad(to_hex(i), 16, '0'), '', "
      "'player ' || i, 0 FROM generate_series(1, " + std::to_string(entries) + ") i";
  const std::string bests =
      "INSERT INTO bests(board, period, player_id, score, level, turns, at, game_id) SELECT 'ranking', 'all', "
      "player_id, 1 + floor(random() * 400)::int, 1, 1, floor(random() * 1000000)::bigint, player_id FROM players";
  // Vacuumed as autovacuum leaves a live board (the table's pages all-visible, so that a
  // rank's count of ties reads the index alone): a bulk load has not had its turn yet.
  for (const std::string& sql :
       {players, bests, std::string(kCountScores), std::string(kCountDays), std::string("VACUUM (ANALYZE)")}) {
    // Each statement goes in a call of its own and commits by itself. VACUUM refuses to run inside
    // a transaction block, so the list can't be wrapped in BEGIN and COMMIT as the SQLite fill is.
    PGresult* result = PQexec(db, sql.c_str());
    if (PQresultStatus(result) != PGRES_COMMAND_OK) std::fprintf(stderr, "fill: %s", PQerrorMessage(db));
    PQclear(result);
  }
  PQfinish(db);
}

// Takes a copy, so sorting leaves the caller's times in the order they were measured.
double Percentile(std::vector<double> values, double fraction) {
  // Without this, size() - 1 below would wrap around for a run in which nothing succeeded.
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The position is cut down to a whole number and held to the last element. Of 60 times, 0.99
  // gives 59.4, so index 59, the slowest one; 0.5 gives index 30.
  return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

// `clients` threads, each on one kept-alive connection, asking `path_of(random)` for the time.
std::vector<double> Hammer(const ServerProcess& server, int clients, int seconds,
                           const std::function<std::string(std::mt19937&)>& path_of, long* failures) {
  // One list per thread, all created before the threads start, so each thread appends to its own
  // without a lock.
  std::vector<std::vector<double>> each(static_cast<std::size_t>(clients));
  std::atomic<long> failed{0};
  // One deadline for all threads. It is looked at only between requests, so a request already
  // under way is finished and counted.
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(30, 0);
      // Seeded with the thread's index, so each run and each store draws from the same random
      // sequences.
      std::mt19937 random(static_cast<unsigned>(c));
      while (Clock::now() < until) {
        // Built before the clock starts, to keep its cost out of the request's time.
        const std::string path = path_of(random);
        const auto started = Clock::now();
        const auto result = client.Get(path);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        // No answer at all and any status but 200 both count as failures, and their times stay out
        // of the percentiles.
        if (!result || result->status != 200) ++failed;
        else each[static_cast<std::size_t>(c)].push_back(ms);
      }
    });
  // The lists may be read only after the join, when no thread appends any more.
  for (std::thread& thread : threads) thread.join();
  std::vector<double> all;
  for (const auto& part : each) all.insert(all.end(), part.begin(), part.end());
  *failures = failed;
  return all;
}

void MeasureVerify(const std::string& store, const std::string& db, const TempFolder& folder, int replays) {
  // One core is left for the rest: 8 cores give 7 workers. The cast comes before the subtraction
  // because hardware_concurrency is unsigned and may answer 0, which then becomes -1 and is raised
  // to 1.
  const int workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
  ServerProcess server(folder.path() / "verify", {"--workers", std::to_string(workers), "--signups-per-hour", "0",
                                                   "--games-per-hour", "0", "--submissions-per-hour", "0"},
                       db);
  // Games issued, then played by the bot, before the clock starts.
  struct Ready {
    Player player;
    std::string game_id;
    std::string replay;
  };
  std::vector<Ready> ready;
  for (int i = 0; i < replays; ++i) {
    const Player player = SignUp(server);
    const Issued game = Issue(server, player);
    ready.push_back({player, game.game_id, RecordReplay(game.seed, folder.path())});
  }
  const auto started = Clock::now();
  // Everything is submitted before any result is waited for, so the workers have a queue to share.
  // The submitting is part of the measured time.
  for (const Ready& game : ready)
    Call(server, "POST", "/v1/games/" + game.game_id + "/replay", game.player.token, game.replay, "text/plain");
  int verified = 0;
  // Waiting in order of submission costs nothing extra, as the clock stops only when the last game
  // has settled.
  for (const Ready& game : ready)
    if (WaitSettled(server, game.game_id).value("status", "") == "verified") ++verified;
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  server.Stop();
  std::vector<double> times;
  const std::string log = server.Log();
  // Time per replay is taken from the server's own log, so this pattern must follow its wording. A
  // line ending "verified in 1.25s" yields 1.25; if none match, both percentiles print as 0.
  const std::regex line("settled [0-9a-f]{16} verified in ([0-9.]+)s");
  for (std::sregex_iterator at(log.begin(), log.end(), line), end; at != end; ++at) times.push_back(std::stod((*at)[1]));
  // The replays figure is the number verified, not the number asked for, which stands in the
  // brackets.
  std::printf("server-verify replays=%d per_s=%.1f p99_s=%.3f   (%s, %d workers; median %.3f s a replay, "
              "%d of %d verified in %.1f s)\n",
              verified, verified / seconds, Percentile(times, 0.99), store.c_str(), workers, Percentile(times, 0.5),
              verified, replays, seconds);
  std::fflush(stdout);
}

void MeasureStore(const std::string& store, const Options& options) {
  TempFolder folder;
  // Stays empty for SQLite, where the server is given only the folder.
  std::string db;
  if (store == "postgresql") {
    std::string why_not;
    PgCluster* cluster = PgCluster::Shared(&why_not);
    if (!cluster) {
      std::printf("server-bench: no PostgreSQL (%s): skipped\n", why_not.c_str());
      // Only this store is skipped; main goes on to the next.
      return;
    }
    db = cluster->NewDatabase();
    FillPostgres(db, options.entries);
  } else {
    FillSqlite(folder.path() / "data", options.entries);
  }
  {
    // The thread count follows --clients, with four to spare: 32 clients give 36.
    ServerProcess server(folder.path(), {"--no-access-log", "--http-threads", std::to_string(options.clients + 4)}, db);
    long failures = 0;
    const std::vector<double> top = Hammer(server, options.clients, options.seconds,
                                           [](std::mt19937&) { return std::string("/v1/boards/ranking?limit=100"); },
                                           &failures);
    // Only successful reads count towards the rate.
    std::printf("server-board entries=%ld rps=%.0f p50_ms=%.2f p99_ms=%.2f   (%s, %d clients, %ld failed)\n",
                options.entries, top.size() / static_cast<double>(options.seconds), Percentile(top, 0.5),
                Percentile(top, 0.99), store.c_str(), options.clients, failures);
    std::fflush(stdout);
    const long entries = options.entries;
    const std::vector<double> rank = Hammer(
        server, options.rank_clients, options.seconds,
        [entries](std::mt19937& random) {
          char id[17];
          // The id must match the fill's format: sixteen hex digits, with the 17th byte for the
          // terminator. The range takes in both ends, 1 and entries, which are the first and last
          // players made.
          std::snprintf(id, sizeof id, "%016lx", std::uniform_int_distribution<long>(1, entries)(random));
          return std::string("/v1/boards/ranking/around/") + id + "?radius=5";
        },
        &failures);
    // Hammer overwrites the failure count, so this one covers the rank requests alone.
    std::printf("server-rank entries=%ld p99_ms=%.2f   (%s, %d clients, p50_ms=%.2f, %.0f a second, %ld failed)\n",
                options.entries, Percentile(rank, 0.99), store.c_str(), options.rank_clients, Percentile(rank, 0.5),
                rank.size() / static_cast<double>(options.seconds), failures);
    std::fflush(stdout);
    // Stopped before the verification starts a server of its own, so that the two don't compete
    // for the cores.
    server.Stop();
  }
  std::string why_not;
  PgCluster* cluster = store == "postgresql" ? PgCluster::Shared(&why_not) : nullptr;
  // Verification runs on a new database, or for SQLite in a folder of its own, apart from the
  // filled board.
  MeasureVerify(store, cluster ? cluster->NewDatabase() : "", folder, options.replays);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--entries") options.entries = std::atol(value.c_str());
    else if (flag == "--clients") options.clients = std::atoi(value.c_str());
    else if (flag == "--rank-clients") options.rank_clients = std::atoi(value.c_str());
    else if (flag == "--seconds") options.seconds = std::atoi(value.c_str());
    else if (flag == "--replays") options.replays = std::atoi(value.c_str());
    else if (flag == "--stores") {
      // The list given replaces the default one instead of adding to it.
      options.stores.clear();
      std::stringstream list(value);
      for (std::string store; std::getline(list, store, ',');) options.stores.push_back(store);
    } else {
      std::fprintf(stderr, "server_bench: unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  std::printf("server-bench: %u cores on this machine\n", std::thread::hardware_concurrency());
  // One store after the other, in the order listed, so that neither takes time from the other.
  for (const std::string& store : options.stores) MeasureStore(store, options);
  return 0;
}
