#pragma once
// A small layer over libpq: connections from a fixed pool, each preparing a statement the
// first time it is used and keeping it; parameters go as text (or as bytes, for bytea).
#include <libpq-fe.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Server {

// A statement of this program: its name on the connection and its text.
struct PgStatement {
  const char* name;
  const char* sql;
};

class PgResult {
 public:
  explicit PgResult(PGresult* result) : result_(result) {}
  ~PgResult() { PQclear(result_); }
  PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;

  int rows() const { return PQntuples(result_); }
  std::string Text(int row, int column) const;
  std::int64_t Integer(int row, int column) const;
  bool IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
  std::int64_t Affected() const;
  bool ok() const;
  std::string error() const;

 private:
  PGresult* result_;
};

struct PgParam {
  PgParam(std::string text) : value(std::move(text)) {}
  PgParam(const char* text) : value(text) {}
  PgParam(std::int64_t number) : value(std::to_string(number)) {}
  PgParam(int number) : value(std::to_string(number)) {}
  static PgParam Bytes(std::string bytes) {
    PgParam param(std::move(bytes));
    param.binary = true;
    return param;
  }
  std::string value;
  bool binary = false;
};

class PgConnection {
 public:
  explicit PgConnection(const std::string& where);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Statements without parameters (schema, BEGIN, COMMIT).
  void Execute(const char* sql);
  PgResult Run(const PgStatement& statement, const std::vector<PgParam>& params, bool binary_result = false);
  // After an error: a connection that was lost is made again (its statements prepared anew).
  void Recover();

 private:
  PGconn* connection_ = nullptr;
  std::set<const char*> prepared_;
};

class PgPool;
class PgLease {
 public:
  explicit PgLease(PgPool& pool);
  ~PgLease();
  PgLease(const PgLease&) = delete;
  PgLease& operator=(const PgLease&) = delete;
  PgConnection& operator*() { return *connection_; }
  PgConnection* operator->() { return connection_; }

 private:
  PgPool& pool_;
  PgConnection* connection_;
};

class PgPool {
 public:
  PgPool(const std::string& where, int size);
  ~PgPool();

 private:
  friend class PgLease;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<PgConnection>> all_;
  std::vector<PgConnection*> free_;
};

class PgTransaction {
 public:
  explicit PgTransaction(PgConnection& connection);
  ~PgTransaction();
  void Commit();

 private:
  PgConnection& connection_;
  bool done_ = false;
};

}  // namespace Server
