// The replay text: what is written reads back the same, and a file that is not a replay of
// this version, or is cut or changed, is refused with a reason.
#include "replay/replay_file.h"
#include "replay/replay_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Replay;

// Draws and frames are derived from think so that turns differ in each field: think 3 gives 51
// draws and 270 frames. The means of launch is left at its default.
Turn MakeTurn(std::uint64_t think, float x, float y, std::uint64_t hash) {
  Turn turn;
  turn.think = think;
  turn.aim_x = x;
  turn.aim_y = y;
  turn.draws = 17 * think;
  turn.scale = 1;
  turn.frames = 90 * think;
  turn.hash = hash;
  return turn;
}

// A game taken up again in a later run, lost, continued and lost again.
ReplayData FullGame() {
  ReplayData replay;
  // The fingerprint starts with a zero digit on purpose: the rules line shows it as
  // 0123456789abcdef, so the leading zero must be written.
  replay.rules = {"0.1.0", 4, 0x0123456789abcdefull};
  replay.game = 3;
  // The largest 64-bit unsigned value, which a signed or floating-point reading would not bring
  // back.
  replay.seed = 18446744073709551615ull;
  Stretch first;
  first.kind = StretchKind::New;
  first.seed = 7;
  first.ball_id = 2;
  first.coins = 130;
  first.best = 44;
  first.turns.push_back(MakeTurn(3, -0.110104375f, 0.993920028f, 0xa97afbc25cb12844ull));
  Stretch resumed;
  resumed.kind = StretchKind::Resume;
  resumed.seed = 99;
  resumed.draws = 1234;
  // One turn was played in the first stretch, and its 270 frames are the count carried over. The
  // stretch after this one starts at two turns.
  resumed.turns_before = 1;
  resumed.frames_before = 270;
  // The damage table below searches the written text for pieces of this game, such as 1.3512 here,
  // so these literals cannot be changed on their own.
  resumed.snapshot = R"({"Actor":{"id_count":1,"info_list":[{"launch_pos_x":"1.3512"}]}})";
  Turn fast = MakeTurn(21, 0.974062741f, 0.226278067f, 0);
  fast.by = LaunchBy::Key;
  // Speed changes as pairs of frame and scale, in rising order and within the turn's 90 * 21 =
  // 1890 frames. The scale of 0 must survive as well.
  fast.changes = {{600, 3.f}, {720, 0.f}, {1800, 1.f}};
  resumed.turns.push_back(fast);
  resumed.lost = true;
  resumed.loss_result = R"({"game":3,"score":9})";
  // The loss was answered and the game went on, so another stretch follows. The last stretch is
  // also decided but leaves continued unset, which ends the game and makes its loss result the
  // result of the whole replay.
  resumed.decided = resumed.continued = true;
  Stretch continued;
  continued.kind = StretchKind::Continue;
  continued.seed = 99;
  continued.draws = 2000;
  continued.turns_before = 2;
  // A very small aim value, to try the number format where a fixed count of decimals would lose
  // it.
  continued.turns.push_back(MakeTurn(4, 1e-7f, 1.f, 0));
  continued.lost = true;
  continued.loss_result = R"({"game":3,"score":12})";
  continued.decided = true;
  replay.stretches = {first, resumed, continued};
  replay.result = continued.loss_result;
  return replay;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
  const ReplayData replay = FullGame();
  const std::string text = Write(replay);
  std::string error;
  const auto read = Parse(text, &error);
  ASSERT_TRUE(read) << error << "\n" << text;
  EXPECT_EQ(*read, replay);
  EXPECT_EQ(read->turnCount(), 3);
  // Floats come back bit for bit.
  EXPECT_EQ(read->stretches[0].turns[0].aim_x, -0.110104375f);
  // Writing the parsed replay again must give the identical text, which also catches a difference
  // that the comparison of the structures might not cover.
  EXPECT_EQ(Write(*read), text);
}

TEST(ReplayFileTest, ASnapshotOverSeveralLinesIsKeptOnOne) {
  ReplayData replay = FullGame();
  replay.stretches[1].snapshot = "{\n  \"Actor\": 1\n}";
  std::string error;
  const auto read = Parse(Write(replay), &error);
  ASSERT_TRUE(read) << error;
  // The format gives a snapshot one line, so each line break becomes one space. The first break
  // plus the two spaces of indent make three spaces; the last break makes one.
  EXPECT_EQ(read->stretches[1].snapshot, "{   \"Actor\": 1 }");
}

TEST(ReplayFileTest, AGameStillPlayingHasNoCheckAndReadsAsUnfinishedOnly) {
  ReplayData replay = FullGame();
  // Keeps only the first stretch, which was not lost, and clears the result: the state of a game
  // still in play. Write then leaves out the check, and that absence is what makes Parse report a
  // cut text while ParseUnfinished accepts it.
  replay.stretches.resize(1);
  replay.result.clear();
  const std::string text = Write(replay);
  EXPECT_EQ(text.find("check"), std::string::npos);
  std::string error;
  EXPECT_FALSE(Parse(text, &error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
  const auto read = ParseUnfinished(text, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, replay);
}

// The change is a plain function pointer, so the lambdas in the table cannot capture anything.
struct Damage {
  const char* name;
  std::string (*change)(std::string);
  const char* reason;  // part of the one-line message
};

// Replaces the first occurrence only and returns the text unchanged when there is none; the table
// test then fails on its comparison with the good text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Rows that break a line's form expect that specific reason, although the check would no longer
// match either. Edits that keep every line well formed are left to the check. The edited aim moves
// the ninth digit by one, about 1e-9, while neighbouring floats here lie about 7.5e-9 apart: both
// spellings read as the same number, so the check has to cover the text and not the parsed values.
const Damage kDamages[] = {
    {"empty", [](std::string) { return std::string(); }, "empty"},
    {"another file", [](std::string) { return std::string("PNG\x89 not text"); }, "not a replay file"},
    {"a later version", [](std::string t) { return Replace(t, "volley-replay 2", "volley-replay 3"); },
     "version 3 is not known"},
    {"version zero", [](std::string t) { return Replace(t, "volley-replay 2", "volley-replay 0"); },
     "version 0 is not known"},
    {"no rules line", [](std::string t) { return Replace(t, "rules 0.1.0 4 0123456789abcdef\n", ""); },
     "a bad rules line"},
    {"a rules line without its fingerprint", [](std::string t) { return Replace(t, " 0123456789abcdef\n", "\n"); },
     "a bad rules line"},
    {"cut in the middle", [](std::string t) { return t.substr(0, t.size() / 2); }, "damaged"},
    {"an aim edited", [](std::string t) { return Replace(t, "-0.110104375", "-0.110104376"); },
     "check does not match"},
    {"a byte flipped in the snapshot", [](std::string t) { return Replace(t, "1.3512", "1.3513"); },
     "check does not match"},
    {"a line dropped", [](std::string t) { return Replace(t, "continue yes\n", ""); }, "damaged"},
    {"text after the check", [](std::string t) { return t + "turn 1 pointer 0 1 0 1 0 0\n"; }, "after the check"},
    {"a carriage return in the snapshot", [](std::string t) { return Replace(t, "1.3512", "1.35\r12"); },
     "a line break inside a snapshot"},
    {"a bad number", [](std::string t) { return Replace(t, "turn 3 ", "turn 3x "); }, "bad number"},
    {"an unknown launch", [](std::string t) { return Replace(t, " key ", " voice "); }, "unknown means"},
    {"an unknown line", [](std::string t) { return Replace(t, "lost ", "won "); }, "unknown line"},
    {"an empty line", [](std::string t) { return Replace(t, "\nlost", "\n\nlost"); }, "empty line"},
    {"no run", [](std::string t) { return Replace(t, "run 3 18446744073709551615\n", ""); }, "damaged"},
    {"a huge count", [](std::string t) { return Replace(t, "stretch new 7", "stretch new 99999999999999999999999"); },
     "bad number"},
};

// Files of the first format have no rules line; they still read, as version 1.
// The version a replay names is the one that recorded it: the rules live in their own
// library, which once knew no version and wrote "unknown" into every file.
TEST(ReplayFileTest, TheRulesNameThisBuildsVersion) {
  EXPECT_EQ(CurrentRules().game_version, VOLLEY_VERSION);
  EXPECT_NE(CurrentRules().game_version, "unknown");
}

TEST(ReplayFileTest, AVersionOneFileStillReads) {
  ReplayData replay = FullGame();
  replay.version = 1;
  // A version 1 text has no place for the rules, so they are emptied here; otherwise the
  // comparison at the end could not hold.
  replay.rules = {};
  const std::string text = Write(replay);
  // Searching backwards from position 0 tests whether the text starts with this piece: the run
  // line comes straight after the header.
  ASSERT_EQ(text.rfind("volley-replay 1\nrun 3 ", 0), 0u) << text;
  std::string error;
  const auto read = Parse(text, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, replay);
}

// A taken-up game's stretch without the game it was taken up from: at the end of a game
// still being played, or followed by another stretch. Read, it could not be written back
// (its snapshot line would be empty).
TEST(ReplayFileTest, AResumedStretchWithoutItsSnapshotIsRefused) {
  const std::string good = Write(FullGame());
  const std::size_t resume = good.find("stretch resume");
  ASSERT_NE(resume, std::string::npos) << good;
  // The + 1 takes the line's own newline along, so the text can end right after this line or have
  // another stretch line appended.
  const std::string resume_line = good.substr(resume, good.find('\n', resume) + 1 - resume);
  const std::string before = good.substr(0, resume) + resume_line;
  // Two texts: one ends at the resume line, the other has a further stretch where the snapshot
  // should be. ParseUnfinished is used because Parse also refuses a text for having no check.
  for (const std::string& text : {before, before + resume_line}) {
    std::string error;
    EXPECT_FALSE(ParseUnfinished(text, &error)) << text;
    EXPECT_NE(error.find("a resumed stretch without its snapshot"), std::string::npos) << error;
  }
}

class ReplayDamageTable : public testing::TestWithParam<Damage> {};

TEST_P(ReplayDamageTable, IsRefusedWithOneLine) {
  const std::string good = Write(FullGame());
  const std::string bad = GetParam().change(good);
  // Guards against a row whose search piece no longer occurs in the written text; it would
  // otherwise hand a good replay to Parse.
  ASSERT_NE(bad, good) << "the damage did not apply";
  std::string error;
  EXPECT_FALSE(Parse(bad, &error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, ReplayDamageTable, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& test) {
                           // Test names may not contain spaces or punctuation, so "a later
                           // version" becomes a_later_version. Two rows whose names differ only in
                           // such characters would clash. The cast is needed because isalnum is
                           // undefined for negative char values.
                           std::string name;
                           for (const char* c = test.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
