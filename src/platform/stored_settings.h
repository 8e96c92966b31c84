#pragma once
// The persistent key-value store of strings: <data dir>/settings.db, one SQLite table
// settings(key TEXT PRIMARY KEY, value TEXT NOT NULL). Writes stay pending until Save(),
// which commits them durably in one transaction.
//
// The database runs in SQLite's default rollback-journal mode (DELETE) with
// synchronous=FULL: a commit is on the disk when Save returns, and the store is always the
// one file settings.db between runs. WAL would add -wal and -shm files that hold committed
// data until a checkpoint (a copy of settings.db alone could miss the last save) and buys
// concurrent readers, which a single game process never has.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Platform {

class StoredSettings {
 public:
  // Opens or creates <dir>/settings.db (creating dir). A file that is not a readable SQLite
  // database is moved aside under a timestamped name (a warning says where) and a fresh
  // store is started. Answers none with a reason in `error` when the folder cannot be
  // created or written.
  static std::unique_ptr<StoredSettings> Open(const std::filesystem::path& dir, std::string* error);
  // A store that lives in memory only (tests, tools).
  static std::unique_ptr<StoredSettings> InMemory();

  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  bool HasKey(std::string_view key) const;
  std::optional<std::string> Get(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  // Every key (pending changes included) that begins with `prefix`, in order; for finding
  // what KeepAside has kept.
  std::vector<std::string> Keys(std::string_view prefix = "") const;
  // Commits every pending change; false (and an error logged) when the write failed. The
  // changes then stay pending, so a later Save tries them again.
  bool Save();

  // Keeps a text that could not be used under "<key>.broken-<local time>" (a counter is
  // added when that key is taken) and commits at once, so that nothing the player had is
  // lost when the game goes on without it. Answers the key, or none when it could not be
  // stored (the error is logged).
  std::optional<std::string> KeepAside(std::string_view key, std::string_view text);

  // The local time as "20261223-014501", the suffix of the names of kept-aside data.
  static std::string TimeStamp();

  const std::filesystem::path& file() const { return file_; }
  bool inMemory() const { return db_ == nullptr; }

  // The store the running application uses; set by the application, none in plain tests.
  static StoredSettings* Current();
  static void SetCurrent(StoredSettings* settings);

 private:
  StoredSettings() = default;
  bool Commit();
  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
  // Pending changes: a value, or none for a deleted key.
  std::map<std::string, std::optional<std::string>, std::less<>> pending_;
};

}  // namespace Platform
