#pragma once
// The persistent key-value store of strings: <data dir>/settings.db, one SQLite table
// settings(key TEXT PRIMARY KEY, value TEXT NOT NULL). Writes stay pending until Save(),
// which commits them in one transaction.
//
// The game commits after every turn, so a commit must not hold up a frame. A durable commit
// in rollback-journal mode (DELETE, synchronous=FULL) waits for two or three fsyncs: 5 to
// 12 ms here, far more on a slow disk. So while the game runs the database is in WAL mode
// with synchronous=NORMAL: Save appends the transaction to settings.db-wal with one write()
// and returns; a process that is killed, crashes or loses its session right after keeps
// the commit (it is in the kernel's cache). The fsyncs happen in checkpoints, which a
// helper thread with its own connection runs when the log has grown or a second has passed
// since the last one, so a power cut costs at most about the last second of play and never
// leaves a damaged store. Close folds the log back and returns the file to DELETE mode:
// between runs the store is the one file settings.db, in the format it always had. A store
// left in WAL mode by a kill is read back by SQLite at the next start as usual.
//
// The browser build has no threads and an in-memory file system whose fsync costs
// nothing; it keeps the rollback journal and commits in place behind the same interface.
//
// One process owns a data folder: Open takes an exclusive flock on <data dir>/volley.lock
// and keeps it until the store is destroyed (the kernel drops it when a process dies).
#include <cstdint>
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
  // created or written, or when another process holds it (`in_use` is then set).
  static std::unique_ptr<StoredSettings> Open(const std::filesystem::path& dir, std::string* error,
                                              bool* in_use = nullptr);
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
  // Commits every pending change; false when the write failed. The changes then stay
  // pending, so a later Save tries them again, and what was stored before is untouched. The
  // first failure of a run of failures is logged as an error naming the reason; the first
  // success after it is logged too.
  //
  // When settings.db has vanished from a folder that is still there, Save writes every
  // value into a new settings.db (the player's progress lives on in memory). A file that
  // another one has replaced is never written over: Save fails until the end.
  bool Save();
  // Why the last Save failed; empty when it succeeded.
  const std::string& saveProblem() const { return save_problem_; }
  // The same in a few words for the screen ("database or disk is full"); empty when saved.
  std::string saveProblemBrief() const;
  bool hasUnsavedChanges() const { return !pending_.empty(); }
  // Grows with every SetString and DeleteKey: a caller can tell whether anything changed
  // since it last saved.
  std::uint64_t changeSerial() const { return change_serial_; }

  // The last save at quit: commits what is pending, folds the write-ahead log into
  // settings.db and closes the database. False (with the reason in saveProblem()) when
  // something could not be stored. The store answers reads afterwards; writes stay pending.
  bool Close();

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
  class Checkpointer;
  StoredSettings();
  // Writes the pending changes (or, with `everything`, every value) in one transaction;
  // false with the reason in `problem`.
  bool Commit(bool everything, std::string* problem);
  // Whether settings.db is still the file this store opened; when it has vanished, opens a
  // new one in its place (answering true); false with `problem` otherwise.
  bool CheckFile(std::string* problem);
  void AfterCommit();
  void CloseDatabase(bool fold_log);
  void StartCheckpointer();
  void StopCheckpointer();

  sqlite3* db_ = nullptr;
  int lock_fd_ = -1;
  std::uint64_t file_device_ = 0;
  std::uint64_t file_inode_ = 0;
  std::unique_ptr<Checkpointer> checkpointer_;
  int wal_pages_ = 0;  // frames in the log after the last commit
#ifndef __EMSCRIPTEN__
  std::int64_t last_checkpoint_request_ms_ = 0;  // a page has no checkpointing thread
#endif
  std::string save_problem_;
  bool failing_ = false;
  bool rewrite_all_ = false;  // the file was made again: the next commit writes every value
  std::uint64_t change_serial_ = 0;
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
  // Pending changes: a value, or none for a deleted key.
  std::map<std::string, std::optional<std::string>, std::less<>> pending_;
};

}  // namespace Platform
