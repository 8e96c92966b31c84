// The replays folder keeps the best game and the last ten.
#include "replay/replay_store.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <fstream>

#include "replay/replay_file.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace {

using namespace Client::Replay;
namespace fs = std::filesystem;

// Fills a temporary folder with made up one-turn games and checks which files are left, in what
// order and under what names, without running the executable. The score in the result line is what
// decides the best game, and the stamp passed to `StoreFinished` goes into the file name. Games
// have to be stored one after another in the order of play, since each store may remove older
// files. The last test makes the writing itself fail and looks at what remains.
std::string FinishedWithScore(int score) {
  ReplayData replay;
  Stretch stretch;
  Turn turn;
  stretch.turns.push_back(turn);
  stretch.lost = true;
  stretch.loss_result = "{\"game\":1,\"score\":" + std::to_string(score) + ",\"level\":" + std::to_string(score) + "}";
  stretch.decided = true;
  replay.stretches.push_back(stretch);
  replay.result = stretch.loss_result;
  return Write(replay);
}

// Stores games with these scores, one after another; answers their files in order.
std::vector<fs::path> StoreGames(const fs::path& folder, const std::vector<int>& scores) {
  // A game that could not be stored fails the test and is left out, so the list can be shorter
  // than the scores; callers that use indexes check the size first.
  std::vector<fs::path> files;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    std::string error;
    // A stamp per game keeps the order of play even within one second.
    const std::string stamp = std::string("20261224-1200") + (i < 10 ? "0" : "") + std::to_string(i);
    const auto file = StoreFinished(folder, FinishedWithScore(scores[i]), stamp, &error);
    EXPECT_TRUE(file) << error;
    if (file) files.push_back(*file);
  }
  return files;
}

struct KeepCase {
  const char* name;
  std::vector<int> scores;
  std::vector<std::size_t> kept;  // indexes into scores
};

// `to` is not included: Range(4, 14) gives 4 to 13, ten indexes.
std::vector<std::size_t> Range(std::size_t from, std::size_t to) {
  std::vector<std::size_t> out;
  for (std::size_t i = from; i < to; ++i) out.push_back(i);
  return out;
}

std::vector<std::size_t> With(std::vector<std::size_t> list, std::size_t extra) {
  list.insert(list.begin(), extra);
  return list;
}

// With 14 games the last ten are indexes 4 to 13. The 40 at index 12 is among them, so ten files
// stay; the 80 at index 1 is not, so eleven do. With 13 games the last ten start at 3, and of the
// two 50s the one at index 0 stays while index 1 goes.
const KeepCase kKeepCases[] = {
    {"ten or fewer are all kept", {5, 9, 1}, {0, 1, 2}},
    {"the best among the last ten: ten kept", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40, 13}, Range(4, 14)},
    {"an old best is kept besides the last ten", {3, 80, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
     With(Range(4, 14), 1)},
    {"of equal best scores the earliest", {50, 50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, With(Range(3, 13), 0)},
};

class ReplayKeepTable : public testing::TestWithParam<KeepCase> {};

TEST_P(ReplayKeepTable, KeepsTheBestAndTheLastTen) {
  Testing::TempDir dir;
  const fs::path folder = ReplayFolder(dir.path());
  const auto files = StoreGames(folder, GetParam().scores);
  ASSERT_EQ(files.size(), GetParam().scores.size());
  std::vector<fs::path> expected;
  // The paths are still known for games whose files have been removed, so the expected list can be
  // picked by index.
  for (const std::size_t i : GetParam().kept) expected.push_back(files[i]);
  // The stamps rise with the order of play, so sorting by path gives the order in which the files
  // are listed.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FinishedReplays(folder), expected);
}

INSTANTIATE_TEST_SUITE_P(Games, ReplayKeepTable, testing::ValuesIn(kKeepCases),
                         [](const testing::TestParamInfo<KeepCase>& test) {
                           std::string name;
                           for (const char* c = test.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

TEST(ReplayStoreTest, LeavesTheGameBeingPlayedAndOtherFilesAlone) {
  Testing::TempDir dir;
  const fs::path folder = ReplayFolder(dir.path());
  fs::create_directories(folder);
  std::ofstream(folder / kPlayingFile) << "volley-replay 1\n";
  std::ofstream(folder / "notes.txt") << "mine\n";
  // Round brackets make twelve games of score 1. The last ten are indexes 2 to 11 and the first
  // counts as the best, so index 1 is the one removed.
  StoreGames(folder, std::vector<int>(12, 1));
  EXPECT_EQ(FinishedReplays(folder).size(), 10u + 1u);  // the best (the first of equals) and ten
  EXPECT_TRUE(fs::exists(folder / kPlayingFile));
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

TEST(ReplayStoreTest, TwoGamesInTheSameSecondGetTwoFiles) {
  Testing::TempDir dir;
  const fs::path folder = ReplayFolder(dir.path());
  std::string error;
  const auto a = StoreFinished(folder, FinishedWithScore(1), "20261224-120000", &error);
  const auto b = StoreFinished(folder, FinishedWithScore(2), "20261224-120000", &error);
  // Checked before the two are dereferenced below.
  ASSERT_TRUE(a && b) << error;
  EXPECT_NE(*a, *b);
  EXPECT_EQ(FinishedReplays(folder), (std::vector<fs::path>{*a, *b}));
  // The second file holds the second game, and the list above has it after the first although both
  // stamps are equal.
  EXPECT_EQ(ResultScore(*b), 2);
}

TEST(ReplayStoreTest, ThirtyGamesInOneSecondKeepTheBestAndTheLastTen) {
  Testing::TempDir dir;
  const fs::path folder = ReplayFolder(dir.path());
  // Scores out of order, the best in the middle; every game ends within the same second.
  std::vector<int> scores;
  // 101 is prime, so the thirty values all differ (0, 37, 74, 10 and so on) and none is above 100.
  // The 500 set next is therefore the single best.
  for (int i = 0; i < 30; ++i) scores.push_back((i * 37) % 101);
  scores[12] = 500;
  std::vector<fs::path> files;
  for (const int score : scores) {
    std::string error;
    const auto file = StoreFinished(folder, FinishedWithScore(score), "20261224-120000", &error);
    ASSERT_TRUE(file) << error;
    files.push_back(*file);
  }
  // Index 12 lies before the last ten, 20 to 29, so eleven files are expected. They are not sorted
  // here: the list must come in the order of play even though every stamp is the same.
  std::vector<fs::path> expected = {files[12]};
  expected.insert(expected.end(), files.end() - 10, files.end());
  EXPECT_EQ(FinishedReplays(folder), expected);
  EXPECT_EQ(ResultScore(FinishedReplays(folder).back()), scores.back());
  // No name was given twice, though most were removed again.
  std::sort(files.begin(), files.end());
  // Sorting puts equal names side by side. It comes last because it destroys the order of play
  // that the checks above index by.
  EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end());
}

TEST(ReplayStoreTest, NamesOfEarlierBuildsComeBeforeNewOnes) {
  Testing::TempDir dir;
  const fs::path folder = ReplayFolder(dir.path());
  fs::create_directories(folder);
  // Written with the later time first, so the order expected below cannot come from the order of
  // creation.
  std::ofstream(folder / "replay-20261224-120000-002.txt") << FinishedWithScore(1);
  std::ofstream(folder / "replay-20261224-115959-001.txt") << FinishedWithScore(1);
  std::string error;
  // A clock set back still gives a later place.
  const auto file = StoreFinished(folder, FinishedWithScore(2), "20200101-000000", &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(FinishedReplays(folder), (std::vector<fs::path>{folder / "replay-20261224-115959-001.txt",
                                                            folder / "replay-20261224-120000-002.txt", *file}));
  // The stamp is kept as given, though it is years before the others. The number after it has six
  // digits where the older names have three, and it starts at 1 even with a 002 in the folder.
  EXPECT_EQ(file->filename(), "replay-20200101-000000-000001.txt");
}

// A write the file system refuses halfway (here: a file size limit) leaves nothing behind,
// however often it is tried, and the file it was to replace as it was.
TEST(ReplayStoreTest, AFailedWriteLeavesNoTemporaryFile) {
  Testing::TempDir dir;
  const fs::path folder = ReplayFolder(dir.path());
  fs::create_directories(folder);
  const fs::path file = folder / kPlayingFile;
  std::ofstream(file) << "before";
  std::vector<bool> written;
  std::string error;
  {
    // 100000 bytes cannot fit under a limit of 64, so each of the three tries fails partway. The
    // block ends the life of the limit before the results are looked at.
    Testing::FileSizeLimit limit(64);
    ASSERT_TRUE(limit.set());
    for (int i = 0; i < 3; ++i) written.push_back(WriteWhole(file, std::string(100000, 'x'), &error));
  }
  EXPECT_EQ(written, std::vector<bool>(3, false));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  // The name a leftover would have: the target's own with ".new" added.
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
  std::ifstream in(file);
  // The empty braces stand for the end-of-stream iterator, so the whole file is read.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "before");
}

}  // namespace
