// `volley --headless --replay FILE --verify`: a game played from a new game's first throw
// verifies to its own line; one that starts from a saved game still plays in the viewer but
// is not verified.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "replay/replay_file.h"
#include "replay/replay_store.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace Client::Replay;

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
  EXPECT_EQ(back.out, FirstJsonLine(run.out) + "\n");
}

TEST(ReplayVerify, AGameTakenUpFromItsSaveAloneIsWatchedButNotVerified) {
  Testing::TempDir dir;
  const std::string data = dir.path().string();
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
  ASSERT_EQ(replay->stretches.front().kind, StretchKind::Resume);

  const auto watched = Testing::RunVolley({"--headless", "--replay", files[0].string()});
  EXPECT_EQ(watched.status, 0) << watched.out;
  const auto verified = Testing::RunVolley({"--headless", "--replay", files[0].string(), "--verify"});
  EXPECT_EQ(verified.status, 1) << verified.out;
  EXPECT_NE(verified.out.find("starts from a saved game"), std::string::npos) << verified.out;
}

TEST(ReplayVerify, GoesOnlyWithAHeadlessReplay) {
  EXPECT_EQ(Testing::RunVolley({"--verify"}).status, 2);
  EXPECT_EQ(Testing::RunVolley({"--replay", "x.txt", "--verify"}).status, 2);
}

}  // namespace
