/*
 * Reports scores to the leaderboard and reads them back, covering their order, the limit of ten,
 * the mark on the latest game and the handling of damaged saved text. The fixture owns one
 * in-memory store and makes it current for the whole test. Reset gives new services while that
 * store stays, so Reset followed by Initialize plays the part of a later run. Scores are read at
 * Initialize, so a test that plants text in the store must do so before that call.
 */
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
    // The store stops being current before the base class resets the services, so the set left for
    // the next test does not start with this one, which goes with the fixture.
    Platform::StoredSettings::SetCurrent(nullptr);
    ServicesTest::TearDown();
  }
  // Reads store_ itself and not the current store, so it still answers after a test has set the
  // current store to null. An absent key gives nullopt.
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
  // 57 comes twice and is kept twice: equal scores are separate games and are not merged.
  for (const std::int64_t score : {40, 57, 30, 57}) EXPECT_TRUE(board.ReportScore("Ranking", score));
  EXPECT_EQ(board.LocalScores("Ranking"), (Scores{57, 57, 40, 30}));

  // Twelve more scores, 10 to 120, join the four above. Of the sixteen the ten best end at 50, so
  // both 40s, both 30s, 20 and 10 fall out.
  for (std::int64_t score = 1; score <= 12; ++score) board.ReportScore("Ranking", score * 10);
  EXPECT_EQ(board.LocalScores("Ranking"), (Scores{120, 110, 100, 90, 80, 70, 60, 57, 57, 50}));
}

// Every game's score in the order played: the ten best stay, and the latest game is
// marked where it is among them, also after another run.
TEST_F(LeaderboardTest, TheTenBestGamesStayAndTheLatestIsMarked) {
  // The mark is checked by position because the score alone cannot tell equal games apart: for
  // {20, 20} the later game goes below the earlier one, at index 1.
  const struct {
    const char* name;
    Scores games;
    Scores kept;
    int latest;  // its place in `kept`; -1: not among them
  } cases[] = {
      {"five games below the best", {12, 13, 12, 11, 8}, {13, 12, 12, 11, 8}, 4},
      {"an equal score goes under", {20, 20}, {20, 20}, 1},
      {"the latest is the best", {3, 9}, {9, 3}, 0},
      {"the latest is too low", {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 1}, {59, 58, 57, 56, 55, 54, 53, 52, 51, 50}, -1},
      {"an old one falls out", {5, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}, {59, 58, 57, 56, 55, 54, 53, 52, 51, 50}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The store outlives each case, so all three keys go first; otherwise games of the case before
    // would mix with these.
    for (const auto key : {Leaderboard::kStoreKey, Leaderboard::kEntriesKey, Leaderboard::kLatestKey})
      store().DeleteKey(key);
    // Run 0 plays the games. Run 1 only signs in again, so its order and its mark can come from
    // nowhere but the store.
    for (int run = 0; run < 2; ++run) {
      Reset(Platform::AppSettings{});
      leaderboard().Initialize();
      if (run == 0) {
        for (const auto score : c.games) ASSERT_TRUE(leaderboard().ReportScore("Ranking", score));
      }
      SCOPED_TRACE(run == 0 ? "as played" : "after another run");
      const auto entries = leaderboard().LocalEntries("Ranking");
      Scores kept;
      int latest = -1;
      for (const auto& entry : entries) {
        // The size before the push is this entry's index. Without a marked entry, latest stays -1.
        if (entry.latest) latest = static_cast<int>(kept.size());
        kept.push_back(entry.score);
      }
      EXPECT_EQ(kept, c.kept);
      EXPECT_EQ(latest, c.latest);
    }
  }
}

// A run that ends on the continue offer has finished its game: the next sign-in reports it;
// a game that goes on, or whose result is reported, leaves nothing behind.
TEST_F(LeaderboardTest, AGameLostOnTheContinueOfferCountsAtTheNextSignIn) {
  leaderboard().Initialize();
  leaderboard().ReportScore("Ranking", 30);
  // The 8 is only noted here, not reported. The sign-in after Reset turns it into an entry, below
  // the 30 and marked as the latest game.
  leaderboard().NoteLostGame("Ranking", 8);
  Reset(Platform::AppSettings{});
  leaderboard().Initialize();
  auto entries = leaderboard().LocalEntries("Ranking");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].score, 8);
  EXPECT_TRUE(entries[1].latest);
  // The note must go once it is counted, or each later sign-in would add the same game again.
  EXPECT_FALSE(store().HasKey(Leaderboard::kPendingKey));

  leaderboard().NoteLostGame("Ranking", 9);
  leaderboard().ForgetLostGame("Ranking");  // continued
  // The 10 is noted, then replaced by the reported 25. With the 9 forgotten, only 25 may join 30
  // and 8 after the next sign-in.
  leaderboard().NoteLostGame("Ranking", 10);
  leaderboard().ReportScore("Ranking", 25);  // its result
  Reset(Platform::AppSettings{});
  leaderboard().Initialize();
  EXPECT_EQ(leaderboard().LocalScores("Ranking"), (Scores{30, 25, 8}));
}

TEST_F(LeaderboardTest, ReportsGoToTheIdentifierBehindTheName) {
  Platform::AppSettings app;
  app.leaderboards = {{"Ranking", "board.one"}};
  Reset(app);
  leaderboard().Initialize();
  Platform::LogCapture log;
  EXPECT_TRUE(leaderboard().ReportScore("Ranking", 7));
  // The settings list only "Ranking", so another name is refused even when signed in, and its 9
  // must not show up in the stored text below.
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
  // 45 lands between the two scores read back, so a new report joins the loaded list and does not
  // start another.
  leaderboard().ReportScore("Ranking", 45);
  EXPECT_EQ(leaderboard().LocalScores("Ranking"), (Scores{57, 45, 40}));
}

TEST_F(LeaderboardTest, WithoutAStoreTheScoresLiveInMemory) {
  Platform::StoredSettings::SetCurrent(nullptr);
  leaderboard().Initialize();
  EXPECT_TRUE(leaderboard().ReportScore("Ranking", 12));
  EXPECT_EQ(leaderboard().LocalScores("Ranking"), (Scores{12}));
  // The fixture's store still exists but is not current, and nothing was written to it.
  EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(LeaderboardTest, DamagedKeptScoresAreKeptAsideAndTheReadableOnesGoOn) {
  const struct {
    const char* text;
    // True when some of the text cannot be used: the whole text is then copied under a key of its
    // own, while the usable scores go on. From [3, "x", 9, 1.5] these are 9 and 3.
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
    // Copies set aside by earlier cases would spoil the count below, which allows one at most.
    for (const auto& key : store().Keys("_leaderboard_.broken-")) store().DeleteKey(key);
    Reset(Platform::AppSettings{});
    // The text goes in after Reset and before Initialize, since sign-in is when it is read.
    Store(c.text);
    Platform::LogCapture log;
    leaderboard().Initialize();
    EXPECT_EQ(leaderboard().LocalScores("Ranking"), c.expected);
    // This report writes the list anew, so the checks below also show that the damaged text was
    // saved before it was overwritten.
    EXPECT_TRUE(leaderboard().ReportScore("Ranking", 5));
    const auto kept = store().Keys("_leaderboard_.broken-");
    ASSERT_EQ(kept.size(), c.kept_aside ? 1u : 0u);
    // With nothing set aside, kept is empty and kept[0] must not be read.
    if (!c.kept_aside) continue;
    EXPECT_TRUE(VolleyTest::IsKeptName(kept[0], "_leaderboard_")) << kept[0];
    EXPECT_EQ(store().Get(kept[0]), c.text);  // untouched by the score written after
    EXPECT_TRUE(log.ContainsText(kept[0]));
  }
}

TEST_F(LeaderboardTest, DamagedDatedListIsKeptAsideToo) {
  // The first score is a string and not a number, which damages this list, while the plain list
  // stored next to it is sound. Only the dated one may be set aside.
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
  // The places count from 1 and follow the score, not the order of reporting: 40 came first but
  // stands second.
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Information, "[Leaderboard] Ranking: 1. 57 2. 40"));
}

}  // namespace
