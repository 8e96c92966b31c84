// The commit the game makes after every turn, as the main thread pays for it: the game,
// user and option texts of a busy game (63 bricks, 300 balls) written into the slot, the
// save document built and committed to settings.db in a folder on the disk. Goal: under
// 0.2 ms on the main thread. Then how many such commits a second the store keeps up
// (checkpoints running beside them), and, to compare, what one durable commit costs in
// rollback-journal mode with synchronous=FULL, the way the store committed before.
//
// Prints, with the figures measured:
//   turn commit on the main thread: median <ms> ms, 99th percentile <ms> ms, worst <ms> ms (<n> commits, <bytes> bytes)
//   of which the store's commit: median <ms> ms, 99th percentile <ms> ms
//   turn commits per second sustained, every one stored: <n> (in <n> transactions)
//   rollback journal, synchronous=FULL: median <ms> ms a commit
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "definition/definition_data_manager.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/stored_settings.h"
#include "records/game/ball_info_manager.h"
#include "records/game/brick_info_manager.h"
#include "records/game/stage_info_manager.h"
#include "records/game_info_manager.h"
#include "records/game_option_info_manager.h"
#include "records/save_slot_manager.h"
#include "records/user_info_manager.h"

namespace {

using namespace Client::Info;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return values[at];
}

// The main scene's registries on the shipped tables with a busy game in progress, saving
// into a real store.
class BusyGame {
 public:
  explicit BusyGame(const std::filesystem::path& dir) : engine_(1) {
    Platform::Resources::SetRoot(VOLLEY_SOURCE_ASSETS);
    std::string error;
    settings_ = Platform::StoredSettings::Open(dir, &error);
    if (!settings_) {
      std::fprintf(stderr, "save_commit_bench: %s\n", error.c_str());
      return;
    }
    Platform::StoredSettings::SetCurrent(settings_.get());
    Platform::GameObject& main = engine_.CreateGameObject("Main");
    auto& tables = main.AddComponent<Client::Data::DefinitionDataManager>();
    tables.Init();
    ok_ = tables.Load();
    slots_ = &main.AddComponent<SaveSlotManager>();
    options_ = &main.AddComponent<GameOptionInfoManager>();
    users_ = &main.AddComponent<UserInfoManager>();
    games_ = &main.AddComponent<GameInfoManager>();
    slots_->Init();
    slots_->CreateSaveSlot();
    options_->Init();
    users_->Init();
    games_->Init();
    options_->DefaultSetting();
    users_->DefaultSetting();
    games_->CreateGame();
    auto& balls = *GameInfo<Game::BallInfoManager>::instance;
    while (balls.GetCountOfBallInfo() < 300) balls.CreateBallInfo();
    auto& bricks = *GameInfo<Game::BrickInfoManager>::instance;
    for (int row = 1; row <= 9; ++row) {
      for (int column = 1; column <= 7; ++column) {
        Game::BrickInfo* brick = bricks.CreateBrickInfo(column == 4 ? 2 : 1);
        if (brick == nullptr) continue;
        brick->SetTilePos({static_cast<float>(column), static_cast<float>(row)});
        brick->SetHp(100 + row * 7 + column);
      }
    }
    ok_ = ok_ && bricks.GetCountOfBrickInfo() == 63;
  }
  ~BusyGame() {
    if (settings_) settings_->Close();
    Platform::StoredSettings::SetCurrent(nullptr);
  }

  bool ok() const { return ok_; }
  Platform::StoredSettings& settings() { return *settings_; }

  // One turn: the level goes up (the texts change), then the commit as the main manager
  // makes it. Answers whether it was stored and how long the store's own part took.
  bool Turn(Clock::duration* store_part) {
    GameInfo<Game::StageInfoManager>::instance->selectedStageInfo()->LevelUp(1);
    SaveSlot* slot = slots_->selectedSaveSlot();
    slot->SetGameInfoText(games_->SaveToJsonText());
    slot->SetOptionInfoText(options_->SaveToJsonText());
    slot->SetUserInfoText(users_->SaveToJsonText());
    if (!store_part) return slots_->Save();
    // SaveSlotManager::Save split in two, to time the commit alone.
    settings_->SetString(SaveSlotManager::kDataKey, slots_->SaveToJsonText());
    const auto start = Clock::now();
    const bool saved = settings_->Save();
    *store_part = Clock::now() - start;
    return saved;
  }
  std::size_t documentBytes() const { return slots_->SaveToJsonText().size(); }

 private:
  Platform::Engine engine_;
  std::unique_ptr<Platform::StoredSettings> settings_;
  SaveSlotManager* slots_ = nullptr;
  GameOptionInfoManager* options_ = nullptr;
  UserInfoManager* users_ = nullptr;
  GameInfoManager* games_ = nullptr;
  bool ok_ = false;
};

// One durable commit of `value` in rollback-journal mode, as the store did it before.
double DurableCommitMs(const std::filesystem::path& dir, const std::string& value, int commits) {
  sqlite3* db = nullptr;
  sqlite3_open((dir / "journal.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; "
               "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
               nullptr, nullptr, nullptr);
  std::vector<double> times;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, value) VALUES('_data_', ?1)", -1, &st, nullptr);
  for (int i = 0; i < commits; ++i) {
    const auto start = Clock::now();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_text(st, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    times.push_back(Ms(Clock::now() - start));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return Percentile(times, 0.5);
}

}  // namespace

int main() {
  // On the disk the game's folder would be on, never a memory file system.
  const std::filesystem::path dir = std::filesystem::current_path() / ("save-commit-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  int status = 0;
  {
    BusyGame game(dir);
    if (!game.ok()) {
      std::fprintf(stderr, "save_commit_bench: the busy game could not be set up\n");
      std::filesystem::remove_all(dir);
      return 1;
    }
    constexpr int kTurns = 600;
    std::vector<double> whole, store;
    // Turns a frame apart (no turn is shorter), so that the checkpoints run as in play.
    for (int i = 0; i < kTurns && status == 0; ++i) {
      Clock::duration part{};
      const auto start = Clock::now();
      const bool saved = i % 2 == 0 ? game.Turn(nullptr) : game.Turn(&part);
      const auto took = Clock::now() - start;
      if (!saved) status = 1;
      if (i % 2 == 0) {
        whole.push_back(Ms(took));
      } else {
        store.push_back(Ms(part));
      }
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    if (status != 0) {
      std::fprintf(stderr, "save_commit_bench: a commit failed: %s\n", game.settings().saveProblem().c_str());
    } else {
      std::printf("turn commit on the main thread: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms "
                  "(%zu commits, %zu bytes)\n",
                  Percentile(whole, 0.5), Percentile(whole, 0.99), Percentile(whole, 1.0), whole.size(),
                  game.documentBytes());
      std::printf("of which the store's commit: median %.3f ms, 99th percentile %.3f ms\n", Percentile(store, 0.5),
                  Percentile(store, 0.99));
      // Back to back for two seconds, then until the last one is stored: hand-overs that
      // pile up during a commit share the next transaction.
      int commits = 0;
      const std::uint64_t transactions = game.settings().transactionCount();
      const auto start = Clock::now();
      while (Clock::now() - start < std::chrono::seconds(2) && status == 0) {
        if (!game.Turn(nullptr)) status = 1;
        ++commits;
      }
      if (!game.settings().Flush()) status = 1;
      std::printf("turn commits per second sustained, every one stored: %.0f (in %ju transactions)\n",
                  commits / (Ms(Clock::now() - start) / 1000.0),
                  static_cast<std::uintmax_t>(game.settings().transactionCount() - transactions));
    }
    if (status == 0)
      std::printf("rollback journal, synchronous=FULL: median %.3f ms a commit\n",
                  DurableCommitMs(dir, std::string(game.documentBytes(), 'x'), 200));
  }
  std::filesystem::remove_all(dir);
  return status;
}
