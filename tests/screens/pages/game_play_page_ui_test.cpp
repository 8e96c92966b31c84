/*
 * Drives the play page through a real play field and checks what it draws: brick labels, flying
 * coins, the ball count, scores, first-game hints and buttons. Tests first build the field, then
 * show the page, then change the field or queue pointer input, and run frames so that the page can
 * follow. Expected positions come from the same world-to-canvas conversion that the UI manager
 * offers. Field events are raised by hand on the ball manager, so no ball has to fly. Taps on the
 * page's buttons arrive either in the listener's call log or in the page's own events.
 */
#include "screens/play_page/game_play_page_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "page_fixture.h"
#include "platform/services/services.h"
#include "platform/stored_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/game/actor_info.h"
#include "records/user/avatar_info.h"

namespace PageTesting {
namespace {

using Client::UI::GamePlay_BrickHpListItemUI;
using Client::UI::GamePlayPageUI;
using Client::UI::PageUIType;
using Platform::Vec2;
using Platform::Vec3;

class PlayPageTest : public PageTest {
 protected:
  GamePlayPageUI& ShowPlay() { return Show<GamePlayPageUI>(PageUIType::Play); }
  GamePlayPageUI& page() const { return *pages.play; }
  Client::UI::GamePlay_BrickHpListUI& labels() const { return *page().brickHpListUI(); }
  Vec3 CanvasOf(Vec3 world) const { return ui_manager->WorldPositionToUIPosition(world); }
  // Counts labels that are active in the hierarchy, so a label whose own flag is on but whose
  // parent is hidden does not count. Each bool adds 0 or 1.
  int ShownLabelCount() const {
    int shown = 0;
    for (int i = 0; i < labels().itemCount(); ++i) shown += labels().item(i)->activeInHierarchy();
    return shown;
  }
};

TEST_F(PlayPageTest, StartsHiddenAndShowsWithTheFastButtonHidden) {
  EXPECT_FALSE(page().activeSelf());
  InitPlayField();
  ShowPlay();
  EXPECT_TRUE(page().activeSelf());
  EXPECT_FALSE(page().fastButton()->activeSelf());
  page().ShowFastButton(true);
  EXPECT_TRUE(page().fastButton()->activeSelf());
  // Showing another page is what hides this one; the test does not hide it directly.
  page_manager->ShowPage(PageUIType::Result, listeners.For(PageUIType::Result));
  EXPECT_FALSE(page().activeSelf());
}

TEST_F(PlayPageTest, ARestoredGameLabelsEveryNormalBrickOnItsBrick) {
  // The bricks go in before the page is shown, so their labels have to come from what the field
  // already holds and not from bricks appearing while the page is up.
  InitPlayField();
  Client::Object::Brick* a = PlaceBrick(kNormalBrick, {1, 2}, 7);
  Client::Object::Brick* b = PlaceBrick(kNormalBrick, {4, 3}, 1234);
  PlaceBrick(kCoinBrick, {2, 2}, 1);
  PlaceBrick(kBallBrick, {3, 2}, 1);
  ShowPlay();
  Frame();

  // Four bricks are in the field, but the coin and ball bricks carry no label, which leaves two.
  ASSERT_EQ(ShownLabelCount(), 2);
  for (Client::Object::Brick* brick : {a, b}) {
    GamePlay_BrickHpListItemUI* label = labels().FindItemOf(brick);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeInHierarchy());
    const Vec3 at = CanvasOf(brick->position());
    EXPECT_NEAR(label->localPosition().x, at.x, 0.01f);
    EXPECT_NEAR(label->localPosition().y, at.y, 0.01f);
  }
  EXPECT_EQ(labels().FindItemOf(a)->hpText()->text(), "7");
  EXPECT_EQ(labels().FindItemOf(a)->hpText()->fontSize(), GamePlay_BrickHpListItemUI::kFontSize);
  // Four digits take the smaller size, and hit points are never grouped.
  EXPECT_EQ(labels().FindItemOf(b)->hpText()->text(), "1234");
  EXPECT_EQ(labels().FindItemOf(b)->hpText()->fontSize(), GamePlay_BrickHpListItemUI::kSmallFontSize);
}

TEST_F(PlayPageTest, MoreBricksThanLabelsGrowsThePoolOneLabelEach) {
  InitPlayField();
  ShowPlay();
  // The pool's starting size is read and not assumed, so three bricks more than that force it to
  // grow whatever the size is.
  const int pooled = labels().itemCount();
  std::vector<Client::Object::Brick*> bricks;
  for (int i = 0; i < pooled + 3; ++i)
    bricks.push_back(PlaceBrick(kNormalBrick, {float(i % 7 + 1), float(i / 7 + 1)}, 5));
  Frame();
  EXPECT_EQ(labels().itemCount(), pooled + 3);
  EXPECT_EQ(ShownLabelCount(), pooled + 3);

  for (Client::Object::Brick* brick : bricks) field.brick_manager->DestroyBrick(brick->brickUID());
  // Destroyed bricks may hold their labels for a while, so the count is checked only after thirty
  // frames.
  Frames(30);
  EXPECT_EQ(ShownLabelCount(), 0);
  EXPECT_EQ(labels().itemCount(), pooled + 3) << "the pool keeps what it made";
  PlaceBrick(kNormalBrick, {1, 1}, 3);
  Frame();
  EXPECT_EQ(labels().itemCount(), pooled + 3) << "a free label is reused";
  EXPECT_EQ(ShownLabelCount(), 1);
}

TEST_F(PlayPageTest, ABrickAtZeroHitPointsLosesItsLabelThenFreesIt) {
  InitPlayField();
  ShowPlay();
  Client::Object::Brick* brick = PlaceBrick(kNormalBrick, {3, 3}, 1);
  Frame();
  GamePlay_BrickHpListItemUI* label = labels().FindItemOf(brick);
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->activeInHierarchy());

  // One hit point less one is zero, and Damage reports that with true. The brick object still
  // exists at this point, which is why the label can be hidden and yet still taken.
  EXPECT_TRUE(brick->Damage(1));
  Frame();
  EXPECT_FALSE(label->activeInHierarchy()) << "hidden at the next frame";
  EXPECT_EQ(label->brick(), brick) << "still taken until the brick goes";
  // Waits for the brick to let go of its label, at most 120 frames, so a label that is kept fails
  // the test and does not hang it. The loop stops at the first frame where the label has no brick,
  // and only then is it asked whether it is free.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 120 && label->brick(); ++i) Frame();
    return label->isUnused();
  }()) << "returned to the pool when the brick manager reports the destruction";
}

TEST_F(PlayPageTest, AFieldTornDownWithoutAnnouncementLeavesNoLabelOnAGoneBrick) {
  InitPlayField();
  ShowPlay();
  PlaceBrick(kNormalBrick, {3, 3}, 9);
  Frame();
  ASSERT_EQ(ShownLabelCount(), 1);
  field.brick_manager->UnInit();  // removes every brick without a word
  // The label held a pointer to a brick that has been removed with no event, so the page has to
  // notice by itself within these frames.
  Frames(2);
  EXPECT_EQ(ShownLabelCount(), 0);
}

TEST_F(PlayPageTest, TwoCoinBricksHitInOneFrameFlyTwoCoinsAndTheCounterCatchesUp) {
  InitPlayField();
  ShowPlay();
  Frame();
  Client::Object::Brick* left = PlaceBrick(kCoinBrick, {1, 4}, 1);
  Client::Object::Brick* right = PlaceBrick(kCoinBrick, {7, 4}, 1);
  // Read before the coins are supplied, so the later comparison shows that the counter holds its
  // old text although the record has already changed.
  const std::string before = page().currencyUI()->text()->text();
  Coins().Supply(Client::Data::CurrencyType::Coin, 1234);
  // Both events are raised with no frame between them, so the second coin needs an item of its own
  // while the first is still in flight.
  field.ball_manager->onCollisionBrickCoin.Raise(nullptr, left);
  field.ball_manager->onCollisionBrickCoin.Raise(nullptr, right);
  EXPECT_EQ(page().coinSeqUI()->flyingCount(), 2);
  Frame();
  EXPECT_EQ(page().currencyUI()->text()->text(), before) << "not before a coin arrives";

  // A flight lasts half a second. The cast drops any part of a frame, and three more frames cover
  // that and the landing.
  Frames(static_cast<int>(0.5f / kFrame) + 3);
  EXPECT_EQ(page().coinSeqUI()->flyingCount(), 0);
  EXPECT_EQ(page().currencyUI()->text()->text(), "1,234");
  Frames(20);
  EXPECT_EQ(page().currencyUI()->localScale(), Platform::Vec3::one()) << "the counter's bump is over";
  // Each coin landed on the counter's coin and hid itself.
  for (int i = 0; i < page().coinSeqUI()->itemCount(); ++i) EXPECT_FALSE(page().coinSeqUI()->item(i)->activeSelf());
}

// The start position is checked before any frame runs, so the coin has to be placed on the brick
// by the event itself.
TEST_F(PlayPageTest, ACoinStartsOnItsBrickAndEndsOnTheCounter) {
  InitPlayField();
  ShowPlay();
  Frame();
  Client::Object::Brick* brick = PlaceBrick(kCoinBrick, {2, 5}, 1);
  field.ball_manager->onCollisionBrickCoin.Raise(nullptr, brick);
  Client::UI::GamePlay_CoinSeqItemUI* coin = page().coinSeqUI()->item(0);
  ASSERT_FALSE(coin->isUnused());
  const Vec3 start = CanvasOf(brick->position());
  EXPECT_NEAR(coin->localPosition().x, start.x, 0.01f);
  EXPECT_NEAR(coin->localPosition().y, start.y, 0.01f);
  // Taken while the coin is in flight, as the place where it must be found after landing.
  const Vec3 target = coin->target()->localPosition();
  // One frame short of the half second the coin must still be in use; three frames later it must
  // be free. Together the two checks bound the flight time from both sides.
  Frames(static_cast<int>(0.5f / kFrame) - 1);
  EXPECT_FALSE(coin->isUnused());
  Frames(3);
  EXPECT_TRUE(coin->isUnused());
  EXPECT_NEAR(coin->localPosition().x, target.x, 0.01f);
  EXPECT_NEAR(coin->localPosition().y, target.y, 0.01f);
  // The counter's coin is at the top right of the screen.
  EXPECT_GT(target.x, 150);
  EXPECT_GT(target.y, 450);
}

// Walks one volley through its stages and checks at each whether the label shows, what it says and
// that it sits at the launch point.
TEST_F(PlayPageTest, BallCountFollowsTheVolley) {
  InitPlayField();
  ShowPlay();
  Client::Object::Actor* actor = launcher();
  ASSERT_NE(actor, nullptr);
  for (int i = 0; i < 4; ++i) field.ball_manager->CreateBallByBallID(1);
  Client::UI::GamePlay_BallCountUI& count = *page().ballCountUI();
  Platform::GameObject& anchor = *count.positionObject();
  // Rows run in order on the same actor, so each starts from the state the one before left. The
  // text is compared only where the label is visible; the x3 in hidden rows is not checked. The
  // last row has no balls left to throw and still expects x5, so while aiming the number does not
  // come from the left count.
  const struct {
    const char* phase;
    bool launching, collecting;
    int left, collected;
    const char* shown;
    bool visible;
  } steps[] = {
      // One meaning all through: the balls still to throw.
      {"launch starts", true, false, 5, 0, "x5", true},
      {"two balls out", true, false, 3, 0, "x3", true},
      {"last ball out", true, false, 0, 0, "x3", false},
      {"all out, first back", false, true, 0, 1, "x3", false},
      {"collecting", false, true, 0, 4, "x3", false},
      {"aiming again", false, false, 0, 0, "x5", true},
  };
  EXPECT_FALSE(anchor.activeSelf());
  for (const auto& step : steps) {
    SetPhase(step.launching || step.collecting ? Client::Rule::GameRuleType::LaunchBall
                                               : Client::Rule::GameRuleType::Input);
    // Counts are set before the flags, so a label reacting to a flag finds the new numbers.
    // Collecting is set before launching is dropped, so going from the third row to the fourth
    // there is no moment with both flags false.
    actor->SetLeftBallCount(step.left);
    actor->SetCollectBallCount(step.collected);
    actor->SetCollectingBall(step.collecting);
    actor->SetLaunchingBall(step.launching);
    Frame();
    EXPECT_EQ(anchor.activeSelf(), step.visible) << step.phase;
    if (!step.visible) continue;
    EXPECT_EQ(count.countText()->text(), step.shown) << step.phase;
    const Vec3 at = CanvasOf(actor->launchPos());
    EXPECT_NEAR(anchor.transform().localPosition().x, at.x, 0.01f) << step.phase;
    EXPECT_NEAR(anchor.transform().localPosition().y, at.y, 0.01f) << step.phase;
  }
  // Launch ends with nothing being collected: the label goes.
  SetPhase(Client::Rule::GameRuleType::LaunchBall);
  actor->SetLeftBallCount(2);
  actor->SetLaunchingBall(true);
  // Both flags end up false as in the aiming row, but the phase is still LaunchBall, and the label
  // must hide. The two balls left show that it is not a zero count that hides it.
  actor->SetCollectingBall(false);
  actor->SetLaunchingBall(false);
  Frame();
  EXPECT_FALSE(anchor.activeSelf());
}

TEST_F(PlayPageTest, TheLabelMovesWithTheLaunchPoint) {
  InitPlayField();
  ShowPlay();
  Client::Object::Actor* actor = launcher();
  actor->SetLeftBallCount(3);
  actor->SetLaunchingBall(true);
  // Only x changes, and only after the label is already up, so the position must be followed and
  // not just taken when launching starts.
  actor->SetLaunchPos({2.5f, actor->launchPos().y, 0});
  Frame();
  EXPECT_NEAR(page().ballCountUI()->positionObject()->transform().localPosition().x, CanvasOf(actor->launchPos()).x,
              0.01f);
}

// The counters are added to the page's own events, which are separate from the listener's call
// log; a press on the field must leave that log empty.
TEST_F(PlayPageTest, APressAndReleaseOnTheFieldRaiseEachInputEventOnce) {
  InitPlayField();
  GamePlayPageUI& play = ShowPlay();
  int starts = 0, stops = 0, fast = 0;
  play.onStartInput.Add([&] { ++starts; });
  play.onStopInput.Add([&] { ++stops; });
  play.onFastPlay.Add([&] { ++fast; });
  const Vec2 field_point{kScreenWidth * 0.5f, kScreenHeight * 0.5f};
  Press(field_point);
  Frame();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 0);
  // A drag between press and release must count as neither a second start nor an early stop.
  engine.input().Queue({Platform::PointerPhase::Move, field_point + Vec2{40, 60}});
  Frame();
  Release(field_point + Vec2{40, 60});
  Frame();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(fast, 0);
}

// Each button's tap lands on top of the field's input area, so the start counter staying at 0
// shows that the button kept the tap. Pause is heard by the listener, while fast play is heard
// through the page's event.
TEST_F(PlayPageTest, PauseAndFastButtonsTakeTheirTapsAndNotTheField) {
  InitPlayField();
  GamePlayPageUI& play = ShowPlay();
  int starts = 0, fast = 0;
  play.onStartInput.Add([&] { ++starts; });
  play.onFastPlay.Add([&] { ++fast; });
  Frame();
  Tap(*FindUnder(play.gameObject(), "Pause"));
  EXPECT_EQ(calls, std::vector<std::string>{"OnPause"});
  // The button is hidden when the page opens, so it has to be shown, and a frame run, before it
  // can be tapped.
  play.ShowFastButton(true);
  Frame();
  Tap(*FindUnder(play.gameObject(), "Fast"));
  EXPECT_EQ(fast, 1);
  EXPECT_EQ(starts, 0);
  // The one entry is still the OnPause from before: the fast button adds nothing to the listener's
  // log.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PlayPageTest, ScoresShowWithGroupedDigits) {
  InitPlayField();
  GamePlayPageUI& play = ShowPlay();
  ActorRecord()->ScoreUp(1234);
  AvatarRecord()->UpdateBestScore(1234567);
  Frame();
  EXPECT_EQ(play.scoreUI()->scoreText()->text(), "1,234");
  EXPECT_EQ(play.bestScoreUI()->scoreText()->text(), "1,234,567");
}

// The score is 5 before the page opens, and that must not count as a rise. One more point makes 6,
// which must enlarge the number by over five percent within three frames and be settled twenty
// frames later.
TEST_F(PlayPageTest, TheScorePopsWhenItGoesUpAndNotWhenThePageOpens) {
  InitPlayField();
  ActorRecord()->ScoreUp(5);
  GamePlayPageUI& play = ShowPlay();
  Platform::Transform& number = play.scoreUI()->scoreText()->transform();
  Frames(2);
  EXPECT_FLOAT_EQ(number.localScale().x, 1) << "a resumed score is no news";
  ActorRecord()->ScoreUp(1);
  Frames(3);
  EXPECT_GT(number.localScale().x, 1.05f);
  Frames(20);
  EXPECT_FLOAT_EQ(number.localScale().x, 1) << "and settles back";
  EXPECT_EQ(play.scoreUI()->scoreText()->text(), "6");
}

TEST_F(PlayPageTest, ANewPlayersFirstGameShowsTheHandUntilTheFirstPressAndTheLineForTheFirstTurns) {
  InitPlayField();
  SetPhase(Client::Rule::GameRuleType::Input);
  GamePlayPageUI& play = ShowPlay();
  Client::UI::GamePlay_FirstGameHintUI& hint = *play.firstGameHintUI();
  Frame();
  EXPECT_TRUE(hint.isHandShown());
  EXPECT_TRUE(hint.isLineShown());
  // Calls the hint's handler directly, without a pointer press, so only the hint's own answer to a
  // start is tested.
  hint.OnStartInput();
  Frame();
  EXPECT_FALSE(hint.isHandShown()) << "the player has found the aim";
  EXPECT_TRUE(hint.isLineShown());
  SetPhase(Client::Rule::GameRuleType::LaunchBall);
  Frame();
  EXPECT_FALSE(hint.isLineShown()) << "not while the balls fly";
  // The line depends on the score as well as the phase: from 0 it jumps to the hint limit, so
  // returning to the input phase no longer brings the line back.
  ActorRecord()->ScoreUp(Client::UI::GamePlay_FirstGameHintUI::kHintTurns);
  SetPhase(Client::Rule::GameRuleType::Input);
  Frame();
  EXPECT_FALSE(hint.isLineShown()) << "past the first turns";
  EXPECT_FALSE(hint.isHandShown());
}

// The finished game is a score on the leaderboard, kept in a settings store in memory. It is
// reported before the page is shown, so the hints find it when the page opens.
TEST_F(PlayPageTest, APlayerWithAFinishedGameIsNotTaught) {
  InitPlayField();
  const std::unique_ptr<Platform::StoredSettings> store = Platform::StoredSettings::InMemory();
  Platform::Services::Reset(Platform::AppSettings{});
  Platform::StoredSettings::SetCurrent(store.get());
  Platform::Services::leaderboard().Initialize();
  ASSERT_TRUE(Platform::Services::leaderboard().ReportScore("Ranking", 12));
  SetPhase(Client::Rule::GameRuleType::Input);
  GamePlayPageUI& play = ShowPlay();
  Frames(2);
  EXPECT_FALSE(play.firstGameHintUI()->isHandShown());
  EXPECT_FALSE(play.firstGameHintUI()->isLineShown());
  // The store belongs to this test and dies with it, so the global pointer is cleared first;
  // otherwise it would point to a destroyed object. The reset then drops the leaderboard set up
  // here, so later tests do not meet its score.
  Platform::StoredSettings::SetCurrent(nullptr);
  Platform::Services::Reset(Platform::AppSettings{});
}

TEST_F(PlayPageTest, HiddenPageLetsGoOfTheFieldsEvents) {
  InitPlayField();
  ShowPlay();
  page_manager->ShowPage(PageUIType::Result, listeners.For(PageUIType::Result));
  // The page holds the field's actor only while it is shown.
  EXPECT_EQ(page().ballCountUI()->actor(), nullptr);
  // Events of the field reach the hidden page no more.
  Client::Object::Brick* brick = PlaceBrick(kNormalBrick, {1, 1}, 3);
  field.ball_manager->onCollisionBrickCoin.Raise(nullptr, brick);
  EXPECT_EQ(labels().FindItemOf(brick), nullptr);
  EXPECT_EQ(page().coinSeqUI()->flyingCount(), 0);
}

}  // namespace
}  // namespace PageTesting
