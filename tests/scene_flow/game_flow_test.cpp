// The game scene's flow between the title screen, ball selection, play, the continue offer
// and the result: what each state keeps, spends, saves and asks of the outside services.
#include <gtest/gtest.h>

#include "platform/services/services.h"
#include "platform/time.h"
#include "platform/ui/text.h"
#include "records/base_gameoption_info.h"
#include "records/game/actor_info.h"
#include "records/game/actor_info_manager.h"
#include "records/game_info.h"
#include "records/game_option_info.h"
#include "records/user/avatar_info.h"
#include "records/user/avatar_info_manager.h"
#include "records/user/ball_info.h"
#include "records/user/ball_info_manager.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"
#include "records/user_info_manager.h"
#include "rules/game_world.h"
#include "rules/input_state.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_continue_state.h"
#include "scene_flow/game/game_play_state.h"
#include "scene_flow/game/game_result_state.h"
#include "scene_flow/game/lobby_state.h"
#include "scene_flow/game/select_ball_state.h"
#include "screens/message_box/message_box_parts.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/option_popup_ui.h"
#include "screens/pause_popup_ui.h"
#include "screens/reward_popup_ui.h"
#include "screens/terms_popup_ui.h"

namespace {

namespace Services = Platform::Services;
using Client::Rule::GameRuleType;
using Client::Scene::Game::FSMType;
using Client::UI::PopupUIType;
using Platform::Vec3;
using VolleyTest::GameWorld;

// Googletest builds a new fixture object for each test, so each one starts with its own world. The
// tests drive the flow by calling the handlers that states and popups expose, let frames pass, and
// then read the records. A state requested through the state machine is checked only after a
// frame, while many handler effects are checked at once.
class GameFlowTest : public ::testing::Test {
 protected:
  bool Is(FSMType type) const { return world.fsm().IsCurrState(type); }
  // The template argument and the enum value have to name the same state. The pairing is up to the
  // caller.
  template <typename T>
  T* State(FSMType type) const { return world.fsm().GetState<T>(type); }
  // The popup manager is reached through its static instance, as the records below are, and not
  // through the world.
  bool PopupOpen(PopupUIType type) const { return Client::UI::PopupUIManager::Instance->IsOpenedPopupUIByType(type); }
  template <typename T>
  T* Popup(PopupUIType type) const {
    // Gives null when the popup held under this type is not a T, or when there is none. Tests use
    // the result without a check, so assert PopupOpen first.
    return dynamic_cast<T*>(Client::UI::PopupUIManager::Instance->GetPopupUIByType(type));
  }
  Client::Info::User::CurrencyInfoManager& Currency() const {
    return *Client::Info::UserInfo<Client::Info::User::CurrencyInfoManager>::instance;
  }
  Client::Info::User::BallInfoManager& UserBalls() const {
    return *Client::Info::UserInfo<Client::Info::User::BallInfoManager>::instance;
  }
  Client::Info::Game::ActorInfo* ActorRecord() const {
    return Client::Info::GameInfo<Client::Info::Game::ActorInfoManager>::instance->selectedInfo();
  }

  // The state is checked after one frame, not straight after StartFlow. A failed ASSERT here
  // returns from this helper only, and the calling test goes on.
  void ToLobby() {
    world.StartFlow();
    world.Frame();
    ASSERT_TRUE(Is(FSMType::Lobby));
  }
  // Ends with the rule at Input, which LoseGame asserts before it throws. It can be called again
  // after the game has left play, and then picks up a saved game if the slot holds one.
  void ToPlay() {
    world.EnterPlay();
    ASSERT_TRUE(Is(FSMType::Play));
    ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 3));
  }
  // Plays one aim gesture: the start event, the direction, then the stop event. The direction has
  // to be set before the stop event, which ends the aiming. The offset is measured from the
  // origin, so {1, 3, 0} leans one unit sideways for every three along y.
  void Throw(Vec3 offset) {
    auto* page = world.playPage();
    page->onStartInput.Raise();
    world.actor()->SetLaunchDir(Client::Rule::InputState::AimTowards({0, 0, 0}, offset));
    page->onStopInput.Raise();
  }
  // Plays on until the game is lost: a tough brick one row above the bottom.
  void LoseGame() {
    ASSERT_TRUE(world.IsRule(GameRuleType::Input));
    // With a count of 100000 the brick outlasts the volley that follows, so the loss does not
    // depend on how the balls bounce. Row 8 also matters to the continue test, which expects no
    // brick left at row 8 or beyond.
    world.PlaceBrick(VolleyTest::kNormalBrick, {1, 8}, 100000);
    Throw({1, 3, 0});
    // Stops at the first state that is not Play. That may be Continue or Result, so callers check
    // which one they got.
    ASSERT_TRUE(world.RunUntil([&] { return !Is(FSMType::Play); }, 60)) << "the game never ended";
  }

  GameWorld world;
};

// ---- lobby and the outside services

TEST_F(GameFlowTest, AFreshPlayerWithAnUnknownRegionIsGrantedConsentWithoutTheTerms) {
  Services::privacy().SetRegionStatus(Services::RegionStatus::Unknown);
  ToLobby();
  // One frame into the lobby the region is still unanswered, so consent must not be there yet.
  EXPECT_FALSE(Client::Info::UserInfoManager::instance->isConsentPrivacy());
  world.Frames(2);  // the region's answer
  EXPECT_TRUE(Client::Info::UserInfoManager::instance->isConsentPrivacy());
  EXPECT_FALSE(PopupOpen(PopupUIType::Terms));
  EXPECT_TRUE(Services::advertisements().hasConsent());
  EXPECT_TRUE(Services::privacy().dataPrivacyConsent());
  EXPECT_TRUE(Services::leaderboard().IsInitialized());
  // The analytics checks have to be finished before the collection flag is read, or the result
  // would depend on timing.
  Services::analytics().WaitForDependencyChecks();
  EXPECT_TRUE(Services::analytics().isCollectionEnabled());
  EXPECT_TRUE(State<Client::Scene::Game::LobbyState>(FSMType::Lobby)->tryInitAnalytics());
}

// An open terms popup alone must neither grant consent nor start the leaderboard. The quit is
// expected from the close handler itself, with no frame in between.
TEST_F(GameFlowTest, InsideTheEeaTheTermsComeFirstAndClosingThemQuits) {
  Services::privacy().SetRegionStatus(Services::RegionStatus::InsideEea);
  ToLobby();
  world.Frames(2);
  ASSERT_TRUE(PopupOpen(PopupUIType::Terms));
  EXPECT_FALSE(Client::Info::UserInfoManager::instance->isConsentPrivacy());
  EXPECT_FALSE(Services::leaderboard().IsInitialized());
  Popup<Client::UI::TermsPopupUI>(PopupUIType::Terms)->onClose();
  EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(GameFlowTest, AgreeingToTheTermsGrantsConsentAndStartsTheServices) {
  Services::privacy().SetRegionStatus(Services::RegionStatus::InsideEea);
  ToLobby();
  world.Frames(2);
  ASSERT_TRUE(PopupOpen(PopupUIType::Terms));
  Popup<Client::UI::TermsPopupUI>(PopupUIType::Terms)->onAgree();
  // Consent and the leaderboard are expected as soon as the handler returns. The popup is checked
  // as gone only after the next frame.
  EXPECT_TRUE(Client::Info::UserInfoManager::instance->isConsentPrivacy());
  EXPECT_TRUE(Services::leaderboard().IsInitialized());
  world.Frame();
  EXPECT_FALSE(PopupOpen(PopupUIType::Terms));
  // Consent is kept: the next visit to the lobby asks nothing.
  world.fsm().SetNextState(FSMType::SelectBall);
  world.Frame();
  world.fsm().SetNextState(FSMType::Lobby);
  // Three frames cover the change of state and the two frames the region's answer took on the
  // first visit, so terms that were asked for again would have shown up by now.
  world.Frames(3);
  EXPECT_FALSE(PopupOpen(PopupUIType::Terms));
}

// ---- ball selection

struct GachaCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  int coins;
  bool own_every_ball;
  const char* message;  // none: a ball is bought
};

// Joins the fixture's helpers with googletest's parameter access, so one TEST_P body runs once for
// each row of the table.
class GachaTable : public GameFlowTest, public ::testing::WithParamInterface<GachaCase> {};

// Each row sets up coins and ownership, presses the random ball button once and then checks one of
// two outcomes: a message with nothing changed, or a purchase with the reward popup.
TEST_P(GachaTable, ARandomBallCostsAHundredCoins) {
  const GachaCase& c = GetParam();
  // The later checks expect the balance to be exactly c.coins or c.coins - 100, so they rely on a
  // new player starting with no coins.
  Currency().Supply(Client::Data::CurrencyType::Coin, c.coins);
  if (c.own_every_ball)
    for (int i = 0; i < UserBalls().GetCountOfBallInfo(); ++i) UserBalls().GetBallInfoByIndex(i)->Collect();
  // Kept from before the purchase, to show afterwards that buying did not change the selection.
  const int selected = UserBalls().selectedBallInfo()->ballID();
  // Counts afresh on each call, adding 1 for a collected ball and 0 for any other, so the same
  // lambda serves before and after the purchase.
  auto owned = [&] {
    int n = 0;
    for (int i = 0; i < UserBalls().GetCountOfBallInfo(); ++i) n += UserBalls().GetBallInfoByIndex(i)->isCollect();
    return n;
  };
  const int owned_before = owned();
  world.StartFlow();
  world.fsm().SetNextState(FSMType::SelectBall);
  world.Frame();
  ASSERT_TRUE(Is(FSMType::SelectBall));
  State<Client::Scene::Game::SelectBallState>(FSMType::SelectBall)->OnGachaBall();
  auto* box = Client::UI::MessageBoxUI::instance;
  // A refusal must leave everything as it was: the coins, the number of owned balls and the closed
  // reward popup.
  if (c.message) {
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->contentUI()->activedContentUI()->contentText()->text(), c.message);
    EXPECT_EQ(Currency().Value(Client::Data::CurrencyType::Coin), c.coins);
    EXPECT_EQ(owned(), owned_before);
    EXPECT_FALSE(PopupOpen(PopupUIType::Reward));
  } else {
    EXPECT_FALSE(box->IsShow());
    // The row with 100 coins ends at exactly 0, so having just the price is enough.
    EXPECT_EQ(Currency().Value(Client::Data::CurrencyType::Coin), c.coins - 100);
    EXPECT_EQ(owned(), owned_before + 1);
    EXPECT_TRUE(PopupOpen(PopupUIType::Reward));
    // The new ball is owned, not worn.
    EXPECT_EQ(UserBalls().selectedBallInfo()->ballID(), selected);
    Popup<Client::UI::RewardPopupUI>(PopupUIType::Reward)->onClose();
    world.Frame();
    EXPECT_FALSE(PopupOpen(PopupUIType::Reward));
  }
}

// The rows sit on the edges of the rules: 100 coins buy and 99 do not. With 0 coins and every ball
// owned, the message is the one about the balls, so ownership is judged before the price.
INSTANTIATE_TEST_SUITE_P(Coins, GachaTable,
                         ::testing::Values(GachaCase{"enough", 100, false, nullptr},
                                           GachaCase{"one_short", 99, false, "You run out of coins."},
                                           GachaCase{"all_owned", 500, true, "You have collected all the balls."},
                                           GachaCase{"all_owned_and_poor", 0, true, "You have collected all the balls."}),
                         [](const auto& param) { return std::string(param.param.name); });

// The table above spells its messages out, and this test ties the same texts to the state's
// constants. EXPECT_STREQ compares the characters, not the pointers.
TEST_F(GameFlowTest, TheGachaMessagesAreTheGamesOwn) {
  EXPECT_STREQ(Client::Scene::Game::SelectBallState::kNoCoinMessage, "You run out of coins.");
  EXPECT_STREQ(Client::Scene::Game::SelectBallState::kNoBallLeftMessage, "You have collected all the balls.");
}

TEST_F(GameFlowTest, AWatchedBonusAdvertisementGivesThirtyCoins) {
  world.StartFlow();
  world.fsm().SetNextState(FSMType::SelectBall);
  world.Frame();
  // The balance before the bonus is the base for the checks, so the test does not depend on the
  // starting amount.
  const int coins = world.coins();
  State<Client::Scene::Game::SelectBallState>(FSMType::SelectBall)->OnBonusCoin();
  EXPECT_EQ(world.coins(), coins);  // the advertisement is still on screen
  // Its card counts down its seconds before the reward.
  const float seconds = Services::settings().rewardedAdSeconds;
  // Stops half a second before the end, and the next run goes one second further. With an
  // advertisement of 5 seconds the checks would fall at about 4.5 and 5.5 seconds. The cast drops
  // at most part of a frame, which the half second easily covers.
  world.Frames(static_cast<int>((seconds - 0.5f) / VolleyTest::kFrame));
  EXPECT_EQ(world.coins(), coins);
  world.Frames(static_cast<int>(1.f / VolleyTest::kFrame));
  EXPECT_EQ(world.coins(), coins + 30);
  ASSERT_TRUE(PopupOpen(PopupUIType::Reward));
  auto* reward = Popup<Client::UI::RewardPopupUI>(PopupUIType::Reward);
  ASSERT_NE(reward->viewUI(), nullptr);
  // The popup shows the amount given, matching the 30 coins added to the balance.
  EXPECT_EQ(reward->viewUI()->text()->text(), "x30");
}

TEST_F(GameFlowTest, WithoutARewardedAdvertisementTheBonusButtonDoesNothing) {
  // Every network in the list is switched off, so none is left to serve the advertisement.
  for (auto network : Services::kAdNetworks) Services::advertisements().SetAvailable(network, false);
  world.StartFlow();
  world.fsm().SetNextState(FSMType::SelectBall);
  world.Frame();
  const int coins = world.coins();
  State<Client::Scene::Game::SelectBallState>(FSMType::SelectBall)->OnBonusCoin();
  // Leaves a few frames for a reward that might arrive late, so the checks do not pass merely
  // because they ran too early.
  world.Frames(3);
  EXPECT_EQ(world.coins(), coins);
  EXPECT_FALSE(PopupOpen(PopupUIType::Reward));
}

// ---- play, pause and the saved game

TEST_F(GameFlowTest, PlayResumesTheSavedGame) {
  ToPlay();
  Throw({0.5f, 3, 0});
  ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 30));
  // The text, score and brick count are copied while the game is live, because leaving play drops
  // the records they come from.
  const std::string saved = world.slot().gameInfoText();
  const int score = world.score();
  const int bricks = world.bricks().GetCountOfBrick();
  // Leaving play drops the game's records but keeps the saved text.
  world.fsm().SetNextState(FSMType::Lobby);
  world.Frame();
  // With the records dropped there is no score to read, and the world reports -1.
  EXPECT_EQ(world.score(), -1);
  EXPECT_EQ(world.slot().gameInfoText(), saved);
  ToPlay();
  EXPECT_EQ(world.score(), score);
  EXPECT_EQ(world.bricks().GetCountOfBrick(), bricks);
  // Writing the resumed game out again must give the same text, which compares everything the save
  // holds and not just the score and the number of bricks.
  EXPECT_EQ(Client::Info::GameInfoManager::instance->SaveToJsonText(), saved);
}

// The second OnPause must not stack another popup, hence the count of exactly 1. Continuing
// restores the time scale within the handler, while the popup is checked as gone one frame later.
// The flow stays in Play throughout.
TEST_F(GameFlowTest, PauseFreezesTheFieldOnceAndContinueThawsIt) {
  ToPlay();
  auto* play = State<Client::Scene::Game::GamePlayState>(FSMType::Play);
  play->OnPause();
  play->OnPause();
  EXPECT_TRUE(PopupOpen(PopupUIType::Pause));
  EXPECT_EQ(Client::UI::PopupUIManager::Instance->GetCountOfOpenedPopupUI(), 1);
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0);
  Popup<Client::UI::PausePopupUI>(PopupUIType::Pause)->onContinue();
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
  world.Frame();
  EXPECT_FALSE(PopupOpen(PopupUIType::Pause));
  EXPECT_TRUE(Is(FSMType::Play));
}

struct LeaveCase {
  const char* name;
  // Picks the popup handler to call: onRestart when true, onMainMenu when false.
  bool restart;
  FSMType next;
};

class PauseLeaveTable : public GameFlowTest, public ::testing::WithParamInterface<LeaveCase> {};

// Both ways out of the pause popup are tested from the same point, with balls in flight and time
// running fast.
TEST_P(PauseLeaveTable, LeavingFromThePauseEndsTheGameAndClearsTheSave) {
  ToPlay();
  // The game must have been saved by now, or finding the slot empty later would prove nothing.
  ASSERT_FALSE(world.slot().gameInfoText().empty());
  // In the middle of a fast volley.
  Throw({0.2f, 3, 0});
  // Set before the pause so that the wrong kind of restore shows: leaving must bring the scale to
  // 1, not back to the 3 it had when the pause began.
  Platform::Time::SetTimeScale(3);
  State<Client::Scene::Game::GamePlayState>(FSMType::Play)->OnPause();
  auto* pause = Popup<Client::UI::PausePopupUI>(PopupUIType::Pause);
  (GetParam().restart ? pause->onRestart : pause->onMainMenu)();
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
  ASSERT_TRUE(world.RunUntil([&] { return Is(GetParam().next) && world.fsm().stateMachine()->prevState(); }, 2));
  // After the main menu the slot must be empty. A restart is exempt, because the new game may
  // already have written its own save.
  EXPECT_TRUE(world.slot().gameInfoText().empty() || GetParam().restart);
  EXPECT_FALSE(PopupOpen(PopupUIType::Pause));
  // Checked again after the change of state, so that neither leaving nor entering a state brings
  // back the pause or the fast speed.
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
  if (GetParam().restart) {
    // A new game: level and score 1 again.
    ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 3));
    EXPECT_EQ(world.score(), 1);
    EXPECT_EQ(world.level(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseLeaveTable,
                         ::testing::Values(LeaveCase{"restart", true, FSMType::Play},
                                           LeaveCase{"main_menu", false, FSMType::Lobby}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- the end of a game: continue and result

TEST_F(GameFlowTest, ALostGameOffersAContinueAndClearsTheSave) {
  ToPlay();
  LoseGame();
  EXPECT_TRUE(Is(FSMType::Continue));
  EXPECT_TRUE(world.slot().gameInfoText().empty());
  auto* offer = State<Client::Scene::Game::GameContinueState>(FSMType::Continue);
  // Despite its name the rate grows with the time spent: near 0 when the offer opens and close to
  // 1 when it runs out.
  EXPECT_NEAR(offer->leftTimeRate(), 0, 0.01f);
  // Five seconds of real time without a choice lead to the result.
  world.Frames(static_cast<int>(4.9f / VolleyTest::kFrame));
  EXPECT_TRUE(Is(FSMType::Continue));
  EXPECT_GT(offer->leftTimeRate(), 0.95f);
  world.Frames(static_cast<int>(0.2f / VolleyTest::kFrame));
  EXPECT_TRUE(Is(FSMType::Result));
}

TEST_F(GameFlowTest, GivingUpLeadsToTheResultAtOnce) {
  ToPlay();
  LoseGame();
  ASSERT_TRUE(Is(FSMType::Continue));
  State<Client::Scene::Game::GameContinueState>(FSMType::Continue)->OnGameOver();
  // A single frame is enough here, so the choice itself ends the offer and not the five second
  // limit.
  world.Frame();
  EXPECT_TRUE(Is(FSMType::Result));
}

TEST_F(GameFlowTest, ContinuingClearsTheTwoBottomRowsKeepsTheScoreAndIsOfferedOnce) {
  ToPlay();
  // Bricks in the two bottom rows and one above them.
  LoseGame();
  ASSERT_TRUE(Is(FSMType::Continue));
  const auto* result = Client::Object::GameResultManager::instance->selectedGameResult();
  // Copied as a number before continuing, to compare with the score of the resumed game.
  const int score = result->score();
  State<Client::Scene::Game::GameContinueState>(FSMType::Continue)->OnContinue();
  // The wait is the advertisement's own length plus one second for the return to Play, so it
  // follows the setting if that changes.
  ASSERT_TRUE(world.RunUntil([&] { return Is(FSMType::Play); }, Services::settings().rewardedAdSeconds + 1))
      << "the rewarded advertisement should complete";
  EXPECT_EQ(world.score(), score);
  EXPECT_FALSE(ActorRecord()->isContinuable());
  // Rows 8 and beyond must be empty, including the tough brick LoseGame put at row 8. If it
  // stayed, it would end the resumed game again.
  for (int i = 0; i < world.bricks().GetCountOfBrick(); ++i) EXPECT_LT(world.bricks().GetBrickByIndex(i)->tilePosY(), 8);
  EXPECT_FALSE(world.slot().gameInfoText().empty());
  // The used offer is written into the save as well as the record, so the saved game carries it
  // along.
  EXPECT_NE(world.slot().gameInfoText().find("\"continuable\":false"), std::string::npos);
  // Play resumes at Ready, which offers an interstitial and waits for the aim.
  ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 1));
  // LoseGame stops at the first state after Play, so finding Result here shows that no second
  // offer came in between.
  LoseGame();
  EXPECT_TRUE(Is(FSMType::Result));
  // The continued game adds a second result beside the first. Continuing does not forget the
  // earlier one.
  EXPECT_EQ(Client::Object::GameResultManager::instance->GetCountOfGameResult(), 2);
}

// Unlike the bonus coins, which are not given without an advertisement, the continue goes ahead,
// and within one frame.
TEST_F(GameFlowTest, WithoutAnAdvertisementTheContinueIsGrantedAtOnce) {
  for (auto network : Services::kAdNetworks) Services::advertisements().SetAvailable(network, false);
  ToPlay();
  LoseGame();
  ASSERT_TRUE(Is(FSMType::Continue));
  State<Client::Scene::Game::GameContinueState>(FSMType::Continue)->OnContinue();
  world.Frame();
  EXPECT_TRUE(Is(FSMType::Play));
}

struct ReportCase {
  const char* name;
  int best_before;  // the avatar's best score before the game; -1: the game's own score
};

class ReportTable : public GameFlowTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTable, EveryFinishedGameGoesToTheLeaderboard) {
  // Started directly, since this test does not go through the consent steps that start it in the
  // lobby tests.
  Services::leaderboard().Initialize();
  auto* avatar = Client::Info::UserInfo<Client::Info::User::AvatarInfoManager>::instance->selectedAvatarInfo();
  // The row with -1 leaves the avatar's best score alone. The other row raises it to 1000 before
  // the game, so the finished game has a higher best to be measured against.
  if (GetParam().best_before > 0) avatar->UpdateBestScore(GetParam().best_before);
  ToPlay();
  LoseGame();
  State<Client::Scene::Game::GameContinueState>(FSMType::Continue)->OnGameOver();
  world.Frame();
  ASSERT_TRUE(Is(FSMType::Result));
  const auto scores = Services::leaderboard().LocalScores(Client::Scene::Game::GameResultState::kLeaderboardName);
  const auto* result = Client::Object::GameResultManager::instance->selectedGameResult();
  ASSERT_NE(result, nullptr);
  // Comparing with a list of one element checks the value and also that the score was posted
  // exactly once.
  EXPECT_EQ(scores, std::vector<std::int64_t>{result->score()}) << "a game below the best counts too";
  const auto entries = Services::leaderboard().LocalEntries(Client::Scene::Game::GameResultState::kLeaderboardName);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].latest);
  // Leaving the result forgets the game's results.
  State<Client::Scene::Game::GameResultState>(FSMType::Result)->OnReplay();
  ASSERT_TRUE(world.RunUntil([&] { return Is(FSMType::Play); }, 1));
  EXPECT_EQ(Client::Object::GameResultManager::instance->GetCountOfGameResult(), 0);
  ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 3));
  EXPECT_EQ(world.score(), 1);
}

// The same checks run for both rows, so a report that depended on beating the best score would
// fail in the second.
INSTANTIATE_TEST_SUITE_P(Scores, ReportTable,
                         ::testing::Values(ReportCase{"new_best", -1}, ReportCase{"below_best", 1000}),
                         [](const auto& param) { return std::string(param.param.name); });

// A ranked game: the server's seed is armed, and the next new game is played on it from
// its first draw; the game after it is not (the slot is empty again).
TEST_F(GameFlowTest, ANewGameStartsOnTheArmedSeed) {
  auto& board = Services::leaderboard();
  // Has to come before ToPlay, because the seed is taken when the new game starts.
  board.ArmNewGameSeed(4242);
  ToPlay();
  // A reference to the engine's own source, not a copy, so later calls to draws() see the numbers
  // drawn since.
  const Platform::RandomSource& random = world.engine().random();
  EXPECT_EQ(random.seed(), 4242u);
  EXPECT_GT(random.draws(), 0u) << "the first row is drawn from it";
  EXPECT_FALSE(board.newGameSeedArmed());
  LoseGame();
  State<Client::Scene::Game::GameContinueState>(FSMType::Continue)->OnGameOver();
  world.Frame();
  // The count is copied here because it keeps moving. The replayed game must draw beyond it under
  // the same seed.
  const std::uint64_t after_first = random.draws();
  State<Client::Scene::Game::GameResultState>(FSMType::Result)->OnReplay();
  ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 3));
  EXPECT_EQ(random.seed(), 4242u) << "not seeded anew";
  EXPECT_GT(random.draws(), after_first) << "the same source goes on";
}

// Each switch is set through the popup's handler and read back from the shared option record
// before the popup closes, so the changes apply at once and do not wait for onClose.
TEST_F(GameFlowTest, TheOptionsDialogSetsTheEffectsVibrationAndReduceMotion) {
  ToLobby();
  State<Client::Scene::Game::LobbyState>(FSMType::Lobby)->OnOption();
  ASSERT_TRUE(PopupOpen(PopupUIType::Option));
  auto* options = Popup<Client::UI::OptionPopupUI>(PopupUIType::Option);
  auto* record = Client::Info::GameOptionInfo<Client::Info::BaseGameoptionInfo>::instance;
  options->onSoundOnOff(false);
  options->onVibrationOnOff(false);
  options->onReduceMotionOnOff(true);
  EXPECT_FALSE(record->isFx());
  EXPECT_FALSE(record->isVibration());
  EXPECT_TRUE(record->isReduceMotion());
  options->onClose();
  world.Frame();
  EXPECT_FALSE(PopupOpen(PopupUIType::Option));
}

}  // namespace
