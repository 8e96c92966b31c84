// Recorded games played back by the executable: to the very line the game ended with, a
// game quit and taken up again as one game, and files that are not good refused without
// touching the player's data.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "replay/replay_file.h"
#include "replay/replay_store.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace Client::Replay;

// Runs the executable to record games and again to play the files back, comparing whole outputs.
// The result lines, picked out by their opening brace, are what a playback has to repeat, whether
// the game came from one run or from several that shared a data folder. For refusals one good
// replay is recorded per suite and kept as text; each test spoils a copy, either byte by byte or
// through `Edited`, and hands it to `ExpectRefused`. That also checks that playback leaves the
// data folder uncreated.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() == '{') lines.push_back(line);
  return lines;
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReplayPlayback, EachRecordedGamePlaysBackToItsResultLine) {
  Testing::TempDir dir;
  const auto run = Testing::RunVolley(
      {"--headless", "--autoplay", "3", "--seed", "3", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.status, 0) << run.out;
  const auto played = Lines(run.out);
  // The lines and the files are paired by index below, so their numbers must match and the files
  // must come in the order of play.
  ASSERT_EQ(played.size(), 3u) << run.out;
  const auto files = FinishedReplays(ReplayFolder(dir.path()));
  ASSERT_EQ(files.size(), 3u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto back = Testing::RunVolley({"--headless", "--replay", files[i].string()});
    EXPECT_EQ(back.status, 0) << back.out;
    // The whole output is compared, so anything printed besides the result line fails too.
    EXPECT_EQ(back.out, played[i] + "\n") << files[i];
  }
}

struct QuitCase {
  const char* name;
  std::vector<int> quits;  // the frames of each run before it is quit; one more run ends the game
};

// The frame counts must stop each run before its game is over. In the last row the second run ends
// after 40 frames, before it has made a turn.
const QuitCase kQuits[] = {
    {"quit once", {250}},
    {"quit twice", {150, 200}},
    {"quit again before a turn", {250, 40}},
};

// Each row runs one time more than it has quits, all in one data folder.
class ReplayQuitTable : public testing::TestWithParam<QuitCase> {};

TEST_P(ReplayQuitTable, AGameQuitAndTakenUpLaterPlaysBackWhole) {
  Testing::TempDir dir;
  const std::string data = dir.path().string();
  // Quit as closing the window does; the next run takes the save up.
  int seed = 4;
  for (const int frames : GetParam().quits) {
    // Each run gets its own seed, 4, then 5, and the last one 9, so a game that goes on properly
    // does so from what was saved and not because the seed is repeated.
    const auto run = Testing::RunVolley({"--headless", "--autoplay", "1", "--seed", std::to_string(seed++), "--frames",
                                         std::to_string(frames), "--data-dir", data});
    ASSERT_EQ(run.status, 0) << run.out;
    // A result line here would mean that the game was over, and the next run would start another
    // instead of taking this one up.
    ASSERT_TRUE(Lines(run.out).empty()) << "the game ended before the quit: " << run.out;
  }
  const auto last = Testing::RunVolley({"--headless", "--autoplay", "1", "--seed", "9", "--data-dir", data});
  ASSERT_EQ(last.status, 0) << last.out;
  ASSERT_EQ(Lines(last.out).size(), 1u) << last.out;

  const auto files = FinishedReplays(ReplayFolder(dir.path()));
  ASSERT_EQ(files.size(), 1u) << "the runs' parts are one game";
  std::string error;
  const auto replay = Parse(Slurp(files[0]), &error);
  ASSERT_TRUE(replay) << error;
  // Not one stretch for each run: with quits of 250 and 40 frames there are three runs, but the
  // second made no turn and leaves no stretch of its own.
  ASSERT_GE(replay->stretches.size(), 2u);
  EXPECT_EQ(replay->stretches[0].kind, StretchKind::New);
  for (std::size_t i = 1; i < replay->stretches.size(); ++i) {
    // Only the first stretch is a new game; those after it have to be marked as taken up from a
    // save.
    EXPECT_EQ(replay->stretches[i].kind, StretchKind::Resume);
    EXPECT_GT(replay->stretches[i - 1].turns.size(), 0u) << "a part without a turn is no part of the game";
  }
  // Every turn of every run is in the game's line.
  EXPECT_NE(replay->result.find("\"turns\":" + std::to_string(replay->turnCount()) + ","), std::string::npos)
      << replay->result;

  // No data folder is given, so the replay file alone has to carry all the parts of the game.
  const auto back = Testing::RunVolley({"--headless", "--replay", files[0].string()});
  EXPECT_EQ(back.status, 0) << back.out;
  EXPECT_EQ(back.out, replay->result + "\n");
}

INSTANTIATE_TEST_SUITE_P(Quits, ReplayQuitTable, testing::ValuesIn(kQuits),
                         [](const testing::TestParamInfo<QuitCase>& test) {
                           std::string name;
                           for (const char* c = test.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// A good replay of a short game, and the ways of spoiling it.
class ReplayRefusal : public testing::Test {
 protected:
  // Runs once for this suite and once more for the table derived from it. The text is held in
  // memory, and tests work on copies of it.
  static void SetUpTestSuite() {
    source_ = new Testing::TempDir();
    const auto run = Testing::RunVolley(
        {"--headless", "--autoplay", "1", "--seed", "3", "--data-dir", source_->path().string()});
    ASSERT_EQ(run.status, 0) << run.out;
    const auto files = FinishedReplays(ReplayFolder(source_->path()));
    ASSERT_EQ(files.size(), 1u);
    good_ = Slurp(files[0]);
  }
  static void TearDownTestSuite() {
    delete source_;
    source_ = nullptr;
  }

  // Plays `text` back with a data folder of its own and checks the refusal.
  void ExpectRefused(const std::string& text, const std::string& reason, bool headless = true) {
    Testing::TempDir dir;
    const fs::path file = dir.path() / "game.txt";
    std::ofstream(file, std::ios::binary) << text;
    // Named but not created, so that finding it afterwards shows that playback made it.
    const fs::path data = dir.path() / "data";
    std::vector<std::string> args = {"--replay", file.string(), "--data-dir", data.string()};
    if (headless) args.insert(args.begin(), "--headless");
    // Without `--headless` the game opens its window; SDL's dummy audio driver lets it do so on a
    // machine with no sound device.
    const auto run = Testing::RunVolley(args, headless ? "" : "SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(run.out.rfind("volley: ", 0), 0u) << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
    EXPECT_NE(run.out.find(reason), std::string::npos) << run.out;
    // Playback reads and writes nothing of the player's.
    EXPECT_FALSE(fs::exists(data)) << "playback made the data folder";
  }

  // Goes through the parsed form, so the file written is well formed and its check fits the edit.
  // If the good text does not parse, the failure is recorded and the text is returned unedited.
  static std::string Edited(const std::function<void(ReplayData&)>& edit) {
    std::string error;
    auto replay = Parse(good_, &error);
    EXPECT_TRUE(replay) << error;
    if (!replay) return good_;
    edit(*replay);
    return Write(*replay);
  }

  static Testing::TempDir* source_;
  static std::string good_;
};

// Static members need this definition outside the class, and the good text starts empty until the
// set up fills it.
Testing::TempDir* ReplayRefusal::source_ = nullptr;
std::string ReplayRefusal::good_;

// The counterpart of the refusals: a good file plays with the same arguments and leaves the data
// folder uncreated as well.
TEST_F(ReplayRefusal, AGoodOnePlaysWithoutADataFolder) {
  Testing::TempDir dir;
  const fs::path file = dir.path() / "game.txt";
  std::ofstream(file, std::ios::binary) << good_;
  const auto run =
      Testing::RunVolley({"--headless", "--replay", file.string(), "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_FALSE(fs::exists(dir.path() / "data"));
}

TEST_F(ReplayRefusal, AnUnknownVersion) {
  std::string text = good_;
  // Only the length of the first string counts, so whichever single digit stands there becomes 7.
  // The check is not made again, yet the version has to be the reason named, not damage.
  text.replace(0, std::string("volley-replay 1").size(), "volley-replay 7");
  ExpectRefused(text, "version 7 is not known");
}

TEST_F(ReplayRefusal, ADamagedFile) {
  std::string text = good_;
  // Exclusive or with a value other than 0 changes the byte whatever it was: '1' (0x31) becomes
  // '4' (0x34).
  text[text.size() / 2] ^= 0x5;
  ExpectRefused(text, "damaged");
}

TEST_F(ReplayRefusal, AFileCutShort) { ExpectRefused(good_.substr(0, good_.size() - 30), "replay"); }

// The file is there but has no bytes in it, and that is the reason looked for.
TEST_F(ReplayRefusal, AMissingFile) { ExpectRefused("", "empty"); }

struct Edit {
  const char* name;
  void (*edit)(ReplayData&);
};

// Another aim the launcher could have made: turned by a small angle.
void TurnAim(Turn& turn, float radians) {
  // The old values are needed for both lines. Turning (0, 1) by 0.05, about 3 degrees, gives
  // roughly (-0.05, 0.999), still of length 1.
  const float x = turn.aim_x, y = turn.aim_y;
  turn.aim_x = x * std::cos(radians) - y * std::sin(radians);
  turn.aim_y = x * std::sin(radians) + y * std::cos(radians);
}

// Edits whose file is well formed (its check made again) but no longer the game played.
const Edit kEdits[] = {
    {"an aim", [](ReplayData& r) { TurnAim(r.stretches[0].turns[1], 0.05f); }},
    {"a later launch", [](ReplayData& r) { r.stretches[0].turns[2].think += 40; }},
    {"a better score", [](ReplayData& r) { r.result.replace(r.result.find("\"score\":"), 8, "\"score\":9"); }},
};

class ReplayEditTable : public ReplayRefusal, public testing::WithParamInterface<Edit> {};

// The file passes as a file, so the mismatch can be found only by playing it and comparing.
TEST_P(ReplayEditTable, NoLongerMatchesTheGame) {
  ExpectRefused(Edited(GetParam().edit), "no longer matches the game");
}

INSTANTIATE_TEST_SUITE_P(Edits, ReplayEditTable, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<Edit>& test) {
                           // Characters other than letters and digits become underscores, as test
                           // names require: "a later launch" is "a_later_launch".
                           std::string name;
                           for (const char* c = test.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

TEST_F(ReplayRefusal, AnEditedReplayInTheWindowToo) {
  // The last argument leaves `--headless` out; status, single line and reason are the same as
  // without a window.
  ExpectRefused(Edited([](ReplayData& r) { TurnAim(r.stretches[0].turns[1], 0.05f); }), "no longer matches the game",
                false);
}

}  // namespace
