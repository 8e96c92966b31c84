#include "platform/stored_settings.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include "platform/log.h"

namespace Platform {
namespace {

StoredSettings* current_settings = nullptr;

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Opens the file and reads every row; false when it is not a readable settings database.
bool OpenAndRead(const std::filesystem::path& file, sqlite3** out,
                 std::map<std::string, std::string, std::less<>>* values) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  if (!Exec(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const int value_size = sqlite3_column_bytes(statement, 1);
    if (key) (*values)[key] = std::string(value ? value : "", static_cast<size_t>(value_size));
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) {
    sqlite3_close(db);
    values->clear();
    return false;
  }
  *out = db;
  return true;
}

}  // namespace

StoredSettings* StoredSettings::Current() { return current_settings; }
void StoredSettings::SetCurrent(StoredSettings* settings) { current_settings = settings; }

std::unique_ptr<StoredSettings> StoredSettings::InMemory() {
  auto store = std::unique_ptr<StoredSettings>(new StoredSettings());
  std::map<std::string, std::string, std::less<>> values;
  OpenAndRead(":memory:", &store->db_, &values);
  return store;
}

std::unique_ptr<StoredSettings> StoredSettings::Open(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    if (error) *error = "cannot create the folder (" + (ec ? ec.message() : std::string("not a folder")) + ")";
    return nullptr;
  }
  // Probe that the folder takes new files before SQLite tries to.
  const auto probe = dir / ".volley-write-test";
  {
    std::ofstream out(probe);
    if (!out) {
      if (error) *error = "the folder is not writable";
      return nullptr;
    }
  }
  std::filesystem::remove(probe, ec);

  auto store = std::unique_ptr<StoredSettings>(new StoredSettings());
  store->file_ = dir / "settings.db";
  if (!OpenAndRead(store->file_, &store->db_, &store->values_)) {
    // Keep the unreadable file as it is, under a new name, and start afresh.
    const auto aside = dir / ("settings.db.broken-" + Timestamp());
    std::filesystem::rename(store->file_, aside, ec);
    if (ec) {
      if (error) *error = "settings.db is unreadable and cannot be moved aside (" + ec.message() + ")";
      return nullptr;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      auto side = store->file_;
      side += suffix;
      if (std::filesystem::exists(side, ec)) {
        auto side_aside = aside;
        side_aside += suffix;
        std::filesystem::rename(side, side_aside, ec);
      }
    }
    Log::Warning("settings.db was not a readable settings database; it was kept as " + aside.string() +
                 " and a new one was started");
    store->values_.clear();
    if (!OpenAndRead(store->file_, &store->db_, &store->values_)) {
      if (error) *error = "cannot create settings.db";
      return nullptr;
    }
  }
  return store;
}

StoredSettings::~StoredSettings() {
  if (db_) sqlite3_close(db_);
}

bool StoredSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<std::string> StoredSettings::Get(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  pending_[std::string(key)] = std::string(value);
}

void StoredSettings::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  pending_[std::string(key)] = std::nullopt;
}

bool StoredSettings::Save() {
  if (pending_.empty()) return true;
  if (!db_) return false;
  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    Log::Error(std::string("Saving the settings failed: ") + sqlite3_errmsg(db_));
    return false;
  }
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               -1, &upsert, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &erase, nullptr) == SQLITE_OK;
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    sqlite3_stmt* statement = it->second ? upsert : erase;
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
    if (it->second)
      sqlite3_bind_text(statement, 2, it->second->data(), static_cast<int>(it->second->size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(statement) == SQLITE_DONE;
  }
  sqlite3_finalize(upsert);
  sqlite3_finalize(erase);
  if (ok && Exec(db_, "COMMIT")) {
    pending_.clear();
    return true;
  }
  Log::Error(std::string("Saving the settings failed: ") + sqlite3_errmsg(db_));
  Exec(db_, "ROLLBACK");
  return false;
}

}  // namespace Platform
