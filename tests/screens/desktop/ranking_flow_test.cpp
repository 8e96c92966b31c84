// The RANKING button after real games: the page lists what the games reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_flow_fixture.h"
#include "platform/ui/text.h"
#include "screens/ranking_page/ranking_page_ui.h"
#include "screens/title_page/title_page_ui.h"

namespace {

using namespace DesktopTesting;
namespace Services = Platform::Services;
using Client::UI::PageUIType;

using RankingAfterGames = DesktopFlowTest;

// Two games are lost in a row and their scores collected, then the page's visible rows are
// compared with them, best first.
TEST_F(RankingAfterGames, TheRankingButtonShowsTheScoresOfTheGamesPlayed) {
  Services::leaderboard().Initialize();
  std::vector<std::string> expected;
  for (int game = 0; game < 2; ++game) {
    ToPlay();
    LoseToResult();
    const auto* result = Client::Object::GameResultManager::instance->selectedGameResult();
    ASSERT_NE(result, nullptr);
    // Each of these games reaches the best so far, so each is on the board.
    ASSERT_GE(result->score(), result->bestScore());
    // The later score is at least as high as the earlier one, so putting it in front keeps the
    // list highest first: 10 and then 25 gives {25, 10}.
    expected.insert(expected.begin(), std::to_string(result->score()));
    State<Client::Scene::Game::GameResultState>(FSMType::Result)->OnMainMenu();
    ASSERT_TRUE(world.RunUntil([&] { return Is(FSMType::Lobby); }, 2));
  }
  auto* lobby = State<Client::Scene::Game::LobbyState>(FSMType::Lobby);
  lobby->OnRanking();
  auto* page = Page<Client::UI::RankingPageUI>(PageUIType::Ranking);
  ASSERT_EQ(CurrentPage(), page);
  std::vector<std::string> shown;
  int latest = -1;
  for (const auto& row : page->rows()) {
    if (!row->activeSelf()) continue;
    // The size is read before this row is added, so it is the row's index among the visible ones.
    // With no mark shown, latest stays -1 and fails the check below.
    if (row->latestMark()->activeSelf()) latest = static_cast<int>(shown.size());
    shown.push_back(row->scoreText()->text());
    EXPECT_FALSE(row->dateText()->text().empty());
    EXPECT_NE(row->dateText()->text(), "-") << "a game reported now has a date";
  }
  // Equal scores keep their order: the later report goes under.
  if (expected[0] == expected[1]) std::swap(expected[0], expected[1]);
  EXPECT_EQ(shown, expected);
  // With scores 10 and then 25 the latest game is in row 0; with 10 twice it is in row 1, under
  // its equal.
  EXPECT_EQ(latest, expected[0] == expected[1] ? 1 : 0);
  EXPECT_FALSE(page->emptyState()->activeSelf());

  page->OnBackClick();
  EXPECT_EQ(CurrentPage(), Page<Client::UI::TitlePageUI>(PageUIType::Title));
  EXPECT_TRUE(Is(FSMType::Lobby));
}

// Unlike the test above, nothing initializes the leaderboard first, so OnRanking has to do it
// within the same call. No game has been reported, which is why the page shows its empty state.
TEST_F(RankingAfterGames, OnePressSignsInAndShowsTheBoard) {
  ToLobby();
  ASSERT_FALSE(Services::leaderboard().IsInitialized());
  State<Client::Scene::Game::LobbyState>(FSMType::Lobby)->OnRanking();
  EXPECT_TRUE(Services::leaderboard().IsInitialized());
  auto* page = Page<Client::UI::RankingPageUI>(PageUIType::Ranking);
  ASSERT_EQ(CurrentPage(), page);
  EXPECT_TRUE(page->emptyState()->activeSelf());
}

}  // namespace
