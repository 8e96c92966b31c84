/*
 * Opens the SQLite database and runs statements on it. A SqliteLease takes a connection from the
 * pool, SqliteQuery borrows one of that connection's cached statements, binds its parameters in
 * order and steps through the rows, and SqliteTransaction brackets several of these. Errors from
 * SQLite are thrown as std::runtime_error with its message. Queries and transactions must end
 * before the lease they run on, which declaring them after it ensures.
 */
#include "server/sqlite_connection.h"

#include <stdexcept>

namespace Server {

SqliteConnection::SqliteConnection(const std::string& path) {
  // NOMUTEX turns off SQLite's own locking of the connection, so one thread at a time may use it;
  // holding a lease gives that.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite may hand back a handle even when opening fails; its message is copied before the
    // close frees it.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + path + ": " + why);
  }
  // Set before the first statement, so that the WAL switch too waits up to ten seconds for another
  // connection's lock.
  sqlite3_busy_timeout(db_, 10000);
  sqlite3_extended_result_codes(db_, 1);
  Execute("PRAGMA journal_mode=WAL");
  Execute("PRAGMA synchronous=NORMAL");
  Execute("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
  // Statements go first, because sqlite3_close refuses to close a connection that still has some.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteConnection::Fail(const char* what) const {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteConnection::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string why = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw std::runtime_error("sqlite: " + why);
  }
}

// Keyed by the address of the statement's text: every statement is a literal of this program.
sqlite3_stmt* SqliteConnection::Prepared(const char* sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
    Fail("sqlite prepare");
  statements_.emplace(sql, statement);
  return statement;
}

SqliteQuery::SqliteQuery(SqliteConnection& connection, const char* sql)
    : connection_(connection), statement_(connection.Prepared(sql)) {}

SqliteQuery::~SqliteQuery() {
  // The statement stays in the connection's cache, so the next query with the same text must find
  // it rewound and unbound. Two live queries on one connection must not share a text.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

SqliteQuery& SqliteQuery::Bind(std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary may be bound.
  if (sqlite3_bind_text(statement_, next_++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    connection_.Fail("sqlite bind");
  return *this;
}

SqliteQuery& SqliteQuery::Bind(std::int64_t number) {
  if (sqlite3_bind_int64(statement_, next_++, number) != SQLITE_OK) connection_.Fail("sqlite bind");
  return *this;
}

SqliteQuery& SqliteQuery::BindBlob(std::string_view bytes) {
  if (sqlite3_bind_blob64(statement_, next_++, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK)
    connection_.Fail("sqlite bind");
  return *this;
}

bool SqliteQuery::Step() {
  const int status = sqlite3_step(statement_);
  if (status == SQLITE_ROW) return true;
  if (status == SQLITE_DONE) return false;
  connection_.Fail("sqlite step");
  return false;
}

void SqliteQuery::Run() {
  while (Step()) {
  }
}

std::string SqliteQuery::Text(int column) const {
  // Read as a blob with its length, so zero bytes inside survive; NULL and an empty value both
  // give an empty string.
  const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

SqlitePool::SqlitePool(const std::string& path, int size) {
  for (int i = 0; i < std::max(size, 1); ++i) all_.push_back(new SqliteConnection(path));
  free_ = all_;
}

SqlitePool::~SqlitePool() {
  for (SqliteConnection* connection : all_) delete connection;
}

SqliteLease::SqliteLease(SqlitePool& pool) : pool_(pool) {
  std::unique_lock lock(pool_.mutex_);
  // A thread that already holds a lease can wait here forever if it takes another.
  pool_.returned_.wait(lock, [&] { return !pool_.free_.empty(); });
  connection_ = pool_.free_.back();
  pool_.free_.pop_back();
}

SqliteLease::~SqliteLease() {
  {
    std::lock_guard lock(pool_.mutex_);
    pool_.free_.push_back(connection_);
  }
  pool_.returned_.notify_one();
}

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
  connection_.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
  if (!done_) {
    try {
      connection_.Execute("ROLLBACK");
    } catch (const std::exception&) {
      // Nothing to roll back: SQLite already ended the transaction on the error.
    }
  }
}

void SqliteTransaction::Commit() {
  // When COMMIT throws, done_ stays false and the destructor still tries to roll back.
  connection_.Execute("COMMIT");
  done_ = true;
}

}  // namespace Server
