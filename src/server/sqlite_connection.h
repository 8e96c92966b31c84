#pragma once
// A small layer over SQLite's C interface: connections with their prepared statements kept
// for reuse, handed out from a fixed pool, and statements bound by position.
#include <sqlite3.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Server {

class SqliteConnection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs statements without parameters (schema, BEGIN, COMMIT).
  void Execute(const char* sql);
  sqlite3_stmt* Prepared(const char* sql);
  std::int64_t Changes() const { return sqlite3_changes64(db_); }
  void Fail(const char* what) const;

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

// One statement in use: parameters bound from 1, rows stepped, reset when it goes.
class SqliteQuery {
 public:
  SqliteQuery(SqliteConnection& connection, const char* sql);
  ~SqliteQuery();
  SqliteQuery(const SqliteQuery&) = delete;
  SqliteQuery& operator=(const SqliteQuery&) = delete;

  SqliteQuery& Bind(std::string_view text);
  SqliteQuery& Bind(std::int64_t number);
  SqliteQuery& BindBlob(std::string_view bytes);
  // True while there is a row; false when done.
  bool Step();
  // Steps a statement that returns no rows.
  void Run();
  std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
  std::string Text(int column) const;
  bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

 private:
  SqliteConnection& connection_;
  sqlite3_stmt* statement_;
  int next_ = 1;
};

// A connection of the pool, given back when it goes.
class SqlitePool;
class SqliteLease {
 public:
  SqliteLease(SqlitePool& pool);
  ~SqliteLease();
  SqliteLease(const SqliteLease&) = delete;
  SqliteLease& operator=(const SqliteLease&) = delete;
  SqliteConnection& operator*() { return *connection_; }
  SqliteConnection* operator->() { return connection_; }

 private:
  SqlitePool& pool_;
  SqliteConnection* connection_;
};

class SqlitePool {
 public:
  SqlitePool(const std::string& path, int size);
  ~SqlitePool();

 private:
  friend class SqliteLease;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<SqliteConnection*> all_;
  std::vector<SqliteConnection*> free_;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when left by an exception or without Commit().
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteConnection& connection);
  ~SqliteTransaction();
  void Commit();

 private:
  SqliteConnection& connection_;
  bool done_ = false;
};

}  // namespace Server
