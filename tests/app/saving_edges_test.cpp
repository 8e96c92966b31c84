// Saving where it is hardest: a data folder of 600 KB, a disk that fills up while the game
// runs and is freed again, and quits in the middle of a volley.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <nlohmann/json.hpp>
#include <thread>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/small_folder.h"
#include "support/stored_save.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Testing::ChildVolley;
using Testing::ReadStored;
using Testing::SmallFolder;
using Testing::Stored;
using namespace std::chrono_literals;

std::vector<std::string> Autoplay(const fs::path& dir, int games, int seed) {
  return {"--headless", "--autoplay", std::to_string(games), "--seed", std::to_string(seed), "--data-dir",
          dir.string()};
}

nlohmann::json Last(const ChildVolley& run) {
  const auto lines = run.OutLines();
  return lines.empty() ? nlohmann::json() : nlohmann::json::parse(lines.back(), nullptr, false);
}

// The line of the game before the last: a game's line is printed when it ends, and its save
// reaches the disk a moment later on the store's thread, so a disk filled or a kill right
// after the last line may keep the game before it only. Null while fewer than two are in.
nlohmann::json Settled(const ChildVolley& run) {
  const auto lines = run.OutLines();
  return lines.size() < 2 ? nlohmann::json() : nlohmann::json::parse(lines[lines.size() - 2], nullptr, false);
}

std::uintmax_t SizeOr0(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  return error ? 0 : size;
}

// Waits until stderr holds `text`; false after `limit`.
bool WaitForErr(const ChildVolley& run, const std::string& text, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (run.Err().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST(SaveOnASmallFolder, TenSecondsOfPlayOn600KbKeepSaving) {
  SmallFolder small(600);
  if (!small.mounted()) GTEST_SKIP() << small.reason();
  Testing::TempDir logs;
  const fs::path data = small.path() / "data";
  ChildVolley run(Autoplay(data, 1000000, 4), logs.path() / "out", logs.path() / "err");
  std::uintmax_t largest_log = 0, largest_db = 0;
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end) {
    largest_log = std::max(largest_log, SizeOr0(data / "settings.db-wal"));
    largest_db = std::max(largest_db, SizeOr0(data / "settings.db"));
    EXPECT_FALSE(fs::exists(data / "settings.db-shm"));
    std::this_thread::sleep_for(20ms);
  }
  std::cout << "10 s on a 600 KB folder: " << run.OutLines().size() << " games; settings.db at most " << largest_db
            << " bytes, settings.db-wal at most " << largest_log << " bytes\n";
  run.Signal(SIGTERM);
  ASSERT_EQ(run.Wait(), 0) << run.Err();
  EXPECT_EQ(run.Err().find("cannot save"), std::string::npos) << run.Err();
  const Stored stored = ReadStored(data);
  EXPECT_EQ(stored.integrity, "ok");
  const auto last = Last(run);
  ASSERT_TRUE(last.is_object()) << "no game finished in 10 s";
  EXPECT_GE(stored.best_score, last["best_score"].get<int>());
  EXPECT_GE(stored.coins, last["coins"].get<int>());
  EXPECT_LE(largest_log, 256u * 1024);
}

TEST(SaveOnAFullDisk, AFolderThatWasFullSavesAgainOnceSpaceIsFreed) {
  SmallFolder small(600);
  if (!small.mounted()) GTEST_SKIP() << small.reason();
  Testing::TempDir logs;
  const fs::path data = small.path() / "data";
  ChildVolley run(Autoplay(data, 1000000, 9), logs.path() / "out", logs.path() / "err");
  ASSERT_TRUE(run.WaitForLines(1)) << run.Err();
  small.Fill(small.path() / "filler");
  ASSERT_TRUE(WaitForErr(run, "cannot save", 30s)) << run.Err();
  EXPECT_TRUE(run.WaitForLines(run.OutLines().size() + 1)) << "the game stopped on a full disk: " << run.Err();
  fs::remove(small.path() / "filler");
  ASSERT_TRUE(WaitForErr(run, "is saved again", 30s)) << run.Err();
  ASSERT_TRUE(run.WaitForLines(run.OutLines().size() + 1)) << run.Err();
  run.Signal(SIGTERM);
  ASSERT_EQ(run.Wait(), 0) << run.Err();
  const Stored stored = ReadStored(data);
  EXPECT_EQ(stored.integrity, "ok");
  EXPECT_EQ(stored.journal_mode, "delete");
  EXPECT_GE(stored.best_score, Last(run)["best_score"].get<int>());
  EXPECT_GE(stored.coins, Last(run)["coins"].get<int>());
  // A later start finds it whole.
  ChildVolley again(Autoplay(data, 1, 1), logs.path() / "again-out", logs.path() / "again-err");
  EXPECT_EQ(again.Wait(), 0) << again.Err();
}

// Runs the bot on `data` for `frames` frames and quits as a player does.
void PlayFrames(const fs::path& data, int seed, int frames, const fs::path& logs) {
  auto args = Autoplay(data, 1000000, seed);
  args.insert(args.end(), {"--frames", std::to_string(frames)});
  ChildVolley run(args, logs / "out", logs / "err");
  ASSERT_EQ(run.Wait(), 0) << run.Err();
}

TEST(SaveOnQuitMidTurn, FourQuitsInAVolleyGiveTheSameCoinsEachTime) {
  // Seed 7, quit at frame 1500: a game at level 5 whose next volley gathers coins before it
  // ends (three of them, before saving held the user's records back during a volley).
  constexpr int kSeed = 7;
  Testing::TempDir dir;
  const fs::path data = dir.path() / "data";
  PlayFrames(data, kSeed, 1500, dir.path());
  const Stored before = ReadStored(data);
  ASSERT_TRUE(before.game_level) << "no game in progress to quit";
  // The latest quit, in steps of 20 frames, that still falls inside the next turn (tried on
  // copies of the folder): late in the volley, when most of what it gathers is in.
  int mid_turn = 0;
  for (int frames = 20; frames <= 1000; frames += 20) {
    const fs::path copy = dir.path() / "copy";
    fs::remove_all(copy);
    fs::copy(data, copy, fs::copy_options::recursive);
    PlayFrames(copy, kSeed, frames, dir.path());
    if (ReadStored(copy).game_level != before.game_level) break;
    mid_turn = frames;
  }
  ASSERT_GT(mid_turn, 0) << "the first turn ends within 20 frames";
  for (int quit = 1; quit <= 4; ++quit) {
    SCOPED_TRACE("quit " + std::to_string(quit) + " at frame " + std::to_string(mid_turn));
    PlayFrames(data, kSeed, mid_turn, dir.path());
    const Stored after = ReadStored(data);
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.game_level, before.game_level);
    EXPECT_EQ(after.coins, before.coins);
    EXPECT_EQ(after.best_score, before.best_score);
  }
}

// Rounds from $VOLLEY_DISK_FULL_KILLS (2 unless set; `make soak` asks for more).
int DiskFullRounds() {
  const char* text = std::getenv("VOLLEY_DISK_FULL_KILLS");
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : 2;
}

// The kill campaign on a folder that fills up: each round the game plays, the disk fills,
// and the game is killed at a random moment, either while the disk is full or after the
// space came back and it saved again. Every finished game it had stored is kept, the store
// is whole, and the next start goes on from it.
TEST(SaveOnDiskFull, FilledFreedAndKilledAtRandomKeepsEveryFinishedGameAndResumes) {
  SmallFolder small(600);
  if (!small.mounted()) GTEST_SKIP() << small.reason();
  Testing::TempDir logs;
  const fs::path data = small.path() / "data";
  const fs::path filler = small.path() / "filler";
  // The moments come from a fixed seed in `make test`, so that a run repeats; `make soak`
  // (VOLLEY_DISK_FULL_KILLS set) draws a new one each time, and prints it.
  const char* fixed = std::getenv("VOLLEY_DISK_FULL_SEED");
  const unsigned seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10))
                              : std::getenv("VOLLEY_DISK_FULL_KILLS") ? std::random_device{}() : 20u;
  SCOPED_TRACE("random moments from seed " + std::to_string(seed) + " (VOLLEY_DISK_FULL_SEED repeats them)");
  std::mt19937 random(seed);
  const int rounds = DiskFullRounds();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    const std::string n = std::to_string(round);
    const bool kill_while_full = random() % 2 == 0;
    nlohmann::json saved_game;  // the last game the store surely holds
    {
      ChildVolley run(Autoplay(data, 1000000, static_cast<int>(random() % 1000)), logs.path() / ("out" + n),
                      logs.path() / ("err" + n));
      ASSERT_TRUE(run.WaitForLines(2)) << run.Err();
      saved_game = Settled(run);
      small.Fill(filler);
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
      if (!kill_while_full) {
        fs::remove(filler);
        if (run.Err().find("cannot save") != std::string::npos) {
          ASSERT_TRUE(WaitForErr(run, "is saved again", 30s)) << run.Err();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
      }
      run.Signal(SIGKILL);
      ASSERT_EQ(run.Wait(), -SIGKILL);
      if (!kill_while_full && run.OutLines().size() >= 2) saved_game = Settled(run);
    }
    fs::remove(filler);
    const Stored stored = ReadStored(data);
    ASSERT_EQ(stored.integrity, "ok");
    ASSERT_TRUE(saved_game.is_object());
    EXPECT_GE(stored.best_score, saved_game["best_score"].get<int>());
    EXPECT_GE(stored.coins, saved_game["coins"].get<int>());

    ChildVolley again(Autoplay(data, 1, 1), logs.path() / ("again-out" + n), logs.path() / ("again-err" + n));
    ASSERT_EQ(again.Wait(), 0) << again.Err();
    const auto first = Last(again);
    ASSERT_TRUE(first.is_object()) << again.Err();
    const int start_level = stored.game_level.value_or(0);
    EXPECT_EQ(first["level"].get<int>(), start_level + first["turns"].get<int>() + (stored.game_level ? 0 : 1))
        << "resumed from level " << start_level;
    EXPECT_GE(first["best_score"].get<int>(), stored.best_score);
    EXPECT_GE(first["coins"].get<int>(), stored.coins);
    EXPECT_EQ(ReadStored(data).journal_mode, "delete");
    EXPECT_FALSE(fs::exists(data / "settings.db-wal"));
  }
}

}  // namespace
