#pragma once
// The persistent key-value store of strings: <data dir>/settings.db, one SQLite table
// settings(key TEXT PRIMARY KEY, value TEXT NOT NULL). Writes stay pending until Save(),
// which commits them durably in one transaction.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
  // Commits every pending change; false (and an error logged) when the write failed.
  bool Save();

  const std::filesystem::path& file() const { return file_; }

  // The store the running application uses; set by the application, none in plain tests.
  static StoredSettings* Current();
  static void SetCurrent(StoredSettings* settings);

 private:
  StoredSettings() = default;
  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
  // Pending changes: a value, or none for a deleted key.
  std::map<std::string, std::optional<std::string>, std::less<>> pending_;
};

}  // namespace Platform
