#include "platform/services/leaderboard.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kept_name.h"
#include "platform/log.h"
#include "platform/stored_settings.h"
#include "platform/services/services_fixture.h"

namespace {

using namespace Platform::Services;
using Scores = std::vector<std::int64_t>;

class LeaderboardTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Platform::StoredSettings::SetCurrent(store_.get());
  }
  void TearDown() override {
    Platform::StoredSettings::SetCurrent(nullptr);
    ServicesTest::TearDown();
  }
  std::optional<std::string> stored() const { return store_->Get(Leaderboard::kStoreKey); }
  void Store(std::string_view text) { store_->SetString(Leaderboard::kStoreKey, text); }
  Platform::StoredSettings& store() { return *store_; }

 private:
  std::unique_ptr<Platform::StoredSettings> store_ = Platform::StoredSettings::InMemory();
};

TEST_F(LeaderboardTest, NothingIsReportedOrShownBeforeSignIn) {
  Platform::LogCapture log;
  EXPECT_FALSE(leaderboard().IsInitialized());
  EXPECT_FALSE(leaderboard().ReportScore("Ranking", 57));
  EXPECT_FALSE(leaderboard().ShowLeaderboard());
  EXPECT_TRUE(leaderboard().LocalScores("Ranking").empty());
  EXPECT_TRUE(log.ContainsText("Not signed in"));
}

TEST_F(LeaderboardTest, KeepsTheBestScoresBestFirst) {
  auto& board = leaderboard();
  board.Initialize();
  ASSERT_TRUE(board.IsInitialized());
  for (const std::int64_t score : {40, 57, 30, 57}) EXPECT_TRUE(board.ReportScore("Ranking", score));
  EXPECT_EQ(board.LocalScores("Ranking"), (Scores{57, 57, 40, 30}));

  for (std::int64_t score = 1; score <= 12; ++score) board.ReportScore("Ranking", score * 10);
  EXPECT_EQ(board.LocalScores("Ranking"), (Scores{120, 110, 100, 90, 80, 70, 60, 57, 57, 50}));
}

TEST_F(LeaderboardTest, ReportsGoToTheIdentifierBehindTheName) {
  Platform::AppSettings app;
  app.leaderboards = {{"Ranking", "board.one"}};
  Reset(app);
  leaderboard().Initialize();
  Platform::LogCapture log;
  EXPECT_TRUE(leaderboard().ReportScore("Ranking", 7));
  EXPECT_FALSE(leaderboard().ReportScore("Weekly", 9));
  EXPECT_TRUE(log.ContainsText("No leaderboard \"Weekly\""));
  EXPECT_EQ(stored(), std::optional<std::string>(R"({"board.one":[7]})"));
}

TEST_F(LeaderboardTest, KeptScoresSurviveAnotherRun) {
  leaderboard().Initialize();
  leaderboard().ReportScore("Ranking", 40);
  leaderboard().ReportScore("Ranking", 57);

  Reset(Platform::AppSettings{});
  EXPECT_TRUE(leaderboard().LocalScores("Ranking").empty()) << "read at sign-in, not before";
  leaderboard().Initialize();
  EXPECT_EQ(leaderboard().LocalScores("Ranking"), (Scores{57, 40}));
  leaderboard().ReportScore("Ranking", 45);
  EXPECT_EQ(leaderboard().LocalScores("Ranking"), (Scores{57, 45, 40}));
}

TEST_F(LeaderboardTest, WithoutAStoreTheScoresLiveInMemory) {
  Platform::StoredSettings::SetCurrent(nullptr);
  leaderboard().Initialize();
  EXPECT_TRUE(leaderboard().ReportScore("Ranking", 12));
  EXPECT_EQ(leaderboard().LocalScores("Ranking"), (Scores{12}));
  EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(LeaderboardTest, DamagedKeptScoresAreKeptAsideAndTheReadableOnesGoOn) {
  const struct {
    const char* text;
    bool kept_aside;
    Scores expected;
  } cases[] = {
      {"", false, {}},
      {R"({"volley.ranking.best_score": [9, 3]})", false, {9, 3}},
      {"{not json", true, {}},
      {"[1, 2]", true, {}},
      {R"({"volley.ranking.best_score": "57"})", true, {}},
      {R"({"volley.ranking.best_score": [3, "x", 9, 1.5]})", true, {9, 3}},
      // What no game writes: more scores than the board keeps, a score below 0.
      {R"({"volley.ranking.best_score": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]})", true,
       {12, 11, 10, 9, 8, 7, 6, 5, 4, 3}},
      {R"({"volley.ranking.best_score": [7, -500, 2]})", true, {7, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (const auto& key : store().Keys("_leaderboard_.broken-")) store().DeleteKey(key);
    Reset(Platform::AppSettings{});
    Store(c.text);
    Platform::LogCapture log;
    leaderboard().Initialize();
    EXPECT_EQ(leaderboard().LocalScores("Ranking"), c.expected);
    EXPECT_TRUE(leaderboard().ReportScore("Ranking", 5));
    const auto kept = store().Keys("_leaderboard_.broken-");
    ASSERT_EQ(kept.size(), c.kept_aside ? 1u : 0u);
    if (!c.kept_aside) continue;
    EXPECT_TRUE(VolleyTest::IsKeptName(kept[0], "_leaderboard_")) << kept[0];
    EXPECT_EQ(store().Get(kept[0]), c.text);  // untouched by the score written after
    EXPECT_TRUE(log.ContainsText(kept[0]));
  }
}

TEST_F(LeaderboardTest, DamagedDatedListIsKeptAsideToo) {
  const std::string dated = R"({"volley.ranking.best_score": [{"score": "9"}, {"score": 3}]})";
  Store(R"({"volley.ranking.best_score": [3]})");
  store().SetString(Leaderboard::kEntriesKey, dated);
  leaderboard().Initialize();
  EXPECT_EQ(leaderboard().LocalScores("Ranking"), Scores{3});
  const auto kept = store().Keys("_leaderboard_entries_.broken-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(store().Get(kept[0]), dated);
  EXPECT_TRUE(store().Keys("_leaderboard_.broken-").empty());
}

TEST_F(LeaderboardTest, ShowingListsTheKeptScores) {
  leaderboard().Initialize();
  Platform::LogCapture log;
  EXPECT_TRUE(leaderboard().ShowLeaderboard());
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Information, "[Leaderboard] Ranking: no scores yet"));
  leaderboard().ReportScore("Ranking", 40);
  leaderboard().ReportScore("Ranking", 57);
  leaderboard().ShowLeaderboard();
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Information, "[Leaderboard] Ranking: 1. 57 2. 40"));
}

}  // namespace
