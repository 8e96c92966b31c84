// Start-up as a whole process: what the first and later runs leave in the stored settings,
// and how start-up answers a broken balance table or a damaged save.
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

// Gives every row of the settings table, or an empty map when the file or the table is not there,
// which the tests below read as "nothing was stored". The read-only open matters: it cannot create
// the database that a test is about to prove absent.
std::map<std::string, std::string> ReadSettings(const std::filesystem::path& db_file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(db_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    // The statement is still null if the prepare failed, and finalizing null does nothing. It has
    // to be finalized before the close, which refuses while a statement is open.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

// Plants a row before the game has ever run, creating the file and the table if needed; the folder
// must already exist. It returns void because the ASSERT macros require that.
void WriteSetting(const std::filesystem::path& db_file, const std::string& key, const std::string& value) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(db_file.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// The seed is fixed so that runs repeat. The env text is handed on to RunVolley, as in
// VOLLEY_ASSETS=... below.
Testing::ProcessResult RunHeadless(const std::filesystem::path& dir, int frames, const std::string& env = "") {
  return Testing::RunVolley({"--headless", "--frames", std::to_string(frames), "--data-dir", dir.string(), "--seed", "5"},
                            env);
}

// A copy of the shipped assets with one balance table replaced.
std::filesystem::path AssetsWithTable(const std::filesystem::path& where, const std::string& table,
                                      const std::string& text) {
  // Working on a copy leaves the shipped assets untouched for the other tests. The unnamed stream
  // closes at the end of its statement, so the whole table is written before the caller starts the
  // game.
  const auto assets = where / "assets";
  std::filesystem::copy(VOLLEY_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
  std::ofstream(assets / "DefinitionData" / (table + ".xml"), std::ios::trunc) << text;
  return assets;
}

}  // namespace

TEST(StartupProcess, FirstRunCreatesOneSlotAndLaterRunsKeepIt) {
  Testing::TempDir dir;
  const auto first = RunHeadless(dir.path(), 60);
  ASSERT_EQ(first.status, 0) << first.out;
  const auto stored = ReadSettings(dir.path() / "settings.db");
  ASSERT_TRUE(stored.count("_data_")) << first.out;
  const auto doc = nlohmann::ordered_json::parse(stored.at("_data_"));
  EXPECT_EQ(doc["id_count"], 1);
  ASSERT_EQ(doc["info_list"].size(), 1u);
  const auto& slot = doc["info_list"][0];
  EXPECT_EQ(slot["unique_id"], 1);
  EXPECT_EQ(slot["game_info"], "");
  EXPECT_EQ(doc["selected_slot_uid"], 1);
  const std::string user = slot["user_info"], option = slot["option_info"];
  // rfind with position 0 looks only at the start of the text, so this requires privacy_consent to
  // be the first key of the user record, not just to be present.
  EXPECT_EQ(user.rfind("{\"privacy_consent\":", 0), 0u) << user;
  EXPECT_FALSE(option.empty());

  const auto second = RunHeadless(dir.path(), 30);
  ASSERT_EQ(second.status, 0) << second.out;
  const auto again = nlohmann::ordered_json::parse(ReadSettings(dir.path() / "settings.db").at("_data_"));
  EXPECT_EQ(again["id_count"], 1);
  ASSERT_EQ(again["info_list"].size(), 1u);
  // A slot made anew by the second run could still count as one slot with id 1, so its creation
  // time and both records are compared with those of the first run.
  EXPECT_EQ(again["info_list"][0]["create_time"], slot["create_time"]);
  EXPECT_EQ(again["info_list"][0]["user_info"], slot["user_info"]);
  EXPECT_EQ(again["info_list"][0]["option_info"], slot["option_info"]);
}

TEST(StartupProcess, BrokenTableStopsBeforeAnythingIsStored) {
  const struct {
    const char* table;
    const char* text;
    const char* expected;  // in the one-line message
  } cases[] = {
      {"brick_table", "<brick_table>\n<brick_data brick_id=\"1\" brick_type=\"0\"\n", "DefinitionData/brick_table line"},
      {"ball_table",
       "<ball_table>\n<ball_data ball_id=\"1\"/>\n<ball_data ball_id=\"1\"/>\n</ball_table>\n",
       "DefinitionData/ball_table line 3"},
      {"stage_table", "<stage_table>\n</stage_table>\n", "stage"},
  };
  for (const auto& c : cases) {
    Testing::TempDir dir;
    const auto assets = AssetsWithTable(dir.path(), c.table, c.text);
    // The data folder sits beside the copied assets and does not exist yet, so a row found in it
    // could only come from this run.
    const auto data = dir.path() / "data";
    const auto run = RunHeadless(data, 30, "VOLLEY_ASSETS=" + Testing::ShellQuote(assets.string()));
    EXPECT_NE(run.status, 0) << c.table << "\n" << run.out;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.table << "\n" << run.out;
    EXPECT_TRUE(ReadSettings(data / "settings.db").empty()) << c.table;
  }
}

TEST(StartupProcess, DamagedSaveIsKeptUnderABackupKey) {
  Testing::TempDir dir;
  // The text breaks off inside info_list, so it cannot be parsed as JSON.
  const std::string damaged = "{\"id_count\": 1, \"info_list\": [ oops";
  WriteSetting(dir.path() / "settings.db", "_data_", damaged);
  const auto run = RunHeadless(dir.path(), 30);
  ASSERT_EQ(run.status, 0) << run.out;
  const auto stored = ReadSettings(dir.path() / "settings.db");
  std::string backup_key;
  // The test does not fix the name of the backup key. It looks for the damaged text itself,
  // unchanged to the byte, under some key other than _data_.
  for (const auto& [key, value] : stored)
    if (key != "_data_" && value == damaged) backup_key = key;
  ASSERT_FALSE(backup_key.empty()) << run.out;
  EXPECT_NE(run.out.find(backup_key), std::string::npos) << "the warning names the key\n" << run.out;
  // This parse throws on bad text, so the test also fails if _data_ still holds the damaged save.
  // One slot in it shows that start-up went on with a usable save.
  const auto doc = nlohmann::ordered_json::parse(stored.at("_data_"));
  EXPECT_EQ(doc["info_list"].size(), 1u);
}

TEST(StartupProcess, MissingAssetStopsStartUpNamingTheFile) {
  const char* files[] = {"Sounds/gain_coin.wav", "Sounds/music_loop.ogg", "Fonts/DejaVuSans.ttf", "Sprites/brick.png",
                         "Sprites/UI/panel.png"};
  for (const char* file : files) {
    Testing::TempDir dir;
    const auto assets = dir.path() / "assets";
    std::filesystem::copy(VOLLEY_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets / file);
    const auto data = dir.path() / "data";
    const auto run = RunHeadless(data, 30, "VOLLEY_ASSETS=" + Testing::ShellQuote(assets.string()));
    EXPECT_EQ(run.status, 1) << file << "\n" << run.out;
    // Only the extension is dropped and the folder stays: "Sprites/brick.png" is looked for as
    // "Sprites/brick", so the message may name the file with or without its extension.
    const std::string stem = std::filesystem::path(file).replace_extension().string();
    EXPECT_NE(run.out.find("volley: "), std::string::npos) << file << "\n" << run.out;
    EXPECT_NE(run.out.find(stem), std::string::npos) << file << "\n" << run.out;
    EXPECT_TRUE(ReadSettings(data / "settings.db").empty()) << file;
  }
}

// One rule for a packaged file that is there but damaged, whatever its kind: start-up stops
// with one line naming the file (no lines of the decoders' own, no picture guessed from
// garbage, no sound cut short played as a shorter one), and nothing is stored.
TEST(StartupProcess, DamagedAssetStopsStartUpWithOneLineNamingTheFile) {
  // Gives the first half of a file's bytes, rounded down: 3001 bytes give 1500. The start of the
  // file stays intact, so its header can still look right while the data runs out.
  const auto half = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    return bytes.substr(0, bytes.size() / 2);
  };
  const struct {
    const char* name;
    const char* file;
    bool garbage;  // else cut in half
  } cases[] = {
      {"a picture cut in half", "Sprites/brick.png", false},
      {"a picture of garbage", "Sprites/UI/panel.png", true},
      {"a sound cut in half", "Sounds/gain_coin.wav", false},
      {"the music cut in half", "Sounds/music_loop.wav", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempDir dir;
    const auto assets = dir.path() / "assets";
    std::filesystem::copy(VOLLEY_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    // The half has to be read before the next line opens the same file, since opening it with
    // trunc empties it. The garbage is one byte repeated 3000 times, so it has no picture header
    // at all.
    const std::string bytes = c.garbage ? std::string(3000, '\x5a') : half(assets / c.file);
    std::ofstream(assets / c.file, std::ios::binary | std::ios::trunc) << bytes;
    const auto data = dir.path() / "data";
    const auto run = RunHeadless(data, 30, "VOLLEY_ASSETS=" + Testing::ShellQuote(assets.string()));
    EXPECT_EQ(run.status, 1) << run.out;
    // Counting line ends holds the output to a single line; a second message from anywhere in the
    // process would make it two. The full name with its extension must be in it, unlike in the
    // test for missing files.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find("volley: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.file), std::string::npos) << run.out;
    EXPECT_TRUE(ReadSettings(data / "settings.db").empty());
  }
}
