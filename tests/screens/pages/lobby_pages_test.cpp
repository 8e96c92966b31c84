// The title, ball selection, continue and result pages, driven through the pointer the way
// a player uses them: every button reaches its one listener operation exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/user/avatar_info.h"
#include "records/user/ball_info.h"

namespace PageTesting {
namespace {

using Client::UI::PageUIType;
using Client::UI::SelectBall_BallListItemUI;

// Shared helpers for finding controls, tapping them and making lost games. The pages and their
// listeners come from the page fixture, whose call log is what the tests compare.
class LobbyPagesTest : public PageTest {
 protected:
  Platform::GameObject& Control(Client::UI::PageUI& page, std::string_view name) {
    Platform::GameObject* found = FindUnder(page.gameObject(), name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Taps each named control in turn; what the listener heard, one entry per tap.
  CallLog TapEach(Client::UI::PageUI& page, const std::vector<std::string>& controls) {
    // The frame lets the page settle before it is tapped. The returned log is the whole one,
    // including whatever was heard before, so a test that visits several pages must clear it
    // between them.
    Frame();
    for (const std::string& name : controls) Tap(Control(page, name));
    return calls;
  }
  // Creates a new result each time. The pages draw the latest one, so a second call stands for a
  // later lost game.
  Client::Object::GameResult& LoseGame(int score, int best_score) {
    Client::Object::GameResult* result = field.game_result_manager->CreateGameResult();
    result->SetScore(score);
    result->SetBestScore(best_score);
    return *result;
  }
};

// Bases are constructed in the order they are listed, so the store address is in place before the
// page fixture is constructed, and it outlives the fixture on the way down. Swapping the two bases
// would set the address too late for anything the fixture's constructor reads.
class LobbyPagesWithStoreTest : private StoreAddress, public LobbyPagesTest {
 protected:
  LobbyPagesWithStoreTest() : StoreAddress("https://store.example/volley") {}
};

class LobbyPagesWithoutStoreTest : private StoreAddress, public LobbyPagesTest {
 protected:
  LobbyPagesWithoutStoreTest() : StoreAddress("") {}
};

// Checks both halves of leaving the button out: neither it nor its caption exists, and the
// remaining three buttons close ranks around the middle.
TEST_F(LobbyPagesWithoutStoreTest, TheTitleHasNoRateButtonAndItsRowStaysCentred) {
  Show<Client::UI::TitlePageUI>(PageUIType::Title);
  Frame();
  Platform::GameObject& title = pages.title->gameObject();
  EXPECT_EQ(FindUnder(title, "Rate"), nullptr);
  EXPECT_EQ(FindUnder(title, "RateCaption"), nullptr);
  // BALLS, RANKING, OPTIONS: RANKING under PLAY, the other two as far to either side.
  const float middle = ScreenCentreOf(Control(*pages.title, "Play")).x;
  EXPECT_NEAR(ScreenCentreOf(Control(*pages.title, "Ranking")).x, middle, 1);
  // Compares the two gaps with each other and not with a fixed distance, so the spacing may change
  // as long as the row stays symmetric. One pixel of difference is allowed.
  EXPECT_NEAR(middle - ScreenCentreOf(Control(*pages.title, "SelectBall")).x,
              ScreenCentreOf(Control(*pages.title, "Option")).x - middle, 1);
  EXPECT_EQ(TapEach(*pages.title, {"SelectBall", "Ranking", "Option"}),
            (CallLog{"OnSelectBall", "OnRanking", "OnOption"}));
}

// The log must equal the expected list exactly, so a button that calls twice, calls nothing or
// calls the wrong operation fails its row.
TEST_F(LobbyPagesWithStoreTest, EveryButtonReachesItsListenerOnce) {
  const struct {
    PageUIType page;
    std::vector<std::string> controls;
    CallLog heard;
  } cases[] = {
      {PageUIType::Title,
       {"Play", "SelectBall", "Ranking", "Rate", "Option"},
       {"OnPlay", "OnSelectBall", "OnRanking", "OnRate", "OnOption"}},
      {PageUIType::SelectBall, {"Gacha", "BonusCoin", "Back"}, {"OnGachaBall", "OnBonusCoin", "OnBack"}},
      {PageUIType::Continue, {"Continue", "GameOver"}, {"OnContinue", "OnGameOver"}},
      {PageUIType::Result, {"Replay", "MainMenu", "Option"}, {"OnReplay", "OnMainMenu", "OnOption"}},
  };
  for (const auto& c : cases) {
    // The log keeps growing across pages, so without this the second row would also hold the five
    // title entries.
    calls.clear();
    Client::UI::PageUI* page = page_manager->ShowPage(c.page, listeners.For(c.page));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TapEach(*page, c.controls), c.heard) << static_cast<int>(c.page);
  }
}

// Covers two ways of having no listener: the title had one and lost it when the result page took
// over, while the ball selection page has not been shown at all. The click handlers are called
// directly, since a hidden button cannot be reached with the pointer.
TEST_F(LobbyPagesTest, AHiddenPageHasNoOneToCall) {
  Show<Client::UI::TitlePageUI>(PageUIType::Title);
  page_manager->ShowPage(PageUIType::Result, listeners.For(PageUIType::Result));
  pages.title->OnPlayClick();
  pages.select_ball->OnGachaClick();
  EXPECT_TRUE(calls.empty());
}

TEST_F(LobbyPagesTest, TitleShowsTheSelectedBallAndTheBestScore) {
  // The records are filled before the page is shown, because the title reads them at that moment.
  // Ball 5 is collected before it is selected.
  AvatarRecord()->UpdateBestScore(1234);
  UserBalls().CollectBallInfo(5);
  UserBalls().SelectBallInfo(5);
  Show<Client::UI::TitlePageUI>(PageUIType::Title);
  Frame();
  EXPECT_EQ(pages.title->ballImage()->sprite().path(), "Sprites/Balls/ball_05");
  EXPECT_EQ(pages.title->bestScoreUI()->bestScoreText()->text(), "1,234");
  // Drawn once at Active: a new best while the page shows waits for the next Active.
  AvatarRecord()->UpdateBestScore(5000);
  Frame();
  EXPECT_EQ(pages.title->bestScoreUI()->bestScoreText()->text(), "1,234");
}

TEST_F(LobbyPagesTest, CoinsEarnedWhileAPageShowsAppearAtTheNextFrame) {
  for (const PageUIType type : {PageUIType::Title, PageUIType::SelectBall, PageUIType::Continue, PageUIType::Result}) {
    Client::UI::PageUI* page = page_manager->ShowPage(type, listeners.For(type));
    // This frame draws the old balance, so the new one can appear only if the page looks again at
    // the following frame.
    Frame();
    Coins().Supply(Client::Data::CurrencyType::Coin, 30);
    // The plain number matches the label only while the balance stays below 1,000, where no
    // grouping comma is written. The four pages add 30 each, 120 in all.
    const std::string expected = std::to_string(Coins().Value(Client::Data::CurrencyType::Coin));
    Frame();
    const auto* label = FindUnder(page->gameObject(), "Coins")->GetComponentInChildren<Platform::Text>();
    EXPECT_EQ(label->text(), expected) << static_cast<int>(type);
  }
}

TEST_F(LobbyPagesTest, TheGridHasOneCellPerBallAndExtraCellsHide) {
  const int balls = UserBalls().GetCountOfBallInfo();
  ASSERT_EQ(balls, 20);
  Client::UI::SelectBall_BallListUI& list = *pages.select_ball->ballListUI();
  // The list is filled by the first showing, so it is still empty here and holds twenty cells
  // after the page has opened.
  ASSERT_EQ(list.itemCount(), 0) << "the scene places no cells";
  Show<Client::UI::SelectBallPageUI>(PageUIType::SelectBall);
  EXPECT_EQ(list.itemCount(), balls);
  for (int i = 0; i < balls; ++i) {
    EXPECT_TRUE(list.item(i)->activeSelf());
    EXPECT_EQ(list.item(i)->ballInfo(), UserBalls().GetBallInfoByIndex(i));
  }

  // More cells than records: the extra ones hide and hold none.
  list.CreateItemUIListByCount(3);
  Show<Client::UI::SelectBallPageUI>(PageUIType::SelectBall);
  EXPECT_EQ(list.itemCount(), balls + 3);
  for (int i = balls; i < balls + 3; ++i) {
    EXPECT_FALSE(list.item(i)->activeSelf());
    EXPECT_EQ(list.item(i)->ballInfo(), nullptr);
  }
  // Cells are never removed: showing again makes none.
  Show<Client::UI::SelectBallPageUI>(PageUIType::SelectBall);
  EXPECT_EQ(list.itemCount(), balls + 3);
}

// The three cells cover the three states a ball can have here: ball 1 is selected from the start,
// ball 2 has just been collected, and ball 3 is still locked.
TEST_F(LobbyPagesTest, CellsShowLockAndSelectionAndOnlyCollectedBallsTakeTaps) {
  UserBalls().CollectBallInfo(2);
  Show<Client::UI::SelectBallPageUI>(PageUIType::SelectBall);
  Frame();
  Client::UI::SelectBall_BallListUI& list = *pages.select_ball->ballListUI();
  SelectBall_BallListItemUI& selected = *list.item(0);
  SelectBall_BallListItemUI& owned = *list.item(1);
  SelectBall_BallListItemUI& locked = *list.item(2);
  const struct {
    const char* what;
    SelectBall_BallListItemUI* cell;
    bool lock, mark;
  } cells[] = {{"selected", &selected, false, true}, {"owned", &owned, false, false}, {"locked", &locked, true, false}};
  for (const auto& c : cells) {
    EXPECT_EQ(c.cell->lockObject()->activeSelf(), c.lock) << c.what;
    EXPECT_EQ(c.cell->selectImage()->gameObject().activeSelf(), c.mark) << c.what;
    // The path puts a single 0 before the number, which is right for the balls 1 to 3 used here.
    EXPECT_EQ(c.cell->ballImage()->sprite().path(),
              "Sprites/Balls/ball_0" + std::to_string(c.cell->ballInfo()->ballID()))
        << c.what;
  }
  EXPECT_LT(locked.ballImage()->color().a, 1.f) << "a locked ball shows dimmed";

  // The locked cell is tapped first, while the log is still empty, so the single entry afterwards
  // can only come from the owned ball.
  Tap(locked.gameObject());
  EXPECT_TRUE(calls.empty()) << "a locked ball ignores taps";
  Tap(owned.gameObject());
  EXPECT_EQ(calls, CallLog{"OnSelectBall(2)"});
}

TEST_F(LobbyPagesTest, AfterAnotherBallIsSelectedExactlyOneCellIsMarked) {
  UserBalls().CollectBallInfo(4);
  Show<Client::UI::SelectBallPageUI>(PageUIType::SelectBall);
  UserBalls().SelectBallInfo(4);
  // The selection changes while the page is already up, so the cells are redrawn by this call and
  // not by another showing.
  pages.select_ball->Refresh();
  Client::UI::SelectBall_BallListUI& list = *pages.select_ball->ballListUI();
  int marked = 0;
  for (int i = 0; i < list.itemCount(); ++i) {
    const bool mark = list.item(i)->selectImage()->gameObject().activeSelf();
    // Every cell is counted, so a mark left behind on the ball selected earlier would make two.
    marked += mark;
    if (mark) {
      EXPECT_EQ(list.item(i)->ballInfo()->ballID(), 4);
    }
  }
  EXPECT_EQ(marked, 1);
}

TEST_F(LobbyPagesTest, ContinueAndResultDrawTheLostGameOnceAtActive) {
  LoseGame(1234, 98765);
  Show<Client::UI::GameContinuePageUI>(PageUIType::Continue);
  // Read with no frame run since the page was shown, so the labels must have been filled by the
  // showing itself.
  EXPECT_EQ(pages.game_continue->scoreUI()->scoreText()->text(), "1,234");
  EXPECT_EQ(pages.game_continue->bestScoreUI()->scoreText()->text(), "98,765");
  EXPECT_EQ(pages.game_continue->timerUI()->timerImage()->fillAmount(), 0.f) << "the ring starts empty";
  Show<Client::UI::GameResultPageUI>(PageUIType::Result);
  EXPECT_EQ(pages.result->scoreUI()->scoreText()->text(), "1,234");

  // A later result shows at the next Active only.
  LoseGame(7, 7);
  Frame();
  EXPECT_EQ(pages.result->scoreUI()->scoreText()->text(), "1,234");
  // The page is already up; showing it again makes it active anew, and that is when it reads the
  // latest result.
  Show<Client::UI::GameResultPageUI>(PageUIType::Result);
  EXPECT_EQ(pages.result->scoreUI()->scoreText()->text(), "7");
}

TEST_F(LobbyPagesTest, WithoutARecordALabelKeepsItsText) {
  Show<Client::UI::GameResultPageUI>(PageUIType::Result);
  EXPECT_EQ(pages.result->scoreUI()->scoreText()->text(), "0") << "nothing lost yet: the label as built";
  // Cuts the label off from the coin record. With the record still attached, the next frame could
  // write the balance over the 42; without it the text must survive.
  pages.result->currencyUI()->ReleaseCoinInfo();
  pages.result->currencyUI()->text()->SetText("42");
  Frame();
  EXPECT_EQ(pages.result->currencyUI()->text()->text(), "42");
}

}  // namespace
}  // namespace PageTesting
