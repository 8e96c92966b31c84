// The desktop game in a whole headless world: the keys as the screens take them, focus
// loss, the continue offer's clock, the house ads and their limit, the music switch, the
// questions before a run is thrown away, the ball count, the result's figures and the
// links that cannot be opened.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_sound_manager.h"
#include "desktop_flow_fixture.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "platform/stored_settings.h"
#include "platform/time.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "records/base_gameoption_info.h"
#include "records/game/actor_info.h"
#include "records/game/actor_info_manager.h"
#include "records/game_info.h"
#include "records/game_option_info.h"
#include "records/user/avatar_info.h"
#include "records/user/avatar_info_manager.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"
#include "scene_flow/game/game_flow_access.h"
#include "scene_flow/game/select_ball_state.h"
#include "screen_framework/toast_popup_ui.h"
#include "screens/ad_card_ui.h"
#include "screens/message_box/message_box_parts.h"
#include "screens/document_popup_ui.h"
#include "screens/option_popup_ui.h"
#include "screens/pause_popup_ui.h"
#include "screens/play_page/number_text.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/result_page/game_result_page_ui.h"
#include "screens/select_ball_page/select_ball_page_ui.h"
#include "support/temp_dir.h"
#include "screens/terms_popup_ui.h"
#include "screens/title_page/title_page_ui.h"

namespace {

using namespace DesktopTesting;
namespace Services = Platform::Services;
using Client::UI::PageUIType;
using Platform::Key;

// Adds key presses and short readers of the game's singletons to the shared fixture. The readers
// dereference those singletons, so the world has to be running before they are called.
class DesktopFlow : public DesktopFlowTest {
 protected:
  // Down and up are queued before the same frame, so the screens get a complete tap in one step. A
  // result that takes another frame to show needs a further Frame in the test.
  void Press(Key key) {
    world.engine().input().Queue(Platform::KeyEvent{key, true});
    world.engine().input().Queue(Platform::KeyEvent{key, false});
    world.Frame();
  }
  // The release is handled in a frame of its own, so Hold(key, 30) runs 31 frames.
  void Hold(Key key, int frames) {
    world.engine().input().Queue(Platform::KeyEvent{key, true});
    world.Frames(frames);
    world.engine().input().Queue(Platform::KeyEvent{key, false});
    world.Frame();
  }
  // Reads the first text found under the message's content, or gives an empty string when there is
  // none.
  static std::string MessageText() {
    auto* box = Client::UI::MessageBoxUI::instance;
    auto* text = box->contentUI()->gameObject().GetComponentInChildren<Platform::Text>(true);
    return text ? text->text() : "";
  }
  static Client::UI::AdCardUI& Card() { return *Client::UI::AdCardUI::instance; }
  // Reads the live record, so tests compare a value taken before an action with one taken after
  // it.
  static int Coins() {
    return Client::Info::UserInfo<Client::Info::User::CurrencyInfoManager>::instance
        ->GetCurrencyInfoOfType(Client::Data::CurrencyType::Coin)
        ->value();
  }
  static Client::Info::Game::ActorInfo* ActorRecord() {
    return Client::Info::GameInfo<Client::Info::Game::ActorInfoManager>::instance->selectedInfo();
  }
};

// ---- keys

TEST_F(DesktopFlow, EscPausesPlayAndClosesThePauseAgain) {
  // Esc works as a toggle here, and the time scale is the proof that the game really stops: 0
  // while the panel is open, 1 once it has closed.
  ToPlay();
  Press(Key::Escape);
  EXPECT_TRUE(PopupOpen(PopupUIType::Pause));
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0);
  Press(Key::Escape);
  world.Frame();
  EXPECT_FALSE(PopupOpen(PopupUIType::Pause));
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
  // The controller's Start pauses too.
  Press(Key::Pause);
  EXPECT_TRUE(PopupOpen(PopupUIType::Pause));
}

TEST_F(DesktopFlow, EnterPressesThePopupsMainButton) {
  ToPlay();
  Press(Key::Escape);
  ASSERT_TRUE(PopupOpen(PopupUIType::Pause));
  Press(Key::Enter);
  world.Frame();
  EXPECT_FALSE(PopupOpen(PopupUIType::Pause)) << "CONTINUE";
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
  // One Enter could be taken by the popup and again by the play page beneath it. The rule still
  // being Input shows that the panel used it up.
  EXPECT_TRUE(world.IsRule(GameRuleType::Input)) << "the Enter that continues does not also launch";
  Press(Key::Escape);
  // Called directly because Enter on this panel means CONTINUE. The question it opens lies over
  // the panel, so the Esc that follows answers the question and not the pause.
  Popup<Client::UI::PausePopupUI>(PopupUIType::Pause)->OnMainMenuClick();
  ASSERT_TRUE(MessageOpen());
  Press(Key::Escape);  // no: back to the pause panel
  ASSERT_TRUE(PopupOpen(PopupUIType::Pause));
}

// One way off the title page and the page that Esc should bring back.
struct EscCase {
  const char* name;
  // SelectBall is a flow state of its own, while the ranking is a page shown within the Lobby
  // state; the test picks its way in by this value.
  FSMType from;
  PageUIType page_after;  // the page Esc leads to (through the flow when it is another state)
};

class EscBack : public DesktopFlow, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscBack, OnASubPageEscGoesBack) {
  ToLobby();
  if (GetParam().from == FSMType::SelectBall) {
    world.fsm().SetNextState(FSMType::SelectBall);
    world.Frame();
  } else {
    State<Client::Scene::Game::LobbyState>(FSMType::Lobby)->OnRanking();
  }
  // Makes sure the title was really left; otherwise the check after Esc could pass without Esc
  // doing anything.
  ASSERT_NE(CurrentPage(), Page<Client::UI::TitlePageUI>(PageUIType::Title));
  Press(Key::Escape);
  // Leaving the ball selection is a change of flow state as well as of page, so the result is read
  // after a second frame.
  world.Frames(2);
  EXPECT_EQ(CurrentPage(), Client::UI::PageUIManager::instance->GetPageUIByType(GetParam().page_after));
  EXPECT_TRUE(Is(FSMType::Lobby));
}

// The last argument names the cases by their name field, so a failure reads ".../ranking" instead
// of an index. Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, EscBack,
                         ::testing::Values(EscCase{"ball_selection", FSMType::SelectBall, PageUIType::Title},
                                           EscCase{"ranking", FSMType::Lobby, PageUIType::Title}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DesktopFlow, EscOnTheTitleAsksBeforeQuitting) {
  ToLobby();
  Press(Key::Escape);
  ASSERT_TRUE(MessageOpen());
  EXPECT_EQ(MessageText(), "Quit Volley?");
  // Opening the question must not quit by itself; the request appears only after the Enter at the
  // end.
  EXPECT_FALSE(world.engine().quitRequested());
  // Esc again is the message's cancel: nothing happens.
  Press(Key::Escape);
  EXPECT_FALSE(MessageOpen());
  EXPECT_FALSE(world.engine().quitRequested());
  // The question was cancelled above, so this Esc asks it anew and the Enter after it answers yes.
  Press(Key::Escape);
  Press(Key::Enter);
  EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(DesktopFlow, KeysTurnTheAimAndLaunch) {
  ToPlay();
  Client::UI::GamePlayPageUI& page = *world.playPage();
  // Straight up is 0 degrees, which makes the angle measured later equal to the turn made by the
  // keys.
  world.actor()->SetLaunchDir({0, 1, 0});
  // Right for half a second: 30 degrees to the right, the guide showing.
  world.engine().input().Queue(Platform::KeyEvent{Key::Right, true});
  // Thirty frames are half a second, so 30 degrees means a held key turns the aim by 60 degrees a
  // second, or 1 degree a frame.
  world.Frames(30);
  EXPECT_TRUE(page.guideUI()->guideRoot()->activeSelf()) << "the guide shows the key aim";
  world.engine().input().Queue(Platform::KeyEvent{Key::Right, false});
  world.Frame();
  const Platform::Vec3 dir = world.actor()->launchDir();
  // With x as the first argument, atan2 measures from straight up and counts right as positive: a
  // direction of (0.5, 0.866) gives 30 degrees.
  const float degrees = std::atan2(dir.x, dir.y) * Platform::kRad2Deg;
  std::printf("aim after 30 frames of Right: %.2f degrees\n", degrees);
  // The tolerance of 1.5 degrees leaves room for one frame more or less of turning.
  EXPECT_NEAR(degrees, 30, 1.5f);
  // Holding Left long enough stops at the widest accepted aim.
  Hold(Key::Left, 240);
  const Platform::Vec3 left = world.actor()->launchDir();
  // At 60 degrees a second, 240 frames would turn far past the field, so reaching exactly the
  // limit shows that the aim is clamped. The sign is negative because left of straight up counts
  // below zero.
  EXPECT_NEAR(std::atan2(left.x, left.y) * Platform::kRad2Deg, -Client::Rule::InputState::kMaxAimAngleDegrees, 0.01f);
  Press(Key::Enter);
  ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::LaunchBall); }, 1)) << "Enter launches";
  EXPECT_FALSE(page.guideUI()->guideRoot()->activeSelf());
}

TEST_F(DesktopFlow, EachTapOfAnArrowKeyTurnsTheAimOneStep) {
  ToPlay();
  world.actor()->SetLaunchDir({0, 1, 0});
  const auto degrees = [&] {
    const Platform::Vec3 dir = world.actor()->launchDir();
    return std::atan2(dir.x, dir.y) * Platform::kRad2Deg;
  };
  // The expected turn comes from the page's own constant, so the test follows a change of the step
  // size.
  const float step = Client::UI::GamePlayPageUI::kKeyTapDegrees;
  // Down and up inside one frame: the key is never seen held.
  for (int i = 0; i < 3; ++i) Press(Key::Right);
  // The tolerance is far smaller than the degree one held frame would add, so a tap that also
  // counted as holding would fail here.
  EXPECT_NEAR(degrees(), 3 * step, 0.01f);
  Press(Key::Left);
  EXPECT_NEAR(degrees(), 2 * step, 0.01f);
  EXPECT_TRUE(world.IsRule(GameRuleType::Input)) << "a tap only aims";
}

TEST_F(DesktopFlow, AStickTurnsTheAimAsFarAsItLeans) {
  ToPlay();
  world.actor()->SetLaunchDir({0, 1, 0});
  // Half a lean for 60 frames: one second at half of 60 degrees a second gives 30 degrees.
  world.engine().input().SetAimAxis(0.5f);
  world.Frames(60);
  // The axis keeps its value until it is set again, so it is centred before the aim is read and
  // the launch key pressed.
  world.engine().input().SetAimAxis(0);
  const Platform::Vec3 dir = world.actor()->launchDir();
  EXPECT_NEAR(std::atan2(dir.x, dir.y) * Platform::kRad2Deg, 30, 1.5f);
  Press(Key::Up);
  EXPECT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::LaunchBall); }, 1)) << "Up launches";
}

TEST_F(DesktopFlow, SpacePressesTheFastButtonOnlyWhileItShows) {
  ToPlay();
  // A steep throw, nearly straight up, which is still in flight when the rule is checked two
  // frames later.
  Throw({0.3f, 3, 0});
  Client::UI::GamePlayPageUI& page = *world.playPage();
  world.Frames(2);
  ASSERT_TRUE(world.IsRule(GameRuleType::LaunchBall));
  // Before the button shows, Space during a volley does nothing.
  Press(Key::Space);
  // The normal speed here is what makes the faster time scale further down the work of the button
  // and not of the key alone.
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
  // The turn rules show it some seconds into a long volley.
  page.ShowFastButton(true);
  Press(Key::Space);
  EXPECT_GT(Platform::Time::timeScale(), 1);
  EXPECT_FALSE(page.isFastButtonShown());
}

TEST_F(DesktopFlow, KeysDoNothingToTheFieldWhileThePauseIsOpen) {
  ToPlay();
  world.actor()->SetLaunchDir({0, 1, 0});
  Press(Key::Escape);
  ASSERT_TRUE(PopupOpen(PopupUIType::Pause));
  // The aim would turn about 30 degrees in this time if the key reached the field; the direction
  // is compared exactly further down.
  Hold(Key::Right, 30);
  // This Enter belongs to the panel's CONTINUE button, so the rule must stay at Input instead of
  // going on to a launch.
  Press(Key::Enter);
  EXPECT_EQ(world.actor()->launchDir(), Platform::Vec3(0, 1, 0));
  EXPECT_TRUE(world.IsRule(GameRuleType::Input));
}

// ---- focus

TEST_F(DesktopFlow, LosingFocusDuringPlayOpensThePause) {
  ToPlay();
  // The panel is expected straight after the notice, with no frame run in between.
  world.engine().NotifyPause(true);
  EXPECT_TRUE(PopupOpen(PopupUIType::Pause));
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0);
  // Coming back leaves the game paused until the player continues.
  world.engine().NotifyPause(false);
  world.Frames(3);
  EXPECT_TRUE(PopupOpen(PopupUIType::Pause));
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0);
}

// Why the player cannot answer the continue offer: the window lost focus, or an advertisement
// covers the game. Each case sets one of the two.
struct StandStillCase {
  const char* name;
  bool unfocused;
  bool advertisement;
};

class OfferClock : public DesktopFlow, public ::testing::WithParamInterface<StandStillCase> {};

TEST_P(OfferClock, TheOfferStandsStillWhileThePlayerCannotAnswer) {
  ToPlay();
  LoseGame();
  ASSERT_TRUE(Is(FSMType::Continue));
  auto* offer = State<Client::Scene::Game::GameContinueState>(FSMType::Continue);
  // A second of the offer runs first, so the share compared below comes from a clock that had been
  // moving.
  world.Frames(60);
  // Despite its name the value grows as the offer runs: it has to be larger once the clock goes
  // on, as the end of this test checks.
  const float before = offer->leftTimeRate();
  if (GetParam().unfocused) world.engine().NotifyPause(true);
  // Accepting the offer starts a rewarded advertisement of 5 seconds. The 4 seconds below end
  // inside it, so the flow has not yet gone back to Play.
  if (GetParam().advertisement) offer->OnContinue();
  // Longer than the whole offer.
  world.Frames(static_cast<int>(4.f / VolleyTest::kFrame));
  std::printf("offer share before %.3f, after 4 s: %.3f\n", before, offer->leftTimeRate());
  EXPECT_TRUE(Is(FSMType::Continue)) << "the offer ran out while it could not be answered";
  EXPECT_FLOAT_EQ(offer->leftTimeRate(), before);
  // Only a lost focus can be given back here; the advertisement would end by returning to the
  // game.
  if (GetParam().unfocused) {
    world.engine().NotifyPause(false);
    world.Frames(60);
    EXPECT_GT(offer->leftTimeRate(), before) << "the clock runs again";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OfferClock,
                         ::testing::Values(StandStillCase{"unfocused", true, false},
                                           StandStillCase{"advertisement", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- the house ads

TEST_F(DesktopFlow, ARewardedAdIsACountdownCardThatRewardsAtItsEnd) {
  ToPlay();
  LoseGame();
  ASSERT_TRUE(Is(FSMType::Continue));
  // Accepting the offer shows the advertisement first; the flow stays in Continue until the
  // countdown has run out.
  State<Client::Scene::Game::GameContinueState>(FSMType::Continue)->OnContinue();
  world.Frame();
  ASSERT_TRUE(Card().isShowing());
  EXPECT_EQ(Card().kind(), Client::UI::AdCardUI::Kind::Rewarded);
  EXPECT_EQ(Card().widgets().countdown->text(), "REWARD IN 5");
  // Esc does not cut it short.
  Press(Key::Escape);
  EXPECT_TRUE(Card().isShowing());
  world.Frames(static_cast<int>(2.f / VolleyTest::kFrame));
  // The seconds are rounded up: after a little over 2 of the 5 seconds about 2.97 are left, which
  // reads as 3.
  EXPECT_EQ(Card().widgets().countdown->text(), "REWARD IN 3");
  EXPECT_TRUE(Is(FSMType::Continue));
  // About 3 seconds remain, so a limit of 3.5 leaves half a second for the change of state.
  ASSERT_TRUE(world.RunUntil([&] { return Is(FSMType::Play); }, 3.5f));
  EXPECT_NE(Card().kind(), Client::UI::AdCardUI::Kind::Rewarded);
}

TEST_F(DesktopFlow, TheRewardedCountdownWaitsWhileTheWindowIsAtTheBack) {
  ToLobby();
  auto& ads = Services::advertisements();
  // The advertisement is started through the service from the lobby, so no continue offer and no
  // clock of its own are involved.
  ASSERT_TRUE(ads.ShowRewarded(Services::AdNetwork::First));
  world.Frames(60);
  const float left = Card().secondsLeft();
  world.engine().NotifyPause(true);
  // Ten seconds, twice the full countdown: it would surely have ended if it went on behind other
  // windows.
  world.Frames(600);
  EXPECT_FLOAT_EQ(Card().secondsLeft(), left);
  EXPECT_TRUE(ads.isShowing());
  world.engine().NotifyPause(false);
  // What was left before the pause must be enough to finish; the half second is slack for whole
  // frames.
  ASSERT_TRUE(world.RunUntil([&] { return !ads.isShowing(); }, left + 0.5f));
}

TEST_F(DesktopFlow, AFullScreenAdClosesOnlyAfterItsWait) {
  ToLobby();
  auto& ads = Services::advertisements();
  ASSERT_TRUE(ads.ShowInterstitial(Services::AdNetwork::First));
  world.Frame();
  ASSERT_TRUE(Card().isShowing());
  EXPECT_EQ(Card().kind(), Client::UI::AdCardUI::Kind::Interstitial);
  // The hidden button and the ignored Esc guard the same wait, one for the mouse and one for the
  // keys.
  EXPECT_FALSE(Card().widgets().close_button->activeSelf());
  Press(Key::Escape);
  EXPECT_TRUE(Card().isShowing()) << "not closable before its 2 s";
  // Just past the 2 seconds; a tenth more keeps frame rounding from deciding the result.
  world.Frames(static_cast<int>(2.1f / VolleyTest::kFrame));
  EXPECT_TRUE(Card().closable());
  EXPECT_TRUE(Card().widgets().close_button->activeSelf());
  Press(Key::Escape);
  EXPECT_FALSE(Card().isShowing());
  // Closing the card has to end the advertisement in the service as well, or the service would
  // still report one on the screen.
  EXPECT_FALSE(ads.isInterstitialShowing());
}

TEST_F(DesktopFlow, WithAdsSwitchedOffNoCardShows) {
  ToLobby();
  for (auto network : Services::kAdNetworks) Services::advertisements().SetAvailable(network, false);
  // The refusal comes back as the return value, and the frame after it would bring up a card if
  // one had been started all the same.
  EXPECT_FALSE(Services::advertisements().ShowInterstitial(Services::AdNetwork::First));
  world.Frame();
  EXPECT_FALSE(Card().isShowing());
}

// Starts in the ball selection with an in-memory store and a clock moved by hand, so the hourly
// limit can be tested without waiting.
class FreeCoins : public DesktopFlow {
 protected:
  void SetUp() override {
    // The store and the clock are in place before the flow starts, so the page reads the limit
    // from them from its first frame.
    Platform::StoredSettings::SetCurrent(store_.get());
    Services::freeCoinLimit().SetClock([this] { return now_; });
    world.StartFlow();
    world.fsm().SetNextState(FSMType::SelectBall);
    world.Frame();
    ASSERT_TRUE(Is(FSMType::SelectBall));
  }
  // SetCurrent was given a bare pointer to store_, so it is cleared before the fixture's members
  // are destroyed.
  void TearDown() override { Platform::StoredSettings::SetCurrent(nullptr); }
  // One press of FREE COINS, the card watched to its end.
  void Watch() {
    State<Client::Scene::Game::SelectBallState>(FSMType::SelectBall)->OnBonusCoin();
    // The limit of 6 seconds outlasts the 5-second countdown.
    world.RunUntil([] { return !Card().isShowing(); }, 6);
    world.Frame();
    // The reward popup is closed without its button, so the next press starts from the bare page
    // again.
    if (PopupOpen(PopupUIType::Reward)) Client::UI::PopupUIManager::Instance->ClosePopupUI(PopupUIType::Reward);
    world.Frame();
  }
  std::string Line() const {
    return Page<Client::UI::SelectBallPageUI>(PageUIType::SelectBall)->freeCoinsText()->text();
  }

  // The limit's clock in seconds. Running frames does not move it, so the time an advertisement
  // takes uses up none of the hour.
  std::int64_t now_ = 1'800'000'000;
  std::unique_ptr<Platform::StoredSettings> store_ = Platform::StoredSettings::InMemory();
};

TEST_F(FreeCoins, FiveRewardsAnHourThenTheWaitIsShown) {
  const int start = Coins();
  EXPECT_EQ(Line(), "5 of 5 left this hour");
  for (int i = 0; i < 5; ++i) {
    // Rewards fall at 60, 120, 180, 240 and 300 seconds after the start. At the fifth, the first
    // is 240 seconds old and leaves the hour in 3600 - 240 = 3360 seconds, which is 56:00.
    now_ += 60;
    Watch();
  }
  EXPECT_EQ(Coins(), start + 5 * 30);
  // The first reward leaves the hour 56 minutes from now.
  EXPECT_EQ(Line(), "Next free coins in 56:00");
  // One second on, 3359 seconds are left. The message still says 56 minutes because it rounds up
  // to whole minutes.
  now_ += 1;
  State<Client::Scene::Game::SelectBallState>(FSMType::SelectBall)->OnBonusCoin();
  world.Frame();
  EXPECT_FALSE(Card().isShowing()) << "no advertisement past the limit";
  ASSERT_TRUE(MessageOpen());
  EXPECT_EQ(MessageText(), "No more free coins for now. Come back in 56 minutes.");
  Client::UI::MessageBoxUI::instance->OnConfirmClick();
  // The refused press must pay nothing, so the total is still five rewards of 30 coins.
  EXPECT_EQ(Coins(), start + 5 * 30);

  // The limit is kept in the store: a new run counts the same rewards.
  EXPECT_TRUE(store_->HasKey(Services::RewardLimit::kStoreKey));
  // A second limit object shares nothing with the first but the store, which is how a restarted
  // game would find the earlier rewards.
  Services::RewardLimit again(5);
  again.SetClock([this] { return now_; });
  EXPECT_EQ(again.Left(), 0);
  // An hour after the first reward one more is allowed.
  now_ += 56 * 60;
  // The clock has moved by 3361 seconds since the fifth reward: the first is now 3601 seconds old
  // and drops out, while the second, at 3541, still counts. The frame lets the page write the new
  // line.
  world.Frame();
  EXPECT_EQ(Line(), "1 of 5 left this hour");
  Watch();
  EXPECT_EQ(Coins(), start + 6 * 30);
}

TEST_F(FreeCoins, TheButtonIsGreyedWhileItCanGiveNothingAndSaysWhyWhenPressed) {
  auto* page = Page<Client::UI::SelectBallPageUI>(PageUIType::SelectBall);
  world.Frame();
  EXPECT_TRUE(page->isBonusOffered());
  for (int i = 0; i < 5; ++i) {
    now_ += 60;
    Watch();
  }
  EXPECT_FALSE(page->isBonusOffered()) << "past the hourly limit";
  // The latest reward is now exactly 3600 seconds old. That is enough to leave the hour, so the
  // whole allowance is back.
  now_ += 3600;
  world.Frame();
  EXPECT_TRUE(page->isBonusOffered()) << "an hour on";

  // No advertisement network ready: greyed, the line says so, and a press says why.
  for (auto network : Services::kAdNetworks) Services::advertisements().SetAvailable(network, false);
  world.Frame();
  EXPECT_FALSE(page->isBonusOffered());
  EXPECT_EQ(Line(), Client::UI::SelectBallPageUI::kNoVideoLine);
  // Taken before the press, to show that a press without an advertisement pays nothing.
  const int coins = Coins();
  State<Client::Scene::Game::SelectBallState>(FSMType::SelectBall)->OnBonusCoin();
  world.Frame();
  ASSERT_TRUE(MessageOpen()) << "a press is never silent";
  EXPECT_EQ(MessageText(), Client::Scene::Game::SelectBallState::kNoVideoMessage);
  EXPECT_EQ(Coins(), coins);
  Client::UI::MessageBoxUI::instance->OnConfirmClick();
  // Availability is held by the service and not by this fixture, so the networks are switched back
  // on at the end.
  for (auto network : Services::kAdNetworks) Services::advertisements().SetAvailable(network, true);
}

TEST_F(FreeCoins, NewBallLooksPressableOnlyWithThePriceInCoins) {
  auto* page = Page<Client::UI::SelectBallPageUI>(PageUIType::SelectBall);
  const int price = Client::Scene::Game::SelectBallState::kGachaPrice;
  // Spending the whole balance first makes the sums below exact, whatever a new player starts
  // with.
  Client::Scene::Game::Access::ConsumeCoin(Coins());
  // One coin short, then the exact price: the button has to change at the price itself, not one
  // coin above it.
  Client::Scene::Game::Access::SupplyCoin(price - 1);
  world.Frame();
  EXPECT_FALSE(page->isGachaOffered());
  Client::Scene::Game::Access::SupplyCoin(1);
  world.Frame();
  EXPECT_TRUE(page->isGachaOffered());
}

TEST(RewardLimitTable, CountsOnlyTheLastHour) {
  // With five an hour, the wait lasts until the oldest counted reward is 3600 seconds old: 500
  // seconds of age leave 3100. An age of exactly 3600 no longer counts. A negative age is a reward
  // dated ahead of the clock; it still takes a place, but the wait follows the oldest past one,
  // 3600 - 4 = 3596.
  const struct {
    const char* name;
    std::vector<std::int64_t> stored;  // seconds before now
    int left;
    std::int64_t wait;
  } cases[] = {
      {"none", {}, 5, 0},
      {"four", {10, 20, 30, 40}, 1, 0},
      {"five", {100, 200, 300, 400, 500}, 0, 3600 - 500},
      {"one_an_hour_old", {3600, 200, 300, 400, 500}, 1, 0},
      {"clock_put_back", {-7200, 1, 2, 3, 4}, 0, 3600 - 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = Platform::StoredSettings::InMemory();
    Platform::StoredSettings::SetCurrent(store.get());
    constexpr std::int64_t now = 1'800'000'000;
    std::string text = "[";
    // Writes the moments as a bracketed list, with a comma before each one but the first; no
    // rewards give "[]".
    for (std::size_t i = 0; i < c.stored.size(); ++i) text += (i ? "," : "") + std::to_string(now - c.stored[i]);
    // The text is stored before the limit is built, as if an earlier run had left it.
    store->SetString(Platform::Services::RewardLimit::kStoreKey, text + "]");
    Platform::Services::RewardLimit limit(5);
    limit.SetClock([] { return now; });
    EXPECT_EQ(limit.Left(), c.left);
    EXPECT_EQ(limit.WaitSeconds(), c.wait);
    // The store ends with this pass of the loop, so it must not stay the current one.
    Platform::StoredSettings::SetCurrent(nullptr);
  }
}

// ---- options

TEST_F(DesktopFlow, TheMusicSwitchMutesTheMusicAtOnce) {
  auto* options = Client::Info::GameOptionInfo<Client::Info::BaseGameoptionInfo>::instance;
  auto& sound = *Client::Base::GameSoundManager::instance;
  // The option's change reaches the sound player as start-up wires it.
  options->onChangeBgm().Add([&sound](bool on) { sound.PlayBgm(on); });
  // The lobby comes after the handler is added, so the switch below already has a listener.
  ToLobby();
  ASSERT_TRUE(options->isBgm());
  ASSERT_TRUE(sound.playBgm());
  State<Client::Scene::Game::LobbyState>(FSMType::Lobby)->OnOption();
  auto* popup = Popup<Client::UI::OptionPopupUI>(PopupUIType::Option);
  // The toggle is looked up inside the music row, since the effects have a switch of their own.
  auto* music = popup->menuUI()->musicUI()->gameObject().GetComponentInChildren<Platform::Toggle>();
  ASSERT_TRUE(music->isOn());
  // No frame runs between the switch and the checks: the option and the player both have to change
  // within this call.
  music->SetIsOn(false);
  EXPECT_FALSE(options->isBgm()) << "stored as bgm";
  EXPECT_FALSE(sound.playBgm()) << "the music stops with the switch, not at the next start";
  EXPECT_TRUE(options->isFx()) << "the effects keep their own switch";
  music->SetIsOn(true);
  EXPECT_TRUE(sound.playBgm());
}

// ---- pause questions

struct LeaveCase {
  const char* name;
  bool restart;
  bool yes;
};

class PauseLeave : public DesktopFlow, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PauseLeave, TheRunGoesOnlyAfterAYes) {
  ToPlay();
  // A finished volley gives the run something to lose: once the rule is back at Input, the slot
  // holds a saved game.
  Throw({0.2f, 3, 0});
  ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 30));
  // The saved text stands for the run itself; the rest of the test asks whether it changed.
  const std::string saved = world.slot().gameInfoText();
  ASSERT_FALSE(saved.empty());
  Press(Key::Escape);
  auto* pause = Popup<Client::UI::PausePopupUI>(PopupUIType::Pause);
  // Either button may only ask at this point; the message has to be open before anything is thrown
  // away.
  GetParam().restart ? pause->OnRestartClick() : pause->OnMainMenuClick();
  ASSERT_TRUE(MessageOpen());
  if (GetParam().yes) {
    Press(Key::Enter);
    // The text is awaited before the state because a restart goes from Play to Play, where the
    // state alone would prove nothing.
    ASSERT_TRUE(world.RunUntil([&] { return world.slot().gameInfoText() != saved; }, 2));
    ASSERT_TRUE(world.RunUntil([&] { return Is(GetParam().restart ? FSMType::Play : FSMType::Lobby); }, 2));
  } else {
    Press(Key::Escape);
    // Half a second of frames, so that a change made late would still be caught.
    world.Frames(30);
    EXPECT_TRUE(PopupOpen(PopupUIType::Pause)) << "a no goes back to the pause panel";
    EXPECT_EQ(world.slot().gameInfoText(), saved) << "the run is kept";
    EXPECT_TRUE(Is(FSMType::Play));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, PauseLeave,
                         ::testing::Values(LeaveCase{"restart_yes", true, true}, LeaveCase{"restart_no", true, false},
                                           LeaveCase{"menu_yes", false, true}, LeaveCase{"menu_no", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- the ball count

TEST_F(DesktopFlow, TheBallCountShowsOnEveryAim) {
  ToPlay();
  const auto* count = world.playPage()->ballCountUI();
  // The rule can reach Input before the page has drawn the count, so one more frame runs before it
  // is read.
  world.Frame();
  EXPECT_TRUE(count->positionObject()->activeSelf()) << "the first aim of a game";
  EXPECT_EQ(count->countText()->text(), "x1");

  // After a continue.
  LoseGame();
  ASSERT_TRUE(Is(FSMType::Continue));
  // With no network to show an advertisement, the continue goes ahead without one, well inside the
  // 3 seconds allowed below.
  for (auto network : Services::kAdNetworks) Services::advertisements().SetAvailable(network, false);
  State<Client::Scene::Game::GameContinueState>(FSMType::Continue)->OnContinue();
  ASSERT_TRUE(world.RunUntil([&] { return Is(FSMType::Play) && world.IsRule(GameRuleType::Input); }, 3));
  world.Frame();
  EXPECT_TRUE(world.playPage()->ballCountUI()->positionObject()->activeSelf()) << "the first aim after a continue";

  // After a resume: leave through the pause (the saved game stays) and play again.
  const std::string saved = world.slot().gameInfoText();
  State<Client::Scene::Game::GamePlayState>(FSMType::Play)->StateLeave();
  world.slot().SetGameInfoText(saved);
  world.fsm().SetNextState(FSMType::Play);
  world.Frame();
  ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 3));
  world.Frame();
  EXPECT_TRUE(world.playPage()->ballCountUI()->positionObject()->activeSelf()) << "the first aim after a resume";
}

// ---- the result page

struct ResultCase {
  const char* name;
  int best_before;  // -1: none before this game
  bool new_best;
};

class ResultFigures : public DesktopFlow, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultFigures, ScoreBestNewBestAndCoinsOfTheGame) {
  auto* avatar = Client::Info::UserInfo<Client::Info::User::AvatarInfoManager>::instance->selectedAvatarInfo();
  // For -1 the record stays untouched, as for a first game; 0 does write a best, though one that
  // is easily beaten.
  if (GetParam().best_before >= 0) avatar->UpdateBestScore(GetParam().best_before);
  // Taken before play starts, so the difference later covers the coins supplied here and those the
  // game itself gives.
  const int coins_before = Coins();
  ToPlay();
  // Coins found during the game.
  Client::Info::UserInfo<Client::Info::User::CurrencyInfoManager>::instance->Supply(Client::Data::CurrencyType::Coin,
                                                                                   7);
  LoseToResult();
  auto* page = Page<Client::UI::GameResultPageUI>(PageUIType::Result);
  ASSERT_EQ(CurrentPage(), page);
  const auto* result = Client::Object::GameResultManager::instance->selectedGameResult();
  const int earned = Coins() - coins_before;
  std::printf("score %d, best %d, coins earned %d\n", result->score(), result->bestScore(), earned);
  EXPECT_EQ(page->scoreUI()->scoreText()->text(), std::to_string(result->score()));
  // The page shows the higher of the game's score and the earlier best; the inner max turns the -1
  // of a first game into 0.
  EXPECT_EQ(page->figuresUI()->bestText()->text(),
            Client::UI::GroupedNumber(std::max(result->score(), std::max(GetParam().best_before, 0))));
  EXPECT_EQ(page->figuresUI()->newBestMark()->activeSelf(), GetParam().new_best);
  // The page must show what the balance really gained, so the expected figure is measured instead
  // of written down.
  EXPECT_EQ(page->figuresUI()->coinsText()->text(), "+" + std::to_string(earned));
  // At least the 7 supplied above; the game may add more of its own.
  EXPECT_GE(earned, 7);
}

INSTANTIATE_TEST_SUITE_P(Bests, ResultFigures,
                         ::testing::Values(ResultCase{"first_game", -1, true}, ResultCase{"beaten", 0, true},
                                           ResultCase{"not_beaten", 5000, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ResultNewBest, OnlyABeatenBestIsNew) {
  using Client::UI::GameResult_FiguresUI;
  // best_after is the best once this game has counted. A score of 12 is new over 5, but not
  // against 40 nor when it only equals an earlier 12. With the earlier best unknown, 12 matching
  // the best is new, while a score of 0 is not.
  const struct {
    int score, best_after;
    std::optional<int> best_before;
    bool new_best;
  } cases[] = {
      {12, 12, 5, true},  {12, 40, 40, false}, {12, 12, 12, false},
      {12, 12, std::nullopt, true},  // not known: reaching the best counts
      {0, 0, std::nullopt, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameResult_FiguresUI::IsNewBest(c.score, c.best_after, c.best_before), c.new_best)
        << c.score << " " << c.best_after;
}

// ---- links

// Settings with every address set, as a packager's build may have them.
Platform::AppSettings WithAddresses() {
  Platform::AppSettings settings;
  settings.storeUrl = "https://store.example/volley";
  settings.termsUrl = "https://volley.example.net/terms";
  settings.privacyUrl = "https://volley.example.net/privacy";
  return settings;
}

TEST_F(DesktopFlow, AnAddressThatCannotBeOpenedIsShownInAToast) {
  // The addresses are set before the lobby starts and its rate button is used.
  Services::Reset(WithAddresses());
  std::vector<std::string> asked;
  Platform::Application::SetUrlOpener([&asked](const std::string& url) {
    asked.push_back(url);
    // False tells the game that the system could not open the address, which is what brings up the
    // toast.
    return false;
  });
  ToLobby();
  State<Client::Scene::Game::LobbyState>(FSMType::Lobby)->OnRate();
  // The opener refers to the local list above. It is removed before the first ASSERT, which may
  // return early and leave it behind.
  Platform::Application::SetUrlOpener(nullptr);
  // Comparing the whole list also shows that the address was tried once and not again.
  ASSERT_EQ(asked, (std::vector<std::string>{Services::settings().storeUrl}));
  auto* toast = Client::Base::UI::ToastPopupUI::instance;
  ASSERT_TRUE(toast->rootObject()->activeSelf());
  EXPECT_EQ(toast->rootObject()->GetComponentInChildren<Platform::Text>()->text(),
            "Could not open " + Services::settings().storeUrl);
  // It goes by itself.
  world.Frames(static_cast<int>(5.f / VolleyTest::kFrame));
  EXPECT_FALSE(toast->rootObject()->activeSelf());
}

TEST_F(DesktopFlow, AnOpenedAddressShowsNoToast) {
  Services::Reset(WithAddresses());
  Platform::Application::SetUrlOpener([](const std::string&) { return true; });
  ToLobby();
  State<Client::Scene::Game::LobbyState>(FSMType::Lobby)->OnRate();
  Platform::Application::SetUrlOpener(nullptr);
  // The toast's object exists either way, so its active flag is what tells whether anything was
  // shown.
  EXPECT_FALSE(Client::Base::UI::ToastPopupUI::instance->rootObject()->activeSelf());
}

// ---- the terms and the privacy policy

class TermsLinks : public DesktopFlow {
 protected:
  // The lobby as a first run inside the EEA shows it: the terms panel open.
  Client::UI::TermsPopupUI& ToTerms() {
    // The region is set before the lobby starts, since the lobby opens the terms panel by itself
    // for a player inside the EEA.
    Services::privacy().SetRegionStatus(Services::RegionStatus::InsideEea);
    ToLobby();
    world.Frames(2);
    EXPECT_TRUE(PopupOpen(PopupUIType::Terms));
    return *Popup<Client::UI::TermsPopupUI>(PopupUIType::Terms);
  }
  static Client::UI::DocumentPopupUI& Document() {
    return *Popup<Client::UI::DocumentPopupUI>(PopupUIType::Document);
  }
  // One link of the panel: the member function its click runs, the title shown, the text's
  // resource name without its extension, and a phrase the text must contain.
  struct Link {
    void (Client::UI::TermsPopupUI::*click)();
    std::string title, asset, words;
  };
  static std::vector<Link> Links() {
    return {{&Client::UI::TermsPopupUI::OnTermsClick, "Terms of Use", "Texts/terms", "MIT licence"},
            {&Client::UI::TermsPopupUI::OnPrivacyClick, "Privacy Policy", "Texts/privacy", "settings.db"}};
  }
};

TEST_F(TermsLinks, WithoutAddressesTheGameShowsItsOwnTexts) {
  // The opener would succeed if asked, so an empty list at the end proves the game never tried to
  // open an address.
  std::vector<std::string> asked;
  Platform::Application::SetUrlOpener([&asked](const std::string& url) {
    asked.push_back(url);
    return true;
  });
  Client::UI::TermsPopupUI& terms = ToTerms();
  for (const Link& link : Links()) {
    (terms.*link.click)();
    ASSERT_TRUE(PopupOpen(PopupUIType::Document)) << link.title;
    EXPECT_EQ(Document().title()->text(), link.title);
    const auto text = Platform::Resources::LoadText(link.asset);
    ASSERT_TRUE(text) << link.asset;
    // The popup has to show the whole text of this asset, not merely a part of it.
    EXPECT_EQ(Document().body()->text(), *text);
    // Popup and test read the same resource, so comparing them cannot reveal a wrong file; the
    // phrase can.
    EXPECT_NE(text->find(link.words), std::string::npos) << link.asset;
    // Both links use one popup, so the second text must start at its top as well.
    EXPECT_EQ(Document().firstLine(), 0);
    // Esc closes the text and leaves the terms panel as it was.
    Press(Key::Escape);
    world.Frame();
    EXPECT_FALSE(PopupOpen(PopupUIType::Document)) << link.title;
    EXPECT_TRUE(PopupOpen(PopupUIType::Terms));
    // The title page lies beneath, where Esc leads to quitting; closing a text must not go that
    // far.
    EXPECT_FALSE(world.engine().quitRequested());
  }
  Platform::Application::SetUrlOpener(nullptr);
  EXPECT_TRUE(asked.empty());
}

TEST_F(TermsLinks, WithAddressesTheLinksOpenThem) {
  Services::Reset(WithAddresses());
  std::vector<std::string> asked;
  Platform::Application::SetUrlOpener([&asked](const std::string& url) {
    asked.push_back(url);
    return true;
  });
  Client::UI::TermsPopupUI& terms = ToTerms();
  terms.OnTermsClick();
  terms.OnPrivacyClick();
  Platform::Application::SetUrlOpener(nullptr);
  // The order matters: the terms first and then the privacy policy, each opened once.
  EXPECT_EQ(asked, (std::vector<std::string>{WithAddresses().termsUrl, WithAddresses().privacyUrl}));
  // With an address opened, the game's own text stays closed.
  EXPECT_FALSE(PopupOpen(PopupUIType::Document));
}

TEST_F(TermsLinks, AMissingTextSaysWhichFileIsMissing) {
  Client::UI::TermsPopupUI& terms = ToTerms();
  Testing::TempDir empty;
  // The resource root is shared by the whole process, so the real one is kept here to be put back.
  const auto root = Platform::Resources::Root();
  for (const Link& link : Links()) {
    // The empty folder is in place only during the click, and the root is back before the first
    // ASSERT can leave the loop.
    Platform::Resources::SetRoot(empty.path());
    (terms.*link.click)();
    Platform::Resources::SetRoot(root);
    world.Frame();
    EXPECT_FALSE(PopupOpen(PopupUIType::Document)) << link.title;
    ASSERT_TRUE(MessageOpen()) << link.title;
    // The message names the link, the missing file with its extension, and the folder searched, so
    // a packager can tell what to add and where.
    EXPECT_EQ(MessageText(), link.title + " cannot be shown: " + link.asset + ".txt is missing from the game's files under " +
                                 empty.path().string());
    Press(Key::Enter);
    EXPECT_FALSE(MessageOpen());
    // The terms still wait for an answer, and the next link is clicked on the same panel.
    EXPECT_TRUE(PopupOpen(PopupUIType::Terms));
  }
}

}  // namespace
