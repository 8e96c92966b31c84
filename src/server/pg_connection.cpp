#include "server/pg_connection.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace Server {
namespace {

std::string OneLine(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

}  // namespace

std::string PgResult::Text(int row, int column) const {
  return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::int64_t PgResult::Integer(int row, int column) const {
  return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10);
}

bool PgResult::ok() const {
  const ExecStatusType status = PQresultStatus(result_);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string PgResult::error() const { return OneLine(PQresultErrorMessage(result_)); }

std::int64_t PgResult::Affected() const {
  const char* count = PQcmdTuples(result_);
  return count && *count ? std::strtoll(count, nullptr, 10) : 0;
}

PgConnection::PgConnection(const std::string& where) {
  connection_ = PQconnectdb(where.c_str());
  if (PQstatus(connection_) != CONNECTION_OK) {
    const std::string why = OneLine(PQerrorMessage(connection_));
    PQfinish(connection_);
    throw std::runtime_error("cannot connect to PostgreSQL: " + why);
  }
  Execute("SET client_min_messages = warning");
  // Every statement is prepared, and each reads a few rows along an index whatever its values.
  // Left to choose, PostgreSQL plans a statement again at every run while it guesses a plan for
  // any value to cost more (a board's neighbours: 1.5 ms of planning for 0.5 ms of reading),
  // and where it does settle on one, not knowing a LIMIT it takes a tenth of the table and
  // starts parallel workers and JIT compilation (7 and 8 ms of a board read that takes one).
  // One plan for every value, without either, serves all of them.
  Execute("SET plan_cache_mode = force_generic_plan");
  Execute("SET jit = off");
  Execute("SET max_parallel_workers_per_gather = 0");
}

PgConnection::~PgConnection() { PQfinish(connection_); }

void PgConnection::Execute(const char* sql) {
  PgResult result(PQexec(connection_, sql));
  if (!result.ok()) throw std::runtime_error("PostgreSQL: " + result.error());
}

PgResult PgConnection::Run(const PgStatement& statement, const std::vector<PgParam>& params, bool binary_result) {
  if (!prepared_.count(statement.name)) {
    PgResult made(PQprepare(connection_, statement.name, statement.sql, 0, nullptr));
    if (!made.ok()) throw std::runtime_error(std::string("PostgreSQL prepare ") + statement.name + ": " + made.error());
    prepared_.insert(statement.name);
  }
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  for (const PgParam& param : params) {
    values.push_back(param.value.data());
    lengths.push_back(static_cast<int>(param.value.size()));
    formats.push_back(param.binary ? 1 : 0);
  }
  PgResult result(PQexecPrepared(connection_, statement.name, static_cast<int>(params.size()), values.data(),
                                 lengths.data(), formats.data(), binary_result ? 1 : 0));
  if (!result.ok()) throw std::runtime_error(std::string("PostgreSQL ") + statement.name + ": " + result.error());
  return result;
}

void PgConnection::Recover() {
  if (PQstatus(connection_) == CONNECTION_OK) {
    // Leave any transaction an error left open.
    PgResult ignored(PQexec(connection_, "ROLLBACK"));
    return;
  }
  PQreset(connection_);
  prepared_.clear();
}

PgPool::PgPool(const std::string& where, int size) {
  for (int i = 0; i < std::max(size, 1); ++i) all_.push_back(std::make_unique<PgConnection>(where));
  for (auto& connection : all_) free_.push_back(connection.get());
}

PgPool::~PgPool() = default;

PgLease::PgLease(PgPool& pool) : pool_(pool) {
  std::unique_lock lock(pool_.mutex_);
  pool_.returned_.wait(lock, [&] { return !pool_.free_.empty(); });
  connection_ = pool_.free_.back();
  pool_.free_.pop_back();
}

PgLease::~PgLease() {
  if (std::uncaught_exceptions() > 0) connection_->Recover();
  {
    std::lock_guard lock(pool_.mutex_);
    pool_.free_.push_back(connection_);
  }
  pool_.returned_.notify_one();
}

PgTransaction::PgTransaction(PgConnection& connection) : connection_(connection) { connection_.Execute("BEGIN"); }

PgTransaction::~PgTransaction() {
  if (!done_) {
    try {
      connection_.Execute("ROLLBACK");
    } catch (const std::exception&) {
      // The connection is gone; the server ended the transaction with it.
    }
  }
}

void PgTransaction::Commit() {
  connection_.Execute("COMMIT");
  done_ = true;
}

}  // namespace Server
