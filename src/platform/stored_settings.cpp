#include "platform/stored_settings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

#include <condition_variable>
#include <mutex>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "platform/format.h"
#include "platform/log.h"
#include "platform/translation.h"
#include "platform/web/web_page.h"

namespace Platform {
namespace {

StoredSettings* current_settings = nullptr;

constexpr const char* kFileName = "settings.db";
constexpr const char* kLockFileName = "volley.lock";

#ifdef __EMSCRIPTEN__
constexpr bool kWriteAheadLog = false;
#else
constexpr bool kWriteAheadLog = true;
#endif
// A checkpoint is asked for when the log holds as many pages (4 KiB each) as the database
// itself, and never fewer than kMinCheckpointPages, or when a second has passed since the
// last one. It folds the log into settings.db and cuts the log's file back to nothing: the
// log stays near the size of the save, so that a small folder never fills up with it.
constexpr int kMinCheckpointPages = 16;
#ifndef __EMSCRIPTEN__
constexpr std::int64_t kCheckpointIntervalMs = 1000;
#endif

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Why a database could not be used: the file itself is bad (it is moved aside and a fresh
// store is started), or the folder or file cannot be written (the caller gets the reason
// and nothing is touched).
enum class OpenProblem { None, Broken, Unwritable };

struct OpenResult {
  OpenProblem problem = OpenProblem::None;
  std::string reason;
};

OpenProblem Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:     // a settings table of another shape
    case SQLITE_MISMATCH:
    case SQLITE_FORMAT:
      return OpenProblem::Broken;
    default:
      return OpenProblem::Unwritable;  // read-only, locked, I/O, disk full, no permission
  }
}

// A statement bound to one connection, finalized on every way out.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int code() const { return code_; }
  sqlite3_stmt* get() const { return stmt_; }
  bool BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: the statement outlives some of the views bound to it.
    code_ = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return code_ == SQLITE_OK;
  }
  int Step() { return code_ = sqlite3_step(stmt_); }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

OpenResult Fail(sqlite3* db, int code, std::string_view what) {
  return {Classify(code), Format("{0}: {1}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(code))};
}

OpenResult Execute(sqlite3* db, const char* sql, std::string_view what) {
  char* message = nullptr;
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return {};
  OpenResult result{Classify(code), Format("{0}: {1}", what, message ? message : sqlite3_errstr(code))};
  sqlite3_free(message);
  return result;
}

// SQLite's own recovery may delete journal files beside a file it cannot read, so a file
// that is plainly no database is recognised before SQLite touches anything.
OpenResult CheckHeader(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  if (!std::filesystem::is_regular_file(file, error)) return {OpenProblem::Broken, "not a file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {OpenProblem::Unwritable, Format("cannot read {0}: {1}", file.string(), std::strerror(errno))};
  static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
  // Bytes 18 and 19: the file format versions for writing and for reading (1 for a
  // rollback journal, 2 for a write-ahead log). A higher one makes SQLite open the file
  // read-only, or not at all, and no save could ever be written into it.
  constexpr std::size_t kWriteVersion = 18, kReadVersion = 19;
  char header[kReadVersion + 1] = {};
  in.read(header, sizeof header);
  const auto length = in.gcount();
  if (length == 0) return {};  // SQLite takes an empty file for an empty database
  if (length < static_cast<std::streamsize>(sizeof kMagic) || std::memcmp(header, kMagic, sizeof kMagic) != 0)
    return {OpenProblem::Broken, "no SQLite header"};
  if (length == static_cast<std::streamsize>(sizeof header))
    for (const std::size_t at : {kWriteVersion, kReadVersion})
      if (header[at] != 1 && header[at] != 2)
        return {OpenProblem::Broken, Format("a file format this game cannot write (version {0} at byte {1})",
                                            static_cast<int>(static_cast<unsigned char>(header[at])), at)};
  return {};
}

// Opens the database, checks it and reads every row into `values`.
OpenResult OpenDatabase(const std::filesystem::path& file, sqlite3** out,
                        std::map<std::string, std::string, std::less<>>& values) {
  if (OpenResult header = CheckHeader(file); header.problem != OpenProblem::None) return header;
  sqlite3* db = nullptr;
  const int open_code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto close = [&db] {
    sqlite3_close_v2(db);
    db = nullptr;
  };
  if (open_code != SQLITE_OK) {
    OpenResult result{OpenProblem::Unwritable, Format("cannot open {0}: {1}", file.string(),
                                                      db ? sqlite3_errmsg(db) : sqlite3_errstr(open_code))};
    close();
    return result;
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    close();
    return {OpenProblem::Unwritable, Format("{0} is read-only", file.string())};
  }
  sqlite3_busy_timeout(db, 2000);

  OpenResult result;
  if (kWriteAheadLog) {
    // One process owns the folder (the lock file), so the connection keeps the database
    // to itself: the log's index then lives in this process's memory, not in a
    // settings.db-shm mapped from the disk (which the system could take away under it).
    result = Execute(db, "PRAGMA locking_mode=EXCLUSIVE", "cannot set the locking mode");
    if (result.problem == OpenProblem::None)
      result = Execute(db, "PRAGMA journal_mode=WAL", "cannot set the journal mode");
    if (result.problem == OpenProblem::None)
      result = Execute(db, "PRAGMA synchronous=NORMAL", "cannot set the write mode");
    // Checkpoints are the helper thread's job (and Close's); the commit never runs one.
    if (result.problem == OpenProblem::None)
      result = Execute(db, "PRAGMA wal_autocheckpoint=0", "cannot set the checkpoints");
  } else {
    result = Execute(db, "PRAGMA journal_mode=DELETE", "cannot set the journal mode");
    if (result.problem == OpenProblem::None)
      result = Execute(db, "PRAGMA synchronous=FULL", "cannot set synchronous writes");
  }
  if (result.problem == OpenProblem::None) {
    // The full check: the quick one misses an index that no longer matches its table (a
    // file cut short), and the next save would then add a second row for a key.
    Statement check(db, "PRAGMA integrity_check");
    if (check.code() != SQLITE_OK) {
      result = Fail(db, check.code(), "cannot check the database");
    } else if (check.Step() != SQLITE_ROW) {
      result = Fail(db, check.code(), "cannot check the database");
    } else if (const std::string verdict = ColumnText(check.get(), 0); verdict != "ok") {
      result = {OpenProblem::Broken, Format("damaged database: {0}", verdict)};
    }
  }
  if (result.problem == OpenProblem::None)
    result = Execute(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
                     "cannot create the settings table");
  if (result.problem == OpenProblem::None) {
    Statement select(db, "SELECT key, value FROM settings");
    if (select.code() != SQLITE_OK) {
      result = Fail(db, select.code(), "cannot read the settings table");
    } else {
      values.clear();
      while (select.Step() == SQLITE_ROW) values[ColumnText(select.get(), 0)] = ColumnText(select.get(), 1);
      if (select.code() != SQLITE_DONE) result = Fail(db, select.code(), "cannot read the settings table");
    }
  }
  if (result.problem != OpenProblem::None) {
    values.clear();
    close();
    return result;
  }
  *out = db;
  return {};
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The journal files beside the database as they were before SQLite opened it: SQLite
// deletes a journal it cannot use, and those bytes go aside with a damaged database.
struct Companions {
  std::vector<std::pair<std::string, std::string>> files;  // suffix, bytes
  // The database's own bytes: opening a damaged file can still write to it (setting the
  // journal mode rewrites two header bytes) before the check finds the damage.
  std::optional<std::string> database;
};

Companions ReadCompanions(const std::filesystem::path& file) {
  constexpr std::uintmax_t kLargest = 16u << 20;  // a settings journal is a few pages
  Companions companions;
  {
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) <= kLargest) {
      std::ifstream in(file, std::ios::binary);
      companions.database = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  for (const char* suffix : kCompanionSuffixes) {
    const std::filesystem::path path = file.string() + suffix;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kLargest)
      continue;
    std::ifstream in(path, std::ios::binary);
    companions.files.emplace_back(suffix, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return companions;
}

// Moves the database and its journal files to "<file>.broken-<time>[-n]"; answers the new
// name of the database, or none (with `reason`) when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, const Companions& before,
                                               std::string* reason) {
  const std::string base = file.string() + ".broken-" + StoredSettings::TimeStamp();
  std::filesystem::path target = base;
  for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code error;
  std::filesystem::rename(file, target, error);
  if (error) {
    *reason = Format("cannot move {0} aside: {1}", file.string(), error.message());
    return std::nullopt;
  }
  if (before.database) {
    // What was there before the game opened it, to the byte.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << *before.database;
    if (!out.flush()) {
      *reason = Format("cannot keep {0} as it was", target.string());
      return std::nullopt;
    }
  }
  for (const char* suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = file.string() + suffix;
    const std::filesystem::path companion_target = target.string() + suffix;
    if (Exists(companion)) {
      std::filesystem::rename(companion, companion_target, error);
      if (error) {
        // A journal left beside a fresh database would be played back into it.
        *reason = Format("cannot move {0} aside: {1}", companion.string(), error.message());
        return std::nullopt;
      }
    } else {
      for (const auto& [kept_suffix, bytes] : before.files) {
        if (kept_suffix != suffix) continue;
        std::ofstream out(companion_target, std::ios::binary);
        out << bytes;
      }
    }
  }
  return target;
}

// Creates and removes a file in `dir`: the only sure test that the folder takes new files
// (SQLite needs that for its journal on every commit).
bool CanCreateFilesIn(const std::filesystem::path& dir, std::string* reason) {
  const std::filesystem::path probe = dir / Format(".settings-write-check-{0}", ::getpid());
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    *reason = Format("cannot write in the data folder {0}: {1}", dir.string(), std::strerror(errno));
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// Takes the folder's lock file; -1 with `reason` (and `in_use` when another process holds
// it). The descriptor is not inherited by programs the game starts.
int LockFolder(const std::filesystem::path& dir, std::string* reason, bool* in_use) {
  const std::filesystem::path file = dir / kLockFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    *reason = Format("cannot open the lock file {0}: {1}", file.string(), std::strerror(errno));
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      *in_use = true;
      *reason = Format("the data folder {0} is in use by another volley; quit that one first", dir.string());
    } else {
      *reason = Format("cannot lock the data folder {0}: {1}", dir.string(), std::strerror(error));
    }
    return -1;
  }
  return fd;
}

bool FileIdentity(const std::filesystem::path& file, std::uint64_t* device, std::uint64_t* inode) {
  struct stat info{};
  if (::stat(file.c_str(), &info) != 0) return false;
  *device = static_cast<std::uint64_t>(info.st_dev);
  *inode = static_cast<std::uint64_t>(info.st_ino);
  return true;
}

}  // namespace

// The commits of a store on the disk. On the desktop a thread of its own makes them: Save
// hands the changes over and returns. Changes handed over while a commit runs wait, merged
// (the newest value of a key wins), and go in the next one. The thread owns the database
// connection while it runs; everything below `mutex` is shared with the game's thread.
class StoredSettings::Writer {
 public:
  explicit Writer(StoredSettings& store) : store_(store) {
#ifndef __EMSCRIPTEN__
    if (!store.file_.empty()) thread_ = std::thread([this] { Run(); });
#endif
  }
  ~Writer() { Stop(); }

  // Moves `newer` into `into`, the newer value of a key winning.
  static void Merge(Changes& into, Changes& newer) {
    for (auto& [key, value] : newer) into.insert_or_assign(key, std::move(value));
    newer.clear();
  }

  // Game thread: hands `changes` over (they are gone from it afterwards).
  void Hand(Changes& changes) {
    if (!threaded()) {
      Merge(queue_, changes);
      WriteQueued();
      return;
    }
    {
      std::lock_guard lock(mutex_);
      Merge(queue_, changes);
      ++handed_;
    }
    wake_.notify_one();
  }
  // Game thread: the same without ever waiting. While the writer holds the lock just then
  // (for a few instructions, or longer if the system took its core away) the changes stay
  // in `changes`, for the next try; false then.
  bool TryHand(Changes& changes) {
    if (!threaded()) {
      Hand(changes);
      return true;
    }
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    Merge(queue_, changes);
    ++handed_;
    lock.unlock();
    wake_.notify_one();
    return true;
  }
  // Game thread: waits until every hand-over so far has been tried (a failed one is tried
  // once more); false when something is not stored.
  bool Flush() {
    if (!threaded()) {
      WriteQueued();
      return !failing_;
    }
    std::unique_lock lock(mutex_);
    retry_ = true;
    const std::uint64_t target = ++handed_;
    wake_.notify_one();
    done_.wait(lock, [&] { return finished_ >= target; });
    return !failing_;
  }
  void Stop() {
#ifndef __EMSCRIPTEN__
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
#endif
  }

  struct State {
    bool failing = false;
    bool unsaved = false;
    std::string problem;
  };
  State state() {
    std::lock_guard lock(mutex_);
    return {failing_, !queue_.empty() || !failed_.empty(), problem_};
  }
  bool failing() {
    std::lock_guard lock(mutex_);
    return failing_;
  }
  // None while the writer holds the lock.
  std::optional<State> TryState() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return std::nullopt;
    return State{failing_, !queue_.empty() || !failed_.empty(), problem_};
  }
  std::uint64_t transactions() {
    std::lock_guard lock(mutex_);
    return transactions_;
  }
  std::optional<std::string> Committed(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = store_.stored_.find(key);
    if (found == store_.stored_.end()) return std::nullopt;
    return found->second;
  }

 private:
  bool threaded() const {
#ifndef __EMSCRIPTEN__
    return thread_.joinable();
#else
    return false;
#endif
  }

  // Writes what is queued (after what failed before); runs on the thread that owns the
  // connection, with `mutex_` not held when threaded.
  void WriteBatch(Changes& batch) {
    std::string problem;
    const bool checked = store_.CheckFile(&problem);
    bool saved = checked && store_.Commit(batch, &problem);
    // The disk may be full of the log itself: fold it into settings.db, which frees its
    // room, and try once more.
    if (checked && !saved && store_.db_ != nullptr && store_.FoldLog()) {
      problem.clear();
      saved = store_.Commit(batch, &problem);
    }
    if (saved) {
      store_.rewrite_all_ = false;
      store_.AfterCommit();
    }
    std::lock_guard lock(mutex_);
    if (saved) {
      // Under the lock: CommittedValue reads it from the game's thread.
      for (auto& [key, value] : batch) {
        if (value) {
          store_.stored_.insert_or_assign(key, std::move(*value));
        } else {
          store_.stored_.erase(key);
        }
      }
      batch.clear();
    }
    if (!saved) {
      // Kept for the next try, under anything newer.
      Merge(batch, failed_);
      failed_ = std::move(batch);
    }
    failing_ = !saved;
    transactions_ += saved;
    problem_ = std::move(problem);
  }
  void WriteQueued() {
    Changes batch = std::move(failed_);
    failed_.clear();
    Merge(batch, queue_);
    if (batch.empty() && !failing_) return;
    WriteBatch(batch);
  }

#ifndef __EMSCRIPTEN__
  void Run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty() || retry_ || finished_ < handed_; });
      const std::uint64_t serial = handed_;
      const bool something = !queue_.empty() || retry_;
      retry_ = false;
      if (something) {
        Changes batch = std::move(failed_);
        failed_.clear();
        Merge(batch, queue_);
        const bool try_again = failing_;
        lock.unlock();
        if (!batch.empty() || try_again) WriteBatch(batch);
        lock.lock();
      }
      finished_ = serial;
      done_.notify_all();
      if (stop_ && queue_.empty()) break;
    }
  }
#endif

  StoredSettings& store_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  Changes queue_;   // handed over, not yet tried
  Changes failed_;  // tried and not stored
  std::uint64_t handed_ = 0;
  std::uint64_t finished_ = 0;
  bool retry_ = false;
  bool failing_ = false;
  std::uint64_t transactions_ = 0;
  std::string problem_;
#ifndef __EMSCRIPTEN__
  bool stop_ = false;   // the writer thread's; a page writes on the game's thread
  std::thread thread_;  // last: starts once the rest exists
#endif
};

StoredSettings::StoredSettings() = default;

void StoredSettings::InstallLogHook() {
  if (db_ == nullptr) return;
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<StoredSettings*>(self)->wal_pages_ = pages;
        return SQLITE_OK;
      },
      this);
}

void StoredSettings::AfterCommit() {
#ifdef __EMSCRIPTEN__
  volley_web_persist();  // the page copies the folder into IndexedDB
#else
  if (!kWriteAheadLog || db_ == nullptr) return;
  // On the writer's thread: the fsyncs of a checkpoint hold up only later commits, which
  // meanwhile wait merged. Done between commits on the one connection, a checkpoint lets
  // the log start again from its beginning.
  if (wal_pages_ >= checkpoint_pages_ || NowMs() - last_checkpoint_ms_ >= kCheckpointIntervalMs) FoldLog();
#endif
}

bool StoredSettings::FoldLog() {
  if (!kWriteAheadLog || db_ == nullptr) return true;
  last_checkpoint_ms_ = NowMs();
  // A failure (no room for settings.db to grow) leaves the commits in the log, where they
  // are safe; the next checkpoint tries again.
  const bool folded = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
  if (folded) wal_pages_ = 0;
  Statement count(db_, "PRAGMA page_count");
  if (count.code() == SQLITE_OK && count.Step() == SQLITE_ROW)
    checkpoint_pages_ = std::max(kMinCheckpointPages, sqlite3_column_int(count.get(), 0));
  return folded;
}

std::unique_ptr<StoredSettings> StoredSettings::Open(const std::filesystem::path& dir, std::string* error,
                                                    bool* in_use) {
  std::string reason;
  bool held = false;
  if (in_use) *in_use = false;
  auto fail = [&](std::string why) -> std::unique_ptr<StoredSettings> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (dir.empty()) return fail("no data folder given");
  std::error_code fs_error;
  std::filesystem::create_directories(dir, fs_error);
  if (fs_error) return fail(Format("cannot create the data folder {0}: {1}", dir.string(), fs_error.message()));
  if (!std::filesystem::is_directory(dir, fs_error))
    return fail(Format("the data folder {0} is not a folder", dir.string()));
  if (!CanCreateFilesIn(dir, &reason)) return fail(reason);

  std::unique_ptr<StoredSettings> settings(new StoredSettings());
  // The lock comes before the first look at the database: a second process must not even
  // move a file aside that the first one is using.
  settings->lock_fd_ = LockFolder(dir, &reason, &held);
  if (settings->lock_fd_ < 0) {
    if (in_use) *in_use = held;
    return fail(reason);
  }
  settings->file_ = dir / kFileName;
  const Companions companions = ReadCompanions(settings->file_);
  OpenResult result = OpenDatabase(settings->file_, &settings->db_, settings->values_);
  if (result.problem == OpenProblem::Broken) {
    const auto aside = MoveAside(settings->file_, companions, &reason);
    if (!aside) return fail(Format("{0} is not a readable settings database ({1}) and {2}",
                                   settings->file_.string(), result.reason, reason));
    Log::Warning(Format("[Settings] {0} is not a readable settings database ({1}); it is kept as {2} and a "
                        "fresh store is started",
                        settings->file_.string(), result.reason, aside->string()));
    result = OpenDatabase(settings->file_, &settings->db_, settings->values_);
  }
  if (result.problem != OpenProblem::None) return fail(result.reason);
  FileIdentity(settings->file_, &settings->file_device_, &settings->file_inode_);
  settings->InstallLogHook();
  settings->stored_ = settings->values_;
  // What a killed run left in the log goes into settings.db now, freeing the log's room
  // before the first save needs it; a settings.db-shm of an older run is nobody's.
  settings->FoldLog();
  if (kWriteAheadLog) std::filesystem::remove(settings->file_.string() + "-shm", fs_error);
  settings->writer_ = std::make_unique<Writer>(*settings);
  return settings;
}

std::unique_ptr<StoredSettings> StoredSettings::InMemory() {
  std::unique_ptr<StoredSettings> settings(new StoredSettings());
  settings->writer_ = std::make_unique<Writer>(*settings);
  return settings;
}

StoredSettings::~StoredSettings() {
  if (current_settings == this) current_settings = nullptr;
  // What was handed over is written; what was never saved is dropped, as without a Save.
  if (writer_) {
    if (!handover_.empty()) writer_->Hand(handover_);
    writer_->Stop();
  }
  CloseDatabase(!saveFailing());
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool StoredSettings::Close() {
  Save();
  const bool saved = Flush();
  if (writer_) writer_->Stop();
  CloseDatabase(saved);
  return saved;
}

void StoredSettings::CloseDatabase(bool fold_log) {
  closed_ = true;
  if (db_ == nullptr) return;
  if (kWriteAheadLog && fold_log) {
    // Fold the log into settings.db and leave the one file behind. Should that fail the
    // commits stay in the log, which SQLite reads back at the next start: nothing is lost.
    const int code = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK ||
        sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
      Log::Warning(Format("[Settings] {0}: the write-ahead log stays beside it ({1})", file_.string(),
                          sqlite3_errmsg(db_)));
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool StoredSettings::HasKey(std::string_view key) const { return Get(key).has_value(); }

std::optional<std::string> StoredSettings::Get(std::string_view key) const {
  if (const auto pending = pending_.find(key); pending != pending_.end()) return pending->second;
  if (const auto stored = values_.find(key); stored != values_.end()) return stored->second;
  return std::nullopt;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
  auto value = Get(key);
  return value ? std::move(*value) : std::string(fallback);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
  ++change_serial_;
  pending_.insert_or_assign(std::string(key), std::optional<std::string>(std::string(value)));
}

void StoredSettings::DeleteKey(std::string_view key) {
  ++change_serial_;
  pending_.insert_or_assign(std::string(key), std::optional<std::string>());
}

std::vector<std::string> StoredSettings::Keys(std::string_view prefix) const {
  std::vector<std::string> keys;
  auto add = [&](const std::string& key, bool present) {
    if (key.compare(0, prefix.size(), prefix) != 0) return;
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    const bool listed = at != keys.end() && *at == key;
    if (present && !listed) keys.insert(at, key);
    if (!present && listed) keys.erase(at);
  };
  for (const auto& [key, value] : values_) add(key, true);
  for (const auto& [key, value] : pending_) add(key, value.has_value());
  return keys;
}

bool StoredSettings::Save() {
  if (!pending_.empty()) {
    for (const auto& [key, value] : pending_) {
      if (value) {
        values_.insert_or_assign(key, *value);
      } else if (const auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
      }
    }
    Writer::Merge(handover_, pending_);
  }
  // The frame never waits for the writer: what it cannot take now goes with the next try.
  if (!handover_.empty()) writer_->TryHand(handover_);
  return Report(false);
}

bool StoredSettings::Flush() {
  Save();
  if (!handover_.empty()) writer_->Hand(handover_);
  writer_->Flush();
  return Report(true);
}

bool StoredSettings::Report(bool wait) {
  const std::optional<Writer::State> known = wait ? std::optional(writer_->state()) : writer_->TryState();
  if (!known) return !reported_failing_;
  const Writer::State& state = *known;
  if (state.failing != reported_failing_) {
    if (state.failing) {
      Log::Error(Format("[Settings] cannot save {0}: {1}", file_.string(), state.problem));
    } else {
      Log::Warning(Format("[Settings] {0} is saved again", file_.string()));
    }
    reported_failing_ = state.failing;
  }
  return !state.failing;
}

std::uint64_t StoredSettings::transactionCount() const { return writer_ ? writer_->transactions() : 0; }

std::optional<std::string> StoredSettings::CommittedValue(std::string_view key) const {
  return writer_ ? writer_->Committed(key) : std::nullopt;
}

bool StoredSettings::saveFailing() const { return writer_ && writer_->failing(); }

std::string StoredSettings::saveProblem() const { return writer_ ? writer_->state().problem : std::string(); }

bool StoredSettings::hasUnsavedChanges() const {
  return !pending_.empty() || !handover_.empty() || (writer_ && writer_->state().unsaved);
}

std::string StoredSettings::saveProblemBrief() const {
  const std::string problem = saveProblem();
  if (problem.empty()) return {};
  // Short enough for one line of the toast; in English, marked for the catalogue, so that
  // the toast can show them translated.
  const struct {
    const char* fragment;
    const char* brief;
  } kinds[] = {{"is gone", TrMark("folder removed")},         {"replaced", TrMark("file replaced")},
               {"cannot be made again", TrMark("file lost")}, {"disk is full", TrMark("disk full")},
               {"readonly", TrMark("read-only")},              {"read-only", TrMark("read-only")},
               {"in use by another volley", TrMark("folder in use")}};
  for (const auto& kind : kinds)
    if (problem.find(kind.fragment) != std::string::npos) return kind.brief;
  return TrMark("disk error");
}

bool StoredSettings::CheckFile(std::string* problem) {
  if (file_.empty()) return true;  // in memory
  if (closed_) {
    *problem = "the store is closed";
    return false;
  }
  if (!HoldFolderLock(problem)) return false;
  // No connection: an earlier try found the file gone and could not make it again (the
  // folder was going at that moment). Look again, as for a file that went away.
  std::uint64_t device = 0, inode = 0;
  if (db_ != nullptr && FileIdentity(file_, &device, &inode)) {
    if (device == file_device_ && inode == file_inode_) return true;
    *problem = Format("{0} was replaced by another file while the game ran; it is not written over", file_.string());
    return false;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(file_.parent_path(), error)) {
    *problem = Format("the data folder {0} is gone", file_.parent_path().string());
    return false;
  }
  // settings.db is gone but its folder is there: start it again and write everything.
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  for (const char* suffix : kCompanionSuffixes) std::filesystem::remove(file_.string() + suffix, error);
  std::map<std::string, std::string, std::less<>> unused;
  const OpenResult reopened = OpenDatabase(file_, &db_, unused);
  if (reopened.problem != OpenProblem::None) {
    *problem = Format("{0} was removed and cannot be made again: {1}", file_.string(), reopened.reason);
    return false;
  }
  Log::Warning(Format("[Settings] {0} was removed while the game ran; it is written again whole", file_.string()));
  FileIdentity(file_, &file_device_, &file_inode_);
  InstallLogHook();
  rewrite_all_ = true;
  return true;
}

bool StoredSettings::HoldFolderLock(std::string* problem) {
  if (lock_fd_ < 0) return true;
  const std::filesystem::path dir = file_.parent_path();
  struct stat held{}, named{};
  if (::fstat(lock_fd_, &held) == 0 && held.st_nlink > 0 && ::stat((dir / kLockFileName).c_str(), &named) == 0 &&
      held.st_dev == named.st_dev && held.st_ino == named.st_ino)
    return true;
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) return true;  // the folder is gone: CheckFile says so
  // The folder was removed and made again: its new lock file is free, and a second volley
  // could take it and write the same settings.db. Take it first, or write nothing.
  std::string reason;
  bool in_use = false;
  const int fd = LockFolder(dir, &reason, &in_use);
  if (fd < 0) {
    *problem = std::move(reason);
    return false;
  }
  ::close(lock_fd_);
  lock_fd_ = fd;
  Log::Warning(Format("[Settings] the data folder {0} was made again while the game ran; it is locked again",
                      dir.string()));
  return true;
}

bool StoredSettings::Commit(const Changes& batch, std::string* problem) {
  if (db_ == nullptr) return true;
  auto report = [this, problem](std::string_view what) {
    *problem = Format("{0}: {1}", what, sqlite3_errmsg(db_));
  };
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    report("cannot begin");
    return false;
  }
  bool ok = true;
  {
    Statement upsert(db_,
                     "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    Statement erase(db_, "DELETE FROM settings WHERE key = ?1");
    ok = upsert.code() == SQLITE_OK && erase.code() == SQLITE_OK;
    if (!ok) report("cannot prepare");
    auto write = [&](const std::string& key, const std::optional<std::string>& value) {
      Statement& statement = value ? upsert : erase;
      ok = statement.BindText(1, key) && (!value || statement.BindText(2, *value)) &&
           statement.Step() == SQLITE_DONE;
      if (!ok) report(Format("cannot write the key {0}", key));
      statement.Reset();
    };
    if (rewrite_all_) {
      for (auto it = stored_.begin(); ok && it != stored_.end(); ++it)
        if (!batch.contains(it->first)) write(it->first, it->second);
    }
    for (auto it = batch.begin(); ok && it != batch.end(); ++it) write(it->first, it->second);
  }
  if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    report("cannot commit");
    ok = false;
  }
  if (!ok && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

std::optional<std::string> StoredSettings::KeepAside(std::string_view key, std::string_view text) {
  const std::string base = Format("{0}.broken-{1}", key, TimeStamp());
  std::string target = base;
  for (int n = 2; HasKey(target); ++n) target = Format("{0}-{1}", base, n);
  SetString(target, text);
  if (!Flush()) return std::nullopt;
  return target;
}

std::string StoredSettings::TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return std::string(text, length);
}

StoredSettings* StoredSettings::Current() { return current_settings; }

void StoredSettings::SetCurrent(StoredSettings* settings) { current_settings = settings; }

}  // namespace Platform
