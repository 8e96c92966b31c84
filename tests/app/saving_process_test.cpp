// What reaches settings.db while the game runs, whatever way the process ends: killed at
// random moments, stopped by a signal, raced by a second instance, or left without a
// folder to save in.
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/stored_save.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Testing::ChildVolley;
using Testing::ReadStored;
using Testing::Stored;
using namespace std::chrono_literals;

nlohmann::json Report(const std::string& line) { return nlohmann::json::parse(line, nullptr, false); }

std::vector<std::string> Autoplay(const fs::path& dir, int games, int seed) {
  return {"--headless", "--autoplay", std::to_string(games), "--seed", std::to_string(seed), "--data-dir",
          dir.string()};
}

// Kills from $VOLLEY_KILLS (3 unless set; `make soak` asks for 100).
int KillCount() {
  const char* text = std::getenv("VOLLEY_KILLS");
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : 3;
}

TEST(SaveOnKill, KilledAtRandomMomentsKeepsEveryFinishedGameAndResumes) {
  Testing::TempDir dir;
  const auto data = dir.path() / "data";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("random moments from seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const int kills = KillCount();
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    std::vector<std::string> lines;
    {
      // Files of its own: a new run must not see the lines of the one before.
      const std::string n = std::to_string(kill);
      ChildVolley run(Autoplay(data, 1000000, static_cast<int>(random() % 1000)), dir.path() / ("out" + n),
                      dir.path() / ("err" + n));
      ASSERT_TRUE(run.WaitForLines(1)) << run.Err();
      // Anywhere in the next games: inside a turn, between turns, on the result page.
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
      run.Signal(SIGKILL);
      ASSERT_EQ(run.Wait(), -SIGKILL);
      lines = run.OutLines();
    }
    const Stored stored = ReadStored(data);
    ASSERT_EQ(stored.integrity, "ok");
    ASSERT_FALSE(lines.empty());
    const auto last = Report(lines.back());
    ASSERT_TRUE(last.is_object()) << lines.back();
    // Whatever the last finished game reached is stored; the game in flight may have added.
    EXPECT_GE(stored.best_score, last["best_score"].get<int>());
    EXPECT_GE(stored.coins, last["coins"].get<int>());

    // A restart goes on from what is stored: the saved game's level, the best score.
    ChildVolley again(Autoplay(data, 1, 1), dir.path() / ("again-out" + std::to_string(kill)),
                      dir.path() / ("again-err" + std::to_string(kill)));
    ASSERT_EQ(again.Wait(), 0) << again.Err();
    const auto lines2 = again.OutLines();
    ASSERT_EQ(lines2.size(), 1u) << again.Err();
    const auto first = Report(lines2[0]);
    const int start_level = stored.game_level.value_or(0);
    EXPECT_EQ(first["level"].get<int>(), start_level + first["turns"].get<int>() + (stored.game_level ? 0 : 1))
        << "resumed from level " << start_level << ": " << lines2[0];
    EXPECT_GE(first["best_score"].get<int>(), stored.best_score);
    EXPECT_GE(first["coins"].get<int>(), stored.coins);
    // A normal quit leaves the one file in its usual journal mode.
    EXPECT_EQ(ReadStored(data).journal_mode, "delete");
    EXPECT_FALSE(fs::exists(data / "settings.db-wal"));
  }
}

TEST(SaveOnSignal, TermIntAndHupSaveAndExitZero) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    Testing::TempDir dir;
    const auto data = dir.path() / "data";
    ChildVolley run(Autoplay(data, 1000000, 7), dir.path() / "out", dir.path() / "err");
    ASSERT_TRUE(run.WaitForLines(2)) << run.Err();
    run.Signal(signal);
    EXPECT_EQ(run.Wait(), 0) << run.Err();
    const auto lines = run.OutLines();
    const Stored stored = ReadStored(data);
    EXPECT_EQ(stored.integrity, "ok");
    EXPECT_EQ(stored.journal_mode, "delete");
    EXPECT_FALSE(fs::exists(data / "settings.db-wal"));
    EXPECT_GE(stored.best_score, Report(lines.back())["best_score"].get<int>());
    EXPECT_GE(stored.coins, Report(lines.back())["coins"].get<int>());
  }
}

TEST(SaveOnSignal, WindowClosesAndSavesOnTerm) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/with-xvfb.sh)";
  Testing::TempDir dir;
  const auto data = dir.path() / "data";
  ChildVolley run({"--frames", "100000000", "--data-dir", data.string()}, dir.path() / "out", dir.path() / "err",
                  {"SDL_AUDIODRIVER=dummy"});
  // The store exists once start-up has read it; give the window a moment past that.
  for (int i = 0; i < 400 && !fs::exists(data / "settings.db"); ++i) std::this_thread::sleep_for(10ms);
  std::this_thread::sleep_for(1500ms);
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  const Stored stored = ReadStored(data);
  EXPECT_EQ(stored.integrity, "ok");
  EXPECT_EQ(stored.journal_mode, "delete");
}

TEST(OneInstance, SecondOnTheSameFolderExitsOneAndTheFirstKeepsItsProgress) {
  Testing::TempDir dir;
  const auto data = dir.path() / "data";
  ChildVolley first(Autoplay(data, 1000000, 3), dir.path() / "out", dir.path() / "err");
  ASSERT_TRUE(first.WaitForLines(2)) << first.Err();
  {
    ChildVolley second(Autoplay(data, 1, 3), dir.path() / "out2", dir.path() / "err2");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_TRUE(second.OutLines().empty());
    const std::string err = second.Err();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("in use by another volley"), std::string::npos) << err;
  }
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0) << first.Err();
  const auto lines = first.OutLines();
  EXPECT_GE(ReadStored(data).best_score, Report(lines.back())["best_score"].get<int>());
  // The lock went with the first: a new run starts.
  ChildVolley third(Autoplay(data, 1, 3), dir.path() / "out3", dir.path() / "err3");
  EXPECT_EQ(third.Wait(), 0) << third.Err();
}

// The X window id of a top-level window by its exact title; empty while there is none.
std::string WindowByTitle(const std::string& title) {
  FILE* pipe = popen("xwininfo -root -tree 2>/dev/null", "r");
  if (!pipe) return {};
  std::string id;
  char line[512];
  while (fgets(line, sizeof line, pipe)) {
    const std::string text = line;
    if (text.find("\"" + title + "\"") == std::string::npos) continue;
    const auto start = text.find("0x");
    if (start != std::string::npos) id = text.substr(start, text.find(' ', start) - start);
  }
  pclose(pipe);
  return id;
}

TEST(OneInstanceWindow, SecondShowsAMessageBoxThatReturnOrAQuitSignalEnds) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/with-xvfb.sh)";
  Testing::TempDir dir;
  const auto data = dir.path() / "data";
  ChildVolley first(Autoplay(data, 1000000, 3), dir.path() / "out", dir.path() / "err");
  ASSERT_TRUE(first.WaitForLines(1)) << first.Err();
  // The player reads it and presses Return (or OK), or the session ends under it.
  const struct {
    const char* name;
    bool by_signal;
    int status;
  } cases[] = {{"Return", false, 1}, {"SIGTERM", true, -SIGTERM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChildVolley second({"--data-dir", data.string()}, dir.path() / "out2", dir.path() / "err2",
                       {"SDL_AUDIODRIVER=dummy"});
    std::string box;
    for (int i = 0; i < 1000 && box.empty(); ++i) {
      std::this_thread::sleep_for(10ms);
      box = WindowByTitle("Volley cannot start");
    }
    ASSERT_FALSE(box.empty()) << "no message box; stderr: " << second.Err();
    if (c.by_signal) {
      second.Signal(SIGTERM);
    } else {
      EXPECT_EQ(std::system(("xdotool key --window " + box + " Return").c_str()), 0);
    }
    EXPECT_EQ(second.Wait(std::chrono::seconds(10)), c.status);
    const std::string err = second.Err();
    EXPECT_NE(err.find("in use by another volley"), std::string::npos) << err;
  }
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0) << first.Err();
}

TEST(FinalSave, AFolderGoneWhileRunningIsReportedOnceAndExitsOne) {
  Testing::TempDir dir;
  const auto data = dir.path() / "data";
  ChildVolley run(Autoplay(data, 1000000, 5), dir.path() / "out", dir.path() / "err");
  ASSERT_TRUE(run.WaitForLines(1)) << run.Err();
  // Gone at once: the running game writes its replay file after every turn, and a removal
  // file by file could race with it.
  fs::rename(data, dir.path() / "gone");
  fs::remove_all(dir.path() / "gone");
  ASSERT_TRUE(run.WaitForLines(run.OutLines().size() + 2)) << run.Err();  // turns and games went on
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Wait(), 1);
  const std::string err = run.Err();
  std::size_t reports = 0;
  for (std::size_t at = 0; (at = err.find("cannot save", at)) != std::string::npos; ++at) ++reports;
  EXPECT_EQ(reports, 1u) << err;
  EXPECT_NE(err.find("is gone"), std::string::npos) << err;
  EXPECT_NE(err.find("volley: the game could not be saved at quit"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(data));  // nothing made up in its place
}

TEST(DataFolder, RelativeXdgIsIgnoredAndNoHomeIsAClearError) {
  Testing::TempDir dir;
  const struct {
    const char* name;
    std::vector<std::string> env;
    int status;
    const char* says;
    std::optional<fs::path> store;
  } cases[] = {
      {"relative XDG_DATA_HOME", {"XDG_DATA_HOME=relative/place", "HOME=" + dir.path().string()}, 0, "",
       dir.path() / ".local/share/volley/settings.db"},
      {"absolute XDG_DATA_HOME", {"XDG_DATA_HOME=" + (dir.path() / "xdg").string()}, 0, "",
       dir.path() / "xdg/volley/settings.db"},
      {"no HOME", {"XDG_DATA_HOME=", "HOME="}, 1, "HOME is not set", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChildVolley run({"--headless", "--frames", "3"}, dir.path() / "out", dir.path() / "err", c.env);
    EXPECT_EQ(run.Wait(), c.status) << run.Err();
    EXPECT_NE(run.Err().find(c.says), std::string::npos) << run.Err();
    if (c.store) {
      EXPECT_TRUE(fs::exists(*c.store)) << *c.store;
    }
    EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));
  }
}

}  // namespace
