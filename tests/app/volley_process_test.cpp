// The executable as a whole: options, exit statuses and the data folder.
#include <sqlite3.h>

#include <fstream>

#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

// Answers the table's creation text as SQLite keeps it, or an empty string when there is no
// readable database or no such table. A failed prepare leaves the statement null, hence the check
// before stepping.
std::string TableSchema(const std::filesystem::path& db_file) {
  sqlite3* db = nullptr;
  std::string schema;
  if (sqlite3_open_v2(db_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'settings'", -1, &st, nullptr);
    if (st && sqlite3_step(st) == SQLITE_ROW) schema = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return schema;
}

}  // namespace

TEST(VolleyProcess, HeadlessRunLeavesTheSettingsTable) {
  Testing::TempDir dir;
  const auto run = Testing::RunVolley({"--headless", "--frames", "120", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.status, 0) << run.out;
  // SQLite keeps the statement's own spacing, so this compares the exact text and a change of
  // layout alone would fail it.
  EXPECT_EQ(TableSchema(dir.path() / "settings.db"),
            "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

// Status 2 is for arguments that cannot be used; the tests below expect 1 when the arguments are
// fine but the game cannot start. Asking for help is no error and gives 0.
TEST(VolleyProcess, BadUsageGivesStatusTwoAndTheUsage) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--nope"}, {"--frames", "ten"}, {"--seed"}}) {
    const auto run = Testing::RunVolley(args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_NE(run.out.find("usage: volley"), std::string::npos) << run.out;
  }
  const auto help = Testing::RunVolley({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
}

TEST(VolleyProcess, NoDisplayNamesHeadless) {
  Testing::TempDir dir;
  const auto run = Testing::RunVolley({"--frames", "1", "--data-dir", dir.path().string()},
                                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("--headless"), std::string::npos) << run.out;
}

TEST(VolleyProcess, UnusableDataDirFailsWithoutTouchingIt) {
  Testing::TempDir dir;
  // A plain file stands where a parent folder would be needed, so "a-file/sub" cannot be created,
  // whatever the user's permissions.
  const auto blocker = dir.path() / "a-file";
  std::ofstream(blocker) << "keep me";
  const auto run = Testing::RunVolley({"--headless", "--frames", "1", "--data-dir", (blocker / "sub").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("cannot use the data folder"), std::string::npos) << run.out;
  std::ifstream in(blocker);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "keep me");
}

// The broken file must survive under a new name while a usable database takes its place, and the
// run still exits with 0.
TEST(VolleyProcess, DamagedSettingsFileIsKeptAside) {
  Testing::TempDir dir;
  const std::string garbage = "this is not a database, but it is the player's file";
  std::ofstream(dir.path() / "settings.db") << garbage;
  const auto run = Testing::RunVolley({"--headless", "--frames", "2", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("settings.db.broken-"), std::string::npos) << run.out;
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    // The rest of the name is left open; only the prefix is tested, and the count below requires
    // exactly one such file.
    if (entry.path().filename().string().rfind("settings.db.broken-", 0) != 0) continue;
    std::ifstream in(entry.path());
    // The extra parentheses stop this line from being parsed as a function declaration.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, garbage);
    ++kept;
  }
  EXPECT_EQ(kept, 1);
  EXPECT_FALSE(TableSchema(dir.path() / "settings.db").empty());
}
