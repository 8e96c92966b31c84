/*
 * Tests the settings store mostly through real files: values are set, committed with Save, Flush
 * or Close, and read again by a store opened afterwards on the same folder. Further tests damage,
 * replace or remove the files before opening or under a running store, and check what is kept,
 * what is reported and what a later commit does. A folder takes one open store at a time, so a
 * test must let go of the first before it opens the next.
 */
#include "platform/stored_settings.h"

#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/kept_name.h"
#include "platform/log.h"
#include "support/small_folder.h"

namespace {

namespace fs = std::filesystem;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::StoredSettings;

// Gives each test a folder path of its own in dir_ and the helpers to open a store there and to
// look at its files. SetUp only clears the path; the store or the test creates the folder.
class StoredSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs that run side by side out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("volley_settings_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A failed open is recorded here but still returns null, so callers assert on the result before
  // using it.
  std::unique_ptr<StoredSettings> OpenOrFail() {
    std::string error;
    auto settings = StoredSettings::Open(dir_, &error);
    EXPECT_NE(settings, nullptr) << error;
    return settings;
  }

  // Binary mode in both helpers keeps the bytes as they are, which the comparisons of damaged
  // files rely on.
  static void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
  }
  static std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Directory order is not fixed, so callers must not rely on which file comes first.
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    // rfind with position 0 can match only at the start of the name, so this is a prefix test.
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
  }

  fs::path dir_;
};

// A store of one save, closed, then cut by its last byte: the end of the key index goes. SQLite's
// quick check passes it, and the next save would add a second row for the key.
std::string StoreCutByItsLastByte() {
  Testing::TempDir dir;
  {
    std::string error;
    auto settings = StoredSettings::Open(dir.path(), &error);
    if (!settings) return error;
    settings->SetString("_data_", std::string(3000, 'd'));
    // Close puts the store into the one file; without it, part of the save could still be in the
    // log next to it and the cut would hit something else.
    if (!settings->Close()) return "not saved";
  }
  std::ifstream in(dir.path() / "settings.db", std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  bytes.pop_back();
  return bytes;
}

TEST_F(StoredSettingsTest, SavedValuesSurviveReopening) {
  // Quotes, a line break, a NUL byte and non-ASCII text must come back byte for byte.
  const std::string tricky = std::string("{\"a\":\"b\\\"c\"}\nline ") + '\0' + "\xC3\xA9 end";
  {
    auto settings = OpenOrFail();
    ASSERT_TRUE(settings);
    settings->SetString("_data_", tricky);
    settings->SetString("other", "1");
    settings->SetString("gone", "x");
    ASSERT_TRUE(settings->Save());
    // The second round deletes and overwrites rows that are already committed, not just pending
    // ones.
    settings->DeleteKey("gone");
    settings->SetString("other", "2");
    ASSERT_TRUE(settings->Save());
    // Set after the last Save: letting the store go does not commit it, so it must be missing
    // after reopening.
    settings->SetString("unsaved", "never committed");
  }
  auto reopened = OpenOrFail();
  ASSERT_TRUE(reopened);
  // The whole length is compared, so text lost after the NUL byte would show.
  EXPECT_EQ(reopened->Get("_data_"), tricky);
  EXPECT_EQ(reopened->GetString("other"), "2");
  EXPECT_FALSE(reopened->HasKey("gone"));
  EXPECT_FALSE(reopened->HasKey("unsaved"));
  EXPECT_EQ(reopened->GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(reopened->file(), dir_ / "settings.db");
}

TEST_F(StoredSettingsTest, PendingChangesAreVisibleBeforeSave) {
  auto settings = StoredSettings::InMemory();
  settings->SetString("k", "v");
  settings->SetString("_data_", "d");
  settings->SetString("_data_.broken-1", "b");
  ASSERT_TRUE(settings->Save());
  settings->SetString("_data_.broken-2", "c");
  settings->DeleteKey("_data_.broken-1");
  // Keys merges what is committed with what is pending: broken-1 is committed but marked for
  // deletion, broken-2 is not committed yet. The dot in the prefix leaves out "_data_" itself.
  EXPECT_EQ(settings->Keys("_data_."), std::vector<std::string>{"_data_.broken-2"});
  // The three are "k", "_data_" and "_data_.broken-2".
  EXPECT_EQ(settings->Keys().size(), 3u);
  EXPECT_EQ(settings->Get("k"), "v");
  settings->DeleteKey("k");
  EXPECT_FALSE(settings->HasKey("k"));
  EXPECT_TRUE(settings->Save());
  EXPECT_FALSE(settings->HasKey("k"));
}

TEST_F(StoredSettingsTest, ClosedStoreIsOneFileInRollbackJournalMode) {
  {
    auto settings = OpenOrFail();
    ASSERT_TRUE(settings);
    for (int i = 0; i < 50; ++i) {
      // The letter changes with each turn, so every save has a new value to write.
      settings->SetString("k", std::string(10000, static_cast<char>('a' + i % 26)));
      ASSERT_TRUE(settings->Save());
    }
    ASSERT_TRUE(settings->Close());
  }
  // Between runs the store is the one file, in the journal mode it always had.
  EXPECT_EQ(FilesStartingWith("settings.db"), std::vector<fs::path>{dir_ / "settings.db"});
  // A separate read-only connection looks at the closed file, so the check itself cannot change
  // the mode.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir_ / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // "delete" is SQLite's name for the plain rollback journal. A running store keeps a
  // settings.db-wal file, so Close has to switch the mode back.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "delete");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(StoredSettingsTest, KeysAreBoundNotSpliced) {
  auto settings = OpenOrFail();
  ASSERT_TRUE(settings);
  const std::string hostile = "x'); DROP TABLE settings; --";
  // Spliced into the statement, the quote in this key would end the string and the DROP TABLE
  // would run.
  settings->SetString(hostile, "v'\"");
  settings->SetString("kept", "yes");
  ASSERT_TRUE(settings->Save());
  // No such key exists, so nothing may go. As part of the statement its text would make the
  // condition true for every row, and "kept" would be lost.
  settings->DeleteKey("' OR '1'='1");
  ASSERT_TRUE(settings->Save());
  // The folder must be free before it can be opened again.
  settings.reset();
  auto reopened = OpenOrFail();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetString(hostile), "v'\"");
  EXPECT_EQ(reopened->GetString("kept"), "yes");
}

TEST_F(StoredSettingsTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  const struct {
    const char* name;
    // A std::string and not a char pointer because the bytes may hold NULs; the header case gives
    // its length of 16 for the same reason.
    std::string bytes;
  } cases[] = {
      {"text", "this is not a database at all, just some saved words"},
      {"truncated header", std::string("SQLite format 3\0", 16) + std::string(40, '\x7f')},
      // Found by fuzzing: SQLite takes this header, and setting the journal mode writes to
      // it before the check finds the damage.
      {"a header that opening rewrites",
       ReadFile(fs::path(VOLLEY_TEST_FIXTURES) / "platform/fixtures/settings_db_rewritten_when_opened.bin")},
      // A header that asks for a newer file format: SQLite opens it read-only, so no save
      // could ever be written.
      {"a header of a newer file format",
       ReadFile(fs::path(VOLLEY_TEST_FIXTURES) / "platform/fixtures/settings_db_opens_read_only.db")},
      {"cut by its last byte", StoreCutByItsLastByte()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case without the files set aside by the one before, which the count below would
    // include.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteFile(dir_ / "settings.db", c.bytes);
    // A journal left behind would be taken by SQLite as belonging to the new settings.db, so it
    // has to move together with the damaged file.
    WriteFile(dir_ / "settings.db-journal", "journal bytes");

    LogCapture log;
    auto settings = OpenOrFail();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->HasKey("_data_"));

    const auto aside = FilesStartingWith("settings.db.broken-");
    ASSERT_EQ(aside.size(), 2u);  // the database and its journal, both kept
    // The prefix matches both files, so the database is told from its journal by the missing
    // "-journal".
    fs::path moved;
    for (const auto& path : aside)
      if (path.filename().string().find("-journal") == std::string::npos) moved = path;
    EXPECT_TRUE(VolleyTest::IsKeptName(moved.filename().string(), "settings.db"))
        << moved;
    // The copy must equal the bytes written above, also in the case where merely opening the file
    // changes its header.
    EXPECT_EQ(ReadFile(moved), c.bytes);
    EXPECT_EQ(ReadFile(moved.string() + "-journal"), "journal bytes");
    // One warning and nothing else, and it names where the old file went.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_NE(log.entries()[0].text.find(moved.string()), std::string::npos) << log.entries()[0].text;

    // The fresh store must also be able to save, not just open.
    settings->SetString("k", "v");
    EXPECT_TRUE(settings->Save());
  }
}

TEST_F(StoredSettingsTest, DatabaseOfAnotherShapeIsKeptAside) {
  fs::create_directories(dir_);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "settings.db").c_str(), &db), SQLITE_OK);
  // A sound SQLite file whose settings table has a single column, name. It is not damaged, yet the
  // store cannot use it, so it is treated like a damaged one.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT); INSERT INTO settings VALUES('old');", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  LogCapture log;
  auto settings = OpenOrFail();
  ASSERT_TRUE(settings);
  EXPECT_EQ(FilesStartingWith("settings.db.broken-").size(), 1u);
  EXPECT_TRUE(log.ContainsText("settings.db.broken-"));
}

TEST_F(StoredSettingsTest, FolderThatCannotBeCreatedOrWrittenGivesAReason) {
  fs::create_directories(dir_);
  WriteFile(dir_ / "plain_file", "keep me");
  const struct {
    // The first two fail because a file stands where a folder is needed. /proc/self exists, but
    // the kernel lets nobody create files there, not even the super-user.
    const char* name;
    fs::path dir;
  } cases[] = {
      {"below a plain file", dir_ / "plain_file" / "data"},
      {"a plain file", dir_ / "plain_file"},
      {"a folder nobody may write", "/proc/self"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(StoredSettings::Open(c.dir, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.dir.string()), std::string::npos) << error;
  }
  EXPECT_EQ(ReadFile(dir_ / "plain_file"), "keep me");
}

TEST_F(StoredSettingsTest, ReadOnlyFolderIsRefusedWithoutTouchingTheStore) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  {
    auto settings = OpenOrFail();
    ASSERT_TRUE(settings);
    settings->SetString("k", "v");
    ASSERT_TRUE(settings->Save());
  }
  // Without the write permission no file can be created in the folder, while reading and entering
  // it still work.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_EQ(StoredSettings::Open(dir_, &error), nullptr);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  // Given back before the reopening below, and so that TearDown can delete the files.
  fs::permissions(dir_, fs::perms::owner_all);
  auto reopened = OpenOrFail();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetString("k"), "v");
}

TEST_F(StoredSettingsTest, KeepAsideStoresUnderATimedKeyAndCommits) {
  std::optional<std::string> first, second;
  {
    auto settings = OpenOrFail();
    ASSERT_TRUE(settings);
    // No Save follows: each KeepAside has to commit by itself to be found after reopening.
    first = settings->KeepAside("_data_", "old text");
    second = settings->KeepAside("_data_", "older text");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(VolleyTest::IsKeptName(*first, "_data_")) << *first;
    // A name of the wrong shape must fail, which shows that the check above does not accept just
    // anything.
    EXPECT_FALSE(VolleyTest::IsKeptName("_data_.broken-2026-1223", "_data_"));
    // Both calls come within moments of each other, so the time alone may be the same and the keys
    // must still differ.
    EXPECT_NE(*first, *second);
  }
  auto reopened = OpenOrFail();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->Get(*first), "old text");
  EXPECT_EQ(reopened->Get(*second), "older text");
}

TEST_F(StoredSettingsTest, OneStorePerFolderAndTheLockGoesWithIt) {
  auto first = OpenOrFail();
  ASSERT_TRUE(first);
  first->SetString("k", "first");
  ASSERT_TRUE(first->Save());
  std::string error;
  bool in_use = false;
  // The lock holds within one process too. in_use tells this refusal from a folder that cannot be
  // used at all.
  EXPECT_EQ(StoredSettings::Open(dir_, &error, &in_use), nullptr);
  EXPECT_TRUE(in_use);
  EXPECT_NE(error.find("in use by another volley"), std::string::npos) << error;
  EXPECT_NE(error.find(dir_.string()), std::string::npos) << error;
  first.reset();
  auto second = StoredSettings::Open(dir_, &error, &in_use);
  ASSERT_NE(second, nullptr) << error;
  // Still true from the refused call, so the successful Open must have set it back.
  EXPECT_FALSE(in_use);
  EXPECT_EQ(second->GetString("k"), "first");
}

// What happens to the files under a running store, and what a later Save makes of it.
TEST_F(StoredSettingsTest, SaveAfterTheFileWentAwayKeepsEverythingOrFailsLoudly) {
  const struct {
    const char* name;
    std::function<void(const fs::path& dir)> harm;
    bool saved;                // whether Save succeeds afterwards
    const char* reason;        // in the failure
  } cases[] = {
      {"settings.db removed",
       [](const fs::path& dir) {
         for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"}) fs::remove(dir / name);
       },
       true, ""},
      {"settings.db replaced",
       [](const fs::path& dir) {
         fs::remove(dir / "settings.db");
         WriteFile(dir / "settings.db", "someone else's file");
       },
       false, "replaced"},
      {"the folder removed",
       [](const fs::path& dir) {
         // The store's thread may be folding its log while the folder goes, putting a file
         // back between the listing and the rmdir: remove until nothing is left.
         std::error_code error;
         // The comma expression removes first and then looks whether the folder is still there, up
         // to 100 times with 2 ms between, about 200 ms of waiting.
         for (int i = 0; i < 100 && (fs::remove_all(dir, error), fs::exists(dir)); ++i)
           std::this_thread::sleep_for(std::chrono::milliseconds(2));
         ASSERT_FALSE(fs::exists(dir));
       },
       false, "is gone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    auto settings = OpenOrFail();
    ASSERT_TRUE(settings);
    settings->SetString("old", "kept");
    ASSERT_TRUE(settings->Flush());  // on disk before the harm, not still on its way
    c.harm(dir_);
    LogCapture log;
    settings->SetString("new", "value");
    EXPECT_EQ(settings->Flush(), c.saved);
    settings->SetString("newer", "value");
    // Another change leads to another try. In the failing cases this must fail again without a
    // second error in the log.
    EXPECT_EQ(settings->Flush(), c.saved);  // tried again at the next commit, reported once
    EXPECT_EQ(settings->Save(), c.saved);   // still known
    if (c.saved) {
      EXPECT_FALSE(settings->hasUnsavedChanges());
      settings.reset();
      auto reopened = OpenOrFail();
      ASSERT_TRUE(reopened);
      // "old" was only in the file that was removed, so the store has to write everything it
      // holds, not just the latest changes.
      EXPECT_EQ(reopened->GetString("old"), "kept");
      EXPECT_EQ(reopened->GetString("new"), "value");
      EXPECT_EQ(reopened->GetString("newer"), "value");
    } else {
      EXPECT_TRUE(settings->hasUnsavedChanges());
      EXPECT_NE(settings->saveProblem().find(c.reason), std::string::npos) << settings->saveProblem();
      std::size_t errors = 0;
      // Each comparison adds 0 or 1. Two failed flushes and a failed Save together must come to
      // one error.
      for (const auto& entry : log.entries()) errors += entry.level == LogLevel::Error;
      EXPECT_EQ(errors, 1u);
      // Even a failed Close leaves the values readable in memory.
      EXPECT_FALSE(settings->Close());
      EXPECT_EQ(settings->GetString("newer"), "value");  // still held for the player
      // Holds only in the replaced case: the foreign file must not have been written to. With the
      // folder gone there is nothing to compare.
      if (fs::exists(dir_ / "settings.db")) {
        EXPECT_EQ(ReadFile(dir_ / "settings.db"), "someone else's file");
      }
    }
  }
}

TEST_F(StoredSettingsTest, TheLogStaysNearTheSizeOfTheSaveAndNoSharedMemoryFileIsMade) {
  auto settings = OpenOrFail();
  ASSERT_TRUE(settings);
  // The bound below is 24 pages, 98304 bytes: folding at 16 plus a commit of 6 makes 22, with a
  // little to spare.
  std::uintmax_t largest_log = 0;
  for (int turn = 0; turn < 120; ++turn) {
    settings->SetString("_data_", std::string(20000, static_cast<char>('a' + turn % 26)));
    ASSERT_TRUE(settings->Flush());
    std::error_code error;
    // If the log is missing, file_size returns the largest possible number, so the final check
    // fails instead of passing on a log that was never there.
    largest_log = std::max(largest_log, fs::file_size(dir_ / "settings.db-wal", error));
    ASSERT_FALSE(fs::exists(dir_ / "settings.db-shm"));
  }
  // A 20 KB save: the log is folded back at 16 pages, and a commit adds 6.
  EXPECT_LE(largest_log, 24u * 4096) << "the log grew to " << largest_log << " bytes";
  ASSERT_TRUE(settings->Close());
  EXPECT_EQ(FilesStartingWith("settings.db"), std::vector<fs::path>{dir_ / "settings.db"});
}

TEST(StoredSettingsOnAFullDisk, FailsLoudlyAndSavesAgainOnceThereIsRoom) {
  Testing::SmallFolder small(256);
  // Needs a small file system of its own, and is skipped with the reason where that cannot be
  // mounted.
  if (!small.mounted()) GTEST_SKIP() << small.reason();
  const fs::path dir = small.path() / "data";
  std::string error;
  auto settings = StoredSettings::Open(dir, &error);
  ASSERT_TRUE(settings) << error;
  settings->SetString("_data_", std::string(20000, 'a'));
  ASSERT_TRUE(settings->Flush());
  small.Fill(small.path() / "filler");
  LogCapture log;
  // Every turn a new save, none of which fits, and each one kept for the next try.
  for (int turn = 0; turn < 5; ++turn) {
    // Length and letter differ in each turn, so the value found at the end tells which save it
    // was: turn 4 writes 30004 times 'f'.
    settings->SetString("_data_", std::string(30000 + turn, static_cast<char>('b' + turn)));
    settings->SetString("turn", std::to_string(turn));
    EXPECT_FALSE(settings->Flush());
  }
  EXPECT_EQ(settings->saveProblemBrief(), "disk full") << settings->saveProblem();
  // Removing the filler makes room again. The next flush must write "freed" together with the last
  // values that failed before.
  fs::remove(small.path() / "filler");
  settings->SetString("freed", "yes");
  EXPECT_TRUE(settings->Flush()) << settings->saveProblem();
  EXPECT_TRUE(log.ContainsText("is saved again"));
  ASSERT_TRUE(settings->Close());
  settings.reset();
  auto reopened = StoredSettings::Open(dir, &error);
  ASSERT_TRUE(reopened) << error;
  EXPECT_EQ(reopened->GetString("_data_"), std::string(30004, 'f'));
  EXPECT_EQ(reopened->GetString("turn"), "4");
  EXPECT_EQ(reopened->GetString("freed"), "yes");
}

TEST_F(StoredSettingsTest, AFolderMadeAgainIsLockedAgainBeforeItIsWritten) {
  // The folder is removed and made again under an open store. The path is the same but the lock
  // went with the old folder, so the store must take the new one before it writes there.
  const struct {
    const char* name;
    bool other_opens_first;  // a second store takes the new folder before the next save
  } cases[] = {{"the game saves first", false}, {"another store opens first", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    auto settings = OpenOrFail();
    ASSERT_TRUE(settings);
    settings->SetString("old", "kept");
    ASSERT_TRUE(settings->Flush());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::unique_ptr<StoredSettings> other;
    if (c.other_opens_first) {
      other = OpenOrFail();
      ASSERT_TRUE(other);
      other->SetString("other", "its own");
      ASSERT_TRUE(other->Flush());
    }
    settings->SetString("new", "value");
    // The save goes through only if no other store holds the new folder.
    EXPECT_EQ(settings->Flush(), !c.other_opens_first);
    std::string error;
    bool in_use = false;
    if (c.other_opens_first) {
      EXPECT_NE(settings->saveProblem().find("in use by another volley"), std::string::npos)
          << settings->saveProblem();
      EXPECT_EQ(settings->saveProblemBrief(), "folder in use");
      // Both stores have to go before the folder can be opened for the check.
      settings.reset();
      other.reset();
      auto reopened = OpenOrFail();
      ASSERT_TRUE(reopened);
      EXPECT_EQ(reopened->GetString("other"), "its own");
      // The refused save must have left no trace in the other store's file.
      EXPECT_FALSE(reopened->HasKey("new"));
    } else {
      // The save has locked the new folder, so a further Open is refused as it was before the
      // removal.
      EXPECT_EQ(StoredSettings::Open(dir_, &error, &in_use), nullptr);
      EXPECT_TRUE(in_use) << error;
      settings.reset();
      auto reopened = OpenOrFail();
      ASSERT_TRUE(reopened);
      EXPECT_EQ(reopened->GetString("old"), "kept");
      EXPECT_EQ(reopened->GetString("new"), "value");
    }
  }
}

TEST(StoredSettingsCurrent, IsClearedWhenTheStoreGoes) {
  auto settings = StoredSettings::InMemory();
  StoredSettings::SetCurrent(settings.get());
  EXPECT_EQ(StoredSettings::Current(), settings.get());
  // Destroying the current store must clear the shared pointer, or later callers of Current would
  // use a store that no longer exists.
  settings.reset();
  EXPECT_EQ(StoredSettings::Current(), nullptr);
}

}  // namespace
