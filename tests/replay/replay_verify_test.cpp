// `volley --headless --replay FILE --verify`: a game played from a new game's first throw
// verifies to its own line; one that starts from a saved game still plays in the viewer but
// is not verified.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "replay/replay_file.h"
#include "replay/replay_store.h"
#include "support/child_process.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace Client::Replay;

// Records games with the executable and plays them back with and without `--verify`, showing that
// some files can be watched yet are not verified. Later tests change what surrounds the replay:
// the balance tables it is played with, a signal sent while it runs, and the other arguments on
// the command line. The exit status tells the outcomes apart: 0 for a game that was played or
// verified, 1 for one refused, 2 for arguments that do not go together. Each test has its own
// temporary folder, so they can run in any order.
std::string FirstJsonLine(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() == '{') return line;
  return {};
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReplayVerify, ANewGameVerifiesToItsOwnLine) {
  Testing::TempDir dir;
  const auto run =
      Testing::RunVolley({"--headless", "--autoplay", "1", "--seed", "5", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.status, 0) << run.out;
  const auto files = FinishedReplays(ReplayFolder(dir.path()));
  ASSERT_EQ(files.size(), 1u);
  const auto back = Testing::RunVolley({"--headless", "--replay", files[0].string(), "--verify"});
  EXPECT_EQ(back.status, 0) << back.out;
  // The line comes from the recording run's output, not from the replay file, so the file is not
  // compared with itself.
  EXPECT_EQ(back.out, FirstJsonLine(run.out) + "\n");
}

TEST(ReplayVerify, AFileOfTheFirstFormatIsWatchedButNotVerified) {
  Testing::TempDir dir;
  const auto run =
      Testing::RunVolley({"--headless", "--autoplay", "1", "--seed", "5", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.status, 0) << run.out;
  const auto files = FinishedReplays(ReplayFolder(dir.path()));
  ASSERT_EQ(files.size(), 1u);
  std::string error;
  auto replay = Parse(Slurp(files[0]), &error);
  ASSERT_TRUE(replay) << error;
  // Only the version is changed, and the file is written anew under it, so the same game differs
  // from the accepted one in its format alone.
  replay->version = 1;
  const fs::path old = dir.path() / "old.txt";
  std::ofstream(old, std::ios::binary) << Write(*replay);
  const auto watched = Testing::RunVolley({"--headless", "--replay", old.string()});
  EXPECT_EQ(watched.status, 0) << watched.out;
  // Watching still gives the full result line; the refusal below is a matter of `--verify`.
  EXPECT_EQ(watched.out, FirstJsonLine(run.out) + "\n");
  const auto verified = Testing::RunVolley({"--headless", "--replay", old.string(), "--verify"});
  EXPECT_EQ(verified.status, 1) << verified.out;
  EXPECT_NE(verified.out.find("format version 1"), std::string::npos) << verified.out;
}

TEST(ReplayVerify, AGameTakenUpFromItsSaveAloneIsWatchedButNotVerified) {
  Testing::TempDir dir;
  const std::string data = dir.path().string();
  // Stopped after 250 frames, which leaves both a saved game and the file of the part played so
  // far.
  const auto quit = Testing::RunVolley({"--headless", "--autoplay", "1", "--seed", "4", "--frames", "250", "--data-dir", data});
  ASSERT_EQ(quit.status, 0) << quit.out;
  // Without the file of its first part, the replay begins with the saved game.
  fs::remove(ReplayFolder(dir.path()) / kPlayingFile);
  const auto last = Testing::RunVolley({"--headless", "--autoplay", "1", "--seed", "9", "--data-dir", data});
  ASSERT_EQ(last.status, 0) << last.out;
  const auto files = FinishedReplays(ReplayFolder(dir.path()));
  ASSERT_EQ(files.size(), 1u);
  std::string error;
  const auto replay = Parse(Slurp(files[0]), &error);
  ASSERT_TRUE(replay) << error;
  // Confirms that the removal had its effect: with the first part still there the replay would
  // start with a new game and the refusal below would not be tested.
  ASSERT_EQ(replay->stretches.front().kind, StretchKind::Resume);

  const auto watched = Testing::RunVolley({"--headless", "--replay", files[0].string()});
  EXPECT_EQ(watched.status, 0) << watched.out;
  const auto verified = Testing::RunVolley({"--headless", "--replay", files[0].string(), "--verify"});
  EXPECT_EQ(verified.status, 1) << verified.out;
  EXPECT_NE(verified.out.find("starts from a saved game"), std::string::npos) << verified.out;
}

// The game's assets with one balance table's text changed; pictures and sounds shared.
fs::path AssetsWith(const fs::path& at, const std::string& from, const std::string& to) {
  const fs::path source = VOLLEY_SOURCE_ASSETS;
  fs::create_directories(at);
  for (const auto& entry : fs::directory_iterator(source)) {
    // What is edited must be a real copy. Through a link, the write at the end would change the
    // game's own table.
    if (entry.path().filename() == "DefinitionData" || entry.path().filename() == "settings.json")
      fs::copy(entry.path(), at / entry.path().filename(), fs::copy_options::recursive);
    else
      fs::create_directory_symlink(entry.path(), at / entry.path().filename());
  }
  const fs::path table = at / "DefinitionData" / "avatar_table.xml";
  std::string text = Slurp(table);
  const std::size_t where = text.find(from);
  EXPECT_NE(where, std::string::npos) << from;
  // Replacing at npos would throw; the failed expectation above already reports a text that is no
  // longer in the table.
  if (where != std::string::npos) text.replace(where, from.size(), to);
  std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
  return at;
}

// One recording, made with the game's own assets, is verified against three changed sets of them.
TEST(ReplayVerify, AnotherBalanceIsOtherRulesAndACommentIsNot) {
  Testing::TempDir dir;
  const auto run = Testing::RunVolley(
      {"--headless", "--autoplay", "1", "--seed", "6", "--data-dir", (dir.path() / "data").string()});
  ASSERT_EQ(run.status, 0) << run.out;
  const auto files = FinishedReplays(ReplayFolder(dir.path() / "data"));
  ASSERT_EQ(files.size(), 1u);
  struct Change {
    const char* from;
    const char* to;
    bool same_rules;
  };
  // A faster ball plays differently; a slightly longer delay between balls may not touch this
  // game at all, but is other rules just the same.
  for (const Change change : {Change{"ball_speed=\"18.0\"", "ball_speed=\"18.5\"", false},
                              Change{"ball_delay=\"0.08\"", "ball_delay=\"0.081\"", false},
                              Change{"seconds between two balls", "seconds from one ball to the next", true}}) {
    // The folder is named by the first eight characters of the new text, "ball_spe", "ball_del"
    // and "seconds ", which differ, so each change starts from fresh copies. The last name ends in
    // a space, which the quoting below keeps.
    const fs::path assets = AssetsWith(dir.path() / ("assets-" + std::string(change.to).substr(0, 8)), change.from,
                                       change.to);
    const auto back = Testing::RunVolley({"--headless", "--replay", files[0].string(), "--verify"},
                                         "VOLLEY_ASSETS=" + Testing::ShellQuote(assets.string()));
    if (change.same_rules) {
      EXPECT_EQ(back.status, 0) << change.to << ": " << back.out;
    } else {
      // The delay of 0.081 has to be refused even if this game would come out the same with it, so
      // the rules themselves are compared and not just the ending.
      EXPECT_EQ(back.status, 1) << change.to << ": " << back.out;
      EXPECT_NE(back.out.find("recorded with other rules: "), std::string::npos) << back.out;
    }
  }
}

// A long game being refereed ends at once on a signal, not at the end of the game.
TEST(ReplayVerify, ASignalEndsAHeadlessPlaybackAtOnce) {
  Testing::TempDir dir;
  const fs::path kept = fs::path(VOLLEY_TEST_FIXTURES) / "replay" / "kept" / "strong-seed1-level186.txt";
  for (const int signal : {SIGTERM, SIGINT}) {
    Testing::ChildVolley child({"--headless", "--replay", kept.string(), "--verify"}, dir.path() / "out",
                               dir.path() / "err");
    // Gives the playback time to get going. The game must be long enough to be still running after
    // this, or the child would have ended by itself and not by the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    child.Signal(signal);
    // A child ended by a signal is reported as the negative number of it, -15 for SIGTERM and -2
    // for SIGINT. Two seconds is the longest it may take.
    EXPECT_EQ(child.Wait(std::chrono::seconds(2)), -signal) << "a playback was not ended by signal " << signal;
    EXPECT_EQ(Slurp(dir.path() / "out"), "") << "no result line for a game not played to its end";
  }
}

// The test makes no x.txt, and still the status is 2 and not the 1 of a refused replay: the
// arguments are what is turned down.
TEST(ReplayVerify, GoesOnlyWithAHeadlessReplay) {
  EXPECT_EQ(Testing::RunVolley({"--verify"}).status, 2);
  EXPECT_EQ(Testing::RunVolley({"--replay", "x.txt", "--verify"}).status, 2);
}

}  // namespace
