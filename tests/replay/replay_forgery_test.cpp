// Replays forged as a cheating player would, the file's hashes and check made again each
// time, and the rule `--verify` names for each.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "replay/replay_file.h"
#include "replay/replay_store.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace Client::Replay;

// Plays real games with the executable, keeps them parsed in `games`, and makes each row of a
// table a changed copy that a run with `--verify` must refuse. A row's function is called at test
// time, copies one shared game, edits the copy, and `Write` turns it into a file again. A refusal
// means status 1 and a single line that starts with `volley: ` and holds the row's reason. The
// suite's set up has to fill `games` first, and the rows leave it unchanged. The unedited games
// take the same way and must pass.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A text that does not parse fails the test but still gives an empty ReplayData, because a fatal
// assertion cannot be used in a function that returns a value.
ReplayData Read(const std::string& text) {
  std::string error;
  auto replay = Parse(text, &error);
  EXPECT_TRUE(replay) << error;
  return replay ? *replay : ReplayData{};
}

// The angle is measured from straight up, so sine goes to x: 0 gives (0, 1), 89 about (1, 0.017)
// and 180 (0, -1). A length other than 1 keeps the direction and spoils only the unit length.
void SetAim(Turn& turn, double degrees, float length = 1) {
  const double radians = degrees * 3.14159265358979323846 / 180;
  turn.aim_x = static_cast<float>(std::sin(radians)) * length;
  turn.aim_y = static_cast<float>(std::cos(radians)) * length;
}

// A plain rotation, so the length of the aim stays the same and only its direction changes. Both
// old components are copied first, since the new y still needs the old x.
void TurnAim(Turn& turn, float radians) {
  const float x = turn.aim_x, y = turn.aim_y;
  turn.aim_x = x * std::cos(radians) - y * std::sin(radians);
  turn.aim_y = x * std::sin(radians) + y * std::cos(radians);
}

// Two games of one run (the second starts where the first left the random source) and a
// game quit after its first turns and taken up in a later run.
struct Games {
  ReplayData first, second, resumed;
};

// Set and freed once per test suite. The table below is built before any game has been played,
// which is why its rows take the games as an argument instead of reading them here.
Games* games = nullptr;

class ReplayForgery : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    games = new Games();
    Testing::TempDir dir;
    const auto run = Testing::RunVolley({"--headless", "--autoplay", "2", "--seed", "3", "--data-dir",
                                         (dir.path() / "two").string()});
    ASSERT_EQ(run.status, 0) << run.out;
    const auto files = FinishedReplays(ReplayFolder(dir.path() / "two"));
    ASSERT_EQ(files.size(), 2u);
    games->first = Read(Slurp(files[0]));
    games->second = Read(Slurp(files[1]));
    // Both runs get the same data folder, so the second finds what the first saved. The first is
    // stopped after 250 frames.
    const std::string data = (dir.path() / "resumed").string();
    const auto quit =
        Testing::RunVolley({"--headless", "--autoplay", "1", "--seed", "4", "--frames", "250", "--data-dir", data});
    ASSERT_EQ(quit.status, 0) << quit.out;
    const auto rest = Testing::RunVolley({"--headless", "--autoplay", "1", "--seed", "9", "--data-dir", data});
    ASSERT_EQ(rest.status, 0) << rest.out;
    const auto resumed = FinishedReplays(ReplayFolder(dir.path() / "resumed"));
    ASSERT_EQ(resumed.size(), 1u);
    games->resumed = Read(Slurp(resumed[0]));
    // The rows for later runs index stretch 1 and would read past the end if the game had been
    // finished in a single run.
    ASSERT_EQ(games->resumed.stretches.size(), 2u);
  }
  static void TearDownTestSuite() {
    delete games;
    games = nullptr;
  }
};

// `reason` is looked for as a part of the output, so a row may leave out the turn number where
// that depends on how long the game was.
struct Forgery {
  const char* name;
  std::function<ReplayData(const Games&)> forge;
  const char* reason;
};

// The first game with one change.
std::function<ReplayData(const Games&)> First(std::function<void(ReplayData&)> edit) {
  // `edit` is captured by value because the returned function outlives this call. The replay is a
  // copy too, so no row sees the change of another.
  return [edit](const Games& g) {
    ReplayData replay = g.first;
    edit(replay);
    return replay;
  };
}
std::function<ReplayData(const Games&)> Resumed(std::function<void(ReplayData&)> edit) {
  return [edit](const Games& g) {
    ReplayData replay = g.resumed;
    edit(replay);
    return replay;
  };
}

// Counts from 0 within the first stretch, while the messages count from 1: TurnOf(r, 1) is the one
// reported as "turn 2".
Turn& TurnOf(ReplayData& r, int i) { return r.stretches[0].turns[static_cast<std::size_t>(i)]; }
Turn& LosingTurn(ReplayData& r) { return r.stretches.back().turns.back(); }

// A speed of 3 at a launch has another reason than 0.25 or 1e18: it is a speed the game sets, but
// not one it had at that moment. The reason with "turn 10" ties its row to the length of the game
// that seed 3 gives.
const Forgery kForgeries[] = {
    {"an aim 89 degrees off vertical", First([](ReplayData& r) { SetAim(TurnOf(r, 1), 89); }),
     "turn 2: an aim the launcher cannot make"},
    {"a straight down aim", First([](ReplayData& r) { SetAim(TurnOf(r, 1), 180); }),
     "turn 2: an aim the launcher cannot make"},
    {"an aim vector of length 9", First([](ReplayData& r) { SetAim(TurnOf(r, 2), 10, 9); }),
     "turn 3: an aim the launcher cannot make"},
    {"draws raised by 7", First([](ReplayData& r) { TurnOf(r, 1).draws += 7; }),
     "turn 2: random draws that are not the game's"},
    {"draws of 1e15", First([](ReplayData& r) { TurnOf(r, 0).draws = 1000000000000000ull; }),
     "turn 1: random draws that are not the game's"},
    {"a stretch starting 2^63-1 draws on",
     First([](ReplayData& r) { r.stretches[0].draws = std::numeric_limits<std::int64_t>::max(); }),
     "stretch 1: a random source further along than a run takes it"},
    {"a launch at a quarter speed", First([](ReplayData& r) { TurnOf(r, 1).scale = 0.25f; }),
     "turn 2: a time scale the game does not set"},
    {"a speed of 1e38 during a volley", First([](ReplayData& r) { TurnOf(r, 1).changes.push_back({5, 1e38f}); }),
     "turn 2: a time scale the game does not set"},
    {"a speed of 1e18 at the launch", First([](ReplayData& r) { TurnOf(r, 0).scale = 1e18f; }),
     "turn 1: a time scale the game does not set"},
    {"a launch at the fast speed", First([](ReplayData& r) { TurnOf(r, 0).scale = 3; }),
     "turn 1: a time scale the game did not have at the launch"},
    {"an hour of aiming", First([](ReplayData& r) { TurnOf(r, 0).think = 60 * 60 * 60; }),
     "turn 1: longer aiming than the game waits for"},
    {"a pause that never ends",
     First([](ReplayData& r) {
       // Speed 0 from 3 on, and back to 1 only after 10^12: playing this through to find the fault
       // would take far longer than the test allows.
       TurnOf(r, 1).changes = {{3, 0}, {1000000000000ull, 1}};
     }),
     "turn 2: a change of speed later than a volley may run"},
    {"changes of speed out of order", First([](ReplayData& r) { TurnOf(r, 1).changes = {{9, 3}, {4, 1}}; }),
     "turn 2: changes of speed out of order"},
    {"a game that starts from an edited saved game",
     Resumed([](ReplayData& r) {
       r.stretches.erase(r.stretches.begin());
       // Taken after the erase, which moves the later stretch to the front and would leave an
       // earlier reference invalid.
       Stretch& s = r.stretches[0];
       // Only the eight characters of the key are replaced, so the old digits stay behind the new
       // ones: a score of 120 becomes 5005120.
       s.snapshot.replace(s.snapshot.find("\"score\":"), 8, "\"score\":5005");
       s.turns_before = 0;
       // Kept before the field is zeroed, because the turns count their frames from the start of
       // the whole game. With 250 frames before, a turn at 300 moves to 50. The counts then agree
       // with a first stretch, and the saved game at the start is what remains to be refused.
       std::uint64_t before = s.frames_before;
       s.frames_before = 0;
       for (Turn& turn : s.turns) turn.frames -= before;
     }),
     "starts from a saved game"},
    {"a later run from an edited saved game",
     Resumed([](ReplayData& r) {
       // Here the first stretch stays in place, so there is something to compare the edited save
       // with.
       std::string& text = r.stretches[1].snapshot;
       text.replace(text.find("\"score\":"), 8, "\"score\":5005");
     }),
     "stretch 2: a saved game that is not the one the stretch before left"},
    {"a later run with a lowered best score", Resumed([](ReplayData& r) { r.stretches[1].best = 0; }),
     "stretch 2: a best score below the one the stretch before left"},
    {"a first stretch's best and coins edited",
     First([](ReplayData& r) {
       // These numbers break no rule that is named by itself; the expected reason is a loss that
       // comes out differently when the game is played.
       r.stretches[0].best = 900;
       r.stretches[0].coins = 77;
     }),
     "the replay no longer matches the game: a different loss"},
    {"a changed losing turn", First([](ReplayData& r) { LosingTurn(r).draws += 1; }),
     "random draws that are not the game's"},
    {"a different aim on the losing turn", First([](ReplayData& r) { TurnAim(LosingTurn(r), 0.2f); }),
     "the replay no longer matches the game: a different loss"},
    {"a continue line removed", First([](ReplayData& r) { r.stretches.back().decided = false; }),
     "a loss without the choice on the continue page"},
    {"a continue taken with no play after it", First([](ReplayData& r) { r.stretches.back().continued = true; }),
     "turn 10: a continue taken with no play after it"},
    {"turns of another game spliced on",
     [](const Games& g) {
       ReplayData replay = g.first;
       std::vector<Turn>& turns = replay.stretches[0].turns;
       const std::vector<Turn>& other = g.second.stretches[0].turns;
       // Keeps turns 0 to 2, so the first foreign turn lands at index 3 and is reported as turn 4.
       // Both games need at least three turns for this.
       turns.erase(turns.begin() + 3, turns.end());
       // Its frames made to go on from the turns kept.
       const std::uint64_t kept = turns.back().frames, dropped = other[2].frames;
       for (auto it = other.begin() + 3; it != other.end(); ++it) {
         turns.push_back(*it);
         // Moves the count by the gap between the two games: with 900 frames kept and 800 dropped,
         // a turn at 1000 becomes 1100. Otherwise the frames could give the splice away before the
         // draws do.
         turns.back().frames = it->frames - dropped + kept;
       }
       // The ending is the second game's as well, so that the result agrees with the turns that
       // now come last.
       replay.stretches[0].loss_result = replay.result = g.second.result;
       return replay;
     },
     "turn 4: random draws that are not the game's"},
    {"more turns than were counted", First([](ReplayData& r) { r.stretches[0].turns_before = 3; }),
     "stretch 1: turns or frames that do not go on from the stretch before"},
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in testing::Test a second
// time beside the one from ReplayForgery.
class ReplayForgeryTable : public ReplayForgery, public testing::WithParamInterface<Forgery> {};

TEST_P(ReplayForgeryTable, IsRefusedWithTheRuleItBreaks) {
  Testing::TempDir dir;
  const fs::path file = dir.path() / "forged.txt";
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the executable opens it.
  std::ofstream(file, std::ios::binary) << Write(GetParam().forge(*games));
  const auto start = std::chrono::steady_clock::now();
  const auto run = Testing::RunVolley({"--headless", "--replay", file.string(), "--verify"});
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find(GetParam().reason), std::string::npos) << run.out;
  // The first line break has to be the last character. Empty output would make both sides npos,
  // and is caught by the reason check above.
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
  EXPECT_EQ(run.out.rfind("volley: ", 0), 0u) << "no result line for a refused game: " << run.out;
  // None of them runs long: every one is found within the game's first turns or before.
  EXPECT_LT(took, std::chrono::seconds(20)) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Forgeries, ReplayForgeryTable, testing::ValuesIn(kForgeries),
                         [](const testing::TestParamInfo<Forgery>& test) {
                           // Test names may hold only letters, digits and underscores: "a straight
                           // down aim" becomes "a_straight_down_aim". Two rows must not end up
                           // with the same name.
                           std::string name;
                           for (const char* c = test.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// Shows that reading and writing a game again does not by itself get it refused, so the refusals
// in the table come from the edits.
TEST_F(ReplayForgery, TheUntouchedGamesVerify) {
  for (const ReplayData* replay : {&games->first, &games->second, &games->resumed}) {
    Testing::TempDir dir;
    const fs::path file = dir.path() / "game.txt";
    std::ofstream(file, std::ios::binary) << Write(*replay);
    const auto run = Testing::RunVolley({"--headless", "--replay", file.string(), "--verify"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, replay->result + "\n");
  }
}

}  // namespace
