#pragma once
// The persistent key-value store of strings: <data dir>/settings.db, one SQLite table
// settings(key TEXT PRIMARY KEY, value TEXT NOT NULL). Writes stay pending until Save(),
// which commits them in one transaction.
//
// The game commits after every turn, so a commit must not hold up a frame. A durable commit
// in rollback-journal mode (DELETE, synchronous=FULL) waits for two or three fsyncs: 5 to
// 20 ms here, far more on a slow disk. So on the desktop Save only hands the changes to a
// writer thread and returns; the thread commits them, newest value of each key winning
// when several hand-overs pile up during one commit. While the game runs the database is
// in WAL mode with synchronous=NORMAL: a commit is one write() into settings.db-wal, which
// a process that is killed, crashes or loses its session right after keeps (it is in the
// kernel's cache) and which lands a fraction of a millisecond after the hand-over. The
// fsyncs happen in checkpoints the same thread runs between commits, when the log has
// grown to the size of the database or a second has passed, so a power cut costs at most
// about the last second of play and never leaves a damaged store. A checkpoint empties the
// log's file, so the log stays near the size of the save; a commit that fails (a full
// disk) folds the log first and tries again, and the store saves again once there is room.
// The connection holds the database exclusively (no settings.db-shm is made, and no other
// program reads the file while the game runs). Close folds the log back and returns the
// file to DELETE mode: between runs the store is the one file settings.db, in the format it
// always had. A store left in WAL mode by a kill is read back at the next start.
//
// The browser build has no threads and an in-memory file system whose fsync costs
// nothing: there Save commits at once, in rollback-journal mode, behind the same interface.
//
// One process owns a data folder: Open takes an exclusive flock on <data dir>/volley.lock
// and keeps it until the store is destroyed (the kernel drops it when a process dies). A
// folder removed and made again is locked again before the next commit writes in it.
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
  // Hands every pending change to the writer (the reads see them at once). Answers false
  // when the last commit the writer tried failed: its changes are then kept and tried again
  // with the next ones, and what was stored before is untouched. The first failure of a run
  // of failures is logged as an error naming the reason (by the first Save or Flush that
  // learns of it); the first success after it is logged too.
  //
  // When settings.db has vanished from a folder that is still there, the writer puts every
  // value into a new settings.db (the player's progress lives on in memory). A file that
  // another one has replaced is never written over: saving fails until the end.
  bool Save();
  // Save, then waits until the writer has tried everything handed over so far (what failed
  // before is tried once more); false when something is not stored.
  bool Flush();
  bool saveFailing() const;
  // Once a frame: learns what the writer did since (logging a failure or a recovery once,
  // as Save does); false while saving fails.
  // Hands over what Save could not hand over without waiting, and what was set since.
  bool Poll() { return Save(); }
  // Why the last commit failed; empty when it succeeded.
  std::string saveProblem() const;
  // The same in a word or two for the screen ("disk full", "folder removed"), in English:
  // Tr() it where shown. Empty when saved.
  std::string saveProblemBrief() const;
  bool hasUnsavedChanges() const;
  // What the database holds under `key` as of the writer's last commit (none when the key
  // is not stored). While the store is open it holds settings.db for itself, so this is
  // how a check sees what reached the disk.
  std::optional<std::string> CommittedValue(std::string_view key) const;
  // The transactions committed so far (several hand-overs can share one): for measuring.
  std::uint64_t transactionCount() const;
  // Grows with every SetString and DeleteKey: a caller can tell whether anything changed
  // since it last saved.
  std::uint64_t changeSerial() const { return change_serial_; }

  // The last save at quit: commits what is pending and waits for it, folds the write-ahead
  // log into settings.db and closes the database. False (with the reason in saveProblem()) when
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
  using Changes = std::map<std::string, std::optional<std::string>, std::less<>>;
  class Writer;
  StoredSettings();
  // The writer's side (the thread that owns the connection): whether settings.db is still
  // the file this store opened (when it has vanished, a new one is opened in its place and
  // the next commit writes every value); and one transaction.
  bool CheckFile(std::string* problem);
  // Whether this store still holds the lock of its folder; one made again while the game
  // ran is locked again (false when another process was first).
  bool HoldFolderLock(std::string* problem);
  bool Commit(const Changes& batch, std::string* problem);
  void AfterCommit();
  // Folds the write-ahead log into settings.db and empties it; false when that failed.
  bool FoldLog();
  void InstallLogHook();
  // The game's side: logs a change of the writer's state once; answers whether it saves.
  // Without `wait` it answers what it last knew while the writer holds its lock.
  bool Report(bool wait);
  void CloseDatabase(bool fold_log);

  sqlite3* db_ = nullptr;
  int lock_fd_ = -1;
  std::uint64_t file_device_ = 0;
  std::uint64_t file_inode_ = 0;
  // The writer's own: what the database holds, the log's size, the last checkpoint.
  std::map<std::string, std::string, std::less<>> stored_;
  int wal_pages_ = 0;
  int checkpoint_pages_ = 16;  // the log's size, in pages, that asks for a checkpoint
  std::int64_t last_checkpoint_ms_ = 0;
  bool rewrite_all_ = false;  // the file was made again: the next commit writes every value
  bool closed_ = false;       // Close or the destructor let the connection go for good
  std::unique_ptr<Writer> writer_;
  bool reported_failing_ = false;
  std::uint64_t change_serial_ = 0;
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
  // Pending changes: a value, or none for a deleted key.
  Changes pending_;
  // Saved, and not yet taken by the writer (it held its lock at the time).
  Changes handover_;
};

}  // namespace Platform
