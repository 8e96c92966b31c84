// Writes the fuzz targets' first inputs, all made by the game itself: a new player's option
// and user texts, a new game's text and a busy one's (the field full of bricks, many
// balls), the save document holding them, the shipped balance tables and settings.json,
// a leaderboard text after a few reports, and a settings.db holding the save.
//
// usage: make_corpus OUT_DIR    (writes OUT_DIR/<target>/<name>)
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "fuzz_world.h"
#include "platform/services/leaderboard.h"
#include "records/game/ball_info_manager.h"
#include "records/game/brick_info_manager.h"
#include "records/game_info.h"

namespace {

namespace fs = std::filesystem;
using namespace Client::Info;

// Set once from the command line, before the first Write, which puts every path under it.
fs::path out_dir;

// `head` and `text` go into one file with nothing between them, so a selector byte can stand ahead
// of its payload. A file of the same name is replaced. A failed open shows in the check after the
// writes, since the stream stays failed.
void Write(const std::string& target, const std::string& name, std::string_view head, std::string_view text) {
  fs::create_directories(out_dir / target);
  std::ofstream out(out_dir / target / name, std::ios::binary);
  out << head << text;
  if (!out) VolleyFuzz::Fail("the corpus is written", (out_dir / target / name).string());
}

// Binary, so the bytes come back unchanged, NULs and line ends included.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) VolleyFuzz::Fail("a shipped file is read", file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The selectors of the targets that read more than one kind of text.
constexpr std::string_view kOption("\0", 1), kUser("\1", 1), kGame("\2", 1);
// Each length is spelled out because a view made from "\0" alone would stop at the NUL and be
// empty: no selector would be written.
constexpr std::string_view kAvatar("\0", 1), kBall("\1", 1), kBrick("\2", 1), kStage("\3", 1);
// These must follow the switch in settings_files_fuzz.cpp, which takes the first byte modulo 3: 0
// is settings.json, 1 the leaderboard, the rest settings.db. The option, user and game selectors
// follow record_texts_fuzz.cpp in the same way.
constexpr std::string_view kSettingsJson("\0", 1), kLeaderboard("\1", 1), kSettingsDb("\2", 1);

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_corpus OUT_DIR\n";
    return 2;
  }
  out_dir = argv[1];
  // Comes before any manager is used: its constructor makes the in-memory store current and loads
  // the balance tables.
  VolleyFuzz::RecordsWorld world;
  world.options->Init();
  world.options->DefaultSetting();
  world.users->Init();
  world.users->DefaultSetting();
  world.games->Init();
  world.games->CreateGame();

  // Taken before the balls and bricks are added below, or new_game would hold the busy field.
  const std::string option_text = world.options->SaveToJsonText();
  const std::string user_text = world.users->SaveToJsonText();
  const std::string new_game = world.games->SaveToJsonText();
  // The loop under this tops the count up to 40, whatever the new game started with.
  auto& balls = *GameInfo<Game::BallInfoManager>::instance;
  while (balls.GetCountOfBallInfo() < 40) balls.CreateBallInfo();
  auto& bricks = *GameInfo<Game::BrickInfoManager>::instance;
  // Nine rows by columns 1, 3, 5 and 7 ask for 36 bricks. Column 3 wins over row 5, so 9 ask for
  // type 2, 3 for type 3 and 24 for type 1; a null result is skipped.
  for (int row = 1; row <= 9; ++row)
    for (int column = 1; column <= 7; column += 2)
      if (Game::BrickInfo* brick = bricks.CreateBrickInfo(column == 3 ? 2 : row == 5 ? 3 : 1)) {
        brick->SetTilePos({static_cast<float>(column), static_cast<float>(row)});
        // Different for every brick: 18 at row 1, column 1, up to 80 at row 9, column 7.
        brick->SetHp(10 + row * 7 + column);
      }
  const std::string busy_game = world.games->SaveToJsonText();

  world.slots->Init();
  // The two texts go into the selected slot, so a slot is made first.
  world.slots->CreateSaveSlot();
  world.slots->SetUserInfoTextOfSelectSlot(user_text);
  world.slots->SetGameInfoTextOfSelectSlot(busy_game);
  const std::string document = world.slots->SaveToJsonText();

  Platform::Services::Leaderboard board;
  board.Initialize();
  for (const int score : {120, 4500, 37, 980}) board.ReportScore("Ranking", score);
  // The board was handed no store: it keeps its text in the current one, which is the world's.
  const std::string leaderboard = world.store->GetString(Platform::Services::Leaderboard::kStoreKey);

  const fs::path assets = VOLLEY_SOURCE_ASSETS;
  const std::string settings_json = ReadAll(assets / "settings.json");

  // The process id keeps runs going on at the same time apart; a folder left under the same name
  // is cleared first.
  const fs::path db_dir = fs::temp_directory_path() / ("volley-corpus-" + std::to_string(getpid()));
  fs::remove_all(db_dir);
  std::string db_bytes;
  {
    std::string error;
    // A second store, on disk and not made current, so the two texts are put in by hand.
    auto store = Platform::StoredSettings::Open(db_dir, &error);
    if (!store) VolleyFuzz::Fail("a store opens", error);
    store->SetString(SaveSlotManager::kDataKey, document);
    store->SetString(Platform::Services::Leaderboard::kStoreKey, leaderboard);
    if (!store->Save()) VolleyFuzz::Fail("the store saves");
    db_bytes = ReadAll(store->file());
  }
  // The block has ended, so the store is gone before its folder is.
  fs::remove_all(db_dir);

  // This target reads its whole input as JSON, so no selector goes in front.
  for (const auto& [name, text] : {std::pair{"option", option_text}, {"user", user_text}, {"new_game", new_game},
                                   {"busy_game", busy_game}, {"document", document}, {"leaderboard", leaderboard},
                                   {"settings_json", settings_json}})
    Write("json_reader", name, "", text);
  Write("save_document", "document", "", document);
  Write("record_texts", "option", kOption, option_text);
  Write("record_texts", "user", kUser, user_text);
  Write("record_texts", "new_game", kGame, new_game);
  Write("record_texts", "busy_game", kGame, busy_game);
  Write("balance_tables", "avatar", kAvatar, ReadAll(assets / "DefinitionData" / "avatar_table.xml"));
  Write("balance_tables", "ball", kBall, ReadAll(assets / "DefinitionData" / "ball_table.xml"));
  Write("balance_tables", "brick", kBrick, ReadAll(assets / "DefinitionData" / "brick_table.xml"));
  Write("balance_tables", "stage", kStage, ReadAll(assets / "DefinitionData" / "stage_table.xml"));
  Write("settings_files", "settings_json", kSettingsJson, settings_json);
  Write("settings_files", "leaderboard", kLeaderboard, leaderboard);
  Write("settings_files", "settings_db", kSettingsDb, db_bytes);
  // The kept replays, finished and cut back to a game still being played.
  for (const auto& entry : fs::directory_iterator(fs::path(VOLLEY_SOURCE_ASSETS) / ".." / "tests" / "replay" / "kept")) {
    const std::string text = ReadAll(entry.path());
    const std::string name = entry.path().stem().string();
    Write("replay_files", name, "", text);
    // Keeps the line break before the result line: "a\nresult 5" becomes "a\n". Without a result
    // line, find gives npos, adding 1 wraps to 0, and the file is empty.
    Write("playing_file", name, "", text.substr(0, text.find("\nresult ") + 1));
  }
  std::cout << "corpus written to " << out_dir.string() << "\n";
  return 0;
}
