// The ranking page draws the leaderboard's kept scores: one row per score, best first, each
// with its date, the latest report marked, an empty state for a new player, and an action
// per row for whoever shows the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "platform/services/services.h"
#include "platform/stored_settings.h"
#include "platform/ui/text.h"
#include "screens/ranking_page/ranking_page_ui.h"

namespace {

namespace Services = Platform::Services;
using Client::UI::PageUIType;
using Client::UI::RankingPageUI;

// Runs the ranking page against the process-wide leaderboard service, which saves to an in-memory
// store owned by the fixture. Data goes one way through a test: Report feeds scores to the service
// under a set clock, Show puts up the page, and ShownRows reads the visible rows back as plain
// text to compare. The service and the current store are shared by the whole process, so the
// fixture sets both on the way in and clears them on the way out. The board-merging test near the
// end needs none of this and calls the page's static row builder on hand-made answers.
class RankingPageTest : public PageTesting::PageTest {
 protected:
  // The store has to be current before Initialize, which loads the saved board from it.
  RankingPageTest() {
    Services::Reset(Platform::AppSettings{});
    Platform::StoredSettings::SetCurrent(store_.get());
    Services::leaderboard().Initialize();
  }
  ~RankingPageTest() override {
    // store_ is destroyed after this body, so the global pointer is cleared first and never points
    // at a dead store.
    Platform::StoredSettings::SetCurrent(nullptr);
    Services::Reset(Platform::AppSettings{});
  }
  // Reports `scores` in order, the n-th on day n of December.
  static void Report(const std::vector<int>& scores) {
    int day = 0;
    for (const int score : scores) {
      ++day;
      // The service keeps this clock after the loop, so day is captured by value. Day 3 gives
      // "2026-12-03 10:00" and day 12 needs no padding. Another call to Report starts at day 1
      // again.
      Services::leaderboard().SetClock([day] { return "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:00"; });
      // A failed assertion here leaves Report, not the test that called it, which runs on with
      // fewer scores.
      ASSERT_TRUE(Services::leaderboard().ReportScore("Ranking", score));
    }
  }
  // Copies of the texts, so a list taken earlier stays comparable after the page has changed.
  struct Row {
    std::string rank, score, date;
    bool latest;
    bool operator==(const Row&) const = default;
  };
  static std::vector<Row> ShownRows(const RankingPageUI& page) {
    std::vector<Row> out;
    for (const auto& handle : page.rows()) {
      const Client::UI::Ranking_RowUI* row = handle.get();
      // The page may hold empty handles or hidden rows. They are skipped, so a position in the
      // result counts visible rows.
      if (!row || !row->activeSelf()) continue;
      out.push_back({row->rankText()->text(), row->scoreText()->text(), row->dateText()->text(),
                     row->latestMark()->activeSelf()});
    }
    return out;
  }

 private:
  // Built by its initializer before the constructor body uses it, and untouched by
  // Services::Reset, which is what lets a test restart the service on the same saved data.
  std::unique_ptr<Platform::StoredSettings> store_ = Platform::StoredSettings::InMemory();
};

TEST_F(RankingPageTest, ANewPlayerSeesTheEmptyState) {
  RankingPageUI& page = Show<RankingPageUI>(PageUIType::Ranking);
  EXPECT_TRUE(page.activeSelf());
  EXPECT_TRUE(page.emptyState()->activeSelf());
  EXPECT_EQ(page.shownRowCount(), 0);
  EXPECT_TRUE(ShownRows(page).empty());
}

// scores and dates run in parallel and must be equally long: the test checks the row count against
// scores alone, then indexes both.
struct RowsCase {
  const char* name;
  std::vector<int> reported;  // in the order they were reported
  std::vector<std::string> scores;  // the rows shown, top first
  std::vector<std::string> dates;
  // Counted in the order shown, not reported: after 120, 1500, 300 the last report, 300, stands
  // second, so the value is 1.
  int latest_row;  // 0-based
};

class RankingRows : public RankingPageTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(RankingRows, BestFirstWithDatesAndTheLatestMarked) {
  Report(GetParam().reported);
  RankingPageUI& page = Show<RankingPageUI>(PageUIType::Ranking);
  const auto rows = ShownRows(page);
  // Stops the test on a wrong count, before the loop could index past the expected lists.
  ASSERT_EQ(rows.size(), GetParam().scores.size());
  EXPECT_FALSE(page.emptyState()->activeSelf());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    // The rank is the plain position, so two equal scores show 1 and 2 rather than sharing a rank.
    EXPECT_EQ(rows[i].rank, std::to_string(i + 1));
    EXPECT_EQ(rows[i].score, GetParam().scores[i]);
    EXPECT_EQ(rows[i].date, GetParam().dates[i]);
    EXPECT_EQ(rows[i].latest, static_cast<int>(i) == GetParam().latest_row);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, RankingRows,
    ::testing::Values(
        RowsCase{"one", {57}, {"57"}, {"2026-12-01 10:00"}, 0},
        RowsCase{"latest_not_best", {120, 1500, 300}, {"1,500", "300", "120"},
                 {"2026-12-02 10:00", "2026-12-03 10:00", "2026-12-01 10:00"}, 1},
        // An equal score goes under the earlier one.
        RowsCase{"tie", {80, 80}, {"80", "80"}, {"2026-12-01 10:00", "2026-12-02 10:00"}, 1},
        // Twelve reports: the ten best are kept, the two lowest are gone.
        RowsCase{"twelve",
                 {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120},
                 {"120", "110", "100", "90", "80", "70", "60", "50", "40", "30"},
                 {"2026-12-12 10:00", "2026-12-11 10:00", "2026-12-10 10:00", "2026-12-09 10:00", "2026-12-08 10:00",
                  "2026-12-07 10:00", "2026-12-06 10:00", "2026-12-05 10:00", "2026-12-04 10:00", "2026-12-03 10:00"},
                 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RankingPageTest, ScoresKeptWithoutDatesShowADash) {
  // A board written before dates were kept: the plain list only.
  Services::Reset(Platform::AppSettings{});
  // Written between Reset and Initialize, so the restarted service finds this board as its saved
  // one.
  Platform::StoredSettings::Current()->SetString(Services::Leaderboard::kStoreKey,
                                                 R"({"volley.ranking.best_score":[300,120]})");
  Services::leaderboard().Initialize();
  const auto rows = ShownRows(Show<RankingPageUI>(PageUIType::Ranking));
  EXPECT_EQ(rows, (std::vector<Row>{{"1", "300", "-", false}, {"2", "120", "-", false}}));
  // A new report keeps the old scores and dates only itself.
  Report({200});
  const auto after = ShownRows(Show<RankingPageUI>(PageUIType::Ranking));
  // 200 goes between the two undated scores and takes day 1, being the first score of its own
  // Report call.
  EXPECT_EQ(after, (std::vector<Row>{{"1", "300", "-", false}, {"2", "200", "2026-12-01 10:00", true},
                                     {"3", "120", "-", false}}));
}

TEST_F(RankingPageTest, TheDatesSurviveASignInFromTheStore) {
  Report({40, 90});
  // Drops what the service holds in memory; the rows below, with their dates and the latest mark,
  // can then come only from store_.
  Services::Reset(Platform::AppSettings{});
  Services::leaderboard().Initialize();
  const auto rows = ShownRows(Show<RankingPageUI>(PageUIType::Ranking));
  EXPECT_EQ(rows, (std::vector<Row>{{"1", "90", "2026-12-02 10:00", true}, {"2", "40", "2026-12-01 10:00", false}}));
}

TEST_F(RankingPageTest, EachRowMayCarryAnActionOfItsOwn) {
  Report({40, 90, 60});
  RankingPageUI& page = Show<RankingPageUI>(PageUIType::Ranking);
  std::vector<std::int64_t> pressed;
  // Only scores of 60 and more get a button.
  page.SetRowAction("WATCH", [&pressed](const Client::UI::RankingRow& row) -> std::function<void()> {
    if (row.score < 60) return {};
    return [&pressed, score = row.score] { pressed.push_back(score); };
  });
  std::vector<bool> buttons;
  for (const auto& row : page.rows())
    if (row->activeSelf()) buttons.push_back(row->actionButton()->activeSelf());
  EXPECT_EQ(buttons, (std::vector<bool>{true, true, false}));
  // The rows stand 90, 60, 40, so index 1 is the score reported last; the tap shows that the
  // action follows the row and not the report order.
  Tap(*page.rows()[1]->actionButton());
  EXPECT_EQ(pressed, (std::vector<std::int64_t>{60}));
}

TEST_F(RankingPageTest, OfflineTheServersTabsSaySoAndShowNoRows) {
  Report({40, 90});
  RankingPageUI& page = Show<RankingPageUI>(PageUIType::Ranking);
  EXPECT_EQ(page.footText()->text(), "The ten best games on this computer (offline)");
  for (const auto tab : {Client::UI::RankingTab::World, Client::UI::RankingTab::Today}) {
    Tap(page.gameObject().transform().Find(tab == Client::UI::RankingTab::World ? "TabWorld" : "TabToday")->gameObject());
    EXPECT_EQ(page.tab(), tab);
    EXPECT_EQ(page.shownRowCount(), 0);
    // An offline tab has no rows, yet it is not the new player's empty state: the status text
    // explains it instead.
    EXPECT_FALSE(page.emptyState()->activeSelf());
    ASSERT_TRUE(page.statusText()->gameObject().activeSelf());
    EXPECT_EQ(page.statusText()->text(), "Offline: no ranking server is set.\nYour games count on this computer only.");
    EXPECT_FALSE(page.playTodayButton()->activeSelf()) << "nothing to play offline";
  }
  // The loop ended on Today, so two steps left pass World and reach ThisComputer, where the local
  // rows return without another Show.
  page.OnKey(Platform::Key::Left);
  page.OnKey(Platform::Key::Left);
  EXPECT_EQ(page.tab(), Client::UI::RankingTab::ThisComputer);
  EXPECT_EQ(ShownRows(page).size(), 2u);
  EXPECT_FALSE(page.statusText()->gameObject().activeSelf());
}

// A server's board: its top rows, and the player's own row with neighbours when it is below.
TEST(RankingBoardRows, TheTopAndThePlayersOwnRow) {
  using Services::BoardRow;
  // Builds ranks from..to, both included. Ranks start at 1, so mine = 0 marks nobody.
  auto rows = [](std::int64_t from, std::int64_t to, std::int64_t mine) {
    std::vector<BoardRow> out;
    for (std::int64_t rank = from; rank <= to; ++rank)
      out.push_back({rank, "p" + std::to_string(rank), 1000 - rank, 1, 1, "2027-01-01", "g" + std::to_string(rank),
                     rank == mine});
    return out;
  };
  // Each answer holds the top rows, then the rows around the player. With room for ten, a player
  // at 1234 takes the last three places with one neighbour on either side, leaving ranks 1 to 7
  // above. On the short board ranks 2 and 3 are in both lists but are expected once.
  const struct {
    const char* name;
    Services::BoardAnswer answer;
    std::vector<std::int64_t> ranks;
    std::int64_t marked;  // 0: none
  } cases[] = {
      {"empty board", {true, "", {}, {}}, {}, 0},
      {"not on it", {true, "", rows(1, 10, 0), {}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
      {"in the top", {true, "", rows(1, 10, 4), rows(2, 6, 4)}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4},
      {"far below", {true, "", rows(1, 10, 0), rows(1232, 1236, 1234)}, {1, 2, 3, 4, 5, 6, 7, 1233, 1234, 1235}, 1234},
      {"just below", {true, "", rows(1, 10, 0), rows(9, 13, 11)}, {1, 2, 3, 4, 5, 6, 7, 10, 11, 12}, 11},
      {"a short board", {true, "", rows(1, 3, 0), rows(2, 4, 4)}, {1, 2, 3, 4}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shown = RankingPageUI::BoardRows(Client::UI::RankingTab::World, c.answer, 10);
    std::vector<std::int64_t> ranks;
    std::int64_t marked = 0;
    for (const auto& row : shown) {
      ranks.push_back(row.rank);
      if (row.marked) marked = row.rank;
      // The id was made from the rank, so this catches a row whose fields were mixed up in the
      // merge.
      EXPECT_EQ(row.game_id, "g" + std::to_string(row.rank));
    }
    EXPECT_EQ(ranks, c.ranks);
    EXPECT_EQ(marked, c.marked);
  }
}

TEST_F(RankingPageTest, TheBackButtonReportsBack) {
  RankingPageUI& page = Show<RankingPageUI>(PageUIType::Ranking);
  Tap(page.gameObject().transform().Find("Back")->gameObject());
  // The whole log is compared, so a second or unrelated listener call fails too.
  EXPECT_EQ(listeners.calls, (PageTesting::CallLog{"OnRankingBack"}));
}

}  // namespace
