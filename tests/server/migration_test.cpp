// A store made by the first version of the server is taken up by this one: the schema is
// migrated at start and what it held keeps its meaning (a replay already queued goes to the
// lane its size says, and the board's ranks come out as before).
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "server/server_process.h"
#include "server/store.h"
#include "server/store_sql.h"
#include "server/store_test.h"

namespace ServerTest {
namespace {

class StoreMigration : public StoreTest {
 protected:
  TempFolder folder;
};

// Runs `sql` (several statements) on the store's database, as the first server left it.
void RunOn(const std::string& db, const std::filesystem::path& folder, const std::string& sql) {
  if (db.empty()) {
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "volley-server.db").c_str(), &connection), SQLITE_OK);
    char* error = nullptr;
    const int status = sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(status, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(connection);
    return;
  }
  PGconn* connection = PQconnectdb(db.c_str());
  ASSERT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
  PGresult* result = PQexec(connection, sql.c_str());
  EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
  PQclear(result);
  PQfinish(connection);
}

TEST_P(StoreMigration, WhatTheFirstSchemaHeldKeepsItsMeaning) {
  const std::string db = Db();
  const bool sqlite = db.empty();
  constexpr std::int64_t kDay = 1767225600;  // a UTC midnight
  const std::string day = std::to_string(kDay), next_day = std::to_string(kDay + 86400);
  // Three players of one score: two on the first day (the earlier game first), one the next.
  std::string sql = Server::FirstSchema(sqlite ? Server::SqlDialect{"INTEGER", "BLOB"}
                                               : Server::SqlDialect{"BIGINT", "BYTEA"}) +
                    "CREATE TABLE schema_version(version INTEGER NOT NULL); INSERT INTO schema_version VALUES(1);"
                    "INSERT INTO players(player_id, token_hash, name, created_at) VALUES"
                    " ('00000000000000a1', 'h', 'Ann', 0), ('00000000000000a2', 'h', 'Bob', 0),"
                    " ('00000000000000a3', 'h', 'Cy', 0), ('00000000000000a4', 'h', 'Di', 0);"
                    "INSERT INTO bests(board, period, player_id, score, level, turns, at, game_id) VALUES"
                    " ('ranking', 'all', '00000000000000a2', 50, 3, 9, " + next_day + ", '00000000000000b2'),"
                    " ('ranking', 'all', '00000000000000a3', 50, 3, 9, " + day + " + 5, '00000000000000b3'),"
                    " ('ranking', 'all', '00000000000000a4', 50, 3, 9, " + day + " + 7, '00000000000000b4');"
                    "INSERT INTO score_counts(board, period, score, n) VALUES ('ranking', 'all', 50, 3);"
                    // A long replay still queued when the first server stopped.
                    "INSERT INTO games(game_id, player_id, board, seed, issued_at, status, submitted_at) VALUES"
                    " ('00000000000000b1', '00000000000000a1', 'ranking', 7, " + day + ", 'queued', " + day + ");" +
                    (sqlite ? "INSERT INTO replays(game_id, body) VALUES('00000000000000b1', randomblob(6000));"
                            : "INSERT INTO replays(game_id, body) VALUES('00000000000000b1', "
                              "decode(repeat('78', 6000), 'hex'));");
  RunOn(db, folder.path(), sql);

  const std::unique_ptr<Server::Store> store = Server::OpenStore(sqlite ? folder.path().string() : db, 2);
  EXPECT_FALSE(store->Claim("short-only", kDay, 60, {4096, false})) << "a long replay taken for a short one";
  const std::optional<Server::Job> job = store->Claim("may-take-long", kDay, 60, {4096, true});
  ASSERT_TRUE(job);
  EXPECT_EQ(job->game_id, "00000000000000b1");
  EXPECT_EQ(job->replay.size(), 6000u);

  const struct {
    const char* player;
    std::int64_t rank;
  } ranks[] = {{"00000000000000a3", 1}, {"00000000000000a4", 2}, {"00000000000000a2", 3}};
  for (const auto& expected : ranks) {
    const std::optional<Server::BoardRow> row = store->RowOf("ranking", "all", expected.player);
    ASSERT_TRUE(row) << expected.player;
    EXPECT_EQ(row->rank, expected.rank) << expected.player;
  }
}

VOLLEY_ON_EVERY_STORE(StoreMigration);

}  // namespace
}  // namespace ServerTest
